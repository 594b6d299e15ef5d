// An item one request waits for goes out in no other request until that answer: a bag list shows it
// back in the bag, the player clicks it for a second request of another kind, and nothing is sent; the
// item stays where it is (the bag, or the mouse).
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/ExchangeWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealFixture.h"
#include "dialogs/trade/DealWindow.h"
#include "platform/window/WindowEvent.h"

namespace vq::test {
namespace {

constexpr int32_t kNpc = 77, kSerial = 71;
constexpr uint8_t kWeapon = 5;

struct Click {
    const char* what;
    std::function<void(class ItemWaitsForAnswerTest&)> run;
    // A bag list naming the item releases an NPC's hand-over: the item shows again and may go out again
    // while the record waits for its answer (the NPC's tests cover that).
    bool listReleases = false;
};

class ItemWaitsForAnswerTest : public DealFixture,
                               public testing::WithParamInterface<std::tuple<size_t, size_t>> {
public:
    ItemWaitsForAnswerTest() {
        for (TStandardItem& std : ItemTables.StdItemTable)
            if (std.Name() == "Blade") std.SetKind(kWeapon);
        ItemTables.BagSlots[7] = Item("Blade", kSerial, kWeapon);
        clock_.Advance(5000);
        Message(673, 0, 0, 0, "Bob");
        Message(20114, 0, 0, 0, "Bob");
        Message(23001, kNpc);
        TakeSent();
    }
    void RightClick() {
        for (int32_t slot = kFirstBagGridSlot; slot < kFirstBagGridSlot + kBagGridCells; ++slot) {
            if (ItemTables.BagSlots[size_t(slot)].Serial() != kSerial) continue;
            const int32_t cell = slot - kFirstBagGridSlot;
            dlg.ItemBag().DItemGridGridSelect(cell % 8, cell / 8, window::kRightButton);
            return;
        }
        ADD_FAILURE() << "the blade is not in the bag's grid";
    }
    void Drop(const std::function<void()>& target) {
        CarryFromBag("Blade");
        target();
    }
    // The blade laid on a closed chest that it opens; the chest window is hidden again, so that only the
    // key's wait holds the blade back.
    void LayOnTheChest() {
        TClientItem chest = Item("Chest", 900, kChestKind);
        chest.Std.SetAuxByte(BagItem("Blade").Std.Shape());
        ItemWaits.ItemInUse = {12, chest};
        dlg.Chest().OpenClosedChest();
        Drop([&] { dlg.Chest().DBoxsClick(); });
        dlg.DBoxs->SetVisible(false);
    }
    int Copies() {
        int n = InBag("Blade", kSerial);
        return n + (ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == kSerial);
    }

    // The requests, each by the player's input; the storage's right click stores, the menu's sells.
    static const std::vector<Click>& Requests() {
        static const std::vector<Click> requests = {
            {"put on by right click", [](auto& t) { t.RightClick(); }},
            {"dropped on the ground", [](auto& t) { t.Drop([&] { t.dlg.DBackgroundBackgroundClick(t.dlg.DBackground); }); }},
            {"stored", [](auto& t) { t.Message(700, kNpc), t.RightClick(), t.dlg.DStorage->SetVisible(false); }, true},
            {"sold by right click",
             [](auto& t) { t.dlg.DMenuDlg->SetVisible(true), t.RightClick(), t.dlg.DMenuDlg->SetVisible(false); }, true},
            {"offered on the deal", [](auto& t) { t.Drop([&] { t.dlg.DealWindows().DDGridGridSelect(); }); }},
            {"staked on the wager", [](auto& t) { t.Drop([&] { t.dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0); }); }},
            {"offered on the consignment",
             [](auto& t) { t.Drop([&] { t.dlg.SellOffWindow().DSellOffItemGridGridSelect(0, 0); }); }},
            {"put in the item window",
             [](auto& t) { t.Message(6075, 1, 0, 0, "t/f"), t.Drop([&] { t.dlg.Exchange().DWinMGridGridSelect(0, 0); }); }},
            {"laid on the chest as its key", [](auto& t) { t.LayOnTheChest(); }},
        };
        return requests;
    }
};

TEST_P(ItemWaitsForAnswerTest, AnItemOneRequestWaitsForGoesOutInNoOther) {
    const auto [first, second] = GetParam();
    const Click& waiting = Requests()[first];
    const Click& next = Requests()[second];
    SCOPED_TRACE(std::string(waiting.what) + ", then " + next.what);
    waiting.run(*this);
    ASSERT_EQ(TakeSent().size(), 1u) << "the first request goes out";
    form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(1, kSerial)) + "/"));
    ASSERT_TRUE(InBag("Blade", kSerial)) << "the bag list shows it back in the bag";
    next.run(*this);
    ExpectNothingSent();
    EXPECT_EQ(Copies(), 1) << "it stays in the bag or on the mouse";
}

// Every pair of two different requests whose first still waits past the list; a second of the same
// kind is that request's own rule.
std::vector<std::tuple<size_t, size_t>> Pairs() {
    std::vector<std::tuple<size_t, size_t>> pairs;
    const auto& requests = ItemWaitsForAnswerTest::Requests();
    for (size_t a = 0; a < requests.size(); ++a)
        for (size_t b = 0; b < requests.size(); ++b)
            if (a != b && !requests[a].listReleases) pairs.emplace_back(a, b);
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Pairs, ItemWaitsForAnswerTest, testing::ValuesIn(Pairs()));

}  // namespace
}  // namespace vq::test
