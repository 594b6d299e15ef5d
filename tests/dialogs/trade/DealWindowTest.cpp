// A deal from the wire to the windows: the request notice, the opening, the own offer's items and gold
// with their answers and the 4000 ms lock, the other player's offer, the end of the deal, and the gold
// prompt answered after its deal has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>

#include "dialogs/trade/DealFixture.h"
#include "dialogs/trade/DealNotice.h"
#include "dialogs/trade/DealWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShareChallenge.h"
#include "world/MShareDeal.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class DealWindowTest : public DealFixture {
protected:
    DealWindowTest() {
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        ItemTables.BagSlots[8] = Item("Ring", 72, 22);
        ItemTables.BagSlots[9] = Item("Helm", 73, 15);
    }
    TDealWindow& Deal() { return dlg.DealWindows(); }
    // The deal opened with the other player "Bob".
    void Open() {
        Message(673, 0, 0, 0, "Bob");
        TakeSent();
    }
    // The gold prompt answered with `typed`.
    void OfferGold(const std::string& typed) {
        typed_ = typed;
        CarryGold();
        Deal().DDGridGridSelect();
    }
};

TEST_F(DealWindowTest, ARequestAcceptedOpensTheDealWhoseItemsWaitForTheirAnswers) {
    Message(6045, 0, 0, 0, "Bob");
    ASSERT_TRUE(dlg.dbtTryDeal->Visible);
    dlg.DealNotice().dbtTryDealClick();
    EXPECT_FALSE(dlg.dbtTryDeal->Visible);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], GbkText(u8"玩家Bob申请与你交易，确定交易？"));
    ExpectSent(1057, 0, "Bob");

    Message(673, 0, 0, 0, "Bob");
    EXPECT_TRUE(dlg.DDealDlg->Visible && dlg.DDealRemoteDlg->Visible && dlg.DItemBag->Visible);
    EXPECT_EQ(DealState.DealRemoteName, "Bob");

    CarryFromBag("Blade");
    Deal().DDGridGridSelect();
    ExpectSent(1026, 71, "Blade");
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "the item leaves the cursor";
    EXPECT_TRUE(Slots.DealOfferSlots[0].IsEmpty()) << "shown only once the server has taken it";

    CarryFromBag("Ring");
    Deal().DDGridGridSelect();
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "a drop inside 4000 ms is ignored";

    Message(675);
    EXPECT_EQ(Slots.DealOfferSlots[0].Std.Name(), "Blade");
    Deal().DDGridGridSelect();
    ExpectSent(1026, 72, "Ring");

    Message(676);
    EXPECT_TRUE(InBag("Ring", 72)) << "a refused item goes back to the bag";
    EXPECT_TRUE(Slots.DealOfferSlots[1].IsEmpty());

    Message(682, 0, 0, 0, ItemRecord(3, 900));
    Message(682, 0, 0, 0, ItemRecord(2, 901));
    Message(683, 0, 0, 0, ItemRecord(3, 900));
    EXPECT_TRUE(Slots.DealPeerSlots[0].IsEmpty());
    EXPECT_EQ(Slots.DealPeerSlots[1].Std.Name(), "Ring");
    Message(686, 250);
    EXPECT_EQ(DealState.DealRemoteGold, 250);

    Deal().DDealOkClick();
    ExpectSent(1030);
    CarryFromBag("Helm");
    clock_.Advance(4001);
    Deal().DDGridGridSelect();
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "a confirmed offer takes nothing";
    Message(687);
    EXPECT_FALSE(dlg.DDealDlg->Visible || dlg.DDealRemoteDlg->Visible);
    EXPECT_TRUE(dlg.DItemBag->Visible) << "the bag stays";
    EXPECT_TRUE(Slots.DealOfferSlots[0].IsEmpty()) << "the server gave the offered item away";
}

// The lock the confirmation takes ends with the deal: the next deal's first item goes out at once.
// An item whose answer is late holds the one waiting record past the 4000 ms lock: the next item
// waits on the mouse, so the late answer settles its own item.
TEST_F(DealWindowTest, TheNextItemWaitsForTheLateAnswerOfTheLastOne) {
    Message(673, 0, 0, 0, "Bob");
    CarryFromBag("Blade");
    Deal().DDGridGridSelect();
    TakeSent();
    clock_.Advance(4500);
    CarryFromBag("Ring");
    Deal().DDGridGridSelect();
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    Message(675);
    EXPECT_EQ(Slots.DealOfferSlots[0].Std.Name(), "Blade");
    Deal().DDGridGridSelect();
    ExpectSent(1026, 72, "Ring");
}

