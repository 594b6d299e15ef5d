// A wager from the wire to the window: the opening, stakes put up and taken back with their answers,
// the other side's stakes as whole item records, the gold and diamond prompts, confirming, and the
// end of the wager that gives the own stake back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealFixture.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"
#include "world/MShareChallenge.h"
#include "world/MShareCharacter.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class ChallengeWindowTest : public DealFixture {
protected:
    ChallengeWindowTest() {
        ItemTables.BagSlots[7] = Item("Blade", 71, 5);
        ItemTables.BagSlots[8] = Item("Ring", 72, 22);
    }
    TChallengeWindow& Wager() { return dlg.ChallengeWindow(); }
    void Open() {
        Message(20114, 0, 0, 0, "Bob");
        TakeSent();
    }
    // The own stake cell c clicked.
    void Cell(int c) { Wager().DChallengeGridGridSelect(c, 0); }
    // An item staked and accepted.
    void Stake(const std::string& name) {
        CarryFromBag(name);
        Cell(0);
        Message(20117);
        TakeSent();
    }
    int CountInBag(const std::string& name) const {
        return int(std::count_if(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                                 [&](const TClientItem& item) { return item.Std.Name() == name; }));
    }
    // The carried stake dropped on an empty cell of the bag (slot 19).
    void DropStakeOnBag() { dlg.ItemBag().DItemGridGridSelect(5, 1, 0); }
};

TEST_F(ChallengeWindowTest, StakesWaitForTheirAnswers) {
    Open();
    EXPECT_TRUE(dlg.DWChallenge->Visible && dlg.DItemBag->Visible);
    EXPECT_EQ(ChallengeState.ChallengeRemoteName, "Bob");

    CarryFromBag("Blade");
    Cell(0);
    ExpectSent(20116, 71, "Blade");
    EXPECT_TRUE(Slots.ChallengeStakeSlots[0].IsEmpty());
    CarryFromBag("Ring");
    Cell(0);
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "the 4000 ms lock";
    Message(20117);
    EXPECT_EQ(Slots.ChallengeStakeSlots[0].Std.Name(), "Blade");

    Cell(0);
    ExpectSent(20116, 72, "Ring");
    Message(20118);
    EXPECT_EQ(CountInBag("Ring"), 1) << "a refused stake is back in the bag";
    Message(20118);
    EXPECT_EQ(CountInBag("Ring"), 1) << "a second answer changes nothing";
    EXPECT_TRUE(Slots.ChallengeStakeSlots[1].IsEmpty());
}

// A full bag cannot take the carried item back before a bag list (201); the list places it and empties
// the mouse's record, while the mouse stays busy. Dropped on the stake, that empty record sends nothing:
// a stake of no item would leave no waiting record, and its refusal would settle the next real stake.
TEST_F(ChallengeWindowTest, AnEmptyCarriedRecordIsNoStake) {
    Open();
    CarryIntoAFullBagsList(Item("Helm", 73));
    Cell(3);
    ExpectNothingSent();
    EXPECT_FALSE(ItemTables.CarriedItemActive);

    // Picked up where the list put it.
    CarryBySerial(73);
    Cell(1);
    ExpectSent(20116, 73, "Helm");
    Message(20117);
    EXPECT_EQ(Slots.ChallengeStakeSlots[0].Serial(), 73);
    EXPECT_FALSE(InBag("Helm", 73));
}

TEST_F(ChallengeWindowTest, AStorageItemIsNoStake) {
    Open();
    for (int32_t index : {100, 200}) {
        Carry(index, Item("Vault", 90, 5));
        Cell(0);
        ExpectNothingSent();
        EXPECT_TRUE(ItemTables.CarriedItemActive);
        Message(20118);
        EXPECT_FALSE(InBag("Vault", 90));
    }
}

TEST_F(ChallengeWindowTest, ARefusedStakeResentByTheServerIsNotDoubled) {
    Open();
    CarryFromBag("Ring");
    Cell(0);
    ItemTables.BagSlots[20] = Item("Ring", 72, 22);  // the server has put it back already
    Message(20118);
    EXPECT_EQ(CountInBag("Ring"), 1);
}

