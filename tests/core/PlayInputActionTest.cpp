// The gates of the player's own actions and the frame step: the attack interval, a lost answer, a
// refused move, walking and running toward a clicked cell.
#include "MessageTestSupport.h"
#include "PlayInputFixture.h"
#include "core/ProtocolIds.h"
#include "dialogs/market/StallWindow.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

using namespace vq;
using window::MouseButton;

namespace {

// These tests drive the player's input through clicks, frames and server answers, and look at the
// predicted position and the recorded requests. A move takes two frames: the first steps the
// player's cell, the second sends the request. The next action then waits for Answer, which either
// confirms the move or takes it back. Time comes from the manual clock, so each wait is tested at
// its last refused millisecond and the one after. The tests on NPC distance move the player's cell
// by hand and let a frame notice it.
class PlayInputActionTest : public test::PlayInputFixture {};
// Built on the dialog fixture because these tests look at the windows themselves, which server
// messages open and a frame closes.
class NpcWalkAwayTest : public test::PlayInputDialogFixture {};

}  // namespace

TEST_F(PlayInputActionTest, AttackIntervalByLevelSpeedAndWeight) {
    // The interval is the longest elapsed time at which an attack is still refused; one
    // millisecond more lets it through.
    struct Case {
        uint16_t level;
        int8_t speed;
        bool overweight;
        int32_t base;
        uint32_t interval;
    };
    // The wait is the base less a bonus for level and speed. At level 30 with speed -10 the bonus
    // is 370 - 560 = -190, so the wait grows to 1390. Being overweight adds 1500: 1186 becomes
    // 2686. In the last row the capped bonus of 700 exceeds the base of 600.
    const Case cases[] = {
        {1, 0, false, 1200, 1186},   // 1200 - 14
        {30, 0, false, 1200, 830},   // level bonus capped at 370
        {30, 10, false, 1200, 500},  // 370 + 560 capped at 700
        {30, -10, false, 1200, 1390},
        {1, 0, true, 1200, 2686},
        {50, 20, false, 600, 0},  // below zero: no wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << int(c.speed) << " " << c.overweight);
        player_->Abil.Level = c.level;
        // The field is an unsigned byte, so -10 is stored as 246. The expected 1390 comes out only
        // if the byte is read back as signed.
        player_->AttackSpeed = static_cast<uint8_t>(c.speed);
        Guards.Overloaded = c.overweight;
        Input.AttackBaseInterval = c.base;
        PlayerInput().AttackTick.Mark(sys::TickMs());
        if (c.interval > 0) {
            clock_.Advance(c.interval);
            EXPECT_FALSE(PlayerInput().AttackIntervalPassed());
        }
        clock_.Advance(1);
        EXPECT_TRUE(PlayerInput().AttackIntervalPassed());
        // A check that passes restarts the interval itself, so asking has an effect: a caller must
        // ask once per attack and use the answer.
        EXPECT_EQ(PlayerInput().AttackTick.Since(sys::TickMs()), 0u);
    }
}

TEST_F(PlayInputActionTest, ALostAnswerBlocksForTenSecondsThenFrees) {
    PlayerInput().SendActMsg(3011, 51, 50, 2);
    EXPECT_EQ(Form().ActionWaiting, 1);
    // Exactly 10000 ms still counts as waiting; the answer is given up only beyond that.
    clock_.Advance(10000);
    EXPECT_FALSE(PlayerInput().CanSendAction());
    clock_.Advance(1);
    EXPECT_FALSE(PlayerInput().CanSendAction()) << "the call that notices the expiry still refuses";
    EXPECT_TRUE(PlayerInput().CanSendAction());

    // The tick wraps: unsigned differences still count 10 s.
    clock_.Set(0xFFFFF000u);
    PlayerInput().SendActMsg(3011, 51, 50, 2);
    // The start lies 4096 ms before the wrap, so the clock now reads 5905, less than at the
    // sending. The unsigned difference is still 10001.
    clock_.Advance(10001);
    EXPECT_FALSE(PlayerInput().CanSendAction());
    EXPECT_TRUE(PlayerInput().CanSendAction());
}