TEST_F(DealWindowTest, ADoneDealLeavesNoLockOnTheNext) {
    Open();
    Deal().DDealOkClick();
    ExpectSent(1030);
    Message(687);
    Open();
    CarryFromBag("Blade");
    Deal().DDGridGridSelect();
    ExpectSent(1026, 71, "Blade");
}

TEST_F(DealWindowTest, TheGoldPromptSendsANewTotalThePlayerCanPay) {
    Open();
    Message(684, 300, 500, 0);
    ASSERT_EQ(DealState.DealOwnGold, 300);
    ASSERT_EQ(player_.Gold, 500);
    struct Case {
        const char* typed;
        int32_t sent;  // 0: nothing
    };
    const Case cases[] = {{"800", 800}, {"801", 0},   {"100 200", 100}, {"abc", 0},        {"0", 0},
                          {"-5", 0},    {"", 0},      {"4294967396", 0}, {"2147483648", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        OfferGold(c.typed);
        EXPECT_FALSE(ItemTables.CarriedItemActive) << "the gold returns to the bag's count";
        if (c.sent) ExpectSent(1029, c.sent);
        else ExpectNothingSent();
        Message(685, 300, 500, 0);  // the answer ends the lock
    }
    EXPECT_EQ(boxes_.back(), GbkText(u8"请输入 金币 数量"));
}

TEST_F(DealWindowTest, GoldAnswersJoinTheHalvesOfThePlayersGold) {
    Open();
    Message(684, 300, 500, 1);
    EXPECT_EQ(player_.Gold, 66036);
    Message(685, 0, 0xFFFF, 0x7FFF);
    EXPECT_EQ(player_.Gold, 0x7FFFFFFF);
    Message(684, 0, 0x1FFFF, 0x10002);
    EXPECT_EQ(player_.Gold, 0x2FFFF) << "the low 16 bits of each";
}

// The deal done (687) gave the own gold on the table away: it leaves the table, and the player's gold
// stays what the answer of its change counted; the next deal starts with none up.
TEST_F(DealWindowTest, ADoneDealTakesTheOwnGoldOffTheTable) {
    Open();
    OfferGold("300");
    ExpectSent(1029, 300);
    Message(684, 300, 200, 0);
    ASSERT_EQ(DealState.DealOwnGold, 300);
    Message(687);
    EXPECT_EQ(DealState.DealOwnGold, 0);
    EXPECT_EQ(player_.Gold, 200);
    Open();
    EXPECT_EQ(DealState.DealOwnGold, 0);
    EXPECT_EQ(player_.Gold, 200);
}

TEST_F(DealWindowTest, ACancelledDealReturnsItemsAndGold) {
    struct Case {
        int32_t onTable;
        int32_t goldAfter;
    };
    for (const Case c : {Case{500, 1000}, Case{0, 500}}) {
        SCOPED_TRACE(c.onTable);
        player_.Gold = 500;
        Open();
        CarryFromBag("Blade");
        Deal().DDGridGridSelect();
        ExpectSent(1026, 71, "Blade");
        Message(675);
        CarryFromBag("Ring");
        Deal().DDGridGridSelect();  // waits for its answer
        DealState.DealOwnGold = c.onTable;
        Message(681);
        EXPECT_TRUE(InBag("Blade", 71) && InBag("Ring", 72));
        EXPECT_TRUE(Slots.DealOfferSlots[0].IsEmpty());
        EXPECT_TRUE(DealState.DealWaitItem.IsEmpty());
        EXPECT_EQ(player_.Gold, c.goldAfter);
        EXPECT_EQ(DealState.DealOwnGold, 0);
        EXPECT_FALSE(dlg.DDealDlg->Visible);
        Message(676);  // the ring's late answer
        TakeSent();
    }
}

// A change still unanswered when the deal or wager ends shows its item in the bag again. The next one
// opens only on the player's own request, which the server read after that change: it is over, silent
// or let go, and the next one's first item goes out at once; each answer then is that item's own (a
// refusal puts it back into the bag, an acceptance onto the table), and the grid takes the next item.
TEST_F(DealWindowTest, AChangeUnansweredAtTheEndIsOverWhenTheNextOpens) {
    const struct {
        const char* what;
        bool wager;
        uint16_t answer;
        uint32_t letGoAfter;  // the ended one let go before the next opens, or not
    } cases[] = {
        {"deal, refused", false, 676, 0},       {"deal, accepted", false, 675, 0},
        {"deal, refused, let go", false, 676, 4500}, {"wager, refused", true, 20118, 0},
        {"wager, accepted", true, 20117, 0},    {"wager, refused, let go", true, 20118, 4500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::span<const TClientItem> table =
            c.wager ? std::span<const TClientItem>(Slots.ChallengeStakeSlots) : Slots.DealOfferSlots;
        const auto onTable = [&](int32_t serial) {
            return std::count_if(table.begin(), table.end(), [&](const TClientItem& i) { return i.Serial() == serial; });
        };
        const auto drop = [&] {
            if (c.wager) dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
            else Deal().DDGridGridSelect();
        };
        clock_.Advance(5000);
        Message(c.wager ? 20114 : 673, 0, 0, 0, "Bob");
        CarryFromBag("Blade");
        drop();
        ExpectSent(c.wager ? 20116 : 1026, 71, "Blade");
        Message(c.wager ? 20125 : 681);
        EXPECT_TRUE(InBag("Blade", 71));
        clock_.Advance(c.letGoAfter);
        drop();

        Message(c.wager ? 20114 : 673, 0, 0, 0, "Bob");
        CarryFromBag("Ring");
        drop();
        ExpectSent(c.wager ? 20116 : 1026, 72, "Ring");
        Message(c.answer);
        EXPECT_TRUE(InBag("Blade", 71));
        EXPECT_EQ(onTable(71), 0);
        const bool accepted = c.answer == 675 || c.answer == 20117;
        EXPECT_EQ(onTable(72), accepted ? 1 : 0);
        EXPECT_EQ(InBag("Ring", 72), !accepted) << "the answer settles the Ring";
        CarryFromBag("Helm");
        drop();
        ExpectSent(c.wager ? 20116 : 1026, 73, "Helm");
        Message(c.wager ? 20125 : 681);
        TakeSent();
    }
}

// Only bag and belt items (0..51) are offered: a storage's item stays on the mouse, so no refusal can
// put it into the bag.
TEST_F(DealWindowTest, OnlyBagAndBeltItemsAreOffered) {
    Open();
    const struct {
        int32_t index;
        bool offered;
    } cases[] = {{0, true}, {51, true}, {52, false}, {100, false}, {200, false}, {-3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        Carry(c.index, Item("Vault", 90, 5));
        Deal().DDGridGridSelect();
        EXPECT_EQ(TakeSent().size(), c.offered ? 1u : 0u);
        EXPECT_EQ(ItemTables.CarriedItemActive, !c.offered);
        Message(676);
        EXPECT_EQ(InBag("Vault", 90), c.offered);
        ClearBagSlots();
        ResetCarriedItem();
    }
}

// A full bag cannot take the carried item back before a bag list (201); the list places it and empties
// the mouse's record, while the mouse stays busy. Dropped on the offer, that empty record sends nothing:
// an offer of no item would leave no waiting record, and its refusal would settle the next real offer.
TEST_F(DealWindowTest, AnEmptyCarriedRecordOffersNothing) {
    Open();
    CarryIntoAFullBagsList(Item("Helm", 74));
    Deal().DDGridGridSelect();
    ExpectNothingSent();
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // Picked up where the list put it.
    CarryBySerial(74);
    Deal().DDGridGridSelect();
    ExpectSent(1026, 74, "Helm");
    Message(675);
    EXPECT_EQ(Slots.DealOfferSlots[0].Serial(), 74);
    EXPECT_FALSE(InBag("Helm", 74));
}

// An accepted item that the full offer cannot show stays in view in the bag.
TEST_F(DealWindowTest, AnAcceptedItemTheFullOfferCannotShowStaysInTheBag) {
    Open();
    for (size_t i = 0; i < Slots.DealOfferSlots.size(); ++i) Slots.DealOfferSlots[i] = Item("Helm", 800 + int32_t(i));
    CarryFromBag("Blade");
    Deal().DDGridGridSelect();
    ExpectSent(1026, 71, "Blade");
    Message(675);
    EXPECT_TRUE(InBag("Blade", 71));
    EXPECT_TRUE(DealState.DealWaitItem.IsEmpty());
}

// A bag list (201) while an offered or staked item waits shows it in the bag, where the player picks it
// up again: the answer settles that one copy, on the table when accepted, on the mouse alone when refused.
TEST_F(DealWindowTest, AnAnswerSettlesTheItemABagListShowedAndThePlayerPickedUp) {
    const struct {
        const char* what;
        bool wager;
        uint16_t answer;
        bool taken;
    } cases[] = {
        {"deal, accepted", false, 675, true},
        {"deal, refused", false, 676, false},
        {"wager, accepted", true, 20117, true},
        {"wager, refused", true, 20118, false},
    };
    for (TStandardItem& std : ItemTables.StdItemTable)
        if (std.Name() == "Blade") std.SetKind(5);  // a grid item, not a belt one
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearBagSlots();
        ResetCarriedItem();
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        clock_.Advance(5000);
        Message(c.wager ? 20114 : 673, 0, 0, 0, "Bob");
        CarryFromBag("Blade");
        if (c.wager) dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
        else Deal().DDGridGridSelect();
        TakeSent();
        form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(1, 71)) + "/"));
        CarryFromBag("Blade");
        Message(c.answer);
        const std::span<const TClientItem> table =
            c.wager ? std::span<const TClientItem>(Slots.ChallengeStakeSlots) : Slots.DealOfferSlots;
        EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const TClientItem& i) { return i.Serial() == 71; }),
                  c.taken ? 1 : 0);
        EXPECT_EQ(ItemTables.CarriedItemActive, !c.taken);
        EXPECT_FALSE(InBag("Blade", 71));
        Message(c.wager ? 20125 : 681);
        TakeSent();
    }
}

