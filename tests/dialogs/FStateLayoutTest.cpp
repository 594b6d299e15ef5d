// The dialog form's layout: places that follow the drawing area, the belt's move into its window,
// the bottom-bar buttons' final places and the controls that start hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "dialogs/FState.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "world/GameState.h"
#include "world/MShare.h"

namespace vq {
namespace {

using engine::TEngDConTrol;

class LayoutTest : public ::testing::Test {
protected:
    void TearDown() override { ResetGameState(); }
};

struct AreaCase {
    int width, height;
    int bottomTop, miniMapLeft, keySelLeft, keySelTop;
};

TEST_F(LayoutTest, PlacesFollowTheDrawingArea) {
    for (const AreaCase& c : {AreaCase{800, 600, 463, 680, 212, 210}, AreaCase{1024, 768, 631, 904, 324, 294}}) {
        SCOPED_TRACE(c.width);
        Screen.ScreenWidth = c.width;
        Screen.ScreenHeight = c.height;
        TFrmDlg dlg;
        dlg.LayoutGameDialogs();
        EXPECT_EQ(dlg.DBottom->Left, 0);
        EXPECT_EQ(dlg.DBottom->Top, c.bottomTop);
        EXPECT_EQ(dlg.DWMiniMap->Left, c.miniMapLeft);
        EXPECT_EQ(dlg.DWMiniMap->Top, 0);
        EXPECT_EQ(dlg.DWMiniMap->Width, 120);
        EXPECT_EQ(dlg.DWMiniMap->Height, 120);
        EXPECT_EQ(dlg.DKeySelDlg->Left, c.keySelLeft);
        EXPECT_EQ(dlg.DKeySelDlg->Top, c.keySelTop);
        EXPECT_EQ(dlg.DSelectChr->Width, c.width);
        EXPECT_EQ(dlg.DSelectChr->Height, c.height);
        EXPECT_EQ(dlg.DWinStone->Left, c.width / 2 - 256);
        EXPECT_EQ(dlg.DWinMagic->Left, c.width - 240);
        // The stall's price window stands beside the centred stall window.
        EXPECT_EQ(dlg.DWinSellInput->Left, (c.width - 208) / 2 + 220);
        EXPECT_EQ(dlg.DWinSellInput->Top, (c.height - 262) / 2);
        // The start-up logo keeps its fixed size.
        EXPECT_EQ(dlg.DLOGO->Width, 800);
        EXPECT_EQ(dlg.DLOGO->Height, 600);
    }
}

TEST_F(LayoutTest, CentringRoundsHalvesTowardZero) {
    Screen.ScreenWidth = 801;
    Screen.ScreenHeight = 601;
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    EXPECT_EQ(dlg.DKeySelDlg->Left, 212);  // (801 - 376) / 2 = 212.5
    EXPECT_EQ(dlg.DKeySelDlg->Top, 211);   // (601 - 179) / 2 = 211
    EXPECT_EQ(dlg.DShop->Left, 86);        // (801 - 628) / 2 = 86.5
}

TEST_F(LayoutTest, BeltButtonsMoveIntoTheBeltWindow) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    const std::vector<engine::TEngDButton*> belt{dlg.DBelt1, dlg.DBelt2, dlg.DBelt3,
                                                 dlg.DBelt4, dlg.DBelt5, dlg.DBelt6};
    const auto& inBeltWindow = dlg.DBeltDlg->ChildControls;
    ASSERT_EQ(inBeltWindow.size(), 7u);
    EXPECT_EQ(inBeltWindow.front(), dlg.EngDButton4);
    EXPECT_TRUE(std::equal(belt.begin(), belt.end(), inBeltWindow.begin() + 1));
    const int xs[] = {8, 49, 92, 135, 178, 221};  // 41 px, then 43 px apart
    for (size_t i = 0; i < belt.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(belt[i]->DParent, dlg.DBeltDlg);
        const auto& bottom = dlg.DBottom->ChildControls;
        EXPECT_EQ(std::find(bottom.begin(), bottom.end(), belt[i]), bottom.end());
        EXPECT_EQ(belt[i]->Left, xs[i]);
        EXPECT_EQ(belt[i]->Top, 8);
        EXPECT_EQ(belt[i]->Width, 36);
        EXPECT_EQ(belt[i]->Height, 36);
    }
    EXPECT_EQ(dlg.DBelt2->Left - dlg.DBelt1->Left, 41);
    EXPECT_EQ(dlg.DBelt3->Left - dlg.DBelt2->Left, 43);
    EXPECT_EQ(dlg.DBeltDlg->Left, 290);
    EXPECT_EQ(dlg.DBeltDlg->Top, 424);
    // A belt button is painted and clicked where the belt window stands.
    EXPECT_EQ(dlg.DBelt1->AbsoluteX(dlg.DBelt1->Left), 298);
}

TEST_F(LayoutTest, BottomBarButtonsEndAtTheirFixedPlaces) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    struct Expected {
        TEngDConTrol* control;
        int left, top;
    };
    for (const Expected& e : {Expected{dlg.DBotMiniMap, 652, 18}, Expected{dlg.DBotTrade, 681, 34},
                              Expected{dlg.DBotGuild, 731, 34}, Expected{dlg.DBotGroup, 706, 32},
                              Expected{dlg.DBotPlusAbil, 623, 111}, Expected{dlg.DBotExit, 11, 73},
                              Expected{dlg.DBotLogout, 150, 73}, Expected{dlg.DBotMemo, 771, 18}}) {
        EXPECT_EQ(e.control->Left, e.left);
        EXPECT_EQ(e.control->Top, e.top);
    }
}

