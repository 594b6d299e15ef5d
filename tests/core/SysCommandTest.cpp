/*
 * Checks that minimising hides the native input windows and that restoring shows again only those
 * whose dialog is still visible.
 */
#include <gtest/gtest.h>

#include "NativeFormsFixture.h"
#include "core/EdChat.h"
#include "core/IdPassWin1.h"
#include "core/MsgEdit.h"
#include "core/xh.h"
#include "dialogs/FState.h"
#include "platform/window/WindowEvent.h"

namespace native_test {
namespace {

// Members are destroyed in reverse order, so the main form, declared last, goes while the four
// native forms and the dialogs still exist.
struct SysCommandTest : NativeFormsTest {
    vq::TForm4 chat{manager};
    vq::TForm5 notice{manager};
    vq::TForm6 input{manager};
    vq::TForm7 login{manager};
    vq::TFrmDlg dlg;
    std::unique_ptr<RecordingMainForm> main = MakeMainForm();

    SysCommandTest() { vq::FrmDlg = &dlg; }
    // The global pointer is cleared here because the destructor's body runs before dlg itself is
    // destroyed.
    ~SysCommandTest() override { vq::FrmDlg = nullptr; }
};

TEST_F(SysCommandTest, MinimiseHidesTheNativeWindowsAndRestoreBringsBackThoseWhoseDialogStands) {
    for (vq::forms::Form* f : {static_cast<vq::forms::Form*>(&chat), static_cast<vq::forms::Form*>(&notice),
                               static_cast<vq::forms::Form*>(&input), static_cast<vq::forms::Form*>(&login)})
        f->Show();
    main->WMSysCommand(vq::window::kSysMinimise);
    EXPECT_FALSE(chat.Visible());
    EXPECT_FALSE(notice.Visible());
    EXPECT_FALSE(input.Visible());
    EXPECT_FALSE(login.Visible());

    // The login form goes with DLogIn, the input with DMsgDlg and the notice with
    // DGuildEditNotice, so only the notice stays hidden.
    dlg.DLogIn->Visible = true;
    dlg.DMsgDlg->Visible = true;
    dlg.DGuildEditNotice->Visible = false;
    main->WMSysCommand(vq::window::kSysRestore);
    EXPECT_FALSE(chat.Visible());  // the chat line comes back only when asked for
    EXPECT_TRUE(login.Visible());
    EXPECT_TRUE(input.Visible());
    EXPECT_FALSE(notice.Visible());

    // The message input was remembered once: a second minimise while it is hidden forgets it.
    input.Hide();
    // DMsgDlg is still visible here, so a standing dialog alone does not bring the input back: it
    // must also have been showing at the minimise.
    main->WMSysCommand(vq::window::kSysMinimise);
    main->WMSysCommand(vq::window::kSysRestore);
    EXPECT_FALSE(input.Visible());
}

}  // namespace
}  // namespace native_test