TEST_F(PlayInputActionTest, ARefusedMoveIsTakenBackAndLocksActionsForASecond) {
    Click(MouseButton::Left, 0, kPlayerX + 2, kPlayerY);
    // The first frame moves the player ahead of the server; the request goes out in the second.
    Frame();
    EXPECT_EQ(player_->CellX, kPlayerX + 1) << "the step is predicted";
    Frame();
    const std::vector<test::EncodedRequest> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 3011);
    // The cell travels in one number, y in the high 16 bits and x in the low: (50 << 16) | 51 is
    // 3276851.
    EXPECT_EQ(sent[0].header.recog, (kPlayerY << 16) | (kPlayerX + 1));
    EXPECT_EQ(sent[0].header.tag, 2);

    // The refusal ends the wait for an answer at once, but a separate lock then holds actions
    // back. It still holds at 1000 ms and is free at 1001.
    Answer("+FAIL");
    EXPECT_EQ(player_->CellX, kPlayerX);
    EXPECT_EQ(Form().ActionWaiting, 0);
    EXPECT_FALSE(PlayerInput().ActionLockFree());
    clock_.Advance(1000);
    EXPECT_FALSE(PlayerInput().ActionLockFree());
    clock_.Advance(1);
    EXPECT_TRUE(PlayerInput().ActionLockFree());
}

TEST_F(PlayInputActionTest, AClickWalksOneStepAndAHeldButtonKeepsWalking) {
    int x = 0, y = 0;
    PointOf(kPlayerX + 3, kPlayerY, x, y);
    // Pressed without Click, which would release the button as well.
    PlayerInput().FormMouseDown(MouseButton::Left, window::kLeftButton, x, y);
    Frame();
    Frame();
    Answer();
    EXPECT_EQ(player_->CellX, kPlayerX + 1);
    // -1 means that no walk target is left, although the clicked cell was three cells away.
    EXPECT_EQ(Walk.WalkTargetX, -1) << "a click walks one step";
    // Held: the mouse timer repeats the press after 300 ms.
    clock_.Advance(301);
    PlayerInput().MouseTimerTimer();
    Frame();
    Frame();
    Answer();
    EXPECT_EQ(player_->CellX, kPlayerX + 2);
    // Released: walking stops.
    PlayerInput().FormMouseUp(MouseButton::Left, 0, x, y);
    // The same wait as before, so only the release can explain that the timer starts no further
    // step.
    clock_.Advance(301);
    PlayerInput().MouseTimerTimer();
    Frame();
    EXPECT_EQ(player_->CellX, kPlayerX + 2);
}

TEST_F(PlayInputActionTest, RunningCoversTwoCellsOrWalksWhenBlocked) {
    Click(MouseButton::Right, 0, kPlayerX, kPlayerY - 5);
    Frame();
    Frame();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{3013}));
    EXPECT_EQ(player_->CellY, kPlayerY - 2);
    // Without the answer the next run would be held back as still waiting.
    Answer();

    // A creature on the second cell: the run becomes a walk.
    Add(7, kPlayerX, kPlayerY - 4, 90);
    // The player now stands at kPlayerY - 2, so the first cell of the run is free and the creature
    // stands on the second.
    Click(MouseButton::Right, 0, kPlayerX, kPlayerY - 6);
    Frame();
    Frame();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{3011}));
    EXPECT_EQ(Input.WalkMode, WalkModeKind::Walk);
}

