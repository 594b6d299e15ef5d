// The NPC text window's kinds and their places, and what closing puts back. (Its picture is compared
// with a golden one in the demo's end-to-end test, where the game's palette colours the links.)
#include <gtest/gtest.h>

#include "core/EdChat.h"
#include "core/NativeForms.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/npc/MerchantWindow.h"
#include "engine/EngImpl.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq::test {
namespace {

// Opens the NPC text window in its kinds one after another and checks where each puts it and what
// closing restores. SetUp writes small picture libraries, opens them and lays out the dialogs; the
// expected widths are those of the pictures. The test is one sequence in which each opening starts
// from what the last one left, so its steps cannot change places.
constexpr int kFaceWidth = 300, kFaceHeight = 150;

class MerchantWindowTest : public DialogFixture {
protected:
    // The files have to be written before the libraries open, and the libraries opened before the
    // dialogs are laid out. The message box's libraries are emptied before the skin is dropped, so
    // that none of them still refers to it.
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->MessageBox().Libs = {};
        skin.reset();
        tools::FixturePictures plan(110);
        plan[102] = Framed(430, 200, 0xFF283040, 0xFFC0A060);
        plan[109] = Framed(16, 16, 0xFFB02020, 0xFFFFFFFF);
        tools::FixturePictures faces(6);
        faces[5] = Framed(kFaceWidth, kFaceHeight, 0xFF402838, 0xFFC0A060);
        tools::FixturePictures prguse2(150);
        prguse2[148] = Framed(18, 18, 0xFF2080B0, 0xFFFFFFFF);
        prguse2[149] = Framed(18, 18, 0xFF106090, 0xFFFFFFFF);
        OpenLibrary("Vq/V-GamePlan.qil", plan);
        OpenLibrary("Vq/Data/DialogFace.qil", faces);
        OpenLibrary("Data/Prguse2.qil", prguse2);
        folder.Write("Vq/StdItem.txt", tools::StdItemLine(1, "potion", {}) + "\r\n");
        mainForm->FormCreate();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        World.ServerSettings[37] = 1;  // lines wrap
    }
    void TearDown() override {
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    TMerchantWindow& window() { return dlg->MerchantDlg(); }

    // The order of these members matters: manager is built on headless and chatLine on manager,
    // and they are destroyed in reverse.
    app::Application application;
    window::HeadlessWindow headless;
    forms::FormManager manager{&headless};
    TForm4 chatLine{manager};
};

TEST_F(MerchantWindowTest, KindsPlaceTheWindowAndClosingPutsBackWhatOpeningMoved) {
    dlg->OpenNpcDialog(1, 0, 0, "Elder", "floating");
    EXPECT_TRUE(dlg->DMerchantDlg->Floating);
    dlg->DMerchantDlg->Left = 200;
    dlg->DMerchantDlg->Top = 150;
    PaintWindow(dlg->DMerchantDlg);  // the paint keeps the floating window's place
    dlg->CloseNpcDialogs();
    dlg->OpenNpcDialog(0, 0, 0, "Elder", "standard");
    EXPECT_FALSE(dlg->DMerchantDlg->Floating);
    EXPECT_EQ(dlg->DMerchantDlg->Left, 0);
    EXPECT_EQ(dlg->DMerchantDlg->Width, 430);
    EXPECT_EQ(dlg->DMerchantDlgClose->Left, 372);
    dlg->OpenNpcDialog(1, 0, 0, "Elder", "floating again");
    EXPECT_EQ(dlg->DMerchantDlg->Left, 200) << "where the player left it";
    EXPECT_EQ(dlg->DMerchantDlg->Top, 150);

    dlg->DHeroIcon->SetVisible(true);
    dlg->OpenNpcDialog(10005, 50, 60, "Elder", "a face");
    EXPECT_EQ(dlg->DMerchantDlg->Left, 50);
    EXPECT_EQ(dlg->DMerchantDlg->Top, 60);
    EXPECT_EQ(dlg->DMerchantDlg->Width, kFaceWidth);
    EXPECT_EQ(dlg->DMerchantDlgClose->Left, kFaceWidth + 50);
    EXPECT_EQ(dlg->DMerchantDlgClose->ImageIndex, 148);
    EXPECT_FALSE(dlg->DHeroIcon->Visible);
    EXPECT_EQ(dlg->DItemBag->Left, 440);

    // A kind from 10000 up names a face: 10005 is picture 5, while 9 lies beyond the six pictures
    // of the library. The window then keeps the size of the face before.
    dlg->OpenNpcDialog(10009, 70, 80, "Elder", "a missing face");
    EXPECT_EQ(dlg->DMerchantDlg->Left, 70) << "only moved";
    EXPECT_EQ(dlg->DMerchantDlg->Width, kFaceWidth);

    // The companion is a local, so the shared pointer is cleared at the end; the checks between
    // are EXPECTs, which do not leave the test early.
    TActor companion;
    Actors.CompanionActor = &companion;
    mainForm->sent.clear();
    dlg->DMerchantDlgClose->OnClick(dlg->DMerchantDlgClose, 0, 0);
    EXPECT_FALSE(dlg->DMerchantDlg->Visible);
    EXPECT_TRUE(window().Say().Text.empty());
    EXPECT_TRUE(dlg->DHeroIcon->Visible) << "the hero's icon comes back";
    EXPECT_EQ(dlg->DItemBag->Left, 0);
    EXPECT_EQ(mainForm->Idents(), std::vector<uint16_t>{1991});
    Actors.CompanionActor = nullptr;
}

}  // namespace
}  // namespace vq::test