// The deal or wager ends while an item's add waits: a bag list showed the item in the bag, where the
// player picked it up again. The end's give-back leaves it on the mouse alone.
TEST_F(DealWindowTest, AnEndedChangesItemTheMouseShowsStaysThereAlone) {
    for (TStandardItem& std : ItemTables.StdItemTable)
        if (std.Name() == "Blade") std.SetKind(5);
    for (const bool wager : {false, true}) {
        SCOPED_TRACE(wager ? "wager" : "deal");
        ClearBagSlots();
        ResetCarriedItem();
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        clock_.Advance(5000);
        Message(wager ? 20114 : 673, 0, 0, 0, "Bob");
        CarryFromBag("Blade");
        if (wager) dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
        else Deal().DDGridGridSelect();
        ExpectSent(wager ? 20116 : 1026, 71, "Blade");
        form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(1, 71)) + "/"));
        CarryFromBag("Blade");
        Message(wager ? 20125 : 681);
        EXPECT_FALSE(InBag("Blade", 71));
        EXPECT_TRUE(ItemTables.BagBeyondSlots.empty());
        ASSERT_TRUE(ItemTables.CarriedItemActive);
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
        Message(wager ? 20118 : 676);
        TakeSent();
    }
}

// An item offered on the deal, shown in the bag by a list and picked up again, is not staked on the
// wager (nor the other way round) while the first request waits: it stays on the mouse.
TEST_F(DealWindowTest, AnItemOneRequestWaitsForGoesOutInNoOther) {
    for (TStandardItem& std : ItemTables.StdItemTable)
        if (std.Name() == "Blade") std.SetKind(5);
    for (const bool dealFirst : {true, false}) {
        SCOPED_TRACE(dealFirst ? "offered, then staked" : "staked, then offered");
        ClearBagSlots();
        ResetCarriedItem();
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        clock_.Advance(5000);
        Message(673, 0, 0, 0, "Bob");
        Message(20114, 0, 0, 0, "Bob");
        const auto drop = [&](bool onDeal) {
            if (onDeal) Deal().DDGridGridSelect();
            else dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
        };
        CarryFromBag("Blade");
        drop(dealFirst);
        ExpectSent(dealFirst ? 1026 : 20116, 71, "Blade");
        form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(1, 71)) + "/"));
        CarryFromBag("Blade");
        drop(!dealFirst);
        ExpectNothingSent();
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        Message(681);
        Message(20125);
        TakeSent();
    }
}

