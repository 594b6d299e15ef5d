// The selection screen's slots: figures coming alive and turning to stone, creation, erasing and the
// start of the game, driven through the selection and create-character windows' buttons.
#include "core/SelChrScn.h"

#include <gtest/gtest.h>

#include "SelChrFixture.h"
#include "dialogs/notice/MessageBoxWindow.h"

using namespace vq;
using selchr_test::SelChrTest;

namespace {

// Plays the selection screen without a window or server: it puts characters in the two slots,
// calls the button handlers directly and draws frames against a clock it moves itself. The results
// are read from the slot flags, from the message boxes gathered in asked and from the requests
// decoded by Sent(). A box is answered inside the click that opens it, so answer has to be set
// before that click. Slot changes from clicks show at once, while animation steps and the reveal
// delay advance only when a frame is drawn.
struct SceneTest : SelChrTest {
    // Frames of the screen, each ms after the one before.
    void Frames(int count, uint32_t ms) {
        // The clock moves before each draw, so the first frame already sees ms elapsed.
        for (int i = 0; i < count; ++i) {
            clock.Advance(ms);
            Scene().DrawScene();
        }
    }
    // The order matters: the first character added takes slot 0 and starts out chosen and
    // standing, the second takes slot 1 as a statue. Clearing first is needed because full slots
    // ignore further characters.
    void TwoCharacters() {
        Scene().ClearSlots();
        Scene().AddCharacter("Left", 0, 1, 10, 0);
        Scene().AddCharacter("Right", 1, 2, 20, 1);
    }
    // Each window has one handler for its buttons, which tells them apart by the button passed in.
    // The parent window therefore decides which handler gets the click.
    void Click(engine::TEngDButton* button) {
        if (button->DParent == dialogs.DCreateChr) {
            dialogs.DccCloseClick(button);
        } else {
            dialogs.DscSelect1Click(button);
        }
    }
};

TEST_F(SceneTest, ChosenFigureComesAliveWhileTheOtherTurnsToStone) {
    TwoCharacters();
    TCharacterSlot& left = Scene().Slots[0];
    TCharacterSlot& right = Scene().Slots[1];
    EXPECT_TRUE(left.Selected && !left.Frozen);
    EXPECT_TRUE(!right.Selected && right.Frozen);

    Click(dialogs.DscSelect2);
    EXPECT_TRUE(right.Selected && right.Unfreezing);
    EXPECT_FALSE(left.Selected);
    Frames(1, 50);
    EXPECT_EQ(right.AnimFrame, 0) << "a step needs more than 50 ms";
    EXPECT_TRUE(left.Freezing) << "the left figure starts to turn on the first frame";
    // At 51 ms every frame passes the limit and moves the animation one step, so twelve frames
    // lead from picture 0 to picture 12, the last one.
    Frames(12, 51);
    EXPECT_TRUE(right.Unfreezing);
    EXPECT_EQ(right.AnimFrame, 12);
    EXPECT_EQ(right.EffectFrame, 12);
    // The thirteenth step ends both animations together: the right figure goes back to picture 0
    // as a standing figure, and the left one becomes a statue.
    Frames(1, 51);
    EXPECT_FALSE(right.Unfreezing);
    EXPECT_FALSE(right.Frozen);
    EXPECT_EQ(right.AnimFrame, 0);
    EXPECT_FALSE(left.Freezing);
    EXPECT_TRUE(left.Frozen);

    // The standing figure loops sixteen frames of more than 300 ms each.
    Frames(1, 300);
    // Exactly 300 ms is not enough. The fifteen longer frames that follow reach picture 15, and
    // the sixteenth wraps to 0.
    EXPECT_EQ(right.AnimFrame, 0);
    Frames(15, 301);
    EXPECT_EQ(right.AnimFrame, 15);
    Frames(1, 301);
    EXPECT_EQ(right.AnimFrame, 0);
    EXPECT_TRUE(left.Frozen && left.AnimFrame == 0) << "a statue stands still";
}

TEST_F(SceneTest, ChoosingTheChosenOrAnEmptySlotChangesNothing) {
    TwoCharacters();
    Click(dialogs.DscSelect1);
    EXPECT_FALSE(Scene().Slots[0].Unfreezing) << "already chosen: no animation restart";
    Scene().Slots[1] = TCharacterSlot{};
    // The slot is left as a statue, the state from which a figure can be chosen, so the refusal
    // rests on its being empty.
    Scene().Slots[1].Frozen = true;
    Click(dialogs.DscSelect2);
    EXPECT_FALSE(Scene().Slots[1].Selected);
    EXPECT_TRUE(Scene().Slots[0].Selected);
}

TEST_F(SceneTest, AThirdCharacterIsIgnoredAndNamesAreCutOnACharacterBoundary) {
    Scene().ClearSlots();
    // 18 single bytes and then a double-byte character: the 19-byte cut must not split it.
    const std::string longName = std::string(18, 'n') + GbkText(u8"龙");
    Scene().AddCharacter(longName, 0, 0, 1, 0);
    Scene().AddCharacter("Second", 0, 0, 1, 0);
    Scene().AddCharacter("Third", 0, 0, 1, 0);
    // The name has 18 + 2 = 20 bytes. A plain cut at 19 would keep half of the last character, so
    // that character is dropped whole.
    EXPECT_EQ(Scene().Slots[0].Name, std::string(18, 'n'));
    EXPECT_EQ(Scene().Slots[1].Name, "Second");
}

TEST_F(SceneTest, CreatingNeedsAFreeSlotAndPreviewsTheFigureAfterTheRevealDelay) {
    TwoCharacters();
    Click(dialogs.DscNewChr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first,
              GbkText(u8"你最多可以为每个单独的帐户创建两个角色。\\你可以先删除已有的角色再创建新的角色。"));
    EXPECT_EQ(asked[0].second, mbOK);
    EXPECT_FALSE(dialogs.DCreateChr->Visible);
    EXPECT_EQ(Scene().Slots[1].Name, "Right");

    // Emptying the right slot by hand gives the next click a place to create in.
    Scene().Slots[1] = TCharacterSlot{};
    Scene().Slots[1].Frozen = true;
    Click(dialogs.DscNewChr);
    EXPECT_EQ(Scene().CreatingSlot, 1);
    EXPECT_TRUE(dialogs.DCreateChr->Visible);
    // The window opens on the side away from the new figure: at 90 for the right slot, at 425 for
    // the left.
    EXPECT_EQ(dialogs.DCreateChr->Left, 90);
    EXPECT_EQ(dialogs.DCreateChr->Top, 58);
    EXPECT_TRUE(nameInput.Visible());
    // A reference, not a copy: the checks below follow the slot as clicks and frames change it.
    const TCharacterSlot& created = Scene().Slots[1];
    EXPECT_TRUE(created.Used && created.Selected && !created.Frozen);
    EXPECT_TRUE(created.Name.empty());
    EXPECT_EQ(created.RevealDelay, 30);
    EXPECT_FALSE(Scene().Slots[0].Selected);
    // Each 26 ms frame takes one off the delay, so thirty frames bring it from 30 to 0.
    Frames(30, 26);
    EXPECT_EQ(created.RevealDelay, 0);

    Click(dialogs.DccMonk);
    EXPECT_EQ(created.Job, 2);
    EXPECT_EQ(created.RevealDelay, 30) << "another job restarts the preview";
    // One frame lowers the delay to 29, so that a restart by the next click would show as 30.
    Frames(1, 26);
    Click(dialogs.DccMonk);
    EXPECT_EQ(created.RevealDelay, 29) << "the same job does not";
    Click(dialogs.DccFemale);
    EXPECT_EQ(created.Sex, 1);
    EXPECT_EQ(created.RevealDelay, 30);
    Click(dialogs.DccLeftHair);
    Click(dialogs.DccRightHair);
    EXPECT_EQ(created.Hair, 0) << "the hair buttons change nothing";
    // Jobs run from 0 to 3, so 4 is the first number out of range and the earlier choice stays.
    Scene().ChooseJob(4);
    EXPECT_EQ(created.Job, 2) << "no job beyond the fourth";

    // Closing gives up the half-made character and hands the choice back to the left figure, which
    // must be standing again and not left as a statue.
    Click(dialogs.DccClose);
    EXPECT_FALSE(created.Used);
    EXPECT_FALSE(dialogs.DCreateChr->Visible);
    EXPECT_FALSE(nameInput.Visible());
    EXPECT_TRUE(Scene().Slots[0].Selected && !Scene().Slots[0].Frozen);
    EXPECT_TRUE(main->sent.empty());
}

TEST_F(SceneTest, CreateSendsTheTrimmedNameWithARandomHairAndTheChoices) {
    Scene().ClearSlots();
    Click(dialogs.DscNewChr);
    EXPECT_EQ(Scene().CreatingSlot, 0);
    EXPECT_EQ(dialogs.DCreateChr->Left, 425);
    Click(dialogs.DccWizzard);
    Click(dialogs.DccFemale);

    // Trimming leaves nothing of the three spaces. The create window stays open, but the name
    // input is hidden.
    nameInput.Edit1.SetText("   ");
    Click(dialogs.DccOk);
    EXPECT_TRUE(main->sent.empty()) << "an empty name sends nothing";
    EXPECT_TRUE(dialogs.DCreateChr->Visible);
    EXPECT_FALSE(nameInput.Visible());

    // "/" would shift the request's fields: the name is refused and the windows stay open.
    nameInput.Show();
    nameInput.Edit1.SetText("Ma/ge");
    Click(dialogs.DccOk);
    EXPECT_TRUE(main->sent.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, GbkText(u8"角色名称中不能含有字符“/”，请重新输入。"));
    EXPECT_TRUE(dialogs.DCreateChr->Visible);
    EXPECT_TRUE(nameInput.Visible());
    EXPECT_TRUE(nameInput.Edit1.Focused());

    nameInput.Edit1.SetText(" Mage ");
    Click(dialogs.DccOk);
    EXPECT_FALSE(dialogs.DCreateChr->Visible);
    EXPECT_FALSE(nameInput.Visible());
    EXPECT_FALSE(Scene().Slots[0].Used) << "the new character comes with the next list";
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.Ident, 101);
    EXPECT_EQ(sent[0].header.Session, 42);
    const std::string& body = sent[0].body;
    // The h holds the place of the hair digit, which is random. Only the length is compared here;
    // the digit at index 10, just after "acct/Mage/", is then checked to lie between 1 and 5.
    ASSERT_EQ(body.size(), std::string("acct/Mage/h/1/1").size());
    EXPECT_EQ(body.substr(0, 10), "acct/Mage/");
    EXPECT_GE(body[10], '1');
    EXPECT_LE(body[10], '5');
    EXPECT_EQ(body.substr(11), "/1/1");
    // Sent() skips the "#" and the digits before the header, so the counter has to be read from
    // the raw frame.
    EXPECT_EQ(main->sent[0].substr(0, 2), "#0") << "selection requests write one counter digit";
}