TEST_F(ChallengeWindowTest, AWithdrawalRefusedTakesTheSameItemOutOfTheBagAgain) {
    Open();
    Stake("Blade");
    ItemTables.BagSlots[12] = Item("Blade", 99);  // another of the same name
    Cell(0);
    ASSERT_TRUE(ItemTables.CarriedItemActive);
    EXPECT_EQ(ItemTables.CarriedItem.Index, -57);
    EXPECT_TRUE(Slots.ChallengeStakeSlots[0].IsEmpty());
    ExpectNothingSent();

    DropStakeOnBag();
    ExpectSent(20120, 71, "Blade");
    Message(20122);
    EXPECT_EQ(Slots.ChallengeStakeSlots[0].Serial(), 71);
    EXPECT_FALSE(InBag("Blade", 71));
    EXPECT_TRUE(InBag("Blade", 99)) << "the other serial stays";

    Cell(0);
    DropStakeOnBag();
    TakeSent();
    Message(20121);
    EXPECT_TRUE(InBag("Blade", 71));
    EXPECT_TRUE(ChallengeState.ChallengeWaitItem.IsEmpty());
}

// A bag list (201) sent while a withdrawal waits leaves the stake out (the server holds it in the
// wager): the accepted withdrawal shows it in the bag again, once.
TEST_F(ChallengeWindowTest, AnAcceptedWithdrawalShowsTheItemABagListLeftOut) {
    Open();
    Stake("Blade");
    Cell(0);
    DropStakeOnBag();
    ExpectSent(20120, 71, "Blade");
    form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(2, 72)) + "/"));
    ASSERT_FALSE(InBag("Blade", 71));
    Message(20121);
    EXPECT_EQ(CountInBag("Blade"), 1);
    EXPECT_TRUE(InBag("Blade", 71));
    EXPECT_TRUE(Slots.ChallengeStakeSlots[0].IsEmpty());
}

// A change whose answer is late holds the one waiting record past the 4000 ms lock: the next stake or
// withdrawal waits on the mouse, so the late answer settles its own change.
TEST_F(ChallengeWindowTest, TheNextChangeWaitsForTheLateAnswerOfTheLastOne) {
    Open();
    CarryFromBag("Blade");
    Cell(0);
    TakeSent();
    clock_.Advance(4500);
    CarryFromBag("Ring");
    Cell(0);
    ExpectNothingSent();
    EXPECT_TRUE(ItemTables.CarriedItemActive);
    Message(20117);
    EXPECT_EQ(Slots.ChallengeStakeSlots[0].Std.Name(), "Blade");
    Cell(1);
    ExpectSent(20116, 72, "Ring");
    Message(20117);

    Cell(0);
    DropStakeOnBag();
    ExpectSent(20120, 71, "Blade");
    clock_.Advance(4500);
    Cell(1);
    DropStakeOnBag();
    ExpectNothingSent();
    EXPECT_EQ(ItemTables.CarriedItem.Item.Std.Name(), "Ring") << "the stake stays on the mouse";
}

// A refused withdrawal whose item the player picked up from the bag again takes it off the mouse.
TEST_F(ChallengeWindowTest, AWithdrawalRefusedTakesTheItemOffTheMouse) {
    Open();
    Stake("Blade");
    Cell(0);
    DropStakeOnBag();
    TakeSent();
    dlg.ItemBag().DItemGridGridSelect(5, 1, 0);
    ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
    Message(20122);
    EXPECT_EQ(Slots.ChallengeStakeSlots[0].Serial(), 71);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_FALSE(InBag("Blade", 71));
}

// The window sends a stake whether or not a slot is free; an accepted one the full stake cannot show
// stays in view in the bag.
TEST_F(ChallengeWindowTest, AnAcceptedStakeTheFullStakeCannotShowStaysInTheBag) {
    Open();
    for (int32_t serial = 800; serial < 804; ++serial) {
        ItemTables.BagSlots[size_t(serial - 790)] = Item("Helm", serial);
        Stake("Helm");
    }
    ASSERT_EQ(Slots.ChallengeStakeSlots[3].Serial(), 803);
    CarryFromBag("Blade");
    Cell(0);
    ExpectSent(20116, 71, "Blade");
    Message(20117);
    EXPECT_TRUE(InBag("Blade", 71));
    EXPECT_TRUE(ChallengeState.ChallengeWaitItem.IsEmpty());
}

