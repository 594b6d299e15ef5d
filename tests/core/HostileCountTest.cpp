// Extreme counts, gold and figures from a hostile server in play, from the wire: a stack's new count
// (6031), a taken (202), added (200) or listed (201) stack, the hero's lists and the gold answers, at the
// 32-bit limits, with an ore stack shown at 20 and, where a reading of the count runs, the hero's quick
// move or the player's own merge waiting; and experience and hit points (44, 52, 53, 1103) far beyond
// small maxima, then drawn. Every sum and difference of such counts and every width worked out from such
// figures is reached without undefined behaviour (the sanitizer build aborts on any), and the messages
// keep their effect.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MainFormGate.h"
#include "MessageTestSupport.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMainItems.h"
#include "core/ProtocolIds.h"
#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/ranking/RankingWindow.h"
#include "engine/EngImpl.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/fs/GamePath.h"
#include "support/DialogFormScope.h"
#include "support/ItemFormFixture.h"
#include "support/TempFolder.h"
#include "support/TestActorIds.h"
#include "world/MShare.h"
#include "world/MShareFeature.h"
#include "world/ImageLibraries.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareHero.h"
#include "world/PlayScn.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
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

// ---- Hostile figures drawn: the experience strip, the health bars over the creatures' heads and the
// group panel's bars, painted after extreme values came from the wire. Each bar stays inside its frame
// (the sanitizer build aborts on any conversion out of range), and ordinary values keep their widths.
namespace {

using vq::test::kMonster;
constexpr uint32_t kStripColor = 0xE0C020, kHpFillColor = 0xC02020, kPanelHpColor = 0x20C040;
constexpr int kStripWidth = 100, kStripHeight = 6, kHpFillWidth = 40, kHpFillHeight = 4;
constexpr int kPanelBarWidth = 60, kPanelBarHeight = 4;

// The player's ability record (52): hit points, their maximum, experience and its maximum; weight 0 of
// 100 (the strips show with a weight maximum).
std::string Ability(int32_t hp, int32_t maxHp, uint32_t exp, uint32_t maxExp) {
    std::string bytes(TActorAbility::kSize, '\0');
    auto* at = reinterpret_cast<uint8_t*>(bytes.data());
    bytes::StoreU16(&at[0], 1);
    bytes::StoreI32(&at[22], hp);
    bytes::StoreI32(&at[26], 10);
    bytes::StoreI32(&at[30], maxHp);
    bytes::StoreI32(&at[34], 10);
    bytes::StoreU32(&at[38], exp);
    bytes::StoreU32(&at[42], maxExp);
    bytes::StoreU16(&at[48], 100);
    return bytes;
}

// The filled widths the next frame shows, each the pixels of its bar's colour over the bar's height: the
// experience strip (0 .. 100), the health fills over the player's and the monster's heads together
// (0 .. 40 each) and the monster's bar in the group panel (0 .. 60).
struct Widths {
    int strip = 0, hp = 0, panel = 0;
    bool operator==(const Widths&) const = default;
};

// A game folder with the pictures the bars draw, the form in play from the wire: the player, and a
// monster named "Orc" who is in the player's group and shown in the group panel.
class HostileFigureTest : public test::MainFormGate {
protected:
    void SetUp() override {
        MainFormGate::SetUp();
        tools::FixturePictures skin(9), bars(2), plan(340);
        skin[8] = Solid(kStripWidth, kStripHeight, kStripColor);
        skin[6] = skin[7] = Solid(40, 60, 0x2040C0);
        bars[0] = Solid(kHpFillWidth, kHpFillHeight, 0x404040);
        bars[1] = Solid(kHpFillWidth, kHpFillHeight, kHpFillColor);
        plan[337] = Solid(130, 34, 0x303030);
        plan[338] = Solid(kPanelBarWidth, kPanelBarHeight, kPanelHpColor);
        plan[339] = Solid(kPanelBarWidth, kPanelBarHeight, 0x2020C0);
        Write("Vq/V-GamePlan.qil", skin);
        Write("Data/Prguse3.qil", bars);
        Write("Vq/GamePlan.qil", plan);
        TfrmMain& form = MakeForm({}, 0);
        form.FormShow();
        OpenImageLibraries();
        dialogs_.dlg.LayoutGameDialogs();
        // The login window this form opened with is left behind by the way in below.
        dialogs_.dlg.DLogIn->SetVisible(false);
        Wire({msgid::kEnterPlay, kPlayer, 10, 10, 4}, test::Record({0, 0, 1, 0}));
        Wire({msgid::kMonsterAppear, kMonster, 12, 10, 2}, test::Record({0, 0, 0, 0}));
        Wire({msgid::kUserName, kMonster}, "Orc");
        World.ServerSettings[WorldState::kGroupPanelSwitch] = 1;
        Wire({msgid::kGroupMembers}, "Orc/0/0/");
        // The ordinary readings: a level-1 player at 5 of 10 hit points and 50 of 100 experience, the
        // monster at 5 of 10.
        Wire({msgid::kAbility}, Ability(5, 10, 50, 100));
        Wire({msgid::kHealthSpell, kMonster, 5, 3, 10});
    }