// Places of our own where fixed drawings need room. The shop paints each entry's name at x 230 or
// 400, y 54 + 54 r, and its price 30 or 32 px lower; each offer's name at (525, 97 + 65 j) and its price
// 12 px lower. A slot's picture is centred in a box at its corner (50 x 50, offers 120 x 30).
TEST_F(LayoutTest, ShopPicturesStandBesideTheirNamesAndPrices) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    const std::vector<engine::TEngDButton*> goods{dlg.DShopImg1, dlg.DShopImg2, dlg.DShopImg3, dlg.DShopImg4,
                                                  dlg.DShopImg5, dlg.DShopImg6, dlg.DShopImg7, dlg.DShopImg8,
                                                  dlg.DShopImg9, dlg.DShopImg10};
    for (size_t i = 0; i < goods.size(); ++i) {
        SCOPED_TRACE(i);
        const int nameX = i % 2 == 0 ? 230 : 400, nameY = 54 + 54 * static_cast<int>(i / 2);
        const engine::TEngDButton& slot = *goods[i];
        EXPECT_LE(slot.Left + 50, nameX) << "the picture stands left of the name";
        EXPECT_GE(slot.Left + 50, nameX - 12) << "and right beside it";
        EXPECT_LE(slot.Top, nameY);
        EXPECT_GE(slot.Top + 50, nameY + 32 + 12) << "from the name line to the price line";
        EXPECT_GE(slot.Left + slot.Width, nameX + 72) << "a click on the name selects the entry too";
        if (i % 2 == 0) {
            EXPECT_LE(slot.Left + slot.Width, goods[i + 1]->Left);
        }
    }
    const std::vector<engine::TEngDButton*> offers{dlg.DShopSpeciallyImg1, dlg.DShopSpeciallyImg2,
                                                   dlg.DShopSpeciallyImg3, dlg.DShopSpeciallyImg4,
                                                   dlg.DShopSpeciallyImg5};
    for (size_t j = 0; j < offers.size(); ++j) {
        SCOPED_TRACE(j);
        const engine::TEngDButton& slot = *offers[j];
        const int nameY = 97 + 65 * static_cast<int>(j);
        EXPECT_LE(slot.Top + 30, nameY) << "the picture stands above the name";
        EXPECT_GE(slot.Top + 30, nameY - 4);
        EXPECT_LE(slot.Left, 525);
        EXPECT_GT(slot.Left + 120 / 2, 525) << "over the name's column";
        EXPECT_GE(slot.Left, goods[1]->Left + goods[1]->Width) << "clear of the right column's slots";
        EXPECT_LE(slot.Left + slot.Width, 628);
    }
}

