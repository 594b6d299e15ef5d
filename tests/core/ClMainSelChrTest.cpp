// The selection gate's messages and requests: the character list, the erased characters, the
// refusal texts and the requests of the selection window.
#include <gtest/gtest.h>

#include "SelChrFixture.h"
#include "core/ClMainSelChr.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/login/RecoverChrWindow.h"

using namespace vq;
using selchr_test::SelChrTest;

namespace {

struct SelectionMessagesTest : SelChrTest {};

TEST_F(SelectionMessagesTest, CharacterListFillsTheSlotsAndTheSecondGroupDecidesTheChoice) {
    struct Case {
        const char* name;
        const char* body;
        const char* left;   // name in slot 0, "" when empty
        const char* right;  // name in slot 1
        int chosen;
    };
    // Each character is a group of five: name, job, hair, level and sex. Jobs 0 to 3 and sexes 0
    // and 1 are accepted, and a group that is incomplete or out of range takes no slot. In "job
    // out of range" Ann is skipped and Bob moves to slot 0, but the star in the second group still
    // chooses slot 1, which is empty.
    const Case cases[] = {
        {"plain", "Ann/0/1/10/0/Bob/1/2/20/1", "Ann", "Bob", 0},
        {"first marked", "*Ann/0/1/10/0/Bob/1/2/20/1", "Ann", "Bob", 0},
        {"second marked", "Ann/0/1/10/0/*Bob/1/2/20/1", "Ann", "Bob", 1},
        {"one character", "*Ann/3/1/10/1", "Ann", "", 0},
        {"no character", "", "", "", 0},
        {"missing sex", "Ann/0/1/10", "", "", 0},
        {"job out of range", "Ann/4/1/10/0/*Bob/1/2/20/1", "Bob", "", 1},
        {"sex out of range", "Ann/0/1/10/2/Bob/1/2/20/1", "Bob", "", 0},
        {"negative job", "Ann/-1/1/10/0", "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the slots so that a name from the case before cannot pass for a result of this
        // one.
        Scene().ResetSlots();
        Receive(520, c.body);
        const auto& slots = Scene().Slots;
        EXPECT_EQ(slots[0].Name, c.left);
        EXPECT_EQ(slots[0].Used, *c.left != 0);
        EXPECT_EQ(slots[1].Name, c.right);
        EXPECT_EQ(slots[1].Used, *c.right != 0);
        // One slot is chosen and the other frozen even when both are empty, so these checks hold
        // for the cases without characters too.
        EXPECT_EQ(slots[size_t(c.chosen)].Selected, true);
        EXPECT_EQ(slots[size_t(c.chosen)].Frozen, false);
        EXPECT_EQ(slots[size_t(1 - c.chosen)].Selected, false);
        EXPECT_EQ(slots[size_t(1 - c.chosen)].Frozen, true);
    }
    // Level 65536 is one above what the field holds and must become 65535, not wrap to 0. Hair 300
    // is held at 255 in the same way.
    Receive(520, "Ann/2/3/65536/1/Bob/1/300/7/0");
    const auto& slots = Scene().Slots;
    EXPECT_EQ(slots[0].Job, 2);
    EXPECT_EQ(slots[0].Hair, 3);
    EXPECT_EQ(slots[0].Level, 0xFFFF) << "levels beyond the field are held at its top";
    EXPECT_EQ(slots[0].Sex, 1);
    EXPECT_EQ(slots[1].Hair, 0xFF);
    EXPECT_EQ(slots[1].Level, 7);
}

TEST_F(SelectionMessagesTest, ErasedCharactersSkipIncompleteEntriesAndOpenTheRecoverWindow) {
    // The count says two, but Bob's group stops before level and sex, so only Ann is listed.
    Receive(534, "Ann/0/1/10/0/Bob/1/2", 2);
    ASSERT_EQ(LoginStage.DeletedChrList.size(), 1u);
    EXPECT_EQ(LoginStage.DeletedChrList[0].Name, "Ann");
    EXPECT_EQ(LoginStage.DeletedChrList[0].Level, 10);
    EXPECT_TRUE(dialogs.dwRecoverChr->Visible);

    // The window is closed first, or the check after the count of 0 would see the one opened by
    // the message before.
    dialogs.RecoverChr().btnRecvChrCloseClick();
    Receive(534, "Cat/2/1/5/1", 0);
    EXPECT_TRUE(LoginStage.DeletedChrList.empty()) << "a count of 0 leaves the list as it was";
    EXPECT_FALSE(dialogs.dwRecoverChr->Visible);

    // A count far beyond the entries ends with the text.
    Receive(534, "Cat/2/1/5/1/Dan/9/1/5/1", 2000000000);
    ASSERT_EQ(LoginStage.DeletedChrList.size(), 1u) << "the job out of range is skipped";
    EXPECT_EQ(LoginStage.DeletedChrList[0].Name, "Cat");
    EXPECT_TRUE(dialogs.dwRecoverChr->Visible);
}

TEST_F(SelectionMessagesTest, RefusalsShowTheirTexts) {
    struct Case {
        uint16_t ident;
        int32_t recog;
        const char8_t* text;
    };
    // For 522 the recog picks the text, and an unlisted value such as -9 falls back to the text
    // for 1.
    const Case cases[] = {
        {522, 0, u8"[错误] 输入的名称包含非法字符！"},
        {522, 1, u8"[错误] 创建游戏人物时出现未知错误"},
        {522, 2, u8"[错误] 创建的名称服务器已有"},
        {522, 3, u8"[错误] 服务器只能创建两个游戏人物"},
        {522, 4, u8"[错误] 创建游戏人物时出现错误。"},
        {522, -9, u8"[错误] 创建游戏人物时出现未知错误"},
        {524, 0, u8"[错误] 删除游戏人物时出现错误"},
        {535, 0, u8"[失败] 没有找到被删除的角色"},
        {537, 0, u8"[失败] 你最多只能为一个帐号设置两个角色。"},
        {538, 0, u8"[失败] 服务器上设置禁止恢复人物。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ident << " " << c.recog);
        asked.clear();
        Receive(c.ident, {}, c.recog);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].first, GbkText(c.text));
        EXPECT_EQ(asked[0].second, mbOK);
    }
    // A refusal is only shown. It must not set off a request such as asking for the list again.
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(SelectionMessagesTest, ListChangesAskForTheListAgain) {
    // The three messages come one after another, and each must bring its own list request, with
    // series 0 as after play.
    for (uint16_t ident : {521, 523, 536}) Receive(ident);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    for (const auto& request : sent) {
        EXPECT_EQ(request.header.Ident, 100);
        EXPECT_EQ(request.header.Series, 0);
        EXPECT_EQ(request.header.Session, 42);
        EXPECT_EQ(request.body, "acct/42");
    }
}

TEST_F(SelectionMessagesTest, LeavingPlayEmptiesBothSlotsToStatues) {
    // Both slots are filled and the second is chosen, so the reset has to empty and freeze a
    // chosen slot as well as an unchosen one.
    Receive(520, "Ann/0/1/10/0/*Bob/1/2/20/1");
    main->ResetForSelection();
    for (const TCharacterSlot& slot : Scene().Slots) {
        EXPECT_FALSE(slot.Used);
        EXPECT_TRUE(slot.Name.empty());
        EXPECT_FALSE(slot.Selected);
        EXPECT_TRUE(slot.Frozen);
    }
}

TEST_F(SelectionMessagesTest, ErasedCharacterRequestsWriteTheFullCounter) {
    dialogs.DscSelect1Click(dialogs.DscCredits);
    main->SelChrArea().SendResDelChr("Ann");
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header.Ident, 105);
    EXPECT_EQ(sent[0].body, "acct/42");
    EXPECT_EQ(sent[1].header.Ident, 106);
    EXPECT_EQ(sent[1].body, "acct/Ann");
    // Behind the "#" the counter stands in full, 100 and then 101, where the first list request of
    // a run writes a single digit.
    EXPECT_EQ(main->sent[0].substr(0, 4), "#100");
    EXPECT_EQ(main->sent[1].substr(0, 4), "#101");
}

}  // namespace
