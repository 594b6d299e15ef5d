// The character window: opening from the bottom bar, its two tab groups and their pages, the panel
// buttons, and the one painter that draws whichever page is current, closed by the item hint and the
// name lines.
#include "dialogs/state/StateWindow.h"

#include <initializer_list>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareBar.h"
#include "world/MShareCharacter.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// Measured from the strip's left edge with both ends included: 13 to 83 picks the first group and
// 84 to 152 the second, while a click at 5 or 160 changes nothing.
constexpr int kFirstGroupFrom = 13, kFirstGroupTo = 83, kSecondGroupTo = 152;
constexpr uint16_t kPanelFlipLimit = 10000;

// A null control in the list would crash here, so callers may pass only controls the form has
// created.
void Show(std::initializer_list<engine::TEngDConTrol*> controls, bool visible) {
    for (engine::TEngDConTrol* c : controls) c->Visible = visible;
}

void HideHints() {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

}  // namespace

// Wires the controls to this object once. The handlers keep `this` and the form by reference, so
// both must outlive the controls.
void TStateWindow::Bind() {
    TFrmDlg& f = form_;
    f.DStateWin->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) {
        // At another UiLevel this handler draws nothing, and the per-paint resets in NewPaint2 do
        // not run either.
        if (UiLevel == 20 || UiLevel == 30) NewPaint2();
    };
    f.DStateWin->OnClick = [this](engine::TEngDConTrol*, int, int) { DStateWinClick(); };
    f.DStateWin->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DStateWinMouseMove(); };
    f.DCloseState->OnClick = [&f](engine::TEngDConTrol*, int, int) { f.DStateWin->SetVisible(false); };
    for (engine::TEngDButton* b : {f.DPrevState, f.DNextState})
        b->OnClick = [this](engine::TEngDConTrol*, int, int) { DPrevStateClick(); };
    // The click's x arrives in the coordinates the strip is placed in, so its Left is taken off
    // first. With the strip at 38, a click at 100 becomes 62 (first group) and one at 130 becomes
    // 92 (second group).
    f.DStateTab->OnClick = [this, &f](engine::TEngDConTrol*, int x, int) { DStateTabClick(x - f.DStateTab->Left); };
    f.DStateTab->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        if (!ImageDraw || !sender->ImageLibrary) return;
        // The strip's two looks are neighbouring pictures: the control's own index for the first
        // group, the next one for the second.
        ImageDraw->DrawImage(sender->ImageLibrary->ImageAt(sender->ImageIndex + (StateTabGroup == 1 ? 1 : 0)),
                             sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top), 2, 255);
    };
    // The order of this list is the page number: State1 gets tag 0 and DAttect tag 4, and
    // State1Click copies the tag into StatePage. Reordering the list would make the tabs open the
    // wrong pages.
    const std::initializer_list<engine::TEngDButton*> firstTabs{f.State1, f.State2, f.State3, f.State4, f.DAttect};
    int32_t tag = 0;
    for (engine::TEngDButton* b : firstTabs) {
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { State1Click(sender); };
    }
    // Counting starts again because the second group has its own page number: State5 is 0, State7
    // is 2 (meridians) and State8 is 3 (combos).
    tag = 0;
    for (engine::TEngDButton* b : {f.State5, f.State6, f.State7, f.State8}) {
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { State5Click(sender); };
    }
    // The buttons whose picture shows only while pressed. The tabs of both groups draw nothing of their
    // own: they lie over the tab column that the window's picture and the pages draw.
    f.UsePressedFace({f.DCloseState});
    f.UsePressedFace({{f.DPrevState, u8"<"}, {f.DNextState, u8">"}});
    // The thirteen slots share these handlers, which learn from the sender which slot is meant.
    for (engine::TEngDButton* b : EquipSlotButtons()) {
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { DSWWeaponClick(sender); };
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DSWHLightDirectPaint(sender); };
        b->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState, int, int) {
            DSWWeaponMouseMove(sender);
        };
    }
    f.DLiquorProgress->OnDirectPaint = [](engine::TEngDConTrol* sender, int32_t) {
        charwin::DrawLiquorBar(*sender, Actors.PlayerActor ? &Actors.PlayerActor->Abil : nullptr);
    };
    BindMeridianPage();
    BindComboPage();
}

// Runs the same way for opening and closing. StatePage is kept, so the window comes back on the
// first group's last page. The group must be reset before the two refresh calls, since both branch
// on it.
void TStateWindow::ToggleStateWindow() {
    form_.ToggleWindow(form_.DStateWin);
    StateTabGroup = 0;
    // The window opens on the first group: its tabs, not the second group's, whichever was shown last.
    StateTab2PageChanged();
    StatePageChanged();
}