// A mount byte or a 16-bit ride value runs three cells.
TEST_F(PlayInputActionTest, AMountOrARideValueRunsThreeCells) {
    struct Case {
        uint8_t mount;
        int32_t looks;
        uint16_t run;
    };
    // Neither value gives the plain run; either one alone is enough for the long one.
    for (const Case& c : {Case{0, 0, 3013}, Case{1, 0, 3009}, Case{0, 5, 3009}}) {
        SCOPED_TRACE(testing::Message() << int(c.mount) << " " << c.looks);
        player_->FeatureWord = static_cast<uint16_t>(c.looks);
        player_->MountCode = c.mount;
        clock_.Advance(2000);
        // The target is counted from the current cell, because each case starts where the run
        // before it ended.
        Click(MouseButton::Right, 0, player_->CellX, player_->CellY - 5);
        Frame();
        Frame();
        EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{c.run}));
        Answer();
    }
}

TEST_F(PlayInputActionTest, AClosedDoorIsAskedOpenInsteadOfWalkedInto) {
    player_->CellX = player_->DisplayX = kDoorX;
    player_->CellY = player_->DisplayY = kDoorY + 1;
    // The player was placed by hand, so the map window has to be brought along before a cell is
    // turned into a screen point.
    Map->UpdateMapPos(kDoorX, kDoorY, true);
    // The click goes to the cell beyond the door, so the door lies on the way and is not itself
    // the target.
    Click(MouseButton::Left, 0, kDoorX, kDoorY - 1);
    Frame();
    const std::vector<test::EncodedRequest> sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 1002);
    // The number the fixture gave this door when it built the map; param and tag carry the door's
    // cell.
    EXPECT_EQ(sent[0].header.recog, 3);
    EXPECT_EQ(sent[0].header.param, kDoorX);
    EXPECT_EQ(sent[0].header.tag, kDoorY);
}

TEST_F(PlayInputActionTest, AStallOpenHoldsTheStepAndItsRequest) {
    Click(MouseButton::Left, 0, kPlayerX + 2, kPlayerY);
    Frame();
    // Set between the two frames of a move, when the step is taken but its request not yet sent.
    // The request is held, not dropped: it goes out in the first frame after the stall closes.
    Input.StallOpen = true;
    Frame();
    EXPECT_TRUE(TakeIdents().empty());
    Input.StallOpen = false;
    Frame();
    EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{3011}));
}

TEST_F(PlayInputActionTest, WalkingAwayFromTheNpcClosesItsWindows) {
    Merchant.NpcCellX = kPlayerX - 7;
    Merchant.NpcCellY = kPlayerY;
    Frame();
    EXPECT_EQ(Merchant.NpcCellX, kPlayerX - 7);
    // One more cell makes the distance 8. At 7 the NPC was kept; now its cell goes to -1, which
    // stands for no NPC.
    player_->CellX = kPlayerX + 1;
    Frame();
    EXPECT_EQ(Merchant.NpcCellX, -1);
}

// The lost-item list and another player's stall stay when the NPC's windows close (644, another NPC's
// text) and are hidden once the player stands 8 cells from where they were shown.
TEST_F(NpcWalkAwayTest, TheLostItemListAndAnotherPlayersStallCloseOnlyOnWalkingAway) {
    TStandardItem blade;
    blade.SetName("Blade");
    ItemTables.StdItemTable.assign(1, blade);
    std::string stallItem(kItemRecordSize, '\0');
    stallItem[4] = 1;
    Form().DecodePacket(test::Payload({msgid::kLostItems, 300, 1, 1}));
    Form().DecodePacket(test::PlainPayload({msgid::kStallItems}, tools::GateSixBitEncode(stallItem) + "/"));
    ASSERT_TRUE(dlg_.DLostItem->Visible && dlg_.DwinSell->Visible);
    // Showing the list took the player's own cell as the NPC's, and the distance is measured from
    // there.
    EXPECT_EQ(Merchant.NpcCellX, kPlayerX);

    Form().DecodePacket(test::Payload({msgid::kNpcClose}));
    // The text comes from 301 and not from 300, which sent the list, so a change of NPC is covered
    // as well.
    Form().DecodePacket(test::Payload({msgid::kNpcSay, 301}, "/hello"));
    EXPECT_TRUE(dlg_.DLostItem->Visible && dlg_.DwinSell->Visible);
    player_->CellX = kPlayerX + 7;
    Frame();
    EXPECT_TRUE(dlg_.DLostItem->Visible && dlg_.DwinSell->Visible);
    player_->CellX = kPlayerX + 8;
    Frame();
    EXPECT_FALSE(dlg_.DLostItem->Visible);
    EXPECT_FALSE(dlg_.DwinSell->Visible);
}

