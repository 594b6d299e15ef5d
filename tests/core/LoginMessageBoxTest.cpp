// The message box over the login screen as the whole program draws it, from the demo folder's
// pictures. When the drawing changes on purpose, run the test with VQ_WRITE_GOLDEN=1 and look at
// tests/core/golden/login_msgbox.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "MainFormGate.h"
#include "core/IntroScn.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/EngImpl.h"
#include "lib/DemoFolder.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "support/GoldenPicture.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"

namespace vq::test {
namespace {

class LoginMessageBoxTest : public MainFormGate {
protected:
    void TearDown() override {
        ModalFrame = nullptr;
        MainFormGate::TearDown();
        FrmDlg = nullptr;
        dlg_.reset();
        engine::TEngImpl::SetBassLibraryName("");
    }

    std::unique_ptr<TFrmDlg> dlg_;
};

TEST_F(LoginMessageBoxTest, BoxOverTheLoginScreenMatchesTheGoldenPicture) {
    ASSERT_TRUE(tools::WriteDemoFolder(folder_.Path().string()));
    engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    TfrmMain& form = MakeForm();
    // As the splash form does: the dialog form after the main form, laid out before the engine starts.
    dlg_ = std::make_unique<TFrmDlg>();
    FrmDlg = dlg_.get();
    FrmDlg->LayoutGameDialogs();
    form.FormShow();
    ASSERT_TRUE(Pump([&] { return form.DrawScreen().CurrentScene() == &form.LoginScene(); }));
    // The pictures the demo fetches from its resource server are stored as if they had arrived.
    for (const tools::DemoDownload& download : tools::DemoDownloads()) {
        engine::TEngZvImages* library = engine::LibraryById(download.libraryId);
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(library->FetchImage(download.index), nullptr);
        ASSERT_TRUE(library->StoreDownloadedImage(download.index, download.record));
    }
    form.RenderFrame();

    auto& window = dynamic_cast<window::HeadlessWindow&>(form.Window());
    std::vector<uint32_t> frame;
    ModalFrame = [&] {
        form.RenderFrame();
        frame = window.FramePixels();
        FrmDlg->MessageBox().DMsgDlgOkClick(FrmDlg->DMsgDlgOk);
    };
    EXPECT_EQ(FrmDlg->MessageBox().Show(GbkText(u8"您的帐号创建成功。\\请妥善保管您的帐号和密码。"), mbOK | mbCancel), mrOk);
    ASSERT_EQ(frame.size(), size_t(800) * 600);
    ExpectMatchesGolden(frame, 800, 600, test::GoldenFile("core", "login_msgbox.png"));
}

}  // namespace
}  // namespace vq::test
