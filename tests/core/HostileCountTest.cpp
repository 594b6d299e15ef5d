// Extreme counts and gold from a hostile server in play, from the wire: a stack's new count (6031), a
// taken (202), added (200) or listed (201) stack, the hero's lists and the gold answers, at the 32-bit
// limits, with an ore stack shown at 20 and, where a reading of the count runs, the hero's quick move or
// the player's own merge waiting. Every sum and difference of such counts is worked out without
// undefined behaviour (the sanitizer build aborts on any), and the messages keep their effect.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMainItems.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/ranking/RankingWindow.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/fs/GamePath.h"
#include "support/ItemFormFixture.h"
#include "support/TempFolder.h"
#include "support/TestActorIds.h"
#include "world/MShare.h"
#include "world/MShareFeature.h"
#include "world/MShareHero.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

using vq::test::kPlayer;
constexpr int32_t kCountHero = 77;
constexpr int32_t kShownOre = 20, kOtherOre = 21, kThirdOre = 22, kHeroOreSerial = 9;
constexpr int32_t kCountExtremes[] = {INT32_MIN, INT32_MAX};

// The recording form made as the program makes it (with its scenes), opening no socket.
class CountTestForm : public native_test::RecordingMainForm {
public:
    using RecordingMainForm::RecordingMainForm;

protected:
    void OpenGameSocket(const std::string&, int32_t) override {}
};

// The helpers are public: the cases of the table below reach them through the fixture.
class HostileCountTest : public test::ItemFormFixture {
public:
    HostileCountTest() {
        fs::SetGameFolder(folder_.Path().string());
        folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, "ore", {}) + "\r\n");
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form_ = std::make_unique<CountTestForm>(std::move(setup));
        form_->FormCreate();
        player_.RecogId = kPlayer;
        Actors.PlayerActor = &player_;
    }
    ~HostileCountTest() override {
        Actors.PlayerActor = nullptr;
        form_.reset();
        fs::SetGameFolder(".");
    }

    void Wire(const test::MsgFields& f, const std::string& encodedBody = {}) {
        form_->DecodePacket(test::PlainPayload(f, encodedBody));
    }
    // An ore stack as the bag's messages send it: its serial, standard item 1 (ore), its count.
    static std::string Ore(int32_t serial, int32_t count) {
        std::array<uint8_t, kItemRecordSize> record{};
        bytes::StoreI32(&record[0], serial);
        bytes::StoreU16(&record[4], 1);
        bytes::StoreI32(&record[32], count);
        return EncodeBodyBytes(record);
    }
    // The hero's ore stack as the hero's messages send it.
    static std::string HeroOre(int32_t count) {
        TClientItem ore = Item("ore", kHeroOreSerial, 40);
        ore.Std.SetStackLimit(100);
        ore.SetItemValue(1, count);
        return EncodeBodyBytes(ore.ToBytes());
    }

    // A new play: the hero called with a bag of 10 holding 3 ore; the player's bag holds the ore stack
    // shown at 20 and two stacks of 3 to merge onto it.
    void NewPlay() {
        ResetGameState();
        Actors.PlayerActor = &player_;
        player_.Gold = 0;
        ItemTables.StdItemTable.assign(1, Item("ore", 0, 40).Std);
        ItemTables.StdItemTable[0].SetStackLimit(100);
        Wire({msgid::kBagItems}, Ore(kShownOre, 20) + "/" + Ore(kOtherOre, 3) + "/" + Ore(kThirdOre, 3) + "/");
        Wire({msgid::kHeroAppear, kCountHero, 1, 1});
        Wire({msgid::kHeroBagCount, 10});
        Wire({msgid::kHeroBagItems}, HeroOre(3) + "/");
        ASSERT_EQ(Shown(kShownOre)->ItemValue(1), 20);
        ASSERT_FALSE(Slots.HeroBagSlots[0].IsEmpty());
    }

    static TClientItem* Shown(int32_t serial) {
        for (TClientItem& slot : ItemTables.BagSlots)
            if (!slot.IsEmpty() && slot.Serial() == serial) return &slot;
        return nullptr;
    }
    // The hero's ore moves into the player's bag; its answer waits.
    void QuickMove() {
        Dlg().HeroBag().QuickMoveHeroItem(0, 0);
        ASSERT_FALSE(Hero.QuickMovedItem.IsEmpty());
    }
    // The player's own merge of a stack onto the shown one, its answer still to come.
    void Merge(int32_t carried) { form_->ItemsArea().SendItemStackMerge(*Shown(carried), *Shown(kShownOre)); }
    void Grow(int32_t serial, int32_t count) { Wire({msgid::kBagValue, serial, count}); }
    TFrmDlg& Dlg() { return dialogs_.dlg; }

    app::Application application_;
    test::TempFolder folder_;
    TActor player_;
};

struct CountCase {
    const char* what;
    void (*run)(HostileCountTest&, int32_t);
};