// The own stall being set up is not the NPC's: walking away leaves it with its goods and its OK, so its x
// still sends the close (5069); another player's stall on view over it goes.
TEST_F(NpcWalkAwayTest, TheOwnStallStaysOnWalkingAwayFromTheNpc) {
    TStandardItem blade;
    blade.SetName("Blade");
    ItemTables.StdItemTable.assign(1, blade);
    std::string stallItem(kItemRecordSize, '\0');
    stallItem[4] = 1;
    for (const bool otherOnView : {false, true}) {
        SCOPED_TRACE(otherOnView ? "another player's stall on view" : "the own stall alone");
        player_->CellX = kPlayerX;
        // One message has two uses: with 1 it opens the own stall, without a value it accepts the
        // pending offer.
        Form().DecodePacket(test::Payload({msgid::kStallOwnOpenedOrAdded, 1}));
        // The offer the stall grid sent, accepted.
        Stall.PendingStallItem = {};
        Stall.PendingStallItem.Std = blade;
        Stall.PendingStallItem.SetSerial(71);
        Form().DecodePacket(test::Payload({msgid::kStallOwnOpenedOrAdded}));
        // Holds in the second pass too, so the goods of the first stall did not carry over into
        // the new one.
        ASSERT_EQ(ItemExtras.StallItems.size(), 1u);
        Form().DecodePacket(test::Payload({msgid::kNpcSay, 301}, "/hello"));
        if (otherOnView) Form().DecodePacket(test::PlainPayload({msgid::kStallItems}, tools::GateSixBitEncode(stallItem) + "/"));
        // Drops the requests made while setting up. The same is done before the close click, so
        // that only the close is seen there.
        TakeIdents();

        player_->CellX = kPlayerX + 8;
        Frame();
        EXPECT_EQ(Merchant.NpcCellX, -1);
        // The own stall and another player's share this window, so it must stay visible in both
        // passes while only the other stall's view ends.
        EXPECT_TRUE(dlg_.DwinSell->Visible && dlg_.DbtBuyOk->Visible);
        EXPECT_FALSE(Stall.OtherStallShown);
        EXPECT_EQ(ItemExtras.StallItems.size(), 1u);
        TakeIdents();
        dlg_.StallWindow().DbtDwinSellCloseClick();
        EXPECT_EQ(TakeIdents(), (std::vector<uint16_t>{5069}));
        EXPECT_FALSE(dlg_.DwinSell->Visible);
    }
}

// The consignment window opened from the NPC's text closes with the NPC's windows on walking away.
TEST_F(NpcWalkAwayTest, TheConsignmentWindowClosesOnWalkingAwayFromTheNpc) {
    // The NPC speaks first, from the player's cell, so the distances of 7 and 8 below are counted
    // from there.
    Form().DecodePacket(test::Payload({msgid::kNpcSay, 301}, "/hello"));
    Form().DecodePacket(test::Payload({msgid::kSellOffOpen, 301}));
    ASSERT_TRUE(dlg_.DWSellOff->Visible);
    player_->CellX = kPlayerX + 7;
    Frame();
    EXPECT_TRUE(dlg_.DWSellOff->Visible);
    player_->CellX = kPlayerX + 8;
    Frame();
    EXPECT_FALSE(dlg_.DWSellOff->Visible);
}
