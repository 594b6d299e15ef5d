// The demo folder's window pictures as the client draws them: the message box with its frame, the
// character window with its frame, and the guild window with a home page from the wire, compared
// with golden pictures; the group window's allow box against the options window's, and the quest
// sheet held opaque. When the demo pictures change on purpose, run with VQ_WRITE_GOLDEN=1 and look at
// tests/tools/golden/demo_*.png before committing them.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngImpl.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "tools/DemoDialogFixture.h"
#include "world/ImageLibraries.h"
#include "world/MShareGroupGuild.h"

namespace vq::test {
namespace {

class DemoWindowsGoldenTest : public DemoDialogFixture {
protected:
    void SetUp() override {
        DemoDialogFixture::SetUp();
        if (HasFatalFailure()) return;
        dlg->MessageBox().Libs = {ImageLibrary(LibSlot::VGamePlan), ImageLibrary(LibSlot::VqItems)};
        UiLevel = 30;
        player.Sex = 0;
        player.UserName = GbkText(u8"勇者");
        player.NameColor = 0x0000FFFF;
        player.Abil.HP = 45;
        player.Abil.MaxHP = 60;
        player.Abil.MP = 40;
        player.Abil.MaxMP = 40;
        Actors.PlayerActor = &player;
    }
    void TearDown() override {
        UiLevel = 0;
        Actors.PlayerActor = nullptr;
        DemoDialogFixture::TearDown();
    }

    TActor player;
};

TEST_F(DemoWindowsGoldenTest, TheLogoutQuestionStandsInItsFrame) {
    std::vector<uint32_t> frame;
    onFrame = [&](int) {
        frame = PaintWindow(dlg->DMsgDlg);
        dlg->MessageBox().DMsgDlgOkClick(dlg->DMsgDlgOk);
    };
    EXPECT_EQ(dlg->MessageBox().Show(GbkText(u8"是否确认退出？"), mbOK | mbCancel), mrOk);
    ASSERT_EQ(frame.size(), size_t(800) * 600);
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("tools", "demo_msgbox.png"));
}

TEST_F(DemoWindowsGoldenTest, TheCharacterWindowHasItsFrame) {
    dlg->BottomBar().DMyStateClick();
    ASSERT_TRUE(dlg->DStateWin->Visible);
    ASSERT_NE(dlg->DStateWin->ImageLibrary, nullptr) << "the window is bound to its frame";
    ExpectMatchesGolden(PaintWindow(dlg->DStateWin), 800, 600, GoldenFile("tools", "demo_charwin.png"));
}

TEST_F(DemoWindowsGoldenTest, TheGuildWindowShowsTheHomePageFromTheWire) {
    const std::string page = GbkText(u8"演示行会\r掌门人\r1\r<Notice>\r欢迎加入演示行会！\r<KillGuilds>\r黑风寨\r"
                                     u8"<AllyGuilds>\r青龙会\r白虎堂\r<GuildItem>\r金创药\r");
    mainForm->DecodePacket(Payload({753, 1200, 2 | 50 << 16}, page));
    ASSERT_TRUE(dlg->DGuildDlg->Visible);
    ASSERT_NE(dlg->DGuildDlg->ImageLibrary, nullptr) << "the window is bound to its frame";
    ExpectMatchesGolden(PaintWindow(dlg->DGuildDlg), 800, 600, GoldenFile("tools", "demo_guild.png"));
}

// The group window's allow box and the options window's 允许组队 box show the one permission with
// the one mark; the group's box takes a click anywhere in it, ticked or not.
TEST_F(DemoWindowsGoldenTest, TheGroupAllowBoxShowsThePermissionAsTheOptionsBoxDoes) {
    const auto box = [](const std::vector<uint32_t>& frame, int left, int top) {
        std::vector<uint32_t> pixels;
        for (int y = top; y < top + 15; ++y)
            for (int x = left; x < left + 15; ++x) pixels.push_back(frame[size_t(y) * 800 + size_t(x)]);
        return pixels;
    };
    engine::TEngDWindow& group = *dlg->DGroupDlg;
    engine::TEngDWindow& options = *dlg->DWinVqLeigua;
    const engine::TEngDButton& allow = *dlg->DGrpAllowGroup;
    group.SetVisible(true);
    options.SetVisible(true);
    const int groupX = group.Left + allow.Left, groupY = group.Top + allow.Top;
    const int optionsX = options.Left + 24, optionsY = options.Top + 171;  // the options' 允许组队 box
    const bool saved = GroupGuild.AllowGroup;
    for (const bool allowed : {true, false}) {
        SCOPED_TRACE(allowed ? "allowed" : "refused");
        GroupGuild.AllowGroup = allowed;
        EXPECT_EQ(box(PaintWindow(&group), groupX, groupY), box(PaintWindow(&options), optionsX, optionsY));
    }
    GroupGuild.AllowGroup = saved;
    EXPECT_NE(allow.ImageLibrary, nullptr) << "the box has the skin's check mark";
    EXPECT_TRUE(dlg->DGrpAllowGroup->HitTest(allow.Left + 1, allow.Top + 1)) << "a corner the mark leaves clear";
}

// The quest sheet is drawn at alpha 230 over the world: the world may show through it only faintly.
// Painted once over black and once over white, no pixel of the sheet may differ by more than the
// 25 / 255 that alpha 230 lets through.
TEST_F(DemoWindowsGoldenTest, TheQuestSheetHidesTheWorldUnderIt) {
    mainForm->DecodePacket(Payload({msgid::kNpcSay, 7}, "QMission/" + GbkText(u8"<寻找遗失的装备/@quest1>")));
    ASSERT_TRUE(dlg->DWinMission->Visible);
    const auto over = [&](uint32_t under) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(under);
        dlg->DWinMission->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return std::vector<uint32_t>(device.BackBuffer(), device.BackBuffer() + size_t(800) * 600);
    };
    const std::vector<uint32_t> black = over(0xFF000000), white = over(0xFFFFFFFF);
    const engine::TEngDWindow& win = *dlg->DWinMission;
    int seeThrough = 0;
    for (int y = win.Top; y < win.Top + win.Height; ++y) {
        for (int x = win.Left; x < win.Left + win.Width; ++x) {
            const uint32_t a = black[size_t(y) * 800 + size_t(x)], b = white[size_t(y) * 800 + size_t(x)];
            for (int shift : {0, 8, 16})
                if (int(b >> shift & 0xFF) - int(a >> shift & 0xFF) > 26) ++seeThrough;
        }
    }
    EXPECT_EQ(seeThrough, 0) << "of the sheet's " << win.Width << " x " << win.Height << " pixels";
}

}  // namespace
}  // namespace vq::test
