// The character window: opening from the bottom bar, its two tab groups and their pages, the panel
// buttons, and the one painter that draws whichever page is current, closed by the item hint and the
// name lines.
#include <initializer_list>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/bag/ItemDescription.h"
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

// Keeps two tab groups in one window: StateTabGroup picks the group, StatePage and StatePage2 the
// page inside each. Clicks change these fields and then refresh which controls are visible, while
// painting only reads them to choose a page painter. StateTabGroup therefore has to be set before
// a page refresh is called. Hovering works across calls too: the item held in
// Character.EquipHoverItem is turned into a hint at the end of each paint, until the mouse moves
// over the bare window and empties it.
constexpr int kFirstGroupFrom = 13, kFirstGroupTo = 83, kSecondGroupTo = 152;
constexpr uint16_t kPanelFlipLimit = 10000;

// Writes the Visible field directly instead of going through SetVisible. The controls are
// dereferenced unchecked, so no list may hold a null.
void Show(std::initializer_list<engine::TEngDConTrol*> controls, bool visible) {
    for (engine::TEngDConTrol* c : controls) c->Visible = visible;
}

void HideHints() {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

}  // namespace

// Called once the controls exist. Tabs carry their page number in Tag, which the click handlers
// read back, so the order of the two tab lists is the page numbering.
void TFrmDlg::BindCharacterWindow() {
    DStateWin->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) {
        // At other interface levels this handler draws nothing.
        if (UiLevel == 20 || UiLevel == 30) NewPaint2();
    };
    DStateWin->OnClick = [this](engine::TEngDConTrol*, int, int) { DStateWinClick(); };
    DStateWin->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DStateWinMouseMove(); };
    DCloseState->OnClick = [this](engine::TEngDConTrol*, int, int) { DStateWin->SetVisible(false); };
    for (engine::TEngDButton* b : {DPrevState, DNextState})
        b->OnClick = [this](engine::TEngDConTrol*, int, int) { DPrevStateClick(); };
    // The click's x is measured from the same origin as the strip's Left, so subtracting Left
    // gives the offset within the strip that DStateTabClick compares with its ranges.
    DStateTab->OnClick = [this](engine::TEngDConTrol*, int x, int) { DStateTabClick(x - DStateTab->Left); };
    DStateTab->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        if (!ImageDraw || !sender->ImageLibrary) return;
        // The strip has two neighbouring pictures, the second one for the second group.
        ImageDraw->DrawImage(sender->ImageLibrary->ImageAt(sender->ImageIndex + (StateTabGroup == 1 ? 1 : 0)),
                             sender->AbsoluteX(sender->Left), sender->AbsoluteY(sender->Top), 2, 255);
    };
    // Numbered 0 to 4 in this order, with DAttect as page 4; the second list starts again at 0,
    // which makes State7 page 2 and State8 page 3.
    const std::initializer_list<engine::TEngDButton*> firstTabs{State1, State2, State3, State4, DAttect};
    int32_t tag = 0;
    for (engine::TEngDButton* b : firstTabs) {
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { State1Click(sender); };
    }
    tag = 0;
    for (engine::TEngDButton* b : {State5, State6, State7, State8}) {
        b->Tag = tag++;
        b->OnClick = [this](engine::TEngDConTrol* sender, int, int) { State5Click(sender); };
    }
    // The buttons whose picture shows only while pressed.
    for (engine::TEngDButton* b : {DPrevState, DCloseState, DNextState, State1, State2, State3, State4})
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DCloseHeroStateDirectPaint(sender); };
    for (engine::TEngDButton* b : EquipSlotButtons()) {
        b->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) { DSWHLightDirectPaint(sender); };
        b->OnMouseMove = [this](engine::TEngDConTrol* sender, engine::ShiftState, int, int) {
            DSWWeaponMouseMove(sender);
        };
    }
    DLiquorProgress->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        DLiquorProgressDirectPaint(sender);
    };
    BindMeridianPage();
    BindComboPage();
}

