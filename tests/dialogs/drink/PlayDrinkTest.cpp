// The drinking contest from the wire: opening, hands, verdicts and their show, jar picks by the player
// and by the NPC's roulette, drinking animations and the drunkenness shown, the link texts and their
// commands, and the invitation with its two wines.
#include <gtest/gtest.h>

#include "core/ClMainDrink.h"
#include "dialogs/drink/DrinkFixture.h"
#include "dialogs/trade/SellWindow.h"
#include "platform/text/Gbk.h"
#include "world/ItemSlots.h"

namespace vq::test {
namespace {

class PlayDrinkTest : public DrinkFixture {
protected:
    // The invitation opened from the wire: two wines laid, then 饮酒.
    void Invite(int32_t first, int32_t second) {
        Plain(20079, 0, 0, 2, 0, "Host");
        Message(20076, kNpc, 1, 0, "Drink with me");
        Carry(7, Item("Wine", first, 60, 0));
        Invitation().DPDrink1Click(0);
        Carry(8, Item("Wine", second, 60, 0));
        Invitation().DPDrink1Click(1);
        Invitation().DPleaseDrinkDrinkClick();
    }
    // The first invitation at a tick, with an empty bag: wines 3 and 4 sent.
    void InviteAt(uint32_t start) {
        clock_.Set(start);
        ItemTables.BagSlots.fill(TClientItem{});
        ItemExtras.OfferedWinesSent.Reset();
        Invite(3, 4);
        ExpectSent(20088, 0, std::to_string(kNpc) + "/3/4");
    }
};

TEST_F(PlayDrinkTest, APickedJarGoesToADrinkerOnceAndTheDrinkShowsAtTheEndOfTheAnimation) {
    OpenContest();
    EXPECT_TRUE(Contest().Shown());
    EXPECT_EQ(DrinkState.DrinkNpcName, "Brewer");
    EXPECT_EQ(DrinkState.DrinkNpcLook, 1);
    EXPECT_EQ(DrinkState.DrinkRoundResult, kDrinkNoResult);
    EXPECT_FALSE(dlg.DPlayFist->Visible);
    Contest().DPlayDrinkFistClick(2);
    EXPECT_TRUE(dlg.DPlayFist->Visible);
    Contest().DPlayFistClick();
    ExpectSent(20080, kNpc);
    EXPECT_TRUE(DrinkState.DrinkJarPickEnabled);

    Plain(20082, 2, 0, 1, 0);
    EXPECT_TRUE(DrinkState.DrinkResultShowing && dlg.DPlayDrinkWhoWin->Visible);
    Contest().DDrink1Click(3);
    EXPECT_EQ(DrinkState.DrinkSelectedJar, kDrinkNoJar) << "no pick during the show";
    Frames(dlg.DPlayDrink, 40, 51);
    EXPECT_FALSE(DrinkState.DrinkResultShowing || dlg.DPlayDrinkWhoWin->Visible);
    Contest().DPlayDrinkFistClick(1);
    EXPECT_EQ(DrinkState.DrinkHandChoice, 2) << "a won throw waits for its drink";

    Contest().DDrink1Click(3);
    EXPECT_EQ(Contest().Texts().Lower.Text, GbkText(u8"这坛酒给谁喝好呢？  <对方/@@@对方> <自己/@@@自己>"));
    ClickLink(dlg.DPlayDrink, GbkText(u8"@@@对方"));
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 20083);
    EXPECT_EQ(sent[0].header.param, 1);
    EXPECT_EQ(sent[0].header.tag, 1);
    EXPECT_FALSE(dlg.DDrink6->Visible) << "jar 3 is DDrink6";
    EXPECT_EQ(DrinkState.DrinkJarsLeft, (std::vector<uint8_t>{0, 1, 2, 4, 5}));
    EXPECT_EQ(Contest().Texts().Lower.Text, GbkText(u8"这坛酒给谁喝好呢？"));
    Contest().DDrink1Click(4);
    EXPECT_EQ(DrinkState.DrinkSelectedJar, 3) << "one pick, one drinker";

