// The group and guild messages from the wire: the group's answers and refusals, the guild's name and
// rank, the answers that only show a box, the guild-log server's address and the storage's short
// answers, each checked on what the player sees or on the request that follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "core/ClMainGroupGuild.h"
#include "core/GuildLog.h"
#include "GroupGuildFixture.h"
#include "dialogs/TickGuard.h"
#include "platform/text/Gbk.h"
#include "world/MShareCharacter.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

using namespace vq;

namespace {

class GroupGuildMessagesTest : public test::GroupGuildFixture {};

TEST_F(GroupGuildMessagesTest, GroupAnswersSetTheSwitchReleaseTheToggleAndKeepTheMembers) {
    GroupGuild.GroupActionTick.Lock(clock_.NowMs(), 5000);
    Receive({659, 0, 1});
    EXPECT_TRUE(GroupGuild.AllowGroup);
    EXPECT_TRUE(GroupGuild.GroupActionTick.Open(clock_.NowMs() + 1)) << "659 releases the toggle";
    Receive({659, 0, 0});
    EXPECT_FALSE(GroupGuild.AllowGroup);
    Receive({660});
    EXPECT_TRUE(GroupGuild.AllowGroup);

    Receive({667}, "Ann/1/2/Bo/3/4/");
    EXPECT_EQ(GroupGuild.GroupMembers, (std::vector<std::string>{"Ann", "1", "2", "Bo", "3", "4"}));
    Receive({667}, "Cy/5//Dee/7/8");
    EXPECT_EQ(GroupGuild.GroupMembers, (std::vector<std::string>{"Cy", "5", "Dee", "7", "8"}))
        << "empty fields are skipped";
    Receive({666});
    EXPECT_TRUE(GroupGuild.GroupMembers.empty());
}

TEST_F(GroupGuildMessagesTest, RefusalsShowTheirReasonsAndUnknownReasonsShowNothing) {
    struct Case {
        uint16_t ident;
        int32_t reason;
        const char8_t* text;  // nullptr: no box
    };
    const Case cases[] = {
        {661, -3, u8"您想邀请加入编组的人已经加入了其它组。"},
        {664, -5, u8"您想邀请加入编组的人已经加入了其它组！"},
        {665, -3, u8"此人不在本组中."},
        {665, 7, nullptr},
        {758, 6, u8"你的行会人数已达上限."},
        {760, 3, u8"行会掌门人不能开除自己！"},
        {761, -5, u8"[提示信息] 掌门人位置不能为空。"},
        {761, -2, u8"[提示信息] 掌门人位置不能为空。"},
        {761, 1, nullptr},
        {763, -2, u8"缺少创建费用。"},
        {763, 9, u8"创建行会失败！！！"},
        {769, -4, u8"对方行会掌门人不允许结盟！"},
        {771, -1, u8"解除结盟！"},
        {754, 0, u8"您还没有加入行会."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        Receive({c.ident, c.reason});
        if (c.text) EXPECT_EQ(boxes, std::vector<std::string>{GbkText(c.text)}) << c.ident << " " << c.reason;
        else EXPECT_TRUE(boxes.empty()) << c.ident << " " << c.reason;
    }
    boxes.clear();
    Receive({772}, GbkText(u8"行会战开始"));
    EXPECT_EQ(boxes, std::vector<std::string>{GbkText(u8"行会战开始")});
}

// The guild-creation answers come from the NPC: each frees the NPC links that its request locked.
TEST_F(GroupGuildMessagesTest, GuildCreationAnswersReleaseTheNpcLinks) {
    for (const uint16_t ident : {762, 763, 764, 765}) {
        Merchant.NpcReplyTick.Lock(clock_.NowMs(), 2000);
        Receive({ident, -1});
        EXPECT_TRUE(Merchant.NpcReplyTick.Open(clock_.NowMs() + 1)) << ident;
    }
}

TEST_F(GroupGuildMessagesTest, TheGuildNameMessageFillsTheLineUnderThePlayersName) {
    Receive({750}, "Wardens/ Captain of/the Gate ");
    EXPECT_EQ(Character.GuildName, "Wardens");
    EXPECT_EQ(Character.GuildRankName, "Captain of/the Gate");
    Receive({750}, "Loners");
    EXPECT_EQ(Character.GuildName, "Loners");
    EXPECT_EQ(Character.GuildRankName, "");
}

TEST_F(GroupGuildMessagesTest, TheContributionMessageSetsThePlayersPoints) {
    Receive({6080, 0x7FFF0123});
    EXPECT_EQ(player.GuildContribution, 0x0123) << "the low 16 bits of Recog";
}

TEST_F(GroupGuildMessagesTest, MemberChangesAskForTheMemberListAgain) {
    Receive({757});
    Receive({759});
    const auto sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header.ident, 1037);
    EXPECT_EQ(sent[1].header.ident, 1037);
}

TEST_F(GroupGuildMessagesTest, TheGuildLogServerIsTakenOnlyAsAHostAndARealPort) {
    struct Case {
        std::string address;
        int32_t port;
        bool taken;
    };
    const Case cases[] = {
        {"log.example", 7100, true},      {"10.0.0.1", 1, true},       {"a-b.c9", 65535, true},
        {"a b", 7100, false},             {"x\r\n", 7100, false},      {std::string(300, 'a'), 7100, false},
        {std::string(253, 'a'), 7100, true}, {"log.example", 0, false}, {"log.example", 65536, false},
        {"", 7100, false},                {"evil/../x", 7100, false},  {"log.example", 0x7FFF0050, true},
    };
    for (const Case& c : cases) {
        TGroupGuildArea& area = form_->GroupGuildArea();
        area.GuildLogAddress = "before";
        area.GuildLogPort = 1;
        Receive({5073, c.port}, c.address);
        EXPECT_EQ(area.GuildLogAddress, c.taken ? c.address : "before") << c.address.substr(0, 20) << ":" << c.port;
        EXPECT_EQ(area.GuildLogPort, c.taken ? (c.port & 0xFFFF) : 1) << "the port is Recog's low 16 bits";
    }
}

// A refused request's item the mouse took from a pane (Param 1: the guild keeps it) goes back into the
// cell it came from, the right pane's too, or a free cell of its pane when a page filled its own; any
// other item leaves the mouse.
TEST_F(GroupGuildMessagesTest, AStoredItemGoesBackIntoItsPaneOnlyFromItsOwnCells) {
    struct Case {
        int32_t param;
        int32_t index;
        bool leftPane;
        int stored;  // the pane's cell that receives it, -1 none
        bool ownCellTaken = false;
    };
    const Case cases[] = {{1, 200, true, 0},   {1, 247, true, 47},  {1, 248, true, -1}, {1, 199, true, -1},
                          {1, 250, false, 0},  {1, 297, false, 47}, {1, 298, false, -1}, {0, 205, true, -1},
                          {1, 205, true, 0, true}, {1, 252, false, 0, true}};
    GroupGuild.GuildManager = true;
    for (const Case& c : cases) {
        GroupGuild.GuildStorageSlots.fill(TClientItem{});
        GroupGuild.GuildStorageSlots2.fill(TClientItem{});
        const std::span<TClientItem> pane = c.leftPane ? std::span<TClientItem>(GroupGuild.GuildStorageSlots2)
                                                       : std::span<TClientItem>(GroupGuild.GuildStorageSlots).first(kGuildPaneCells);
        if (c.ownCellTaken) pane[size_t(c.index - (c.leftPane ? 200 : 250))] = Item("Robe", 88);
        ItemTables.CarriedItem = {c.index, Item("Blade", 77)};
        ItemTables.CarriedItemActive = true;
        NoteCarriedSent();
        Receive({6079, 0, c.param});
        EXPECT_FALSE(ItemTables.CarriedItemActive) << c.index;
        EXPECT_TRUE(ItemTables.CarriedItem.Item.IsEmpty()) << c.index;
        for (size_t i = 0; i < kGuildPaneCells; ++i) {
            const int32_t expected = int(i) == c.stored ? 77 : 0;
            if (c.ownCellTaken && int(i) == c.index - (c.leftPane ? 200 : 250)) {
                EXPECT_EQ(pane[i].Serial(), 88) << "the item a page put there stays: " << c.index;
                continue;
            }
            EXPECT_EQ(pane[i].Serial(), expected) << c.index << " " << i;
        }
    }
    // The claim's answer lets go of the item the claim sent from the mouse, and of no other.
    GroupGuild.GuildStoragePage2 = 4;
    ItemTables.CarriedItem = {7, Item("Robe", 88)};
    ItemTables.CarriedItemActive = true;
    Receive({6082});
    EXPECT_EQ(GroupGuild.GuildStoragePage2, 1);
    EXPECT_TRUE(ItemTables.CarriedItemActive) << "a bag item the player picked up meanwhile stays";
    ItemTables.CarriedItem = {205, Item("Blade", 77)};
    NoteCarriedSent();
    GroupGuild.GuildClaimSerial = 77;
    Receive({6082});
    EXPECT_FALSE(ItemTables.CarriedItemActive);
}

// The answers that settle a carried item's request (6076, 6077, 6081, 6083, 6084) name no request: one
// that finds none waiting of its kind changes nothing the player holds. None was sent; the one sent was
// answered already (the answer comes twice); the player left play after sending it; or the guild request
// waiting sent nothing carried (a right click's claim), whose answer leaves the mouse alone.
TEST_F(GroupGuildMessagesTest, AnAnswerThatFindsNoRequestOfItsKindChangesNothingThePlayerHolds) {
    enum class Before { NothingSent, AnsweredOnce, LeftPlay, ClaimSentNothingCarried };
    for (const uint16_t answer : {6076, 6077, 6081, 6083, 6084})
        for (const Before before : {Before::NothingSent, Before::AnsweredOnce, Before::LeftPlay, Before::ClaimSentNothingCarried}) {
            SCOPED_TRACE(testing::Message() << answer << " case " << int(before));
            ItemTables.BagSlots.fill(TClientItem{});
            Slots.MItemSlots.fill(TClientItem{});
            ItemTables.CarriedItemActive = false;
            if (before == Before::AnsweredOnce || before == Before::LeftPlay) {
                ItemTables.CarriedItem = {250, Item("Robe", 88)};
                ItemTables.CarriedItemActive = true;
                NoteCarriedSent();
                if (before == Before::AnsweredOnce) Receive({answer});
                else dialogs_.dlg.GuildStorage().ResetForPlay();  // as leaving play does
                ItemTables.BagSlots.fill(TClientItem{});
                Slots.MItemSlots.fill(TClientItem{});
            }
            if (before == Before::ClaimSentNothingCarried) GroupGuild.GuildClaimSerial = 90;
            ItemTables.BagSlots[9] = Item("Ring", 78);
            ItemTables.CarriedItem = {8, Item("Blade", 77)};
            ItemTables.CarriedItemActive = true;
            Receive({answer});
            EXPECT_TRUE(ItemTables.CarriedItemActive);
            EXPECT_EQ(ItemTables.CarriedItem.Item.Serial(), 77);
            EXPECT_EQ(ItemTables.BagSlots[9].Serial(), 78);
            EXPECT_TRUE(std::none_of(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end(),
                                     [](const TClientItem& i) { return i.Serial() == 77; }));
            EXPECT_TRUE(std::all_of(Slots.MItemSlots.begin(), Slots.MItemSlots.end(),
                                    [](const TClientItem& i) { return i.IsEmpty(); }));
            if (before == Before::ClaimSentNothingCarried && answer != 6077) {
                EXPECT_EQ(GroupGuild.GuildClaimSerial, 0) << "the claim's answer ends its record";
            }
            GroupGuild.GuildClaimSerial = 0;
            ItemTables.CarriedSentSerial = 0;
        }
}

}  // namespace
