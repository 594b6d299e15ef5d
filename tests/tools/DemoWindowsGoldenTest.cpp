// The demo folder's window pictures as the client draws them: the message box with its frame, the
// character window with its frame, and the guild window with a home page from the wire, compared
// with golden pictures. When the demo pictures change
// on purpose, run with VQ_WRITE_GOLDEN=1 and look at tests/tools/golden/demo_*.png before
// committing them.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "engine/EngImpl.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "tools/DemoFolderOnce.h"
#include "world/ImageLibraries.h"

namespace vq::test {
namespace {

class DemoWindowsGoldenTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->MessageBox().Libs = {};
        skin.reset();
        items.reset();
        const std::string demo = tools::test::DemoFolderOnce();
        ASSERT_FALSE(demo.empty());
        fs::SetGameFolder(demo);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        dlg->AssignControlImages(manager_, GameDialogLibraries());
        dlg->AssignLateImages();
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
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    engine::TEngDWinManager manager_;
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

}  // namespace
}  // namespace vq::test
