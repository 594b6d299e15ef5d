// The bar's button faces and indicators: which picture each state draws; the start-up logo's time.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "core/IdPassWin1.h"
#include "dialogs/DialogFixture.h"
#include "engine/EngImpl.h"
#include "platform/forms/FormManager.h"
#include "world/ImageLibraries.h"
#include "world/MShareBar.h"

namespace vq::test {
namespace {

constexpr uint32_t kFaceColors[] = {0xFF3070C0, 0xFF2050A0, 0xFFC07030};  // skin pictures 10, 11, 12

class HudIconsTest : public DialogFixture {
protected:
    // The colour at the middle of a 60 x 22 face drawn at (100, 100) as the window draws the button.
    uint32_t FaceAt(engine::TEngDButton* button) {
        button->Left = 100 - button->AbsoluteX(0);
        button->Top = 100 - button->AbsoluteY(0);
        button->ImageLibrary = skin.get();
        button->ImageIndex = kOkFace;
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF000000);
        button->PaintTree(0);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return device.BackBuffer()[size_t(111) * 800 + 130] | 0xFF000000;
    }
};

TEST_F(HudIconsTest, FacesByState) {
    const struct {
        const char* button;
        bool pressed, questNotice;
        uint32_t color;  // 0: nothing drawn
    } cases[] = {
        {"DMyBag", false, false, 0xFF000000},        {"DMyBag", true, false, kFaceColors[0]},
        {"DbtMessage", true, false, kFaceColors[0]}, {"DHelp", false, false, kFaceColors[0]},
        {"DHelp", true, false, kFaceColors[1]},      {"CharacterSranking", true, false, kFaceColors[1]},
        {"DInternet", false, false, kFaceColors[0]}, {"DInternet", false, true, kFaceColors[1]},
        {"DInternet", true, true, kFaceColors[2]},
        // The deal window's OK and close buttons use the bar's painter.
        {"DDealOk", false, false, 0xFF000000},       {"DDealOk", true, false, kFaceColors[0]},
        {"DDealClose", false, false, 0xFF000000},    {"DDealClose", true, false, kFaceColors[0]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " " << c.pressed << c.questNotice);
        auto* button = static_cast<engine::TEngDButton*>(dlg->ControlByName(c.button));
        button->Pressed = c.pressed;
        Bar.QuestNoticeFlag = c.questNotice;
        clock.Set(20000);  // the first half of a second: a quest notice is lit
        EXPECT_EQ(FaceAt(button), c.color);
    }
    // The quest button's light goes out in the second half of each second.
    Bar.QuestNoticeFlag = true;
    dlg->DInternet->Pressed = false;
    clock.Set(20501);
    EXPECT_EQ(FaceAt(dlg->DInternet), kFaceColors[0]);
}

TEST_F(HudIconsTest, TheNoticeIconBlinksEverySecond) {
    clock.Set(50000);
    const uint32_t first = FaceAt(dlg->DSighIcon);
    clock.Advance(1000);
    EXPECT_EQ(FaceAt(dlg->DSighIcon), first);
    clock.Advance(1);
    EXPECT_NE(FaceAt(dlg->DSighIcon), first);
    dlg->DSighIcon->Pressed = true;
    EXPECT_EQ(FaceAt(dlg->DSighIcon), kFaceColors[2]);
}

TEST_F(HudIconsTest, TheLogoKeepsTheLoginFieldsHiddenForSixSecondsFromItsFirstFrame) {
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    TForm7 login{manager};
    dlg->DLogIn->Visible = true;
    login.Show();
    const auto frame = [&] { dlg->DLOGO->OnDirectPaint(dlg->DLOGO, 0); };
    clock.Set(50000);
    frame();
    EXPECT_FALSE(login.Visible());
    // A step needs more than a second since the last one: this frame is no step.
    clock.Advance(1000);
    frame();
    for (int step = 1; step <= 5; ++step) {
        clock.Advance(1001);
        frame();
        EXPECT_FALSE(login.Visible()) << step;
    }
    clock.Advance(1001);
    frame();
    EXPECT_TRUE(login.Visible()) << "the sixth step ends the logo and brings the fields back";
    frame();
    EXPECT_TRUE(login.Visible());
}

TEST_F(HudIconsTest, ClosingTheLogoBringsBackOnlyTheFieldsItHid) {
    window::HeadlessWindow window;
    forms::FormManager manager{&window};
    TForm7 login{manager};
    dlg->DLogIn->Visible = true;
    dlg->DLOGO->Visible = true;
    login.Show();
    dlg->DLOGO->OnDirectPaint(dlg->DLOGO, 0);
    dlg->DLOGOClick();
    EXPECT_FALSE(dlg->DLOGO->Visible);
    EXPECT_TRUE(login.Visible());
    // Fields hidden by someone else, or a login window gone meanwhile, stay hidden.
    login.Hide();
    dlg->DLOGOClick();
    EXPECT_FALSE(login.Visible());
    dlg->DLOGO->OnDirectPaint(dlg->DLOGO, 0);
    login.Show();
    dlg->DLOGO->OnDirectPaint(dlg->DLOGO, 0);
    dlg->DLogIn->Visible = false;
    dlg->DLOGOClick();
    EXPECT_FALSE(login.Visible());
}

}  // namespace
}  // namespace vq::test