TEST_F(ChallengeWindowTest, AStakePickedUpGoesBackWithoutARequest) {
    Open();
    Stake("Blade");
    Cell(0);
    Cell(2);
    ExpectNothingSent();
    EXPECT_EQ(Slots.ChallengeStakeSlots[0].Serial(), 71);
    EXPECT_FALSE(ItemTables.CarriedItemActive);
}

// A stake picked up after the lock timed out, its slot taken meanwhile by the late acceptance of another
// stake: put back, it stays in the wager, in the slot left free, and not in the bag.
TEST_F(ChallengeWindowTest, AStakePutBackAfterALateAcceptanceStaysInTheWager) {
    Open();
    Stake("Blade");
    CarryFromBag("Ring");
    Cell(1);
    ExpectSent(20116, 72, "Ring");
    clock_.Advance(6000);
    Cell(0);
    ASSERT_EQ(ItemTables.CarriedItem.Item.Serial(), 71);
    Message(20117);
    ASSERT_EQ(Slots.ChallengeStakeSlots[0].Serial(), 72);
    dlg.ReturnCarriedItem();
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    EXPECT_EQ(Slots.ChallengeStakeSlots[1].Serial(), 71);
    EXPECT_FALSE(InBag("Blade", 71));
    ExpectNothingSent();
}

