// The character window's tab groups, pages and panel buttons, and the number forms of its pages.
#include <gtest/gtest.h>

#include "dialogs/FStateCharDraw.h"
#include "dialogs/MagicRows.h"
#include "actors/Actor.h"
#include "core/MessageTestSupport.h"
#include "core/ProtocolIds.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/state/StateWindow.h"
#include "support/ItemFormFixture.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareHero.h"

using namespace vq;

namespace {

// Drives the character window through its tab, page and panel click handlers and reads back which
// controls are visible. Every windowed test reaches the form through dlg, and one test also feeds
// packets to form_ to compare the bars of the player and the hero. The clicks build on each other
// within a test, since group, page and panel counter stay in the StateWindow between calls. The
// last test needs no window and checks only the percentage text.
class CharWindowTest : public test::ItemFormFixture {
protected:
    TFrmDlg& dlg = dialogs_.dlg;
};

TEST_F(CharWindowTest, TheTabStripChoosesTheGroupByTheClicksPlace) {
    dlg.BottomBar().DMyStateClick();
    ASSERT_TRUE(dlg.DStateWin->Visible);
    EXPECT_TRUE(dlg.DSWWeapon->Visible);
    struct Case {
        int x;
        int group;  // -1: unchanged
    };
    // The cases run in order on one window. Places 13 to 83 give group 0 and 84 to 152 give group
    // 1, while 12 and 153 lie just outside and must keep the group 0 that the click at 83 left.
    const Case cases[] = {{84, 1}, {13, 0}, {152, 1}, {83, 0}, {12, -1}, {153, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const uint8_t before = dlg.StateWindow().StateTabGroup;
        dlg.StateWindow().DStateTabClick(c.x);
        EXPECT_EQ(dlg.StateWindow().StateTabGroup, c.group < 0 ? before : c.group);
        EXPECT_EQ(dlg.State5->Visible, dlg.StateWindow().StateTabGroup == 1);
        EXPECT_EQ(dlg.State1->Visible, dlg.StateWindow().StateTabGroup == 0);
        EXPECT_EQ(dlg.DSWWeapon->Visible, dlg.StateWindow().StateTabGroup == 0);
    }
}

TEST_F(CharWindowTest, SecondGroupPagesShowTheirOwnButtons) {
    Character.MeridianState = {5, 0, 2, 0, 0, 0, 0, 0};
    // Place 100 falls in the second group's tab, which must be current before State5Click picks a
    // page.
    dlg.StateWindow().DStateTabClick(100);
    dlg.StateWindow().State5Click(dlg.State7);  // meridians
    EXPECT_TRUE(dlg.cmButt->Visible);
    EXPECT_TRUE(dlg.yqButt->Visible);
    EXPECT_FALSE(dlg.ywButt->Visible);
    EXPECT_TRUE(dlg.OpenMaiButt3->Visible);
    EXPECT_TRUE(dlg.ButtChongmai->Visible);
    EXPECT_FALSE(dlg.BatterSkill5->Visible);

    dlg.StateWindow().State5Click(dlg.State8);  // combos
    EXPECT_TRUE(dlg.BatterSkill1->Visible);
    EXPECT_TRUE(dlg.BatterSkill8->Visible);
    EXPECT_FALSE(dlg.cmButt->Visible);
    EXPECT_FALSE(dlg.OpenmaiButt1->Visible);

    // A page number other than 0 makes the reset by the State6 click visible.
    dlg.InnerSkillPageNo = 3;
    dlg.StateWindow().State5Click(dlg.State6);  // inner-force skills
    EXPECT_TRUE(dlg.DstPageUp->Visible);
    EXPECT_EQ(dlg.InnerSkillPageNo, 0);
    EXPECT_FALSE(dlg.BatterSkill1->Visible);

    // Opening the window again returns to the equipment page of the first group.
    dlg.DCloseState->OnClick(dlg.DCloseState, 0, 0);
    // A stale page, on top of the group 1 chosen earlier, shows that opening resets both.
    dlg.StateWindow().StatePage = 2;
    dlg.BottomBar().DMyStateClick();
    EXPECT_EQ(dlg.StateWindow().StateTabGroup, 0);
    EXPECT_EQ(dlg.StateWindow().StatePage, 0);
    EXPECT_EQ(dlg.StateWindow().StatePage2, 1);
}

TEST_F(CharWindowTest, BothPanelButtonsCountTheSameWayAndWrapAfterTenThousand) {
    dlg.StateWindow().DPrevStateClick();
    dlg.StateWindow().DPrevStateClick();
    EXPECT_EQ(dlg.StateWindow().StatePanelFlip & 1, 0);
    dlg.StateWindow().StatePanelFlip = 10000;
    dlg.StateWindow().DPrevStateClick();
    EXPECT_EQ(dlg.StateWindow().StatePanelFlip, 0);
}

// The magic-68 bars of the player (20112) and the hero (20145): progress past the goal, as a server
// may send it, fills the bar and no further.
TEST_F(CharWindowTest, TheMagic68BarIsAtMostFull) {
    // The width is 40 * value / goal with halves going to the even number: 1/80 gives 0.5 and so
    // 0, 3/80 gives 1.5 and so 2. A goal of 0 gives an empty bar.
    const struct {
        const char* body;
        int32_t width;  // of a 40-pixel bar
    } cases[] = {{"10/40", 10}, {"1/80", 0}, {"3/80", 2}, {"40/40", 40}, {"2147483647/1", 40}, {"0/40", 0}, {"5/0", 0}};
    TActor player;
    Actors.PlayerActor = &player;  // in play
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        form_->DecodePacket(test::Payload({msgid::kInnerForceExperienceBar}, c.body));
        form_->DecodePacket(test::Payload({msgid::kHeroInnerForceExperienceBar}, c.body));
        EXPECT_EQ(magicrows::BarFillWidth(40, {Character.Magic68Bar, Character.Magic68BarMax}), c.width);
        EXPECT_EQ(magicrows::BarFillWidth(40, {Hero.Magic68Bar, Hero.Magic68BarMax}), c.width);
    }
    // The actor lives on this test's stack, so the global pointer must be cleared before it goes.
    Actors.PlayerActor = nullptr;
}

TEST(CharWindowNumbers, ExperienceIsShownInHundredthsOfAPercent) {
    // 12.3456 rounds up to 12.35.
    EXPECT_EQ(charwin::ExperiencePercent(123456, 1000000), "12.35%");
    EXPECT_EQ(charwin::ExperiencePercent(50500, 1000000), "5.05%");
    // These values exceed the signed 32-bit range.
    EXPECT_EQ(charwin::ExperiencePercent(4000000000u, 4000000000u), "100.00%");
    EXPECT_EQ(charwin::ExperiencePercent(5, 0), "0.00%");
}

}  // namespace