TEST_F(SceneTest, EraseAsksFirstAndOnlyForAStandingFigure) {
    TwoCharacters();
    Scene().Slots[0].Frozen = true;
    Click(dialogs.DscEraseChr);
    EXPECT_TRUE(asked.empty()) << "a statue cannot be erased";

    Scene().Slots[0].Frozen = false;
    answer = mrNo;
    Click(dialogs.DscEraseChr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, GbkText(u8"“Left” 删除的角色是不能被恢复的,\\一段时间内您将不能使用相同的角色名称.\\你真的确定要删除吗？"));
    EXPECT_EQ(asked[0].second, mbYes | mbNo);
    EXPECT_TRUE(main->sent.empty());

    answer = mrYes;
    Click(dialogs.DscEraseChr);
    const auto sent = Sent();
    // Exactly one request after two answered boxes: the refusal sent nothing. The body is the bare
    // name, without the account that creating and starting put before it.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.Ident, 102);
    EXPECT_EQ(sent[0].body, "Left");
    EXPECT_TRUE(Scene().Slots[0].Used) << "the slot changes only with the next list";
}

TEST_F(SceneTest, StartSendsTheChosenCharacterAndClosesTheRecoverWindow) {
    Scene().ClearSlots();
    Click(dialogs.DscStart);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first,
              GbkText(u8"当前没有可选择的角色。\\<创建角色>按钮可以打开创建角色对话框以便创建新的角色。"));
    EXPECT_TRUE(main->sent.empty());

    TwoCharacters();
    Scene().ShowChosenSlot(1);
    // The list, the recover window and the name input are all filled or shown beforehand, so that
    // the checks after the start have something to see cleared.
    LoginStage.DeletedChrList.push_back({"Gone", 0, 0, 1, 0});
    dialogs.dwRecoverChr->SetVisible(true);
    nameInput.Show();
    Click(dialogs.DscStart);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header.Ident, 103);
    EXPECT_EQ(sent[0].body, "acct/Right");
    EXPECT_EQ(main->CharName, "Right");
    EXPECT_EQ(main->Window().Caption(), application.Title() + "-Right");
    EXPECT_FALSE(nameInput.Visible());
    EXPECT_FALSE(dialogs.dwRecoverChr->Visible);
    EXPECT_TRUE(LoginStage.DeletedChrList.empty());
}

// The other tests work on the slots without entering the scene; here entering and leaving alone
// switch the window.
TEST_F(SceneTest, EnteringShowsTheSelectionWindowAndLeavingHidesIt) {
    Scene().EnterScene();
    EXPECT_TRUE(dialogs.DSelectChr->Visible);
    Scene().LeaveScene();
    EXPECT_FALSE(dialogs.DSelectChr->Visible);
}

}  // namespace