    Plain(20085, 5, 0, 40, 0);
    EXPECT_EQ(DrinkState.DrinkAnimKind, 1);
    Frames(dlg.DPlayDrink, 10);
    EXPECT_EQ(DrinkState.DrinkLevelShown[0], 0);
    Frames(dlg.DPlayDrink, 1);
    EXPECT_EQ(DrinkState.DrinkAnimKind, 0);
    EXPECT_EQ(DrinkState.DrinkLevelShown[0], 40);
    Contest().DPlayDrinkFistClick(1);
    EXPECT_EQ(DrinkState.DrinkHandChoice, 1) << "after the drink a hand may be chosen";

    Plain(20085, 0, 1, 40, 93);
    Frames(dlg.DPlayDrink, 14);
    EXPECT_EQ(DrinkState.DrinkAnimKind, 2);
    Frames(dlg.DPlayDrink, 1);
    EXPECT_EQ(DrinkState.DrinkLevelShown[1], 93) << "a drunk side drinks 15 frames";
    EXPECT_TRUE(DrinkState.DrinkContestOver);
    Message(20087);
    EXPECT_FALSE(Contest().Shown());
}

TEST_F(PlayDrinkTest, VerdictsClearTheirFlags) {
    struct Case {
        int32_t verdict;
        bool pickEnabled, winSettled;
    };
    for (const Case c : {Case{0, true, false}, Case{1, true, true}, Case{2, false, true}}) {
        SCOPED_TRACE(c.verdict);
        OpenContest();
        DrinkState.DrinkWinSettled = true;
        Contest().DPlayDrinkFistClick(0);
        Contest().DPlayFistClick();
        Plain(20082, 0, 0, 2, c.verdict);
        EXPECT_EQ(DrinkState.DrinkJarPickEnabled, c.pickEnabled);
        EXPECT_EQ(DrinkState.DrinkWinSettled, c.winSettled);
        EXPECT_EQ(DrinkState.DrinkNpcHand, 2);
    }
}

// Jar picking lasts from the throw until the drink: a drink that comes before the player named a
// drinker ends it, and a jar clicked then is not picked.
TEST_F(PlayDrinkTest, TheDrinkEndsJarPicking) {
    OpenContest();
    ThrowAndShow(0);
    Contest().DDrink1Click(3);
    ASSERT_EQ(DrinkState.DrinkSelectedJar, 3) << "the won throw picks";
    Plain(20085, 5, 0, 40, 0);
    EXPECT_FALSE(DrinkState.DrinkJarPickEnabled);
    Contest().DDrink1Click(4);
    EXPECT_EQ(DrinkState.DrinkSelectedJar, 3) << "no pick after the drink";
    EXPECT_TRUE(TakeSent().empty());
}

// A jar picked and given its drinker while the throw waits for its verdict ends the picking; a won
// verdict then turns it on again, so the won throw picks its jar (the hands stay locked until the drink).
TEST_F(PlayDrinkTest, AWonVerdictLetsThePlayerPickAgainAfterAJarNamedBeforeIt) {
    OpenContest();
    Contest().DPlayDrinkFistClick(0);
    Contest().DPlayFistClick();
    TakeSent();
    Contest().DDrink1Click(3);
    ClickLink(dlg.DPlayDrink, GbkText(u8"@@@自己"));
    ASSERT_EQ(TakeSent().size(), 1u);
    ASSERT_FALSE(DrinkState.DrinkJarPickEnabled);
    Plain(20082, 0, 0, 1, 0);
    for (int i = 0; i < 60 && DrinkState.DrinkResultShowing; ++i) Frames(dlg.DPlayDrink, 1, 51);
    Contest().DDrink1Click(4);
    EXPECT_EQ(DrinkState.DrinkSelectedJar, 4) << "the won throw picks its jar";
    ClickLink(dlg.DPlayDrink, GbkText(u8"@@@对方"));
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 20083);
}

// Two throws in flight: the first lost (the NPC's roulette starts), the second won. The won verdict
// ends the roulette of the lost one, which names no drinker then, and the won throw picks its jar.
TEST_F(PlayDrinkTest, AWonVerdictEndsTheRouletteOfTheThrowBefore) {
    OpenContest();
    Contest().DPlayDrinkFistClick(0);
    Contest().DPlayFistClick();
    ThrowAndShow(1);
    ASSERT_TRUE(DrinkState.DrinkRouletteRunning);
    Plain(20082, 0, 0, 1, 0);
    EXPECT_FALSE(DrinkState.DrinkRouletteRunning);
    for (int i = 0; i < 60 && DrinkState.DrinkResultShowing; ++i) Frames(dlg.DPlayDrink, 1, 51);
    Frames(dlg.DPlayDrink, 40);
    EXPECT_TRUE(TakeSent().empty()) << "the lost throw's roulette names no drinker";
    Contest().DDrink1Click(4);
    EXPECT_EQ(DrinkState.DrinkSelectedJar, 4) << "the won throw picks its jar";
}

