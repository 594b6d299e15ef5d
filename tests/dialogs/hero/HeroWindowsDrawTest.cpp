// The hero's item windows drawn from generated libraries: the equipment page with three items, the
// hero bag with its size following the bag's count, and the hero icon with its bars and gauge,
// compared with golden pictures. When the drawing changes on purpose, run with VQ_WRITE_GOLDEN=1 and
// look at tests/dialogs/golden/hero_*.png before committing them. The hero's values and items come
// from the hero's message area: here they are set directly.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "dialogs/DialogFixture.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "support/GoldenPicture.h"
#include "world/ImageLibraries.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

class HeroWindowsDrawTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The item library is written again with the bag's pictures: the box's own copy goes first.
        dlg->MessageBox().Libs = {};
        items.reset();
        tools::FixturePictures p3(641);
        p3[376] = Framed(224, 160, 0xFF283040, 0xFFC0A060);  // the bag of 20
        p3[378] = Framed(224, 256, 0xFF302840, 0xFFC0A060);  // the bag of 35
        p3[380] = Framed(180, 240, 0xFF203020, 0xFF80A080);  // the male paper doll
        p3[384] = Framed(260, 300, 0xFF282828, 0xFFC0A060);  // the hero state window
        p3[386] = Framed(60, 8, 0xFFC02020, 0xFFFFFFFF);
        p3[387] = Framed(56, 8, 0xFF2040C0, 0xFFFFFFFF);
        p3[388] = Framed(56, 6, 0xFFC0C020, 0xFFFFFFFF);
        p3[635] = Framed(40, 40, 0xFF806040, 0xFFFFFFFF);
        tools::FixturePictures p2(583);
        for (int i = 260; i < 266; ++i) p2[size_t(i)] = Framed(76, 76, 0xFF102010, 0xFF20A020);
        p2[513] = Framed(12, 40, 0xFF202020, 0xFFFFFFFF);
        p2[582] = Framed(8, 36, 0xFFE08020, 0xFFE08020);
        tools::FixturePictures states(20);
        states[10] = Offset(Framed(44, 96, 0xFF6040A0, 0xFFE0E0E0), 50, 40);  // dress
        states[12] = Offset(Framed(18, 70, 0xFFC0C0D0, 0xFF404040), 6, 4);    // weapon
        states[13] = Framed(20, 20, 0xFF20A0A0, 0xFFFFFFFF);                  // necklace
        tools::FixturePictures bagItems(3);
        bagItems[1] = Framed(24, 24, 0xFFA02060, 0xFFFFFFFF);
        bagItems[2] = Framed(20, 28, 0xFF20A060, 0xFFFFFFFF);
        OpenLibrary("Data/Prguse3.qil", p3);
        OpenLibrary("Data/Prguse2.qil", p2);
        OpenLibrary("Vq/Data/StateItem.qil", states);
        OpenLibrary("Vq/Data/Items.qil", bagItems);
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        dlg->LayoutGameDialogs();
        dlg->DHeroItemBag->UseLibraryImage(ImageLibrary(LibSlot::Prguse3), 376);

        hero.Sex = 0;
        hero.Job = 0;
        hero.UserName = "Brand";
        Actors.CompanionActor = &hero;
    }
    void TearDown() override {
        Actors.CompanionActor = nullptr;
        FreeImageLibraries();
        DialogFixture::TearDown();
    }

    static TClientItem Thing(const std::string& name, uint16_t picture, uint16_t count = 0) {
        TClientItem item;
        item.Std.SetName(name);
        item.Std.SetPicture(picture);
        item.SetSerial(picture);
        item.SetItemValue(1, count);
        return item;
    }

    TActor hero;
};

TEST_F(HeroWindowsDrawTest, TheEquipmentPageWithThreeItems) {
    auto& worn = Slots.HeroEquipSlots;
    worn[0] = Thing("robe", 10);
    worn[1] = Thing("blade", 12);
    worn[3] = Thing("chain", 13);
    worn[3].Std.SetGlowFlag(1);
    engine::TEngDWindow* w = dlg->DStateHero;
    w->UseLibraryImage(ImageLibrary(LibSlot::Prguse3), 384);
    w->Left = 200;
    w->Top = 60;
    w->Visible = true;
    dlg->HeroStateWindow().HeroPageChanged();  // the first group's equipment page: only its controls show
    // The hero state window's painter draws the page under the slot buttons.
    w->OnDirectPaint = [this, w](engine::TEngDConTrol*, int32_t) {
        dlg->HeroEquipPage().Paint(w->AbsoluteX(w->Left), w->AbsoluteY(w->Top));
    };
    ExpectMatchesGolden(PaintWindow(w), 800, 600, GoldenFile("dialogs", "hero_equipment.png"));
}

TEST_F(HeroWindowsDrawTest, TheHeroBagFollowsItsCount) {
    Slots.HeroBagSlots[0] = Thing("gem", 1);
    Slots.HeroBagSlots[6] = Thing("arrows", 2, 12);
    Slots.HeroBagCount = 35;
    dlg->DHeroItemBag->Visible = true;
    PaintWindow(dlg->DHeroItemBag);  // takes the bigger picture for the next frame
    EXPECT_EQ(dlg->DHeroItemBag->ImageIndex, 378);
    EXPECT_EQ(dlg->DHeroItemGrid->RowCount, 7);
    EXPECT_EQ(dlg->DHeroItemGrid->Height, 224);
    Slots.HeroBagSlots[33] = Thing("gem", 1);
    ExpectMatchesGolden(PaintWindow(dlg->DHeroItemBag), 800, 600, GoldenFile("dialogs", "hero_bag.png"));
    Slots.HeroBagCount = 25;  // no size of its own: the window stays as it is
    PaintWindow(dlg->DHeroItemBag);
    EXPECT_EQ(dlg->DHeroItemBag->ImageIndex, 378);
    EXPECT_EQ(dlg->DHeroItemGrid->RowCount, 7);
}

TEST_F(HeroWindowsDrawTest, TheHeroIcon) {
    TActorAbility& a = hero.Abil;
    a.Level = 23, a.HP = 45, a.MaxHP = 90, a.MP = 0, a.MaxMP = 0, a.Exp = 50'000'000, a.MaxExp = 100'000'000;
    a.LiquorCapacity = 100, a.Drunkenness = 25;
    Hero.Loyalty = 12345;
    dlg->DHeroIcon->Visible = true;
    ExpectMatchesGolden(PaintWindow(dlg->DHeroIcon), 800, 600, GoldenFile("dialogs", "hero_icon.png"));
}

}  // namespace
}  // namespace vq::test