void TFrmDlg::DStateWinMouseMove() {
    HideHints();
    Character.EquipHoverItem = TClientItem{};
}

void TFrmDlg::DPrevStateClick() {
    // Both arrows count upwards. At 10000 the next press gives 10001, which is over the limit and
    // becomes 0.
    if (++StatePanelFlip > kPanelFlipLimit) StatePanelFlip = 0;
}

// Offsets 13 to 83 choose the first group and 84 to 152 the second; a click outside both changes
// nothing.
void TFrmDlg::DStateTabClick(int x) {
    if (x >= kFirstGroupFrom && x <= kFirstGroupTo) {
        StateTabGroup = 0;
        Show({State1, State2, State3, State4}, true);
        Show({State5, State6, State7, State8, cmButt, yqButt, ywButt, rmButt, ButtChongmai, BatterSkill1, BatterSkill2,
              BatterSkill3, BatterSkill5, BatterSkill6, BatterSkill7, BatterSkill8},
             false);
        StatePageChanged();
    } else if (x > kFirstGroupTo && x <= kSecondGroupTo) {
        // Set before StateTab2PageChanged, which would otherwise take its early return and bring
        // the first group's tabs back.
        StateTabGroup = 1;
        for (engine::TEngDButton* slot : EquipSlotButtons()) slot->Visible = false;
        Show({DStMag1, DStMag2, DStMag3, DStMag4, DStMag5, DStMag6, State1, State2, State3, State4, DAttect}, false);
        Show({State5, State6, State7, State8}, true);
        Show({DstPageUp, DstPageDown}, StatePage2 == 1);
        StateTab2PageChanged();
    }
}

// The picture and the tab strip are changed together, for the hero's window or the player's.
void TFrmDlg::ShowInnerForcePages(bool hero) {
    // In Data\Prguse2: the state windows' pictures with room for the tab strip.
    constexpr int kStateWinInnerPicture = 740, kStateHeroInnerPicture = 748;
    (hero ? DStateHero : DStateWin)->UseLibraryImage(imageLibraries_.P2, hero ? kStateHeroInnerPicture : kStateWinInnerPicture);
    (hero ? DHeroStateTab : DStateTab)->Visible = true;
}

void TFrmDlg::ShowComboReady() { buttUseBatter->Visible = Bar.ComboReady; }

void TFrmDlg::State1Click(engine::TEngDConTrol* sender) {
    StatePage = static_cast<uint8_t>(sender->Tag);
    StatePageChanged();
}

void TFrmDlg::State5Click(engine::TEngDConTrol* sender) {
    StatePage2 = sender->Tag;
    StateTab2PageChanged();
}

// Matches the controls to StatePage2. While the first group is current it only restores that
// group's tabs and leaves the page controls alone.
void TFrmDlg::StateTab2PageChanged() {
    HideHints();
    if (StateTabGroup != 1) {
        Show({State1, State2, State3, State4}, true);
        Show({State5, State6, State7, State8}, false);
        return;
    }
    Show({State1, State2, State3, State4}, false);
    Show({State5, State6, State7, State8}, true);
    Show({DAttzhanshi, DAttfashi, DAttdaoshi, DBatterSort}, false);
    const std::initializer_list<engine::TEngDConTrol*> meridians{cmButt, yqButt, ywButt, rmButt};
    const std::initializer_list<engine::TEngDConTrol*> points{OpenmaiButt1, OpenMaiButt2, OpenMaiButt3, OpenMaiButt4,
                                                              OpenMaiButt5};
    const std::initializer_list<engine::TEngDConTrol*> combos{BatterSkill1, BatterSkill2, BatterSkill3, BatterSkill5,
                                                              BatterSkill6, BatterSkill7, BatterSkill8};
    auto hideAll = [&] {
        Show(meridians, false);
        Show(points, false);
        Show(combos, false);
        ButtChongmai->Visible = false;
    };
    switch (StatePage2) {
        case kPageInnerSkills:
            Show({DstPageUp, DstPageDown}, true);
            hideAll();
            // Entering the page starts its list from the first sheet again.
            InnerSkillPageNo = 0;
            break;
        case kPageMeridians:
            cmButt->Visible = true;
            // The first meridian's button is always offered here; each other one depends on the
            // open points counted under its own index. Five open points at index 0 show yqButt,
            // four keep it hidden.
            yqButt->Visible = Character.OpenAcupoints(0) > 4;
            ywButt->Visible = Character.OpenAcupoints(1) > 4;
            rmButt->Visible = Character.OpenAcupoints(2) > 4;
            Show(combos, false);
            Show(points, true);
            ButtChongmai->Visible = true;
            break;
        case kPageCombos:
            Show(combos, true);
            Show(points, false);
            Show(meridians, false);
            ButtChongmai->Visible = false;
            break;
        default:
            Show({DstPageUp, DstPageDown}, false);
            hideAll();
            break;
    }
}