TEST_F(ChallengeWindowTest, TheDiamondPromptChecksWhatWasTyped) {
    Open();
    const std::string diamond = Texts.CurrencyNames[3];
    struct Case {
        const char* typed;
        std::string message;  // "": none
        int32_t sent;         // 0: nothing
    };
    const Case cases[] = {
        {"12345", diamond + GbkText(u8"数量不能超过4位"), 0},
        {"12a", GbkText(u8"输入的") + diamond + GbkText(u8"错误"), 0},
        {"12a45", diamond + GbkText(u8"数量不能超过4位"), 0},
        {"", GbkText(u8"内容不能为空！"), 0},
        {"0", "", 0},
        {"9999", "", 9999},
        {"0012", "", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes_.clear();
        typed_ = c.typed;
        Cell(4);
        ASSERT_FALSE(boxes_.empty());
        EXPECT_EQ(boxes_[0], GbkText(u8"请输入") + diamond + GbkText(u8"数量，在0-9999之间"));
        EXPECT_EQ(boxes_.size() > 1 ? boxes_[1] : "", c.message);
        if (c.sent) ExpectSent(20130, c.sent);
        else ExpectNothingSent();
    }
}

TEST_F(ChallengeWindowTest, TheGoldPromptSendsAStakeThePlayerCanPay) {
    Open();
    Message(20127, 300, 500, 0);
    const std::pair<const char*, int32_t> cases[] = {{"800", 800}, {"801", 0}, {"100 7", 100}, {"x", 0}};
    for (const auto& [typed, sent] : cases) {
        SCOPED_TRACE(typed);
        typed_ = typed;
        Wager().DChallengeGoldClick();
        if (sent) ExpectSent(20126, sent);
        else ExpectNothingSent();
        Message(20128, 300, 500, 0);
    }
    EXPECT_EQ(boxes_.back(), GbkText(u8"你想抵押多少金币？"));
}

// The wager is cancelled (20125) while a prompt is open, 300 gold at stake and 500 in the bag: the amount
// typed still goes out, the gold checked against the 800 the cancel gave back.
TEST_F(ChallengeWindowTest, APromptAnsweredAfterItsWagerEndedStillSendsItsAmount) {
    const struct {
        const char* what;
        std::function<void()> whileOpen;
        std::function<void()> prompt;
        const char* typed;
        uint16_t ident;
        int32_t sent;  // 0: nothing
    } cases[] = {
        {"gold, open throughout", [] {}, [&] { Wager().DChallengeGoldClick(); }, "800", 20126, 800},
        {"gold, cancelled", [&] { Message(20125); }, [&] { Wager().DChallengeGoldClick(); }, "800", 20126, 800},
        {"gold, cancelled, more than the gold", [&] { Message(20125); }, [&] { Wager().DChallengeGoldClick(); }, "801",
         20126, 0},
        {"diamonds, open throughout", [] {}, [&] { Cell(4); }, "12", 20130, 12},
        {"diamonds, cancelled", [&] { Message(20125); }, [&] { Cell(4); }, "12", 20130, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock_.Advance(5000);
        Open();
        Message(20127, 300, 500, 0);
        whileBoxOpen_ = c.whileOpen;
        typed_ = c.typed;
        c.prompt();
        ExpectSentUnlessZero(c.ident, c.sent);
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        whileBoxOpen_ = nullptr;
        Message(20125);
        TakeSent();
    }
}

TEST_F(ChallengeWindowTest, AmountAnswersJoinTheirHalves) {
    Open();
    Message(20127, 10, 0, 1);
    EXPECT_EQ(player_.Gold, 65536);
    Message(20128, 10, 500, 0);
    EXPECT_EQ(player_.Gold, 500);
    EXPECT_EQ(ChallengeState.ChallengeOwnGold, 10);
    Message(20131, 7, 2, 1);
    EXPECT_EQ(Character.CurrencyAmounts[2], 65538u);
    EXPECT_EQ(ChallengeState.ChallengeOwnDiamonds, 7);
    Message(20129, 40);
    Message(20133, 3);
    EXPECT_EQ(ChallengeState.ChallengeRemoteGold, 40);
    EXPECT_EQ(ChallengeState.ChallengeRemoteDiamonds, 3);
}

TEST_F(ChallengeWindowTest, TheOtherSidesStakesAreWholeItemRecords) {
    Open();
    TClientItem helm = Item("Helm", 555);
    helm.SetDurability(1234);
    std::array<uint8_t, kClientItemSize> bytes = helm.ToBytes();
    std::fill(bytes.end() - 4, bytes.end(), 0xAB);  // a text reference never comes from the wire
    Message(20119, 0, 0, 0, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(Slots.ChallengePeerStakeSlots[0].Std.Name(), "Helm");
    EXPECT_EQ(Slots.ChallengePeerStakeSlots[0].Durability(), 1234);
    EXPECT_EQ(Slots.ChallengePeerStakeSlots[0].Text, "");

    std::string overlong(100, 'x');
    overlong[0] = char(200);  // a name length past its field
    Message(20119, 0, 0, 0, overlong);
    EXPECT_EQ(Slots.ChallengePeerStakeSlots[1].Std.Name().size(), kItemNameMax);
    EXPECT_EQ(Slots.ChallengePeerStakeSlots[1].Serial(), 0) << "a short body reads as zeros";
    Message(20119);
    EXPECT_TRUE(Slots.ChallengePeerStakeSlots[2].IsEmpty()) << "an empty body is ignored";

    Message(20123, 0, 0, 0, std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(Slots.ChallengePeerStakeSlots[0].IsEmpty());
}

TEST_F(ChallengeWindowTest, TheEndOfTheWagerReturnsTheOwnStake) {
    for (const auto& [stake, goldAfter] : {std::pair{500, 1000}, std::pair{0, 500}}) {
        SCOPED_TRACE(stake);
        player_.Gold = 500;
        Open();
        CarryFromBag("Blade");
        Cell(0);
        ExpectSent(20116, 71, "Blade");
        Message(20117);
        CarryFromBag("Ring");
        Cell(1);  // waits for its answer
        ChallengeState.ChallengeOwnGold = stake;
        Message(20125);
        EXPECT_TRUE(InBag("Blade", 71) && InBag("Ring", 72));
        EXPECT_TRUE(Slots.ChallengeStakeSlots[0].IsEmpty());
        EXPECT_TRUE(ChallengeState.ChallengeWaitItem.IsEmpty());
        EXPECT_EQ(player_.Gold, goldAfter);
        EXPECT_EQ(ChallengeState.ChallengeOwnGold, 0);
        EXPECT_FALSE(dlg.DWChallenge->Visible);
        Message(20118);  // the ring's late answer
        TakeSent();
    }
}

// A stake on the mouse when the window goes is still the server's stake: by the server's 20125 it comes
// back to the bag with the others; by the own close or the server's hide (20135) it goes back into the
// stake until the wager's end (20125) gives the stake back. Neither button afterwards asks for a
// withdrawal, and the next wager's opening neither wipes it nor stakes it without a request.
TEST_F(ChallengeWindowTest, AStakeOnTheMouseWhenTheWagerEndsGoesIntoTheBag) {
    const struct {
        const char* what;
        std::function<void()> end, late;
        bool inBagAtOnce;
    } endings[] = {
        {"the server's 20125", [this] { Message(20125); }, [] {}, true},
        {"the own close",
         [this] {
             Wager().DChallengeCloseClick();
             ExpectSent(20124);
         },
         [this] { Message(20125); }, false},
        {"the server's hide (20135)", [this] { Message(20135); }, [this] { Message(20125); }, false},
    };
    const struct {
        const char* what;
        std::function<void()> click;
    } clicks[] = {
        {"a right click", [this] { RightClickPlay(); }},
        {"a left click on the bag", [this] { DropStakeOnBag(); }},
    };
    for (const auto& ending : endings) {
        for (const auto& click : clicks) {
            SCOPED_TRACE(std::string(ending.what) + ", " + click.what);
            clock_.Advance(5000);
            Open();
            Stake("Blade");
            Cell(0);
            ASSERT_EQ(ItemTables.CarriedItem.Index, kChallengeCarriedFirst);
            ending.end();
            EXPECT_FALSE(ItemTables.CarriedItemActive);
            EXPECT_EQ(CountInBag("Blade"), ending.inBagAtOnce ? 1 : 0);
            EXPECT_EQ(Slots.ChallengeStakeSlots[0].IsEmpty(), ending.inBagAtOnce);
            click.click();
            ending.late();
            Open();
            click.click();
            ExpectNothingSent();
            EXPECT_FALSE(ItemTables.CarriedItemActive);
            EXPECT_EQ(CountInBag("Blade"), 1);
            EXPECT_TRUE(Slots.ChallengeStakeSlots[0].IsEmpty());
        }
    }
}

// The server may end the confirmed wager and list the bag before its end (20125) comes: a stake the list
// shows in the bag leaves the stake then, and the end gives nothing back twice.
TEST_F(ChallengeWindowTest, AStakeABagListShowsBeforeTheWagersEndShowsInTheBagAlone) {
    Open();
    Stake("Blade");
    Stake("Ring");
    Wager().DChallengeOKClick();
    ExpectSent(20134);
    form_->DecodePacket(PlainPayload({201}, tools::GateSixBitEncode(ItemRecord(1, 71)) + "/"));
    EXPECT_EQ(CountInBag("Blade"), 1);
    EXPECT_TRUE(Slots.ChallengeStakeSlots[0].IsEmpty()) << "the listed stake";
    EXPECT_EQ(Slots.ChallengeStakeSlots[1].Serial(), 72) << "a stake the list leaves out stays";
    Message(20125);
    EXPECT_EQ(CountInBag("Blade"), 1);
    EXPECT_TRUE(InBag("Ring", 72));
    EXPECT_TRUE(Slots.ChallengeStakeSlots[1].IsEmpty());
}

TEST_F(ChallengeWindowTest, ConfirmedTheStakeIsFixedAndCloseCancelsAfterTheLock) {
    Open();
    Stake("Blade");
    Cell(0);  // carried out of the stake
    Wager().DChallengeOKClick();
    ExpectSent(20134);
    EXPECT_EQ(Slots.ChallengeStakeSlots[0].Serial(), 71) << "the carried stake goes back";
    EXPECT_FALSE(ItemTables.CarriedItemActive);
    clock_.Advance(4001);
    Cell(0);
    EXPECT_FALSE(ItemTables.CarriedItemActive) << "confirmed: nothing picked up";
    Wager().DChallengeGoldClick();
    ExpectNothingSent();

    Wager().DChallengeCloseClick();
    ExpectSent(20124);
    EXPECT_FALSE(dlg.DWChallenge->Visible);
    Message(20114, 0, 0, 0, "Bob");
    Message(20135);
    EXPECT_FALSE(dlg.DWChallenge->Visible);
    Message(20113);
    EXPECT_EQ(boxes_.back(), GbkText(u8"挑战被取消，你必须和挑战的对象面对面"));
}

}  // namespace
}  // namespace vq::test