TEST_F(PlayDrinkTest, TheRouletteStopsOnItsTargetInTheThirdPass) {
    for (const uint8_t target : {uint8_t(0), uint8_t(5)}) {
        SCOPED_TRACE(int(target));
        OpenContest();
        Contest().SetRandomSource([target](size_t) { return size_t(target); });
        ThrowAndShow(1);
        ASSERT_TRUE(DrinkState.DrinkRouletteRunning);
        EXPECT_EQ(DrinkState.DrinkJarsLeft.size(), 5u);
        // Steps of the light, counted where it moves; the frame that starts it may take the first.
        const auto place = [] { return DrinkState.DrinkRouletteLap * 6 + DrinkState.DrinkRoulettePos; };
        int steps = DrinkState.DrinkRoulettePos >= 0 ? 1 : 0;
        for (int frame = 0; frame < 40 && DrinkState.DrinkRouletteRunning; ++frame) {
            const int before = place();
            EXPECT_TRUE(TakeSent().empty());
            Frames(dlg.DPlayDrink, 1);
            if (place() != before) ++steps;
        }
        EXPECT_EQ(steps, 13 + target);
        const std::vector<SentRequest> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, 20083);
        EXPECT_EQ(sent[0].header.param, 0);
        EXPECT_EQ(sent[0].header.tag, 0);
        Contest().DDrink1Click(2);
        EXPECT_NE(DrinkState.DrinkSelectedJar, 2) << "no pick after the NPC's";
    }
}

TEST_F(PlayDrinkTest, LinkCommandsGoOutButThreeAtsOnlyChooseTheDrinker) {
    OpenContest();
    ThrowAndShow(0);
    Contest().DDrink1Click(3);
    struct Case {
        const char* command;
        uint16_t sent;  // 0: nothing
    };
    for (const Case c : {Case{"@", 0}, Case{"@@", 20077}, Case{"@next", 20077}}) {
        SCOPED_TRACE(c.command);
        form_->DrinkArea().SendDrinkChoice(kNpc, c.command);
        const std::vector<SentRequest> sent = TakeSent();
        if (c.sent == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].header.ident, c.sent);
        EXPECT_EQ(sent[0].body, c.command);
    }
    EXPECT_TRUE(dlg.DDrink6->Visible) << "commands without three ats leave the chosen jar";

    // A bare "@@@" link names no drinker: nothing goes out, but the chosen jar leaves the table.
    Message(20076, kNpc, 1, 0, "<Who/@@@>");
    ClickLink(dlg.DPlayDrink, "@@@");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(Contest().Texts().Lower.Text, GbkText(u8"这坛酒给谁喝好呢？"));
    EXPECT_FALSE(dlg.DDrink6->Visible) << "jar 3 is DDrink6";
    EXPECT_EQ(DrinkState.DrinkJarsLeft, (std::vector<uint8_t>{0, 1, 2, 4, 5}));

    // Nothing went out, so the won throw still picks: another jar goes to a drinker, and then picking ends.
    Contest().DDrink1Click(4);
    ClickLink(dlg.DPlayDrink, GbkText(u8"@@@自己"));
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 20083);
    EXPECT_EQ(sent[0].header.param, 0);
    EXPECT_FALSE(dlg.DDrink5->Visible) << "jar 4 is DDrink5";
    EXPECT_FALSE(DrinkState.DrinkJarPickEnabled);
}

