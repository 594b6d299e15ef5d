// The group window: its nearby list from the creatures around the player, selection and scrolling,
// the create, remove and allow buttons as the server reads their requests, and the allow lock.
#include <gtest/gtest.h>

#include <memory>

#include "GroupGuildFixture.h"
#include "dialogs/FState.h"
#include "engine/EngVorn3WinCtl.h"
#include "platform/text/Gbk.h"
#include "world/ActorList.h"

using namespace vq;

namespace {

// Drives the group window through its public methods and checks two things: the state it keeps and
// the requests it sends. Each test fills the actor list around a player at (100, 100), feeds
// server packets through Receive, then clicks and drains the sent requests with TakeSent, so each
// drain holds only what was sent since the one before. RebuildNearbyNames has to run after actors
// are added and before a row is selected, since rows index the list it builds. Membership comes
// from packet 667, which also decides whether a name is sent as a create or as an invitation.
class GroupWindowTest : public test::GroupGuildFixture {
protected:
    GroupWindowTest() {
        player.RecogId = 1;
        player.UserName = "Me";
        player.CellX = 100;
        player.CellY = 100;
    }
    // Ids start at 10, so no added actor shares the player's id of 1. The reference is taken
    // before the move because the pointer is empty afterwards; the list then owns the actor.
    TActor& Add(const std::string& name, int32_t x, int32_t y, uint8_t race = 0, bool dead = false) {
        auto actor = std::make_unique<TActor>();
        actor->RecogId = static_cast<uint32_t>(actors.size() + 10);
        actor->UserName = name;
        actor->CellX = x;
        actor->CellY = y;
        actor->Race = race;
        actor->Dead = dead;
        TActor& added = *actor;
        actors.push_back(std::move(actor));
        return added;
    }
    std::vector<std::string> Nearby() {
        group().RebuildNearbyNames(actors);
        // Entry 0 is the caption for recruiting by hand, not a creature, so it is skipped.
        return {group().GroupNearbyNames.begin() + 1, group().GroupNearbyNames.end()};
    }
    TActorList actors;
};

TEST_F(GroupWindowTest, TheNearbyListTakesLivingPlayersFewerThanNineRowsAway) {
    Add("Eight", 100, 108);
    Add("Nine", 100, 109);
    Add("Above", 100, 92);
    // Twenty columns away yet still listed: the nine-row limit applies to Y only, where 108 and 92
    // are both eight rows from 100.
    Add("FarColumn", 120, 100);
    Add("Monster", 101, 100, 50);
    Add("Corpse", 101, 101, 0, true);
    Add(GbkText(u8"甲乙") + "*<Wardens>", 99, 100);
    Add("bo", 98, 100);
    Receive({667}, "BO/1/2");
    EXPECT_EQ(Nearby(), (std::vector<std::string>{"Eight", "Above", "FarColumn", GbkText(u8"甲乙")}))
        << "nine rows away, monsters, the dead and members (any case) stay out; names are cut at *<";
    EXPECT_EQ(group().GroupNearbyNames.front(), GbkText(u8"手动招收成员"));
}

TEST_F(GroupWindowTest, CreateSendsTheMarkThenTheNameOfTheSelectedRow) {
    Add("Ann", 100, 101);
    Add("Bo", 100, 102);
    group().RebuildNearbyNames(actors);
    // The list holds the caption, Ann and Bo at indexes 0 to 2, so 3 is the first index out of
    // range.
    group().GroupNearbySelected = 3;  // past the two names
    group().DGrpCreateClick();
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "only the mark";
    EXPECT_EQ(sent[0].header.ident, 1020);
    EXPECT_EQ(sent[0].header.recog, 1);

    // With rows 16 pixels high from y 56, y is 91 and (91 - 56) / 16 gives row 2.
    group().DGroupDlgClick(30, 56 + 2 * 16 + 3);  // row 2: Bo
    EXPECT_EQ(group().GroupNearbySelected, 2);
    group().DGrpCreateClick();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].header.ident, 1020) << "no group yet: create with the first member";
    EXPECT_EQ(sent[1].body, "Bo");

    Receive({667}, "Me/1/2");
    // Row 0 is the caption, so the name comes from the input box instead, trimmed of its spaces.
    group().GroupNearbySelected = 0;
    typed = {"  Cy  "};
    group().DGrpCreateClick();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(boxes.back(), GbkText(u8"请输入邀请加入小组的玩家名."));
    EXPECT_EQ(sent[1].header.ident, 1021) << "a group exists: invite";
    EXPECT_EQ(sent[1].body, "Cy");

    typed = {"   "};
    group().DGrpCreateClick();
    EXPECT_EQ(TakeSent().size(), 1u) << "a blank name sends only the mark";
}

