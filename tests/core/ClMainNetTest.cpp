/*
 * Runs the main form's connection code against fake gate servers and checks what it sends, decodes
 * and resets. A typical test scripts a gate with Run, builds the form with MakeForm and pumps
 * messages until the script is done, and timed behaviour is reached by moving the test clock by
 * hand. Shared records such as Conn, HitFlags, Actors and Merchant carry the state between test
 * and form, so tests set them directly and read the results there. The frame "#+PWR!" serves as a
 * probe in several tests: the flag it sets shows that decoding has got that far.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "MainFormGate.h"
#include "actors/Actor.h"
#include "core/ClMainNet.h"
#include "core/EdChat.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "platform/forms/FormManager.h"
#include "platform/window/HeadlessWindow.h"
#include "support/DialogFormScope.h"
#include "support/SocketTestPeer.h"
#include "world/DrawScrn.h"
#include "world/MShareMarket.h"

using namespace vq;
using vq::test::FakeGate;

namespace {

class ConnectionTest : public test::MainFormGate {};

// Comparing one joined text with "" makes a failed check print the gate's complaints instead of a
// mere count.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Collects what reached the gate outside of frames, such as the star that answers a keep-alive.
std::string Unframed(const std::vector<test::FakeReceived>& received) {
    std::string text;
    for (const auto& r : received) {
        if (!r.framed) text += r.payload;
    }
    return text;
}

}  // namespace

TEST(FrameCut, FramesAreCutUntilAnEmptyOrUnfinishedOne) {
    struct Case {
        std::string text;
        std::vector<std::string> payloads;
        std::string rest;
    };
    // In "##a!" the first "#" opens the frame and the second belongs to its payload. In "#a!#!#b!"
    // the empty frame is itself consumed, so the next round starts at "#b!" and does not meet it
    // again.
    const Case cases[] = {
        {"#a!#b!", {"a", "b"}, ""},
        {"*x#a!yy", {"a"}, "yy"},      // text before a "#" is passed over
        {"ab!#cd", {}, "#cd"},         // an unfinished frame waits from its "#"
        {"#a!#!#b!", {"a"}, "#b!"},    // an empty frame ends the round
        {"##a!", {"#a"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The position carries over from call to call, and what lies behind it after the last call
        // is the text kept for the next read.
        size_t pos = 0;
        // A string_view owns no characters, so each payload is copied into the vector before the
        // next cut.
        std::string_view payload;
        std::vector<std::string> payloads;
        while (CutNextFrame(c.text, pos, payload) == FrameCut::Frame) payloads.emplace_back(payload);
        EXPECT_EQ(payloads, c.payloads);
        EXPECT_EQ(c.text.substr(pos), c.rest);
    }
}

TEST_F(ConnectionTest, HandOffsCarryTheSessionThroughSelectionToTheGameGates) {
    const uint16_t selectionPort = gate_.Port(FakeGate::Selection);
    const uint16_t gamePort = gate_.Port(FakeGate::Game);
    test::FakeRequest list;
    list.ident = 100;
    // Series 1 marks the list request made on the way from the login. After play the same request
    // goes out with series 0, as the stage command test expects.
    list.series = 1;
    list.session = 77;
    list.body = "hero-account/77";
    test::FakeRequest periodic;
    periodic.ident = 1062;
    // SendRequest gets no session as an argument. The form has to add the 77 it took from message
    // 530.
    periodic.session = 77;
    // The raw text must come before anything else, and its last part is the string given to
    // MakeForm below.
    gate_.Run(FakeGate::Login,
              {test::ExpectRaw("<ZDq7>tag"),
               test::SendMessage(Header(530), "127.0.0.1/" + std::to_string(selectionPort) + "/77"),
               test::ExpectClosed()});
    // Message 525 names an address and a port but no session, so the login at the game gate shows
    // that 77 was kept from the earlier hand-off.
    gate_.Run(FakeGate::Selection, {test::ExpectRequest(list),
                                    test::SendMessage(Header(525), "127.0.0.1/" + std::to_string(gamePort)),
                                    test::ExpectClosed()});
    gate_.Run(FakeGate::Game, {test::ExpectPlainFrame("**hero-account/Hero/77/920080512/0")});

    TfrmMain& form = MakeForm("tag");
    // This test skips the login window and the character choice, so the two names they would
    // supply are set by hand before any message is pumped.
    form.Account = "hero-account";
    form.CharName = "Hero";
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_EQ(Conn.ConnStage, ConnectionStage::GameGate);
    EXPECT_EQ(form.Session, 77);
    gate_.Run(FakeGate::Game, {test::ExpectRequest(periodic)});
    form.SendRequest(1062, 0, 0, 0, 0);
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));

    // In play, 802 moves to another game gate (here the login gate's port) and logs in there.
    gate_.Run(FakeGate::Game, {test::SendMessage(Header(802), "127.0.0.1/" + std::to_string(gate_.Port(FakeGate::Login))),
                               test::ExpectClosed()});
    gate_.Run(FakeGate::Login, {test::ExpectPlainFrame("**hero-account/Hero/77/920080512/0")});
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_TRUE(Conn.GateChangePending);
    EXPECT_EQ(Conn.ConnStage, ConnectionStage::GameGate);
    EXPECT_EQ(Joined(gate_.Failures()), "");
    // The login gate has already received the opening text of the first connection, so the game
    // login is the last entry, not the first.
    auto second = gate_.Received(FakeGate::Login);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.back().counter, "103");

    // The counter runs on across the gates: the selection request is the run's first frame (mode 2).
    auto selection = gate_.Received(FakeGate::Selection);
    auto game = gate_.Received(FakeGate::Game);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].counter, "0");
    // The two entries are the login frame and the 1062 request. Their counters 101 and 102, with
    // 103 at the second game gate, show that changing gates does not restart the count.
    ASSERT_EQ(game.size(), 2u);
    EXPECT_EQ(game[0].counter, "101");
    EXPECT_EQ(game[1].counter, "102");
    EXPECT_FALSE(application_.Terminated()) << "losing the login gate after the hand-off is not an end";
}

TEST_F(ConnectionTest, ConnectionLostAtTheLoginGateEndsTheProgramOnlyBeforeTheLogin) {
    // Both rounds use the same application_, so the one that must leave it running comes first.
    for (bool loginSent : {true, false}) {
        SCOPED_TRACE(loginSent);
        test::RefusingPort refusing;
        Conn.LoginSent = loginSent;
        MakeForm({}, refusing.Port());
        ASSERT_TRUE(Pump([&] { return !form_->CSocket.Active(); }));
        // The program ends 2000 ms after the loss: at 1999 ms it must still run, and one more
        // millisecond decides.
        clock_.Advance(1999);
        application_.ProcessMessages();
        EXPECT_FALSE(application_.Terminated());
        clock_.Advance(1);
        application_.ProcessMessages();
        EXPECT_EQ(application_.Terminated(), !loginSent);
    }
}

TEST_F(ConnectionTest, KeepAliveIsAnsweredOnceAndFramesAreCutAcrossReads) {
    TfrmMain& form = MakeForm();
    TActor player;
    Actors.PlayerActor = &player;
    // "**" is answered with one "*"; the second star stays in the text, before the next frame.
    gate_.Run(FakeGate::Login, {test::SendRaw("**"), test::ExpectRaw("*"), test::SendRaw("#+PWR!#+WI")});
    ASSERT_TRUE(Pump([&] { return gate_.Done() && HitFlags.HitFlagPWR == 1 && form.PendingReceiveText() == 4; }));
    EXPECT_EQ(HitFlags.HitFlagWID, 0) << "half a frame waits";
    // These two characters complete the waiting "#+WI" to "#+WID!", which must then decode as if
    // it had come in one piece.
    gate_.Run(FakeGate::Login, {test::SendRaw("D!")});
    ASSERT_TRUE(Pump([&] { return HitFlags.HitFlagWID == 1; }));
    EXPECT_EQ(form.PendingReceiveText(), 0u);

    // A request sent last gives the gate a definite end to wait for, so the check for a single
    // star below covers the whole exchange.
    form.SendRequest(1062, 0, 0, 0, 0);
    gate_.Run(FakeGate::Login, {test::ExpectRequest(1062)});
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_EQ(Joined(gate_.Failures()), "");
    EXPECT_EQ(Unframed(gate_.Received(FakeGate::Login)), "*");
}

TEST_F(ConnectionTest, AFailingArmIsLoggedWithItsIdentAndTheNextFrameIsDecoded) {
    MakeForm();
    TActor player;
    Actors.PlayerActor = &player;
    test::DialogFormScope dialogs;
    // The throwing answerer makes the message box the point of failure, in the middle of handling
    // message 528.
    dialogs.dlg.MessageBox().Answerer = [](const std::string&, int) -> int { throw std::runtime_error("box failed"); };
    // The server-closing arm fails inside its message box; the frame behind it in the same read is decoded.
    gate_.Run(FakeGate::Login,
              {test::SendRaw(tools::GateServerFrame(Header(528), "") + tools::GateServerFrame(Header(9999, 6), ""))});
    // The failure takes one line and the unknown message several more, so the test waits until
    // both have been written before it reads by index.
    ASSERT_TRUE(Pump([&] { return LogLines().size() >= 7; }));
    const std::vector<std::string> lines = LogLines();
    EXPECT_EQ(lines[0], "DecodePacket 528: box failed");
    EXPECT_EQ(lines[2], "Ident: 9999");
    EXPECT_EQ(lines[3], "Recog: 6");
    EXPECT_EQ(Actors.PlayerActor, &player) << "the failing arm went no further";
}

TEST_F(ConnectionTest, HundredsOfFramesInRandomSplitsArriveIntactAndInOrder) {
    MakeForm();
    TActor player;
    Actors.PlayerActor = &player;
    // Unknown messages log their header fields while a player exists: the log shows what was decoded.
    constexpr int kFrames = 400;
    std::string stream;
    for (int i = 0; i < kFrames; ++i) {
        // The recog numbers the frames, which makes loss, doubling and reordering visible. Bodies
        // of 0 to 36 characters make the frame lengths differ, so the splits fall in changing
        // places.
        stream += tools::GateServerFrame(Header(9999, i), std::string(static_cast<size_t>(i % 37), 'b'));
    }
    // A fixed seed repeats the same splits from run to run with the same standard library.
    std::mt19937 random(12345);
    std::vector<test::FakeStep> steps;
    for (size_t pos = 0; pos < stream.size();) {
        // Pieces of 1 to 90 bytes can end inside a header, inside a body or behind several frames.
        // At the end of the stream substr shortens the last piece.
        size_t size = std::uniform_int_distribution<size_t>(1, 90)(random);
        steps.push_back(test::SendRaw(stream.substr(pos, size)));
        pos += size;
    }
    gate_.Run(FakeGate::Login, std::move(steps));
    std::vector<int32_t> recogs;
    ASSERT_TRUE(Pump([&] {
        if (!gate_.Done()) return false;
        // Each poll reads the whole log again, so the numbers found by the poll before are thrown
        // away first.
        recogs.clear();
        for (const std::string& line : LogLines()) {
            // "Recog: " is seven characters long, and the number starts behind it.
            if (line.rfind("Recog: ", 0) == 0) recogs.push_back(std::stoi(line.substr(7)));
        }
        // Accepting more than the expected number lets a doubled frame end the wait and then fail
        // in the comparison instead of running into the time limit.
        return recogs.size() >= static_cast<size_t>(kFrames);
    }, 20000));
    std::vector<int32_t> expected(kFrames);
    for (int i = 0; i < kFrames; ++i) expected[static_cast<size_t>(i)] = i;
    EXPECT_EQ(recogs, expected);
}

TEST_F(ConnectionTest, MapChangeHoldsTheFramesBehindItUntilThePlayersActionEnds) {
    struct Case {
        const char* name;
        bool actionEnds;        // else the hold runs into its time limit
        uint32_t msUntilDone;
    };
    test::DialogFormScope dialogs;
    for (const Case& c : {Case{"action ends", true, 40}, Case{"time limit", false, 5000}}) {
        SCOPED_TRACE(c.name);
        TActor player;
        // The player is in an action whose last frame is 5. It counts as running until
        // CurrentFrame gets there, which the test does by hand.
        player.Action = 11;
        player.EndFrame = 5;
        // Both rounds share these records and the log file, so what the first round left is
        // cleared before the second one starts.
        Conn.MapChangePending = Conn.MapChangeHeld = false;
        HitFlags.HitFlagPWR = 0;
        std::filesystem::remove(folder_.Path() / "!FAQQ9Log.ui");
        test::FakeGateServer gate;
        TfrmMain& form = MakeForm({}, gate.Port(FakeGate::Login));
        Actors.PlayerActor = &player;
        // Message 633 starts the change, 10 falls into it, and 634 names the map with the new cell
        // 31, 42. The probe frame and message 9999 stand behind it and must wait until the hold is
        // over.
        const std::string stream = tools::GateServerFrame(Header(633)) + tools::GateServerFrame(Header(10, 5)) +
                                   tools::GateServerFrame(Header(634, 0, 31, 42, 3), "map2") + "#+PWR!" +
                                   tools::GateServerFrame(Header(9999, 8));
        gate.Run(FakeGate::Login, {test::SendRaw(stream)});
        // The whole stream has to be in the buffer before the clock moves, so that the frames
        // behind 634 are already there when the hold begins.
        ASSERT_TRUE(test::PumpUntil([&] { return gate.Done() && form.PendingReceiveText() == stream.size(); }));
        application_.ProcessMessages();
        clock_.Advance(1);
        application_.ProcessMessages();
        ASSERT_TRUE(Conn.MapChangeHeld);
        // The windows are opened only once the hold has begun, so finding them closed later shows
        // that the end of the hold closes them.
        dialogs.dlg.DStorage->Visible = dialogs.dlg.DSighIcon->Visible = true;
        EXPECT_EQ(form.HeldMapChangeName, "map2");
        EXPECT_EQ(form.HeldMapChangeHeader.Param, 31);

        // One millisecond before the end nothing may have changed, neither at 39 ms nor at 4999
        // ms.
        clock_.Advance(c.msUntilDone - 1);
        application_.ProcessMessages();
        EXPECT_TRUE(Conn.MapChangeHeld);
        EXPECT_EQ(HitFlags.HitFlagPWR, 0) << "nothing behind the held message is decoded";
        // Reaching the end frame releases the hold at the next step, at 40 ms. In the other round
        // the action goes on, and the 5000 ms limit releases it.
        if (c.actionEnds) player.CurrentFrame = 5;
        clock_.Advance(1);
        application_.ProcessMessages();
        EXPECT_FALSE(Conn.MapChangeHeld);
        EXPECT_FALSE(Conn.MapChangePending);
        EXPECT_FALSE(dialogs.dlg.DStorage->Visible || dialogs.dlg.DSighIcon->Visible);
        EXPECT_EQ(player.CellX, 31);
        EXPECT_EQ(player.CellY, 42);
        // The frames behind the held message are expected after one more step of the clock.
        clock_.Advance(1);
        application_.ProcessMessages();
        EXPECT_EQ(HitFlags.HitFlagPWR, 1);
        // The creature message during the change was dropped; the unknown one after it is logged.
        std::vector<std::string> idents;
        for (const std::string& line : LogLines()) {
            if (line.rfind("Ident: ", 0) == 0) idents.push_back(line);
        }
        EXPECT_EQ(idents, std::vector<std::string>{"Ident: 9999"});
        // The form is destroyed here, while this round's gate and player, which it has been using,
        // still exist.
        form_.reset();
    }
}

TEST_F(ConnectionTest, TextThatNeverEndsAFrameIsDroppedAndLogged) {
    TfrmMain& form = MakeForm();
    // If the endless text were still kept, "#+PWR!" would end up inside its payload, since a
    // second "#" does not open a new frame. The flag can be set only if the text was dropped.
    gate_.Run(FakeGate::Login, {test::SendRaw("#" + std::string(200000, 'a')), test::SendRaw("#+PWR!")});
    ASSERT_TRUE(Pump([&] { return HitFlags.HitFlagPWR == 1; }));
    EXPECT_EQ(form.PendingReceiveText(), 0u);
    std::vector<std::string> lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Timer1Timer: text without a frame end dropped");
}

TEST_F(ConnectionTest, TheSellWindowsPriceQuestionGoesOutOnceAfterHalfASecond) {
    TfrmMain& form = MakeForm();
    ASSERT_TRUE(Pump([&] { return form.CSocket.Socket().Connected(); }));
    Merchant.SellDlgItem.Std.SetName("Sword");
    // The serial is sent in two halves: 0x0005 goes out as tag 5 and 0x0003 as param 3.
    Merchant.SellDlgItem.SetSerial(0x00050003);
    Merchant.CurrentNpcId = 9;
    std::vector<test::FakeStep> steps;
    for (uint8_t mode : {1, 0}) {
        Merchant.SellDlgMode = mode;
        Merchant.PriceQueryPending = true;
        Merchant.PriceQueryTick = sys::TickMs();
        // The wait must be longer than 500 ms, so the question is still pending at exactly 500 and
        // goes out at 501.
        clock_.Advance(500);
        application_.ProcessMessages();
        EXPECT_TRUE(Merchant.PriceQueryPending) << "not before 500 ms have passed";
        clock_.Advance(1);
        application_.ProcessMessages();
        EXPECT_FALSE(Merchant.PriceQueryPending);
        // A further wait longer than the first would bring a second question if the pending mark
        // were not cleared. The gate's ordered script would then fail.
        clock_.Advance(600);
        application_.ProcessMessages();
        test::FakeRequest query;
        // The window's mode picks the message: 1024 for mode 1 and 1012 for mode 0.
        query.ident = mode == 1 ? 1024 : 1012;
        query.recog = 9;
        query.param = 3;
        query.tag = 5;
        query.body = "Sword";
        steps.push_back(test::ExpectRequest(query));
    }
    steps.push_back(test::ExpectRequest(1062));  // nothing else came before it
    form.SendRequest(1062, 0, 0, 0, 0);
    // The script starts only now, after the form has sent everything, and reads the requests in
    // the order they were sent.
    gate_.Run(FakeGate::Login, std::move(steps));
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_EQ(Joined(gate_.Failures()), "");
}

TEST_F(ConnectionTest, LeavingPlayResetsMoreThanChangingGameGate) {
    TfrmMain& form = MakeForm();
    test::DialogFormScope dialogs;
    TFrmDlg& dlg = dialogs.dlg;
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    TForm4 chatLine{manager};
    TActor player, hero;
    TClientItem potion;
    potion.Std.SetName("Potion");
    // Fills the state of a running game. It is called before each reset, because the first one
    // clears much of what the second is to be tested on.
    auto enterPlay = [&] {
        Actors.PlayerActor = &player;
        Actors.CompanionActor = &hero;
        // The three flags tell the resets apart: both clear PWR, changing the game gate also
        // clears CK2, and leaving play also clears FIR.
        HitFlags.HitFlagPWR = HitFlags.HitFlagCK2 = HitFlags.HitFlagFIR = 1;
        Conn.MapChangePending = Conn.MapChangeHeld = true;
        Walk.WalkTargetX = 4;
        Merchant.NpcCellX = 7;
        ItemTables.GroundItems.push_back(std::make_unique<TDropItem>());
        ItemTables.BagSlots[6] = ItemTables.EquipSlots[1] = potion;
        ItemTables.CarriedItem = {6, potion};
        ItemTables.CarriedItemActive = true;
        ItemWaits.ItemInUse = ItemWaits.PendingEquipItem = {6, potion};
        Merchant.NpcPendingItem = potion;
        Merchant.NpcHandOvers.emplace_back().Request = reqid::kItemStore;
        Merchant.NpcHandOvers.back().Item = potion;
        SellOff.SellOffSlots[0] = ChestWheel.BoxsItems[8] = potion;
        ChestWheel.BoxsCurrentSlot = 8;
        form.DrawScreen().Countdowns.push_back(std::make_unique<TCountdown>());
        dlg.DItemBag->Visible = dlg.DStorage->Visible = dlg.DHeroMent->Visible = true;
        // Moved away from its usual place so that the return to 290 can be seen.
        dlg.DBeltDlg->Left = 10;
        chatLine.Show();
    };
    // What both resets clear.
    auto expectPlayWindowsReset = [&] {
        EXPECT_EQ(Actors.CompanionActor, nullptr);
        EXPECT_FALSE(Conn.MapChangePending || Conn.MapChangeHeld);
        // A cell of -1 stands for no target, since 0 could be a real coordinate.
        EXPECT_EQ(Walk.WalkTargetX, -1);
        EXPECT_EQ(Merchant.NpcCellX, -1);
        EXPECT_TRUE(ItemTables.GroundItems.empty());
        EXPECT_FALSE(ItemTables.CarriedItemActive);
        EXPECT_TRUE(ItemWaits.ItemInUse.Item.IsEmpty() && ItemWaits.PendingEquipItem.Item.IsEmpty());
        EXPECT_TRUE(Merchant.NpcHandOvers.empty()) << "no answer comes over the new connection";
        EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
        EXPECT_TRUE(SellOff.SellOffSlots[0].IsEmpty());
        EXPECT_TRUE(ChestWheel.BoxsItems[8].IsEmpty());
        EXPECT_EQ(ChestWheel.BoxsCurrentSlot, -1);
        EXPECT_TRUE(form.DrawScreen().Countdowns.empty());
        EXPECT_FALSE(dlg.DItemBag->Visible || dlg.DStorage->Visible || dlg.DHeroMent->Visible);
        EXPECT_EQ(dlg.DBeltDlg->Left, 290);
        EXPECT_FALSE(chatLine.Visible());
    };

    enterPlay();
    form.ResetForGameGate();
    expectPlayWindowsReset();
    EXPECT_EQ(Actors.PlayerActor, &player) << "the player stays across game gates";
    EXPECT_EQ(HitFlags.HitFlagPWR + HitFlags.HitFlagCK2, 0);
    EXPECT_EQ(HitFlags.HitFlagFIR, 1);
    // Bag and equipment survive a change of game gate. Leaving play empties them.
    EXPECT_FALSE(ItemTables.BagSlots[6].IsEmpty());
    EXPECT_FALSE(ItemTables.EquipSlots[1].IsEmpty());

    enterPlay();
    form.ResetForSelection();
    expectPlayWindowsReset();
    EXPECT_EQ(Actors.PlayerActor, nullptr);
    EXPECT_EQ(HitFlags.HitFlagPWR + HitFlags.HitFlagFIR, 0);
    EXPECT_EQ(HitFlags.HitFlagCK2, 1) << "leaving play keeps this one";
    EXPECT_TRUE(ItemTables.BagSlots[6].IsEmpty());
    EXPECT_TRUE(ItemTables.EquipSlots[1].IsEmpty());
}

TEST_F(ConnectionTest, ALostConnectionHidesTheConnectionIndicator) {
    test::DialogFormScope dialogs;
    test::RefusingPort refusing;
    MakeForm({}, refusing.Port());
    // Shown by hand before messages are pumped, so that the refused connection has something to
    // hide.
    dialogs.dlg.DLOGO->Visible = true;
    ASSERT_TRUE(Pump([&] { return !form_->CSocket.Active(); }));
    EXPECT_FALSE(dialogs.dlg.DLOGO->Visible);
}

TEST_F(ConnectionTest, StageCommandsAskForTheCharactersAndCloseHalfASecondLater) {
    TfrmMain& form = MakeForm();
    form.Account = "acc";
    form.Session = 5;
    // Set before the connection is made, so the form asks for the characters by itself once
    // connected, and with series 0.
    Conn.ConnStage = ConnectionStage::SelectionAfterPlay;
    test::FakeRequest list;
    list.ident = 100;
    list.series = 0;
    list.session = 5;
    list.body = "acc/5";
    gate_.Run(FakeGate::Login, {test::ExpectRequest(list), test::ExpectClosed()});
    // The close command is given only after the list request has arrived, which keeps the two
    // steps from overlapping.
    ASSERT_TRUE(Pump([&] { return !gate_.Received(FakeGate::Login).empty(); }));

    form.SetStageCommand(TfrmMain::StageCommand::CloseSocket);
    // The command takes effect 500 ms after it was set: the socket is still connected at 499 and
    // closed at 500.
    clock_.Advance(499);
    application_.ProcessMessages();
    EXPECT_TRUE(form.CSocket.Socket().Connected());
    clock_.Advance(1);
    application_.ProcessMessages();
    EXPECT_FALSE(form.CSocket.Socket().Connected());
    ASSERT_TRUE(Pump([&] { return gate_.Done(); }));
    EXPECT_EQ(Joined(gate_.Failures()), "");
}