// The bar draws the attack-mode text at (694, 4) on the bar, 12 px high and up to 106 px wide (to the
// screen's edge), and the chat rows over x 195 .. 595, y 22 .. 94. The glory badge (its figure centred
// 50 px in, so 100 x 20) and the combo-ready button (40 x 40) stand clear of them, of the hero column
// and of the globes' buttons.
TEST_F(LayoutTest, BarBadgeAndComboButtonLeaveTheBarsTextsFree) {
    struct Box {
        int x, y, w, h;
        bool Meets(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    };
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    const Box attackMode{694, 4, 106, 12}, chatRows{195, 22, 400, 72};
    const Box glory{dlg.DGlory->Left, dlg.DGlory->Top, 100, 20};
    const Box combo{dlg.buttUseBatter->Left, dlg.buttUseBatter->Top, 40, 40};
    for (const Box& b : {glory, combo}) {
        EXPECT_FALSE(b.Meets(attackMode));
        EXPECT_FALSE(b.Meets(chatRows));
        EXPECT_GE(b.x, 0);
        EXPECT_LE(b.x + b.w, 800);
    }
    // The health and mana globes' buttons, whose hint is the two values, end before the combo button.
    for (engine::TEngDButton* hero :
         {dlg.CallHero, dlg.HeroState, dlg.HeroPackage, dlg.DCallFHero, dlg.DButtonHP, dlg.DButtonMP}) {
        EXPECT_FALSE(combo.Meets({hero->Left, hero->Top, hero->Width, hero->Height}));
        EXPECT_FALSE(glory.Meets({hero->Left, hero->Top, hero->Width, hero->Height}));
    }
}

// The sell dialog opens with the bag beside it, over its right part: its close button (a 24 px face)
// stays where a click reaches it.
TEST_F(LayoutTest, TheSellDialogsCloseButtonStaysClearOfTheBagBesideIt) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    dlg.SellWindow().Open();
    const engine::TEngDButton& close = *dlg.DSellDlgClose;
    EXPECT_GE(close.AbsoluteX(close.Left), dlg.DSellDlg->Left);
    EXPECT_LE(close.AbsoluteX(close.Left) + 24, dlg.DItemBag->Left);
}

// The sell and wager windows put the bag beside them a little past the screen's top or left edge:
// it stays whole on the screen.
TEST_F(LayoutTest, TheBagBesideTheSellAndWagerWindowsStaysWholeOnTheScreen) {
    TFrmDlg dlg;
    dlg.LayoutGameDialogs();
    engine::TEngDWindow& bag = *dlg.DItemBag;
    bag.Width = 352;
    bag.Height = 256;
    const std::function<void()> openers[] = {[&] { dlg.SellWindow().Open(); },
                                             [&] { dlg.ChallengeWindow().ShowChallengeWindow(); }};
    for (const auto& open : openers) {
        open();
        EXPECT_TRUE(bag.Visible);
        EXPECT_GE(bag.Left, 0);
        EXPECT_GE(bag.Top, 0);
        EXPECT_LE(bag.Left + bag.Width, 800);
        EXPECT_LE(bag.Top + bag.Height, 600);
    }
}

TEST_F(LayoutTest, GridsAndHiddenControls) {
    TFrmDlg dlg;
    EXPECT_EQ(dlg.DItemGrid->RowHeight, 32);
    dlg.LayoutGameDialogs();
    EXPECT_EQ(dlg.DItemGrid->RowHeight, 33);
    EXPECT_EQ(dlg.DItemGrid->Left, 28);
    EXPECT_EQ(dlg.DItemGrid->Top, 41);
    EXPECT_EQ(dlg.DItemGrid->Width, 286);
    EXPECT_EQ(dlg.DItemGrid->Height, 162);
    EXPECT_EQ(dlg.DStroage2Grid->Width, 216);
    EXPECT_EQ(dlg.DStroage2Grid->Height, 264);
    for (TEngDConTrol* c : std::initializer_list<TEngDConTrol*>{
             dlg.State1, dlg.State2, dlg.State3, dlg.State4, dlg.DAttect, dlg.DStMag6, dlg.DKsConF1, dlg.DKsConF8})
        EXPECT_FALSE(c->Visible);
    EXPECT_TRUE(dlg.State5->Visible);
    EXPECT_TRUE(dlg.DStMag5->Visible);
}

}  // namespace
}  // namespace vq