// Chooses the painter from the group and its page. Pages 0 and 1 of the second group have no
// branch of their own and fall to PaintStatusPages, as do the first group's pages other than 0.
void TFrmDlg::NewPaint2() {
    MeridianTextColor = 0xFF93F4F2;
    DLiquorProgress->Visible = false;
    // PaintNameLines dereferences the player without a check, so this return has to stay ahead of
    // it.
    if (!Actors.PlayerActor) return;
    const int L = DStateWin->AbsoluteX(DStateWin->Left), T = DStateWin->AbsoluteY(DStateWin->Top);
    // The other pages lie over the window's own picture, which fills the window's rectangle.
    if ((StateTabGroup != 0 || StatePage != 0) && DStateWin->ImageLibrary)
        charwin::DrawPicture(DStateWin->ImageLibrary->ImageAt(DStateWin->ImageIndex), L, T);
    if (StateTabGroup == 0 && StatePage == 0) {
        PaintEquipmentPage(L, T);
    } else if (StateTabGroup == 1 && StatePage2 == 2) {
        PaintMeridianPage(L, T);
    } else if (StateTabGroup == 1 && StatePage2 == 3) {
        PaintComboPage(L, T);
    } else {
        PaintStatusPages(L, T);
    }
    // Drawn last so that the names lie over whatever the page painter has put down.
    PaintNameLines(L, T);
}

void TFrmDlg::PaintNameLines(int L, int T) {
    TCharacterState& c = Character;
    // The hint is raised again on each paint for as long as a hovered item is held.
    if (!c.EquipHoverItem.IsEmpty()) ShowSlotItemHint(c.EquipHoverItem);
    const TActor& player = *Actors.PlayerActor;
    // With inner force on, the name sits 7 pixels higher, at 16 instead of 23.
    charwin::DrawCentredName(L + 122, T + (c.InnerForceOn ? 16 : 23), player.NameColor, player.UserName);
    if (StateTabGroup == 0 && StatePage == 0)
        charwin::DrawCentredName(L + 122, T + 44, 0xC0C0C0, c.GuildName + " " + c.GuildRankName);
}

void TFrmDlg::ShowSlotItemHint(const TClientItem& item) {
    TDrawScreen* screen = charwin::Screen();
    if (!screen) return;
    // BuildItemDescription is given no item, so the item is lent to it through the shared
    // Slots.HoverItem and taken out again below, even when no hint comes of it.
    Slots.HoverItem = item;
    std::array<std::string, 4> lines;
    bool usable = false;
    BuildItemDescription(1, lines, usable);
    // An empty first line means there is nothing to describe, and no box is raised.
    if (!lines[0].empty())
        screen->ShowItemHintBox(Input.MouseX + 10, Input.MouseY + 10, JoinItemHint(lines), 0xFFFFFFFF, false, usable,
                                {}, {});
    Slots.HoverItem = TClientItem{};
}

}  // namespace vq
