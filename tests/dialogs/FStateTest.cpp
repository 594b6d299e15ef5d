/*
 * Builds a fresh dialog form in each test and checks what it holds before any game runs: the
 * control tree, the start flags, the click sounds, the link to the native windows and the reset on
 * leaving play. Controls are reached either through the form's own members or by name through
 * ControlByName, which gives null for an unknown name. The form also fills the global NativeHooks
 * while it lives, so that test must watch the form's lifetime as well as its controls.
 */
#include "dialogs/FState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NativeForms.h"
#include "dialogs/notice/MessageBoxWindow.h"

namespace vq {
namespace {

using engine::TEngDButton;
using engine::TEngDConTrol;
using engine::TEngDGrid;
using engine::TEngDWindow;

TEST(FState, MakesEveryControlOnceWithItsKind) {
    TFrmDlg dlg;
    EXPECT_EQ(dlg.ControlCount(), 646u);
    int windows = 0, grids = 0, buttons = 0;
    // A missing name or a wrong kind both cast to null and add 0, so either one leaves the tally
    // below the length of its list instead of crashing the test.
    for (const char* name : {"DBackground", "DStateWin", "DCreateChr", "DHeroSpleen", "DGDStroage2"})
        windows += dynamic_cast<TEngDWindow*>(dlg.ControlByName(name)) != nullptr;
    for (const char* name : {"DItemGrid", "DStroage1Grid", "dgrdRecoverName", "DWinMGrid"})
        grids += dynamic_cast<TEngDGrid*>(dlg.ControlByName(name)) != nullptr;
    for (const char* name : {"DLOGO", "DBelt1", "DButton3", "DccOk", "DbtCloseMsgDlg"}) {
        auto* control = dlg.ControlByName(name);
        // The second cast keeps out a control that is a window as well as a button; without it
        // such a window would pass for a plain button.
        buttons += dynamic_cast<TEngDButton*>(control) && !dynamic_cast<TEngDWindow*>(control);
    }
    EXPECT_EQ(windows, 5);
    EXPECT_EQ(grids, 4);
    EXPECT_EQ(buttons, 5);
    EXPECT_EQ(dlg.ControlByName("NoSuchControl"), nullptr);
}

TEST(FState, ChildListsFollowTheFormOrder) {
    TFrmDlg dlg;
    EXPECT_EQ(dlg.DBackground->DParent, nullptr);
    const auto& top = dlg.DBackground->ChildControls;
    // Stops the test here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), dlg.DStateWin);
    EXPECT_EQ(top.size(), 74u);  // 69 top windows and 5 top-level buttons
    // Nested windows hang under their windows, not under the background.
    EXPECT_EQ(dlg.DCreateChr->DParent, dlg.DSelectChr);
    EXPECT_EQ(dlg.DButton3->DParent, dlg.DHeroSpleen);
    EXPECT_EQ(dlg.DStroage2Grid->DParent, dlg.DGDStroage2);
    // Comparing whole vectors checks the order of the children too, not just which ones are there.
    const std::vector<TEngDConTrol*> login{dlg.DLoginNew, dlg.DLoginOk, dlg.DLoginClose, dlg.DLoginChgPw};
    EXPECT_EQ(dlg.DLogIn->ChildControls, login);
    // Every control is some control's child, except the root.
    size_t children = 0;
    // Walks the tree from the root and sums the lengths of the child lists. With 646 controls and
    // one root the sum must be 645: a control left without a parent lowers it, one listed under
    // two parents raises it.
    std::vector<TEngDConTrol*> stack{dlg.DBackground};
    while (!stack.empty()) {
        TEngDConTrol* c = stack.back();
        stack.pop_back();
        children += c->ChildControls.size();
        stack.insert(stack.end(), c->ChildControls.begin(), c->ChildControls.end());
    }
    EXPECT_EQ(children, 645u);
}

TEST(FState, StartStates) {
    TFrmDlg dlg;
    EXPECT_TRUE(dlg.DLogIn->Visible);
    EXPECT_FALSE(dlg.DLogIn->Floating);
    EXPECT_FALSE(dlg.DStateWin->Visible);
    EXPECT_TRUE(dlg.DStateWin->Floating);
    EXPECT_FALSE(dlg.DMsgDlg->Visible);
    for (TEngDButton* b : {dlg.DMsgDlgOk, dlg.DMsgDlgYes, dlg.DMsgDlgCancel, dlg.DMsgDlgNo, dlg.DbtCloseMsgDlg})
        EXPECT_FALSE(b->Visible);
    EXPECT_EQ(dlg.MessageBox().MsgDlgStyle, 1);
}

TEST(FState, ButtonsHaveTheirClickSoundKinds) {
    TFrmDlg dlg;
    // The kind can't be told from the name: HeroState4 has the glass sound while HeroState5 has
    // none, so each control needs its own entry.
    const std::pair<const char*, engine::TClickSound> cases[] = {
        {"DLoginOk", engine::csNorm},        {"DBoxsTautology", engine::csNorm}, {"DLevelOrderNext", engine::csNorm},
        {"DLOGO", engine::csNone},           {"DCloseHeroState", engine::csNorm}, {"DStMagHero1", engine::csStone},
        {"DStMagHero6", engine::csStone},    {"DSHPageUp", engine::csGlass},     {"HeroState4", engine::csGlass},
        {"HeroState7", engine::csGlass},     {"HeroState5", engine::csNone},     {"HeroState8", engine::csNone},
        {"DHeroAttect", engine::csNone},     {"DHeroStateTab", engine::csNone},  {"DSHHelmet", engine::csNone},
    };
    for (const auto& [name, kind] : cases) {
        auto* button = dynamic_cast<TEngDButton*>(dlg.ControlByName(name));
        ASSERT_NE(button, nullptr) << name;
        // ClickCount holds the kind of sound, not a number of clicks.
        EXPECT_EQ(button->ClickCount, kind) << name;
    }
}

// The native windows find the drawn dialogs they cover only while those are shown, and only while
// the form lives.
TEST(FState, NativeWindowsFindTheDialogsTheyCover) {
    {
        // The inner block ends the form's life before the last two checks.
        TFrmDlg dlg;
        dlg.DGuildEditNotice->Left = 100;
        dlg.DGuildEditNotice->Top = 50;
        dlg.DGuildEditNotice->Width = 300;
        dlg.DGuildEditNotice->Height = 200;
        // The bounds are already set, so only the Visible flag can make this result empty.
        EXPECT_FALSE(NativeHooks.guildEditNotice());
        dlg.DGuildEditNotice->Visible = true;
        const auto place = NativeHooks.guildEditNotice();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->left, 100);
        EXPECT_EQ(place->top, 50);
        EXPECT_EQ(place->Height(), 200);
        // A nested window is placed by its parents too.
        dlg.DSelectChr->Left = 7;
        // DCreateChr hangs under DSelectChr, so its left edge is 250 + 7 = 257; reading its own
        // Left alone would give 250.
        dlg.DCreateChr->Left = 250;
        dlg.DCreateChr->Visible = true;
        ASSERT_TRUE(NativeHooks.createChr());
        EXPECT_EQ(NativeHooks.createChr()->left, 257);
        dlg.DwinWisper->Visible = true;
        // This hook works the other way round: it changes the form instead of reporting a place.
        NativeHooks.hideWhisperPicker();
        EXPECT_FALSE(dlg.DwinWisper->Visible);
    }
    // Without the call parentheses this asks whether the hook itself is set. One left behind would
    // reach into a destroyed form.
    EXPECT_FALSE(NativeHooks.guildEditNotice);
    EXPECT_FALSE(NativeHooks.msgDlg);
}

TEST(FState, LeavingPlayHidesEveryPlayWindowAndPutsTheBeltBack) {
    TFrmDlg dlg;
    const std::vector<std::string> hidden{
        "DWinVqLeigua", "DWinMItem", "DwinSell", "DwinHole", "DTalkFull", "DItemBag", "DMsgDlg", "DStateWin",
        "DMerchantDlg", "DMerchantDlg1", "DSellDlg", "DMenuDlg", "DKeySelDlg", "DGroupDlg", "DDealDlg",
        "DWChallenge", "DDealRemoteDlg", "DGuildDlg", "DGuildEditNotice", "DUserState1", "DAdjustAbility", "DBoxs",
        "DLieDragon", "DLieDragonNpc", "DWMiniMap", "DWiGetHero", "DPlayDrink", "DWPleaseDrink", "DStateTab",
        "DHeroStateTab", "DWSellOff", "DWNewKivAssistant", "DShop", "DItemsUp", "DFriendDlg", "DWMakeWineDesk",
        "DDrunkScale", "DLevelOrder", "DSighIcon", "DStorage", "DWinAddstar", "DWinMagic", "DMentHeroWin",
        "DHeroMent", "DHeroTraining", "DStateHero", "DHeroSpleen", "DHeroItemBag", "DHeroIcon", "buttUseBatter"};
    // Everything is shown first; otherwise a window that starts hidden would pass even if the
    // reset skipped it.
    for (const std::string& name : hidden) dlg.ControlByName(name)->Visible = true;
    // Moves the belt away from 290, 424, so that finding it there later proves the reset moved it.
    dlg.DBeltDlg->Left = dlg.DBeltDlg->Top = 5;
    dlg.DBeltDlg->Visible = dlg.DBottom->Visible = true;

    dlg.ResetPlayWindows();
    for (const std::string& name : hidden) EXPECT_FALSE(dlg.ControlByName(name)->Visible) << name;
    EXPECT_EQ(dlg.DBeltDlg->Left, 290);
    EXPECT_EQ(dlg.DBeltDlg->Top, 424);
    EXPECT_TRUE(dlg.DBeltDlg->Visible) << "the belt only moves";
    // The bottom bar is not among the windows to hide, so the reset must leave it shown.
    EXPECT_TRUE(dlg.DBottom->Visible);
}

}  // namespace
}  // namespace vq
