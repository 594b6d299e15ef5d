// The hero icon's numbers: the portrait by sex and job, the loyalty text, the bars' widths, the values
// hint with its divisions guarded, and a dead hero's emptied bars. The hero's values come from the
// hero's message area: here they are set on the actor directly.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/hero/HeroItemsFixture.h"
#include "platform/text/Gbk.h"

namespace vq::test {
namespace {

class HeroIconWindowTest : public HeroItemsFixture {};

TEST_F(HeroIconWindowTest, ThePortraitBySexAndJob) {
    struct Case {
        uint8_t sex, job;
        int32_t picture;
    };
    for (const Case& c : {Case{0, 0, 635}, Case{0, 2, 637}, Case{1, 0, 638}, Case{1, 1, 639}, Case{1, 2, 640},
                          Case{0, 3, 0}, Case{1, 255, 0}}) {
        EXPECT_EQ(THeroIconWindow::HeroIcon(c.sex, c.job), c.picture) << int(c.sex) << "/" << int(c.job);
    }
}

TEST_F(HeroIconWindowTest, TheLoyaltyText) {
    EXPECT_EQ(THeroIconWindow::LoyaltyText(12345), "123.45%");
    EXPECT_EQ(THeroIconWindow::LoyaltyText(0), "0.00%");
    EXPECT_EQ(THeroIconWindow::LoyaltyText(7), "0.07%");
    EXPECT_EQ(THeroIconWindow::LoyaltyText(-250), "-2.50%");
}

TEST_F(HeroIconWindowTest, TheBarsKeepInsideTheirPictures) {
    struct Case {
        int64_t value, max;
        int32_t width;
    };
    for (const Case& c : {Case{50, 100, 50}, Case{0, 0, 100}, Case{30, 0, 100}, Case{-5, 100, 0}, Case{250, 100, 100},
                          Case{1, 200, 0} /* 0.5 to the even 0 */, Case{3, 200, 2} /* 1.5 to the even 2 */,
                          Case{50'000'000, 100'000'000, 50}}) {
        EXPECT_EQ(THeroIconWindow::BarWidth(100, c.value, c.max), c.width) << c.value << "/" << c.max;
    }
}

TEST_F(HeroIconWindowTest, TheValuesHint) {
    TActorAbility& a = hero_.Abil;
    a.HP = 40, a.MaxHP = 90, a.MP = 5, a.MaxMP = 30;
    a.Exp = 50'000'000, a.MaxExp = 100'000'000;
    a.Drunkenness = 30, a.LiquorCapacity = 120;
    EXPECT_EQ(THeroIconWindow::HintText(hero_, 12345),
              GbkText(u8"体力值: 40/90\\魔法值: 5/30\\经验值: 50%\\忠诚度: 123.45%\\醉酒度: 25%"));
    a.MaxExp = 0, a.LiquorCapacity = 0;
    EXPECT_EQ(THeroIconWindow::HintText(hero_, 0),
              GbkText(u8"体力值: 40/90\\魔法值: 5/30\\经验值: 0%\\忠诚度: 0.00%\\醉酒度: 0%"));
}

TEST_F(HeroIconWindowTest, ADeadHeroShowsEmptyManaAndExperience) {
    TActorAbility& a = hero_.Abil;
    a.HP = 0, a.MP = 20, a.Exp = 300;
    dlg.HeroIcon().DHeroRoleIconDirectPaint();
    EXPECT_EQ(a.MP, 20) << "no HP without the dead flag changes nothing";
    hero_.Dead = true;
    dlg.HeroIcon().DHeroRoleIconDirectPaint();
    EXPECT_EQ(a.MP, 0);
    EXPECT_EQ(a.Exp, 0u);
}

TEST_F(HeroIconWindowTest, WithoutAHeroNothingHappens) {
    Actors.CompanionActor = nullptr;
    Carry(7, Item("Helm", 3, 15));
    ClickIcon();
    dlg.HeroIcon().DHeroIconDirectPaint();
    dlg.HeroIcon().DHeroRoleIconDirectPaint();
    dlg.HeroIcon().DHeroIconMouseMove();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(ItemTables.CarriedItemActive);
}

}  // namespace
}  // namespace vq::test