const CountCase kCountCases[] = {
    {"a new count while a quick move waits",
     [](HostileCountTest& t, int32_t v) {
         t.QuickMove();
         t.Grow(kShownOre, v);
         EXPECT_EQ(t.Shown(kShownOre)->ItemValue(1), v);
     }},
    {"a taken stack while a quick move waits",
     [](HostileCountTest& t, int32_t v) {
         t.QuickMove();
         t.Wire({msgid::kDeleteItem}, HostileCountTest::Ore(kShownOre, v));
         EXPECT_EQ(t.Shown(kShownOre), nullptr);
     }},
    {"a bag list while a quick move waits",
     [](HostileCountTest& t, int32_t v) {
         t.QuickMove();
         t.Wire({msgid::kBagItems}, HostileCountTest::Ore(kShownOre, v) + "/");
         EXPECT_EQ(t.Shown(kShownOre)->ItemValue(1), v);
     }},
    {"a bag list without two merged stacks grown to the count",
     [](HostileCountTest& t, int32_t v) {
         t.Grow(kOtherOre, v);
         t.Grow(kThirdOre, v);
         t.Merge(kOtherOre);
         t.Merge(kThirdOre);
         t.QuickMove();
         t.Wire({msgid::kBagItems}, HostileCountTest::Ore(kShownOre, 20) + "/");
         EXPECT_EQ(t.Shown(kShownOre)->ItemValue(1), 20);
     }},
    {"an added stack while a merge of two grown stacks waits, its carried stack back",
     [](HostileCountTest& t, int32_t v) {
         t.Grow(kShownOre, v);
         t.Grow(kOtherOre, v);
         t.Merge(kOtherOre);
         t.Wire({msgid::kAddItem}, HostileCountTest::Ore(kOtherOre, v));
         t.Wire({msgid::kAddItem}, HostileCountTest::Ore(kShownOre, 0));
         EXPECT_NE(t.Shown(kShownOre), nullptr);
     }},
    {"the hero's lists and values",
     [](HostileCountTest& t, int32_t v) {
         t.Wire({msgid::kHeroBagItems}, HostileCountTest::HeroOre(v) + "/");
         t.Wire({msgid::kHeroBagValue, kHeroOreSerial, v});
         t.Wire({msgid::kHeroUpdateItem}, HostileCountTest::HeroOre(v));
         t.Wire({msgid::kHeroAddItem}, HostileCountTest::HeroOre(v));
         t.QuickMove();
         t.Grow(kShownOre, v);
         EXPECT_EQ(t.Shown(kShownOre)->ItemValue(1), v);
     }},
    {"gold changed, and the deal's own gold given back on a cancel",
     [](HostileCountTest& t, int32_t v) {
         t.Wire({msgid::kGoldChanged, v});
         const uint32_t bits = static_cast<uint32_t>(v);
         t.Wire({msgid::kDealOwnGold, v, static_cast<int32_t>(bits & 0xFFFF), static_cast<int32_t>(bits >> 16)});
         t.Wire({msgid::kDealCancelled});
         // What was put up comes back, held to the 32-bit range.
         EXPECT_EQ(t.player_.Gold, v);
     }},
    {"page counts, the next and last pages asked",
     [](HostileCountTest& t, int32_t v) {
         t.Wire({msgid::kRanking, 0, 0, 1, v});
         t.Dlg().Ranking().DLevelOrderNextClick(true);
         t.Dlg().Ranking().DLevelOrderLastPageClick();
         t.Wire({msgid::kShopItems, 0, v});
         t.Dlg().ShopWindow().DShopNextClick(true);
         EXPECT_GE(Feature.Ranking.LevelOrderPageCount, 0);
         EXPECT_GE(Shop.ShopPageCount, 0);
     }},
};

}  // namespace

// One case per test entry, each at both limits.
class HostileCountCaseTest : public HostileCountTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(HostileCountCaseTest, ExtremeCountsAndGoldAreWorkedOutWithoutOverflow) {
    const CountCase& c = kCountCases[GetParam()];
    for (int32_t v : kCountExtremes) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(v));
        NewPlay();
        c.run(*this, v);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileCountCaseTest, ::testing::Range<size_t>(0, std::size(kCountCases)));

// The ordinary counts keep their readings: the quick-moved ore the server merged into the shown stack
// leaves the hero bag, the merge's sum tells the merged stack, the gold put up comes back, and the page
// counts ask the pages they name.
TEST_F(HostileCountTest, OrdinaryCountsKeepTheirReadings) {
    NewPlay();
    QuickMove();
    Grow(kShownOre, 23);
    Wire({5025});
    EXPECT_TRUE(Slots.HeroBagSlots[0].IsEmpty());

    NewPlay();
    Merge(kOtherOre);
    Wire({msgid::kAddItem}, Ore(kOtherOre, 3));
    Wire({msgid::kAddItem}, Ore(kShownOre, 23));
    EXPECT_EQ(Shown(kOtherOre), nullptr);
    EXPECT_TRUE(ItemWaits.StackMerges.empty());

    NewPlay();
    player_.Gold = 900;
    Wire({msgid::kDealOwnGold, 100, 800});
    Wire({msgid::kDealCancelled});
    EXPECT_EQ(player_.Gold, 900);

    TakeSent();
    Wire({msgid::kRanking, 0, 0, 1, 5});
    Dlg().Ranking().DLevelOrderLastPageClick();
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.recog, 4);
}