// The server takes an offered item before it answers the offer (202): the refusal that follows gives
// nothing back, and the record waits for it, so the next item stays on the mouse until then.
// An item the server took while its addition waited: the empty record holds the next item back for the
// 4000 ms of the change lock, is then let go, and still takes its late refusal, which gives nothing back.
TEST_F(DealWindowTest, ARefusalAfterTheServerTookTheItemGivesNothingBack) {
    Open();
    CarryFromBag("Blade");
    Deal().DDGridGridSelect();
    ExpectSent(1026, 71, "Blade");
    Message(202, 0, 0, 0, ItemRecord(1, 71));
    clock_.Advance(3900);
    CarryFromBag("Ring");
    Deal().DDGridGridSelect();
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the taken item's record still waits";
    clock_.Advance(100);
    Deal().DDGridGridSelect();
    ExpectSent(1026, 72, "Ring");
    Message(676);
    EXPECT_FALSE(InBag("Blade", 71)) << "the server has it";
    EXPECT_FALSE(InBag("Ring", 72)) << "the late refusal is the taken item's";
    Message(675);
    EXPECT_EQ(Slots.DealOfferSlots[0].Std.Name(), "Ring");
}

// The deal done (687) while an addition waits: the server reads it with no deal open, so the item is
// still the player's and shows in the bag again, whether its late refusal comes or not.
TEST_F(DealWindowTest, TheDealDoneWhileAnAdditionWaitsShowsItsItemInTheBagAgain) {
    Open();
    Carry(7, std::exchange(ItemTables.BagSlots[7], TClientItem{}));
    Deal().DDGridGridSelect();
    ExpectSent(1026, 71, "Blade");
    ASSERT_FALSE(InBag("Blade", 71));
    Message(687);
    EXPECT_TRUE(InBag("Blade", 71));
    Message(676);
    EXPECT_EQ(std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                            [](const TClientItem& item) { return item.Serial() == 71; }),
              1);
}