TEST_F(GroupWindowTest, RemoveSendsTheSelectedMembersName) {
    // Each member takes three fields, the name first, so Cy is index 2. Member rows count from 0
    // with no caption, unlike the nearby list.
    Receive({667}, "Ann/1/2/Bo/3/4/ Cy /5/6");
    group().DGroupDlgClick(180, 56 + 2 * 16 + 1);
    EXPECT_EQ(group().GroupMemberSelected, 2);
    group().DGrpDelMemClick();
    group().GroupMemberSelected = 3;
    group().DGrpDelMemClick();
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "a selection past the members sends nothing";
    EXPECT_EQ(sent[0].header.ident, 1022);
    EXPECT_EQ(sent[0].body, "Cy");
}

TEST_F(GroupWindowTest, TheNearbyListScrollsByTenToItsLastEntry) {
    for (int i = 0; i < 24; ++i) Add("P" + std::to_string(i), 100, 100);
    group().RebuildNearbyNames(actors);
    ASSERT_EQ(group().GroupNearbyNames.size(), 25u);
    std::vector<int32_t> tops;
    for (int i = 0; i < 4; ++i) {
        group().DBGroupDownClick();
        tops.push_back(group().GroupNearbyTop);
    }
    for (int i = 0; i < 4; ++i) {
        group().DBGroupUpClick();
        tops.push_back(group().GroupNearbyTop);
    }
    // The top is clamped to 0..24, the last index of 25 entries: 20 + 10 stops at 24, and going up
    // 24, 14, 4 stops at 0.
    EXPECT_EQ(tops, (std::vector<int32_t>{10, 20, 24, 24, 14, 4, 0, 0}));
}

// Clicks on the laid-out window as the window manager routes them: each list's buttons take their own.
TEST_F(GroupWindowTest, TheNearbyListsButtonsScrollItAndTheMemberListsDoNot) {
    TFrmDlg& dlg = dialogs_.dlg;
    dlg.LayoutGameDialogs();
    dlg.DBackground->Width = 800;
    dlg.DBackground->Height = 600;
    engine::TEngDWinManager manager;
    manager.RegisterWindow(dlg.DBackground, true);
    dlg.DGroupDlg->SetVisible(true);
    // Shown, at the size their pictures give them.
    for (engine::TEngDButton* button : {dlg.DBGroupUp, dlg.DBGroupDown, dlg.DBGroupUp1, dlg.DBGroupDown1}) {
        button->Visible = true;
        button->Width = button->Height = 24;
    }
    for (int i = 0; i < 24; ++i) Add("P" + std::to_string(i), 100, 100);
    group().RebuildNearbyNames(actors);
    const auto click = [&](const engine::TEngDButton& button) {
        // Half of the 24-pixel size set above, so the click lands in the button's middle.
        const int x = button.AbsoluteX(button.Left) + 12, y = button.AbsoluteY(button.Top) + 12;
        manager.RouteMouseDown(engine::MouseButton::Left, 0, x, y);
        manager.RouteMouseUp(engine::MouseButton::Left, 0, x, y);
        return group().GroupNearbyTop;
    };
    EXPECT_EQ(click(*dlg.DBGroupDown), 10);
    EXPECT_EQ(click(*dlg.DBGroupDown), 20);
    EXPECT_EQ(click(*dlg.DBGroupDown1), 20) << "the member list's buttons leave the nearby list";
    EXPECT_EQ(click(*dlg.DBGroupUp1), 20);
    EXPECT_EQ(group().GroupMemberTop, 0);
    EXPECT_EQ(click(*dlg.DBGroupUp), 10);
}

TEST_F(GroupWindowTest, TheButtonsSayWhatTheyDoInChinese) {
    const TFrmDlg& dlg = dialogs_.dlg;
    EXPECT_EQ(dlg.DGrpCreate->Caption, GbkText(u8"创建"));
    EXPECT_EQ(dlg.DGrpAddMem->Caption, GbkText(u8"拒绝")) << "it refuses grouping";
    EXPECT_EQ(dlg.DGrpDelMem->Caption, GbkText(u8"删除"));
    EXPECT_EQ(dlg.DGrpDlgClose->Caption, "X");
}

TEST_F(GroupWindowTest, TheAllowToggleLocksForFiveSecondsUntilAGroupAnswer) {
    group().DGrpAllowGroupClick();
    group().DGrpAllowGroupClick();
    auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "the second click falls inside the lock";
    EXPECT_EQ(sent[0].header.ident, 1019);
    EXPECT_EQ(sent[0].header.param, 1);
    EXPECT_TRUE(GroupGuild.AllowGroup);

    Receive({659, 0, 1});
    // Far short of five seconds, so only the answer can have freed the button.
    clock_.Advance(1);
    group().DGrpAllowGroupClick();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u) << "659 released the lock";
    EXPECT_EQ(sent[0].header.param, 0);

    // The click above started a new lock, and this passes its five seconds without an answer.
    clock_.Advance(5001);
    group().DGrpAddMemClick();
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The flag is already off here, so a toggle would have sent 1; refusing sends 0 whatever the
    // state.
    EXPECT_EQ(sent[0].header.param, 0) << "the refuse button sends 1019 with 0";
    EXPECT_FALSE(GroupGuild.AllowGroup);
}

}  // namespace