    static tools::FixturePicture Solid(int width, int height, uint32_t rgb) {
        return {width, height, 0, 0, std::vector<uint32_t>(size_t(width) * height, 0xFF000000u | rgb)};
    }
    void Write(const std::string& path, const tools::FixturePictures& pictures) {
        const tools::LibraryFiles files =
            tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        ASSERT_TRUE(tools::WriteLibraryFiles((folder_.Path() / path).string(), files));
    }
    void Wire(const test::MsgFields& f, const std::string& body = {}) { form_->DecodePacket(test::Payload(f, body)); }

    Widths Paint() {
        clock_.Advance(150);
        application_.ProcessMessages();
        form_->RenderFrame();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        const uint32_t* pixels = device.BackBuffer();
        Widths counted;
        for (size_t i = 0; i < size_t(Screen.ScreenWidth) * Screen.ScreenHeight; ++i) {
            const uint32_t rgb = pixels[i] & 0xFFFFFFu;
            counted.strip += rgb == kStripColor;
            counted.hp += rgb == kHpFillColor;
            counted.panel += rgb == kPanelHpColor;
        }
        return {counted.strip / kStripHeight, counted.hp / kHpFillHeight, counted.panel / kPanelBarHeight};
    }

    test::DialogFormScope dialogs_;
};

struct FigureCase {
    const char* what;
    std::vector<std::pair<test::MsgFields, std::string>> wire;
    Widths shown;
};

const FigureCase kFigureCases[] = {
    {"ordinary values", {}, {50, 40, 30}},
    {"experience 2^32-1 of 1", {{{msgid::kAbility}, Ability(5, 10, UINT32_MAX, 1)}}, {100, 40, 30}},
    {"experience 2,200,000,000 of 100", {{{msgid::kAbility}, Ability(5, 10, 2'200'000'000u, 100)}}, {100, 40, 30}},
    {"experience raised to 2^32-1 later", {{{msgid::kExperience, -1}, {}}}, {100, 40, 30}},
    {"experience raised to 75", {{{msgid::kExperience, 75}, {}}}, {75, 40, 30}},
    {"the player's hit points 2^31-1 of 1", {{{msgid::kAbility}, Ability(INT32_MAX, 1, 50, 100)}}, {50, 60, 30}},
    {"the player's hit points -2^31 of 1", {{{msgid::kAbility}, Ability(INT32_MIN, 1, 50, 100)}}, {50, 20, 30}},
    {"the player's hit points 2^31-1 of 1 by a health change", {{{msgid::kHealthSpell, kPlayer, INT32_MAX, 3, 1}, {}}},
     {50, 60, 30}},
    {"the player's hit points 2^31-1 of 1 by a flash", {{{msgid::kHealthFlash, kPlayer, INT32_MAX, 1}, {}}},
     {50, 60, 30}},
    // A maximum of 1 is a dead creature's: no bar over its head, its panel bar still drawn.
    {"a member's hit points 2^31-1 of 1 by a health change", {{{msgid::kHealthSpell, kMonster, INT32_MAX, 3, 1}, {}}},
     {50, 20, 60}},
    {"a member's hit points 2^31-1 of 1 by a flash", {{{msgid::kHealthFlash, kMonster, INT32_MAX, 1}, {}}},
     {50, 20, 60}},
    {"a member's hit points -2^31 of 1", {{{msgid::kHealthFlash, kMonster, INT32_MIN, 1}, {}}}, {50, 20, 0}},
    {"a member's hit points 2^31-1 of 2^31-1", {{{msgid::kHealthSpell, kMonster, INT32_MAX, 3, INT32_MAX}, {}}},
     {50, 60, 60}},
    {"a member's hit points 2 of 10", {{{msgid::kHealthSpell, kMonster, 2, 3, 10}, {}}}, {50, 28, 12}},
    // Without a maximum the panel shows the whole bar.
    {"a member's hit points of a maximum -2^31", {{{msgid::kHealthFlash, kMonster, 5, INT32_MIN}, {}}}, {50, 20, 60}},
};

}  // namespace

class HostileFigureCaseTest : public HostileFigureTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(HostileFigureCaseTest, ExtremeFiguresFillTheirBarsWithinTheirFrames) {
    const FigureCase& c = kFigureCases[GetParam()];
    SCOPED_TRACE(c.what);
    for (const auto& [fields, body] : c.wire) Wire(fields, body);
    const Widths shown = Paint();
    EXPECT_EQ(shown.strip, c.shown.strip);
    EXPECT_EQ(shown.hp, c.shown.hp);
    EXPECT_EQ(shown.panel, c.shown.panel);
    // A later frame shows the same.
    EXPECT_EQ(Paint(), shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileFigureCaseTest, ::testing::Range<size_t>(0, std::size(kFigureCases)));