TEST_F(PlayDrinkTest, TextsDrawLinksInTheirColoursAndShareOneLinkList) {
    OpenContest();
    Message(20076, kNpc, 2, 0, "Pick:<Red/@a=5><Plain/@b>\\<C>x<noslash>");
    canvas_.Take();
    dlg.DPlayDrink->PaintTree(0);
    const int L = dlg.DPlayDrink->Left, T = dlg.DPlayDrink->Top;
    const std::vector<std::string> ops = canvas_.Take();
    const auto has = [&](const std::string& op) { return std::find(ops.begin(), ops.end(), op) != ops.end(); };
    const auto at = [&](int x, int y) { return std::to_string(L + x) + "," + std::to_string(T + y); };
    EXPECT_TRUE(has("T " + at(120, 274) + " #FFFFFF Pick:")) << ops.size();
    EXPECT_TRUE(has("L " + at(150, 274) + " p5 Red"));
    EXPECT_TRUE(has("T " + at(168, 274) + " #00FFFF Plain"));
    EXPECT_TRUE(has("T " + at(120, 290) + " #FFFFFF x"));
    EXPECT_TRUE(has("T " + at(126, 290) + " #0000FF noslash")) << "a link without a command equals no press";
    EXPECT_EQ(Contest().Texts().DrinkLinks.size(), 3u);
    Message(20076, kNpc, 1, 0, "Again");
    EXPECT_TRUE(Contest().Texts().DrinkLinks.empty()) << "either text drops both texts' links";
    Message(20076, kNpc, 2, 0, "<>");
    dlg.DPlayDrink->PaintTree(0);
    EXPECT_FALSE(Contest().Shown()) << "an empty tag hides the window";
}

TEST_F(PlayDrinkTest, TheInvitationKeepsTheContestAndTakesTwoWines) {
    OpenContest();
    Contest().DPlayDrinkFistClick(1);
    Plain(20079, 0, 0, 2, 0x102, "Host\x01\x1F");
    EXPECT_EQ(DrinkState.DrinkHandChoice, 1) << "the contest's state stays";
    EXPECT_EQ(DrinkState.DrinkNpcLook, 2);
    EXPECT_EQ(DrinkState.DrinkNpcName, "Host") << "control characters dropped";
    EXPECT_TRUE(Invitation().Shown());
    EXPECT_FALSE(Contest().Shown());
    EXPECT_EQ(dlg.DItemBag->Left, 425);

    Carry(7, Item("Water", 1, 60, 1));
    Invitation().DPDrink1Click(0);
    EXPECT_TRUE(ItemExtras.OfferedWines[0].IsEmpty()) << "shape 1 is no wine";
    Carry(-47, Item("Rice", 2, 60, 0));
    Invitation().DPDrink1Click(0);
    EXPECT_TRUE(ItemExtras.OfferedWines[0].IsEmpty()) << "an ingredient of the desk is refused";
    Carry(7, Item("Wine", 3, 60, 0));
    Invitation().DPDrink1Click(0);
    Invitation().DPleaseDrinkDrinkClick();
    ExpectNothingSent();
    EXPECT_EQ(Contest().Texts().Upper.Text, GbkText(u8"年轻人，你请我喝酒，怎么自己不喝呢？"));
    Carry(8, Item("Wine", 4, 60, 0));
    Invitation().DPDrink1Click(1);
    Invitation().DPleaseDrinkDrinkClick();
    ExpectSent(20088, 0, std::to_string(kNpc) + "/3/4");
    Message(20089);
    EXPECT_TRUE(ItemExtras.OfferedWines[0].IsEmpty() && ItemExtras.OfferedWines[1].IsEmpty());
    EXPECT_EQ(DrinkState.DrinkAnimKind, 1);

    Carry(8, Item("Wine", 5, 60, 0));
    Invitation().DPDrink1Click(1);
    Invitation().DPleaseDrinkExitClick();
    EXPECT_TRUE(InBag("Wine", 5));
    EXPECT_FALSE(Invitation().Shown());
}

// An invitation the server turns down says nothing: one invitation waits at a time, so the next goes
// out only once the first's answer time has run out (read across 2^31 and the wrap of the tick), and
// its answer (20089) drinks its own wines; the first's stay the player's.
TEST_F(PlayDrinkTest, AnInvitationTurnedDownInSilenceLeavesTheNextItsOwnAnswer) {
    for (const uint32_t start : {10000u, 0x80000000u - 2000u, 0u - 2000u}) {
        SCOPED_TRACE(start);
        InviteAt(start);
        Invitation().DPleaseDrinkExitClick();
        Invite(5, 6);
        ExpectNothingSent();
        clock_.Advance(TDrinkArea::kAnswerMs - 20);
        Invitation().DPleaseDrinkDrinkClick();
        ExpectNothingSent();
        clock_.Advance(20);
        Invitation().DPleaseDrinkDrinkClick();
        ExpectSent(20088, 0, std::to_string(kNpc) + "/5/6");
        Message(20089);
        EXPECT_TRUE(ItemExtras.OfferedWines[0].IsEmpty() && ItemExtras.OfferedWines[1].IsEmpty());
        EXPECT_FALSE(InBag("Wine", 5) || InBag("Wine", 6));
        EXPECT_TRUE(InBag("Wine", 3) && InBag("Wine", 4)) << "the turned-down wines stay";
        EXPECT_TRUE(ItemExtras.OfferedWinesSent.Waiting.empty());
        Invitation().DPleaseDrinkExitClick();
    }
}

