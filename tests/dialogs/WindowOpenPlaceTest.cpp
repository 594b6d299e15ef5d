// Every window the player opens stands whole on the screen, clear of the hero's figure, its icon, the
// bottom bar with its globes and buttons, and the windows already open: opened through the bar's
// buttons, the keys' handlers and the windows that bring the bag with them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/FState.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/hud/BottomBarWindow.h"
#include "dialogs/hero/HeroItemsFixture.h"
#include "dialogs/state/StateWindow.h"
#include "support/WindowPlaces.h"

namespace vq {
namespace {

using test::PlaceWindows;

bool Whole(const ScreenBox& b) { return b.left >= 0 && b.top >= 0 && b.left + b.width <= 1024 && b.top + b.height <= 768; }

std::string Text(const ScreenBox& b) {
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width) + "x" + std::to_string(b.height);
}

class WindowOpenPlaceTest : public test::HeroItemsFixture {
protected:
    // The larger drawing area gives the test's windows, whose unpictured buttons keep their first size
    // and reach past their edges, room beside each other.
    WindowOpenPlaceTest() {
        Screen.ScreenWidth = 1024;
        Screen.ScreenHeight = 768;
        dlg.LayoutGameDialogs();
        // The player at the screen's centre; the hero two cells to one side of it.
        player_.DisplayX = player_.CellX = 100;
        player_.DisplayY = player_.CellY = 100;
        hero_.DisplayY = hero_.CellY = 100;
        PlaceWindows({{dlg.DBottom, 0, 631, 1024, 137}, {dlg.DHeroIcon, 0, 0, 160, 78}});
        dlg.DBottom->Visible = true;
    }
    // The hero's figure two cells left (-2) or right (2) of the player: the cell's centre is 96 px
    // from the player's at (388, 232); its body rises above the cell, its name stands below.
    ScreenBox StandHero(int cells) {
        hero_.DisplayX = hero_.CellX = 100 + cells;
        return {388 + 48 * cells - 32, 232 - 96, 64, 136};
    }
};

TEST_F(WindowOpenPlaceTest, EachWindowOpensWholeAndClearOfTheHeroTheBarAndTheOpenWindows) {
    using Member = engine::TEngDWindow* TFrmDlg::*;
    struct Case {
        const char* what;
        std::function<void()> before, open;
        Member opened;
        std::vector<Member> clearOf;  // beside the bar, the hero's icon and its figure
        int heroCells;
    };
    const Case cases[] = {
        {"the bag (F9) over the hero left of the player", [&] { PlaceWindows({{dlg.DItemBag, 200, 60, 352, 256}}); },
         [&] { dlg.ToggleItemBag(); }, &TFrmDlg::DItemBag, {}, -2},
        {"the bag (F9) over the hero right of the player", [&] { PlaceWindows({{dlg.DItemBag, 300, 60, 352, 256}}); },
         [&] { dlg.ToggleItemBag(); }, &TFrmDlg::DItemBag, {}, 2},
        {"the star window's bag over the hero's icon", [&] { PlaceWindows({{dlg.DItemBag, 0, 0, 352, 256}}); },
         [&] { dlg.Addstar().Open(); }, &TFrmDlg::DItemBag, {&TFrmDlg::DWinAddstar}, 4},
        {"the brewing desk's bag over the hero's icon", [] {}, [&] { dlg.MakeWineDesk().Open(); }, &TFrmDlg::DItemBag,
         {&TFrmDlg::DWMakeWineDesk}, 4},
        {"the bag (F9) after the character window (状态)",
         [&] {
             PlaceWindows({{dlg.DItemBag, 300, 0, 352, 256}});
             dlg.BottomBar().DMyStateClick();
         },
         [&] { dlg.ToggleItemBag(); }, &TFrmDlg::DItemBag, {&TFrmDlg::DStateWin}, 4},
        {"the character window (F10) over a bag at the right",
         [&] {
             PlaceWindows({{dlg.DItemBag, 448, 0, 352, 256}});
             dlg.DItemBag->SetVisible(true);
         },
         [&] { dlg.StateWindow().ToggleStateWindow(); }, &TFrmDlg::DStateWin, {&TFrmDlg::DItemBag}, 4},
        {"the hero bag alone over the globes", [&] { PlaceWindows({{dlg.DHeroItemBag, 40, 540, 236, 160}}); },
         [&] { dlg.BottomBar().HeroPackageClick(); }, &TFrmDlg::DHeroItemBag, {}, 4},
        {"the hero's state window over the hero", [&] { PlaceWindows({{dlg.DStateHero, 250, 40, 260, 420}}); },
         [&] { dlg.BottomBar().HeroStateClick(); }, &TFrmDlg::DStateHero, {}, -2},
        {"the skills window (F11) at the right edge", [] {}, [&] { dlg.ToggleWindow(dlg.DWinMagic); },
         &TFrmDlg::DWinMagic, {}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (Member m : {&TFrmDlg::DItemBag, &TFrmDlg::DStateWin, &TFrmDlg::DHeroItemBag, &TFrmDlg::DStateHero,
                         &TFrmDlg::DWinAddstar, &TFrmDlg::DWMakeWineDesk, &TFrmDlg::DWinMagic})
            (dlg.*m)->SetVisible(false);
        dlg.DHeroIcon->SetVisible(true);
        const ScreenBox figure = StandHero(c.heroCells);
        c.before();
        c.open();
        const engine::TEngDWindow& opened = *(dlg.*c.opened);
        ASSERT_TRUE(opened.Visible);
        const ScreenBox box = CoveredBox(opened);
        EXPECT_TRUE(Whole(box)) << Text(box);
        std::vector<std::pair<std::string, ScreenBox>> keep{
            {"the hero's figure", figure}, {"the hero's icon", CoveredBox(*dlg.DHeroIcon)}, {"the bar", {0, 631, 1024, 137}}};
        for (Member m : c.clearOf) keep.emplace_back("an open window", CoveredBox(*(dlg.*m)));
        for (const auto& [name, other] : keep) EXPECT_FALSE(Overlap(box, other)) << Text(box) << " meets " << name << " at " << Text(other);
    }
}

// A window kept where it opened when nothing covers: a second opening of the bag returns it to its
// own place, not one the rule picked against windows now closed.
TEST_F(WindowOpenPlaceTest, AWindowNothingCoversOpensWhereItIs) {
    PlaceWindows({{dlg.DItemBag, 420, 40, 352, 256}});
    StandHero(-2);
    dlg.ToggleItemBag();
    EXPECT_EQ(std::pair(dlg.DItemBag->Left, dlg.DItemBag->Top), std::pair(420, 40));
}

// A window that has to move for the hero keeps off the player's figure too; one the player stands
// under and nothing else covers opens where it is.
TEST_F(WindowOpenPlaceTest, AWindowMovedForTheHeroKeepsOffThePlayer) {
    const ScreenBox player{388 - 32, 232 - 96, 64, 136};
    PlaceWindows({{dlg.DItemBag, 200, 60, 352, 256}});
    const ScreenBox hero = StandHero(-2);
    dlg.ToggleItemBag();
    const ScreenBox box = CoveredBox(*dlg.DItemBag);
    EXPECT_FALSE(Overlap(box, hero)) << Text(box);
    EXPECT_FALSE(Overlap(box, player)) << Text(box);
    dlg.ToggleItemBag();
    PlaceWindows({{dlg.DItemBag, 300, 60, 352, 256}});
    StandHero(9);
    dlg.ToggleItemBag();
    EXPECT_EQ(std::pair(dlg.DItemBag->Left, dlg.DItemBag->Top), std::pair(300, 60));
}

// Where the screen has no room clear of the open windows, the opening window still keeps clear of the
// hero, its icon and the bar, over the open windows.
TEST_F(WindowOpenPlaceTest, WithoutRoomBesideTheOpenWindowsTheHeroAndTheBarStillShow) {
    StandHero(-2);
    PlaceWindows({{dlg.DStateWin, 0, 80, 800, 380}});
    dlg.DStateWin->SetVisible(true);
    PlaceWindows({{dlg.DItemBag, 200, 60, 352, 256}});
    dlg.ToggleItemBag();
    const ScreenBox box = CoveredBox(*dlg.DItemBag);
    EXPECT_TRUE(Whole(box)) << Text(box);
    for (const ScreenBox& fixed : dlg.KeepClearBoxes()) EXPECT_FALSE(Overlap(box, fixed)) << Text(box) << " meets " << Text(fixed);
}

}  // namespace
}  // namespace vq