// A change whose item the server took (202) waits empty: the next item waits while its change lock
// lasts, then goes out. Its late refusal, should it come, is still its own; an acceptance can only be
// the next change's. Across 2^31 and the wrap of the tick.
TEST_F(DealWindowTest, AChangeWhoseItemWasTakenHoldsTheNextOnlyForItsLock) {
    for (const bool wager : {false, true})
        for (const uint32_t start : {10000u, 0x80000000u - 2000, 0u - 2000})
            for (const bool lateRefusal : {true, false}) {
                SCOPED_TRACE(testing::Message() << (wager ? "wager " : "deal ") << start
                                                << (lateRefusal ? " late refusal" : " never answered"));
                const std::span<const TClientItem> table =
                    wager ? std::span<const TClientItem>(Slots.ChallengeStakeSlots) : Slots.DealOfferSlots;
                const auto drop = [&] {
                    if (wager) dlg.ChallengeWindow().DChallengeGridGridSelect(0, 0);
                    else Deal().DDGridGridSelect();
                };
                clock_.Set(start);
                Message(wager ? 20114 : 673, 0, 0, 0, "Bob");
                CarryFromBag("Blade");
                const uint32_t sent = sys::TickMs();
                drop();
                ExpectSent(wager ? 20116 : 1026, 71, "Blade");
                Message(202, 0, 0, 0, ItemRecord(1, 71));
                EXPECT_FALSE(InBag("Blade", 71));

                CarryFromBag("Ring");
                clock_.Set(sent + 4000);
                drop();
                ExpectNothingSent();
                ASSERT_TRUE(ItemTables.CarriedItemActive);
                clock_.Set(sent + 4001);
                drop();
                ExpectSent(wager ? 20116 : 1026, 72, "Ring");
                if (lateRefusal) {
                    Message(wager ? 20118 : 676);
                    EXPECT_TRUE(table[0].IsEmpty() && !InBag("Ring", 72)) << "the Ring still waits";
                    EXPECT_FALSE(InBag("Blade", 71)) << "the take emptied the record: its refusal gives nothing back";
                }
                Message(wager ? 20117 : 675);
                EXPECT_EQ(table[0].Std.Name(), "Ring");
                Message(wager ? 20125 : 681);
                EXPECT_TRUE(InBag("Ring", 72));
                EXPECT_TRUE(DealState.DealChangeAnswers.LetGo.empty() && ChallengeState.ChallengeChangeAnswers.LetGo.empty());
                ItemTables.BagSlots[7] = Item("Blade", 71, 5);
            }
}