// The invitation left open after a silent turn-down holds its wines only while the server may still
// answer (read across 2^31 and the wrap of the tick): then its places take clicks again and 饮酒 sends
// what they hold, whose answer drinks only those.
TEST_F(PlayDrinkTest, AnInvitationLeftOpenAfterASilentTurnDownTakesClicksAgain) {
    for (const uint32_t start : {10000u, 0x80000000u - 2000u, 0u - 2000u}) {
        SCOPED_TRACE(start);
        InviteAt(start);
        const auto tryTable = [&] {
            form_->DrinkArea().EndTurnedDownHolds();
            Carry(9, Item("Wine", 5, 60, 0));
            Invitation().DPDrink1Click(0);
            Invitation().DPleaseDrinkDrinkClick();
        };
        clock_.Advance(TDrinkArea::kAnswerMs);
        tryTable();
        ExpectNothingSent();
        EXPECT_EQ(ItemExtras.OfferedWines[0].Serial(), 3) << "the held place takes no wine";
        clock_.Advance(1);
        tryTable();
        ExpectSent(20088, 0, std::to_string(kNpc) + "/5/4");
        EXPECT_TRUE(ItemTables.CarriedItemActive && ItemTables.CarriedItem.Item.Serial() == 3) << "swapped off";
        Message(20089);
        EXPECT_TRUE(ItemExtras.OfferedWines[0].IsEmpty() && ItemExtras.OfferedWines[1].IsEmpty());
        EXPECT_FALSE(InBag("Wine", 5) || InBag("Wine", 4));
        EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 3) << "the wine taken off the table stays";
        ItemTables.CarriedItemActive = false;
        Invitation().DPleaseDrinkExitClick();
    }
}

TEST_F(PlayDrinkTest, WineHandedOverThroughTheSellDialogComesBackWhenRefused) {
    ItemTables.BagSlots[9] = Item("Wine", 0x10002, 60);
    Message(20071, kNpc);
    EXPECT_TRUE(dlg.DSellDlg->Visible);
    EXPECT_EQ(Merchant.SellDlgMode, 3);
    CarryFromBag("Wine");
    dlg.SellWindow().DSellDlgSpotClick();
    dlg.SellWindow().DSellDlgOkClick();
    const std::vector<SentRequest> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.ident, 20072);
    EXPECT_EQ(sent[0].header.recog, kNpc);
    EXPECT_EQ(sent[0].header.param, 2);
    EXPECT_EQ(sent[0].header.tag, 1);
    EXPECT_EQ(sent[0].body, "Wine");
    EXPECT_FALSE(InBag("Wine", 0x10002));
    Message(20074);
    EXPECT_TRUE(InBag("Wine", 0x10002));
    EXPECT_TRUE(Merchant.NpcPendingItem.IsEmpty());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0], GbkText(u8"你给我的酒在哪呢？"));
}

TEST_F(PlayDrinkTest, DrinkingValuesOfThePlayerAndTheHero) {
    player_.Abil.LiquorProgress = 9;
    form_->DecodePacket(Payload({20137, -1, 50, 20, 3}, "7"));
    EXPECT_EQ(player_.Abil.LiquorProgress, 9);
    EXPECT_EQ(player_.Abil.LiquorCapacity, 50);
    EXPECT_EQ(player_.Abil.Drunkenness, 20);
    EXPECT_EQ(player_.Abil.DrinkValue, 3);
    EXPECT_EQ(player_.Abil.DrinkValueMax, 7);
    form_->DecodePacket(Payload({20137, 4, 0, 20, 3}, "-2"));
    EXPECT_EQ(player_.Abil.LiquorProgress, 4);
    EXPECT_EQ(player_.Abil.DrinkValueMax, 7) << "a negative fifth value is ignored";
    form_->DecodePacket(Payload({20139, 4, 0, 20, 3}, "1"));
}

}  // namespace
}  // namespace vq::test
