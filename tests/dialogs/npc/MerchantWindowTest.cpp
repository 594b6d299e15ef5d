// The NPC text window on the game's canvas: a say text with links, a hovered link, colours and the
// footer (a golden picture), the window kinds and their places, and what closing puts back. When the
// drawing changes on purpose, run with VQ_WRITE_GOLDEN=1 and look at tests/dialogs/golden/npc_*.png
// before committing them.
#include <gtest/gtest.h>

#include "core/NativeForms.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/npc/MerchantWindow.h"
#include "engine/EngImpl.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq::test {
namespace {

constexpr int kFaceWidth = 300, kFaceHeight = 150;

class MerchantWindowTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->MsgBoxLibs = {};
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

    std::vector<uint32_t> Paint() {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF406080);
        dlg->DMerchantDlg->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }
    TMerchantWindow& window() { return dlg->MerchantDlg(); }

    app::Application application;
    window::HeadlessWindow headless;
    forms::FormManager manager{&headless};
    TForm4 chatLine{manager};
};

TEST_F(MerchantWindowTest, TheSayTextMatchesTheGoldenPicture) {
    dlg->OpenNpcDialog(0, 0, 0, "Elder",
                       GbkText(u8"欢迎来到村子，年轻的冒险者！这里的东西都很便宜，你想要点什么吗？\\ \\"
                               u8"<购买/@buy>  <出售|卖掉你的东西/@sell>  <存放/@storage>\\"
                               u8"<color=00FFFF 黄色的字> <红色> {7 100}白色\\@#<取回/@getback>"));
    Paint();  // the first paint records the links
    ASSERT_EQ(window().Say().Links.size(), 4u);
    const TClickPoint& sell = window().Say().Links[1];
    Input.MouseX = (sell.Left + sell.Right) / 2;
    Input.MouseY = sell.Top + 5;
    ExpectMatchesGolden(Paint(), 800, 600, GoldenFile("dialogs", "npc_text_window.png"));
}

TEST_F(MerchantWindowTest, KindsPlaceTheWindowAndClosingPutsBackWhatOpeningMoved) {
    dlg->OpenNpcDialog(1, 0, 0, "Elder", "floating");
    EXPECT_TRUE(dlg->DMerchantDlg->Floating);
    dlg->DMerchantDlg->Left = 200;
    dlg->DMerchantDlg->Top = 150;
    Paint();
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

    dlg->OpenNpcDialog(10009, 70, 80, "Elder", "a missing face");
    EXPECT_EQ(dlg->DMerchantDlg->Left, 70) << "only moved";
    EXPECT_EQ(dlg->DMerchantDlg->Width, kFaceWidth);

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
