// The hero state window's meridian and combo pages drawn from generated libraries over a plain window
// picture and compared with golden pictures. When the drawing changes on purpose, run with
// VQ_WRITE_GOLDEN=1 and look at tests/dialogs/golden/hero_*.png before committing them.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hero/HeroComboPage.h"
#include "dialogs/hero/HeroMeridianPage.h"
#include "platform/bytes/LittleEndian.h"
#include "platform/text/Gbk.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MShareCharacter.h"
#include "world/MShareHero.h"
#include "world/MShareMagic.h"

namespace vq::test {
namespace {

uint32_t Shade(int i) { return 0xFF000000u | ((uint32_t(i) * 0x2B4F1Du) & 0xFFFFFF); }

class HeroPagesDrawTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        dlg->MsgBoxLibs = {};
        tools::FixturePictures prguse(1180);
        prguse[111] = Framed(24, 10, 0xFF404080, 0xFFFFFFFF);
        prguse[112] = Framed(24, 10, 0xFF408040, 0xFFFFFFFF);
        prguse[820] = Framed(140, 220, 0xFF304050, 0xFF8090A0);  // the male figure
        prguse[822] = Framed(140, 220, 0xFF503040, 0xFFA08090);  // the female figure
        for (int i = 830; i < 834; ++i) prguse[size_t(i)] = Framed(40, 30, Shade(i), 0xFFFFFFFF);
        for (int i = 840; i < 844; ++i) prguse[size_t(i)] = Framed(20, 20, Shade(i), 0xFF000000);
        for (int m = 0; m < 4; ++m)
            for (int l = 0; l < 6; ++l) prguse[size_t(861 + 10 * m + l)] = Framed(30, 12 + 4 * l, Shade(m * 6 + l), 0xFFFFFFFF);
        prguse[851] = Framed(10, 10, 0xFFE0C020, 0xFFFFFFFF);  // open
        prguse[852] = Framed(10, 10, 0xFF404040, 0xFFFFFFFF);  // closed
        prguse[853] = Framed(12, 12, 0xFF20E020, 0xFF20E020);  // the marker
        prguse[900] = Framed(150, 270, 0xFF283028, 0xFFC0A060);
        for (int i = 901; i < 919; ++i) prguse[size_t(i)] = Framed(32, 32, Shade(i), 0xFFFFFFFF);
        prguse[901] = Framed(52, 21, 0xFF605020, 0xFFFFFFFF);
        prguse[911] = Framed(80, 120, 0xFF202020, 0xFFC0C0C0);  // the menu
        prguse[912] = Framed(30, 60, 0xFF602060, 0xFFFFFFFF);
        prguse[952] = Framed(32, 32, 0xFFC04040, 0xFFFFFFFF);  // icon 102
        prguse[1178] = Framed(30, 22, 0xFF806020, 0xFFFFFFFF);
        prguse[1179] = Framed(30, 22, 0xFF403010, 0xFFFFFFFF);
        OpenLibrary("Data/Prguse.qil", prguse);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        Actors.CompanionActor = &hero;

        TEngDWindowFrame();
    }
    void TearDown() override {
        Actors.CompanionActor = nullptr;
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    // The hero window as a plain frame at (300, 40) whose only children are the page's controls; its
    // painter draws the page as the window's painter does.
    void TEngDWindowFrame() {
        engine::TEngDWindow* window = dlg->DStateHero;
        window->Left = 300;
        window->Top = 40;
        window->Width = 230;
        window->Height = 340;
        for (engine::TEngDConTrol* child : window->ChildControls) child->Visible = false;
        window->Visible = true;
    }
    void Show(std::initializer_list<engine::TEngDConTrol*> controls) {
        for (engine::TEngDConTrol* c : controls) c->Visible = true;
    }
    std::vector<uint32_t> Paint(const std::function<void(int, int)>& page) {
        dlg->DStateHero->OnDirectPaint = [page](engine::TEngDConTrol* sender, int32_t) {
            const int x = sender->AbsoluteX(sender->Left), y = sender->AbsoluteY(sender->Top);
            ImageDraw->DrawRect(x, y, sender->Width, sender->Height, 0xFF181818, true);
            page(x, y);
        };
        return PaintWindow(dlg->DStateHero);
    }

    TActor hero;
};

TEST_F(HeroPagesDrawTest, TheMeridianPageMatchesTheGoldenPicture) {
    hero.Sex = 1;
    Hero.MeridianState = {5, 2, 5, 0, 3, 2, 0, 0};
    THeroMeridianPage& page = dlg->HeroMeridianPage();
    page.HerocmButtClick(dlg->HeroywButt);
    Character.AcupointBlink = false;
    Character.AcupointBlinkTick = 0;
    clock.Advance(500);  // the marker's blink turns on in this frame
    Show({dlg->HerocmButt, dlg->HeroyqButt, dlg->HeroywButt, dlg->HerormButt, dlg->HeroOpenmaiButt1,
          dlg->HeroOpenmaiButt2, dlg->HeroOpenmaiButt3, dlg->HeroOpenmaiButt4, dlg->HeroOpenmaiButt5,
          dlg->HeroButtChongmai});
    const std::vector<uint32_t> frame = Paint([&](int x, int y) { page.Paint(x, y); });
    EXPECT_FALSE(dlg->HerormButt->Visible) << "meridian 2 has three acupoints open";
    EXPECT_TRUE(Character.AcupointBlink);
    ExpectMatchesGolden(frame, 800, 600, GoldenFile("dialogs", "hero_meridians.png"));
}

TEST_F(HeroPagesDrawTest, TheComboPageMatchesTheGoldenPicture) {
    hero.Job = 0;
    std::array<uint8_t, TClientMagic::kSize> bytes{};
    bytes[1] = 2;  // level
    bytes::StoreI32(&bytes[4], 30);
    bytes::StoreU16(&bytes[8], 76);
    const std::string name = GbkText(u8"三绝杀");
    bytes[10] = uint8_t(name.size());
    std::copy(name.begin(), name.end(), bytes.begin() + 11);
    bytes[TClientMagic::kIconAt] = 102;
    bytes::StoreI32(&bytes[TClientMagic::kTrainingMaxAt + 8], 200);
    HeroMagicLists.ComboMagicList = {TClientMagic::FromBytes(bytes)};
    HeroMagicLists.ComboChoices = {name, GbkText(u8"空"), GbkText(u8"随机")};
    Hero.ComboOrder = {2222, 76, 0};
    Hero.MeridianState = {5, 2, 0, 0, 0, 0, 0, 0};
    Character.ComboBonusTable = {{{3, 0}, {5, 0}, {12, 0}, {18, 0}, {25, 0}}};
    THeroComboPage& page = dlg->HeroComboPage();
    dlg->DHeroBatterPopMenu->UseLibraryImage(ImageLibrary(LibSlot::Prguse), 911);
    Show({dlg->HeroBatterSkill1, dlg->HeroBatterSkill2, dlg->HeroBatterSkill3, dlg->HeroBatterSkill5,
          dlg->HeroBatterSkill6, dlg->HeroBatterSkill7, dlg->HeroBatterSkill8, dlg->DHeroBatterPopMenu});
    page.HeroBatterSkill1Click(dlg->HeroBatterSkill3);
    page.DHeroBatterPopMenuMouseMove(dlg->DHeroBatterPopMenu->Top + 25);
    ExpectMatchesGolden(Paint([&](int x, int y) { page.Paint(x, y); }), 800, 600,
                        GoldenFile("dialogs", "hero_combos.png"));
}

}  // namespace
}  // namespace vq::test