// Hides first and then shows what the current page needs, so it can be called from any earlier
// page. For the second group it stops once the slots are hidden; StateTab2PageChanged looks after
// the rest.
void TStateWindow::StatePageChanged() {
    TFrmDlg& f = form_;
    // The 13 equipment slots.
    const std::initializer_list<engine::TEngDButton*> slots{
        f.DSWNecklace, f.DSWLight, f.DSWArmRingR, f.DSWArmRingL, f.DSWRingR, f.DSWRingL, f.DSWDress,
        f.DSWHelmet,   f.DSWCharm, f.DSWBoots,    f.DSWBelt,     f.DSWBujuk, f.DSWWeapon};
    for (engine::TEngDButton* slot : slots) slot->Visible = false;
    if (StateTabGroup == 1) return;
    // Clears what the second group or the attribute page may have left visible. Without this,
    // buttons of a page no longer drawn could still take clicks.
    for (engine::TEngDButton* c : {f.DAttzhanshi,  f.DAttfashi,    f.DAttdaoshi,   f.State5,       f.State6,
                                   f.State7,       f.State8,       f.cmButt,       f.yqButt,       f.ywButt,
                                   f.rmButt,       f.BatterSkill1, f.BatterSkill2, f.BatterSkill3, f.BatterSkill5,
                                   f.BatterSkill6, f.BatterSkill7, f.BatterSkill8, f.ButtChongmai, f.OpenmaiButt1,
                                   f.OpenMaiButt2, f.OpenMaiButt3, f.OpenMaiButt4, f.OpenMaiButt5, f.DBatterSort})
        c->Visible = false;
    // Pages 1 and 2 match no branch: they are drawn by the painter and need no buttons shown here.
    if (StatePage == 0) {
        for (engine::TEngDButton* slot : slots) slot->Visible = true;
    } else if (StatePage == 3) {
        for (engine::TEngDButton* c :
             {f.DStMag1, f.DStMag2, f.DStMag3, f.DStMag4, f.DStMag5, f.DstPageUp, f.DstPageDown})
            c->Visible = true;
        // The skill list starts again at its first page on each refresh of this page, also when
        // the window is reopened on it.
        f.MagicPageNo = 0;
    } else if (StatePage == 4) {
        for (engine::TEngDButton* c : {f.DAttzhanshi, f.DAttfashi, f.DAttdaoshi}) c->Visible = true;
    }
}

// Emptying the hover item matters as much as hiding the box: PaintNameLines shows the hint again
// on each paint while that record holds an item.
void TStateWindow::DStateWinMouseMove() {
    HideHints();
    Character.EquipHoverItem = TClientItem{};
}

// Both buttons count upward, so neither steps back. The count starts over at 0 after 10000, which
// keeps it well inside its 16 bits.
void TStateWindow::DPrevStateClick() {
    if (++StatePanelFlip > kPanelFlipLimit) StatePanelFlip = 0;
}

// Changes the group but neither StatePage nor StatePage2, so each group returns to the page it was
// left on.
void TStateWindow::DStateTabClick(int x) {
    TFrmDlg& f = form_;
    if (x >= kFirstGroupFrom && x <= kFirstGroupTo) {
        StateTabGroup = 0;
        Show({f.State1, f.State2, f.State3, f.State4}, true);
        Show({f.State5, f.State6, f.State7, f.State8, f.cmButt, f.yqButt, f.ywButt, f.rmButt, f.ButtChongmai,
              f.BatterSkill1, f.BatterSkill2, f.BatterSkill3, f.BatterSkill5, f.BatterSkill6, f.BatterSkill7,
              f.BatterSkill8},
             false);
        // Must come after StateTabGroup is set to 0: while the group is 1, StatePageChanged
        // returns before it shows any page's controls.
        StatePageChanged();
    } else if (x > kFirstGroupTo && x <= kSecondGroupTo) {
        StateTabGroup = 1;
        // The slots are hidden here because StateTab2PageChanged does not touch them.
        for (engine::TEngDButton* slot : EquipSlotButtons()) slot->Visible = false;
        Show({f.DStMag1, f.DStMag2, f.DStMag3, f.DStMag4, f.DStMag5, f.DStMag6, f.State1, f.State2, f.State3, f.State4,
              f.DAttect},
             false);
        Show({f.State5, f.State6, f.State7, f.State8}, true);
        // Settled before the refresh below, whose meridian and combo cases leave the two paging
        // buttons as they are. Otherwise the pair shown by the first group's skill page would stay
        // on.
        Show({f.DstPageUp, f.DstPageDown}, StatePage2 == 1);
        StateTab2PageChanged();
    }
}

void TStateWindow::State1Click(engine::TEngDConTrol* sender) {
    StatePage = static_cast<uint8_t>(sender->Tag);
    StatePageChanged();
}

void TStateWindow::State5Click(engine::TEngDConTrol* sender) {
    StatePage2 = sender->Tag;
    StateTab2PageChanged();
}