TEST_F(DealWindowTest, ARefusedWithdrawalReturnsTheItemOnlyWhenTheOfferTakesIt) {
    Open();
    // The item was taken back to the bag; the server refuses the withdrawal.
    Deal().TakeBackDealItem(BagItem("Blade"));
    ExpectSent(1027, 71, "Blade");
    Message(678);
    EXPECT_EQ(Slots.DealOfferSlots[0].Std.Name(), "Blade");
    EXPECT_FALSE(InBag("Blade", 71));

    for (size_t i = 0; i < Slots.DealOfferSlots.size(); ++i) Slots.DealOfferSlots[i] = Item("Helm", 800 + int32_t(i));
    Deal().TakeBackDealItem(BagItem("Ring"));
    Message(678);
    EXPECT_TRUE(InBag("Ring", 72)) << "a full offer leaves the item in the bag";
    Deal().TakeBackDealItem(BagItem("Ring"));
    Message(677);
    EXPECT_TRUE(InBag("Ring", 72));
    EXPECT_TRUE(DealState.DealWaitItem.IsEmpty());
}

// The deal ends while the gold prompt is open (300 on the table, 200 in the bag): the amount typed still
// goes out, checked against the gold as it is when the box closes, whether a deal is open or not. A
// cancel gave the 300 back; a done deal gave it away.
TEST_F(DealWindowTest, AGoldPromptAnsweredAfterItsDealEndedSendsTheAmountTheGoldThenAllows) {
    const struct {
        const char* what;
        std::function<void()> whileOpen;
        const char* typed;
        int32_t sent;  // 0: nothing
    } cases[] = {
        {"open throughout", [] {}, "500", 500},
        {"open throughout, more than the gold", [] {}, "501", 0},
        {"cancelled (681)", [&] { Message(681); }, "500", 500},
        {"cancelled, more than the gold", [&] { Message(681); }, "501", 0},
        {"done (687)", [&] { Message(687); }, "200", 200},
        {"done, more than the gold left", [&] { Message(687); }, "500", 0},
        {"cancelled, another deal open", [&] { Message(681), Message(673, 0, 0, 0, "Eve"); }, "500", 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock_.Advance(5000);
        Open();
        Message(684, 300, 200, 0);
        whileBoxOpen_ = c.whileOpen;
        OfferGold(c.typed);
        ExpectSentUnlessZero(1029, c.sent);
        whileBoxOpen_ = nullptr;
        Message(681);
        TakeSent();
    }
}

// The server may carry out the cancel and list the bag before the cancel's answer (681) comes: an
// offered item the list shows in the bag leaves the offer, so the answer gives back only the others,
// and the listed one the player picked up meanwhile stays on the mouse alone.
TEST_F(DealWindowTest, AnOfferedItemABagListShowsBeforeTheCancelsAnswerShowsOnce) {
    for (TStandardItem& std : ItemTables.StdItemTable)
        if (std.Name() == "Blade") std.SetKind(5);  // a grid item, not a belt one
    Open();
    for (const char* name : {"Blade", "Ring"}) {
        CarryFromBag(name);
        Deal().DDGridGridSelect();
        TakeSent();
        Message(675);
    }
    clock_.Advance(4001);
    Deal().DDealCloseClick();
    ExpectSent(1028);
    form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(1, 71)) + "/"));
    EXPECT_EQ(std::count_if(Slots.DealOfferSlots.begin(), Slots.DealOfferSlots.end(),
                            [](const TClientItem& i) { return !i.IsEmpty(); }),
              1)
        << "the ring, which the list left out, stays offered";
    CarryFromBag("Blade");
    Message(681);
    EXPECT_FALSE(InBag("Blade", 71)) << "on the mouse alone";
    EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
    EXPECT_TRUE(InBag("Ring", 72));
}

TEST_F(DealWindowTest, CloseCancelsOnceTheLockHasPassed) {
    Open();
    Deal().DDealOkClick();
    ExpectSent(1030);
    Deal().DDealCloseClick();
    ExpectNothingSent();
    EXPECT_TRUE(dlg.DDealDlg->Visible);
    clock_.Advance(4001);
    Deal().DDealCloseClick();
    ExpectSent(1028);
    EXPECT_FALSE(dlg.DDealDlg->Visible);
    Message(674);
    EXPECT_EQ(boxes_.back(), GbkText(u8"两个玩家面对面才能进行相关交易."));
}

}  // namespace
}  // namespace vq::test