// Counterpart of StatePageChanged for the second group, and also the place where the two tab
// columns are swapped, since they share one strip of the window.
void TStateWindow::StateTab2PageChanged() {
    TFrmDlg& f = form_;
    HideHints();
    // With the first group current only the tabs are swapped; the page's own controls are left to
    // StatePageChanged.
    if (StateTabGroup != 1) {
        Show({f.State1, f.State2, f.State3, f.State4}, true);
        Show({f.State5, f.State6, f.State7, f.State8}, false);
        return;
    }
    Show({f.State1, f.State2, f.State3, f.State4}, false);
    Show({f.State5, f.State6, f.State7, f.State8}, true);
    Show({f.DAttzhanshi, f.DAttfashi, f.DAttdaoshi, f.DBatterSort}, false);
    const std::initializer_list<engine::TEngDConTrol*> meridians{f.cmButt, f.yqButt, f.ywButt, f.rmButt};
    const std::initializer_list<engine::TEngDConTrol*> points{f.OpenmaiButt1, f.OpenMaiButt2, f.OpenMaiButt3,
                                                              f.OpenMaiButt4, f.OpenMaiButt5};
    const std::initializer_list<engine::TEngDConTrol*> combos{
        f.BatterSkill1, f.BatterSkill2, f.BatterSkill3, f.BatterSkill5, f.BatterSkill6, f.BatterSkill7, f.BatterSkill8};
    auto hideAll = [&] {
        Show(meridians, false);
        Show(points, false);
        Show(combos, false);
        f.ButtChongmai->Visible = false;
    };
    switch (StatePage2) {
        case kPageInnerSkills:
            Show({f.DstPageUp, f.DstPageDown}, true);
            hideAll();
            f.InnerSkillPageNo = 0;
            break;
        case kPageMeridians:
            f.cmButt->Visible = true;
            // The first meridian's button always shows here. Each later one needs more than four
            // open acupoints in the meridian before it: with OpenAcupoints(0) at 5 the second
            // button shows, at 4 it stays hidden.
            f.yqButt->Visible = Character.OpenAcupoints(0) > 4;
            f.ywButt->Visible = Character.OpenAcupoints(1) > 4;
            f.rmButt->Visible = Character.OpenAcupoints(2) > 4;
            Show(combos, false);
            Show(points, true);
            f.ButtChongmai->Visible = true;
            break;
        case kPageCombos:
            Show(combos, true);
            Show(points, false);
            Show(meridians, false);
            f.ButtChongmai->Visible = false;
            break;
        // Takes page 0, the inner-force status, which is drawn without buttons of its own.
        default:
            Show({f.DstPageUp, f.DstPageDown}, false);
            hideAll();
            break;
    }
}

// Draws in layers: background, current page, then hint and names on top. The text colour and the
// liquor bar are reset on each paint, before the test for a player, so nothing carries over from
// the page drawn last.
void TStateWindow::NewPaint2() {
    TFrmDlg& f = form_;
    meridianTextColor_ = 0xFF93F4F2;
    f.DLiquorProgress->Visible = false;
    // PaintNameLines dereferences the player without a test of its own and relies on this return.
    if (!Actors.PlayerActor) return;
    const int L = f.DStateWin->AbsoluteX(f.DStateWin->Left), T = f.DStateWin->AbsoluteY(f.DStateWin->Top);
    // The other pages lie over the window's own picture, which fills the window's rectangle.
    if ((StateTabGroup != 0 || StatePage != 0) && f.DStateWin->ImageLibrary)
        charwin::DrawPicture(f.DStateWin->ImageLibrary->ImageAt(f.DStateWin->ImageIndex), L, T);
    if (StateTabGroup == 0 && StatePage == 0) {
        PaintEquipmentPage(L, T);
    } else if (StateTabGroup == 1 && StatePage2 == 2) {
        PaintMeridianPage(L, T);
    } else if (StateTabGroup == 1 && StatePage2 == 3) {
        PaintComboPage(L, T);
    } else {
        // Takes whatever the branches above leave: the first group's pages from 1 on, and the
        // second group's status and skills.
        PaintStatusPages(L, T);
    }
    PaintNameLines(L, T);
}

// Drawn last so that the page does not cover it. The player must exist, which NewPaint2 has
// checked.
void TStateWindow::PaintNameLines(int L, int T) {
    TFrmDlg& f = form_;
    TCharacterState& c = Character;
    if (!c.EquipHoverItem.IsEmpty()) f.ShowSlotItemHint(c.EquipHoverItem);
    const TActor& player = *Actors.PlayerActor;
    // The x of 122 is the middle of the text, not its start. The name moves up 7 pixels, from 23
    // to 16, once inner force is on.
    charwin::DrawCentredName(L + 122, T + (c.InnerForceOn ? 16 : 23), player.NameColor, player.UserName);
    if (StateTabGroup == 0 && StatePage == 0)
        charwin::DrawCentredName(L + 122, T + 44, 0xC0C0C0, c.GuildName + " " + c.GuildRankName);
}

}  // namespace vq
