// The hero bag window: its controls' events, the window and cell painters, the hint, and the item
// moves of the grid (pick up, swap, place, take off into the bag, the player's item given to the
// hero, use and put on by double click, the right-button quick move).
#include "dialogs/hero/HeroBagWindow.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/ItemCell.h"
#include "dialogs/TickGuard.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/bag/ItemDescription.h"
#include "dialogs/bag/ItemKinds.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/window/WindowEvent.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// The grid's cells never reach past hero bag slot 39 (8 rows of 5).
constexpr int32_t kGridCells = 40;
// Sources of the player's worn equipment: -1 .. -14 (slot 0..13).
constexpr int32_t kFirstWornSource = -14;
// Sources of the hero's worn equipment: -1 .. -16 (slot 0..15).
constexpr int32_t kFirstHeroWornSource = -16;
// The player's bag slots a quick move may fill.
constexpr size_t kQuickMoveFirst = 6, kQuickMoveLast = 45;
constexpr int32_t kHintOffset = 10;
// The bag's cells with the count yellow and centred under the picture.
constexpr TCellLook kHeroBagCellLook{.pictureDx = -1, .pictureDy = 1, .glow = true, .effect = true,
                                     .effectFields = TOverlayFields::Grid, .countX = 19, .countY = 25,
                                     .countColor = argb::kYellow, .countCentred = true};

// The window's picture (Data\Prguse3), rows and grid height for each bag size.
struct BagSize {
    int32_t count, picture, rows, height;
};
constexpr std::array<BagSize, 5> kBagSizes{{
    {10, 375, 2, 63},
    {20, 376, 4, 126},
    {30, 377, 6, 192},
    {35, 378, 7, 224},
    {40, 379, 8, 255},
}};

bool WornSource(int32_t index, int32_t first) { return index <= -1 && index >= first; }

bool UsedByDoubleClick(uint8_t kind) { return kind <= itemkind::kBook || kind == itemkind::kDoubleClickUse; }

bool PlayerBagHasRoom() {
    for (size_t i = kQuickMoveFirst; i <= kQuickMoveLast; ++i)
        if (ItemTables.BagSlots[i].IsEmpty()) return true;
    return false;
}

}  // namespace

void DropHeroCarried() {
    ItemExtras.HeroCarriedItem.Item.Std.SetName("");
    ItemExtras.HeroCarriedActive = false;
}

bool GiveCarriedItemToHero(TFrmDlg& form) {
    TMovingItem& carried = ItemTables.CarriedItem;
    if (!ItemTables.CarriedItemActive || carried.Item.IsEmpty()) return false;
    // One hero item request at a time: the waiting one's answer needs the pending record.
    if (Hero.HeroRequestWaits() || TItemsArea::WaitsForAnswer(carried.Item)) return true;
    // Only the player's bag and belt items go to the hero.
    if (!FromBagOrBelt(carried.Index)) {
        form.ReturnCarriedItem();
        return true;
    }
    Hero.HeroPendingItem = carried;
    if (frmMain) frmMain->ItemsArea().SendBagItemToHero(~carried.Index, carried.Item.Serial(), carried.Item.Std.Name());
    ClearCarriedItem();
    return true;
}

void THeroBagWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDGrid* grid = f.DHeroItemGrid;
    grid->ColCount = 5;
    grid->RowCount = 7;
    grid->ColWidth = 36;
    grid->RowHeight = 32;
    f.DHeroItemBag->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DHeroItemBagDirectPaint(); };
    f.DHeroItemBag->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        DHeroItemBagMouseMove();
    };
    grid->OnGridPaint = [this](engine::TEngDConTrol*, int c, int r, const engine::TEngIntRect& rect,
                               engine::TGridDrawState, int32_t) { DHeroItemGridGridPaint(c, r, rect); };
    grid->OnGridMouseMove = [this](engine::TEngDConTrol*, int c, int r, engine::ShiftState sh) {
        DHeroItemGridGridMouseMove(c, r, sh);
    };
    grid->OnGridSelect = [this](engine::TEngDConTrol*, int c, int r, engine::ShiftState) {
        DHeroItemGridGridSelect(c, r);
    };
    grid->OnDblClick = [this](engine::TEngDConTrol*) { DHeroItemGridDblClick(); };
    f.DHeroItemGridClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DHeroItemGridCloseClick(); };
    f.DHeroItemGridClose->OnDirectPaint = [this](engine::TEngDConTrol* s, int32_t b) {
        DHeroItemGridCloseDirectPaint(s, b);
    };
}

void THeroBagWindow::Close() { form_.DHeroItemBag->SetVisible(false); }

void THeroBagWindow::FitOnScreen() {
    FitToBagCount();
    KeepOnScreen({form_.DHeroItemBag});
}

int32_t THeroBagWindow::SlotOfCell(int col, int row) const {
    const int32_t cell = row * form_.DHeroItemGrid->ColCount + col;
    return cell >= 0 && cell < kGridCells && static_cast<size_t>(cell) < HeroBagUsed() ? cell : -1;
}

void THeroBagWindow::DHeroItemBagDirectPaint() {
    if (!Actors.CompanionActor) return;
    const engine::TEngDWindow* w = form_.DHeroItemBag;
    if (w->ImageLibrary)
        charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), w->AbsoluteX(w->Left), w->AbsoluteY(w->Top));
    FitToBagCount();
    if (w->Hovered) ShowHeroBagHint();
}

void THeroBagWindow::FitToBagCount() {
    for (const BagSize& size : kBagSizes) {
        if (size.count != Slots.HeroBagCount) continue;
        engine::TEngDWindow* w = form_.DHeroItemBag;
        if (w->ImageIndex != size.picture) w->UseLibraryImage(ImageLibrary(LibSlot::Prguse3), size.picture);
        form_.DHeroItemGrid->RowCount = size.rows;
        form_.DHeroItemGrid->Height = size.height;
        return;
    }
}

void THeroBagWindow::DHeroItemBagMouseMove() {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

void THeroBagWindow::DHeroItemGridGridPaint(int col, int row, const engine::TEngIntRect& rect) {
    form_.ItemFlashTime();
    const int32_t slot = SlotOfCell(col, row);
    if (slot < 0) return;
    const TClientItem& item = Slots.HeroBagSlots[static_cast<size_t>(slot)];
    if (item.IsEmpty()) return;
    const engine::TEngDGrid* grid = form_.DHeroItemGrid;
    engine::TEngEIImages* picture = ItemPicture(item.Std.Picture());
    const bool glow = picture && item.Std.GlowFlag() == 1;
    if (glow) form_.ItemLightTimeImg();
    const uint16_t count = StackCount(item);
    DrawItemCell({picture, grid->AbsoluteX(rect.Left), grid->AbsoluteY(rect.Top), grid->ColWidth, grid->RowHeight,
                  glow, item.Std.Name(), count > 1 ? count : 0},
                 kHeroBagCellLook);
}

void THeroBagWindow::DHeroItemGridGridMouseMove(int col, int row, engine::ShiftState shift) {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    if (shift & window::kRightButton) {
        if (ItemExtras.HeroCarriedActive) {
            DHeroItemGridGridSelect(col, row);
        } else if (quickMoveGuard_.Take(sys::TickMs(), kQuickMoveMs)) {
            QuickMoveHeroItem(col, row);
        }
    } else if (const int32_t slot = SlotOfCell(col, row); slot >= 0) {
        Slots.HoverItem = Slots.HeroBagSlots[static_cast<size_t>(slot)];
        ItemExtras.ItemHintOwner = 3;
        Slots.HoverItemOwner = 2;
    }
    ShowHeroBagHint();
}

void THeroBagWindow::ShowHeroBagHint() {
    std::array<std::string, 4> lines;
    bool usable = false;
    form_.BuildItemDescription(2, lines, usable);
    TDrawScreen* screen = charwin::Screen();
    if (lines[0].empty() || Slots.HoverItemOwner != 2 || !screen) return;
    screen->ShowItemHintBox(Input.MouseX + kHintOffset, Input.MouseY + kHintOffset, JoinItemHint(lines), 0, false,
                            usable, {}, {});
}

void THeroBagWindow::DHeroItemGridGridSelect(int col, int row) {
    if (std::exchange(givenBackSlot_, -1) == SlotOfCell(col, row) && form_.DHeroItemGrid->DoublePress) return;
    if (ItemTables.CarriedItemActive && WornSource(ItemTables.CarriedItem.Index, kFirstWornSource)) return;
    if (GiveCarriedItemToHero(form_)) return;
    const int32_t slot = SlotOfCell(col, row);
    if (slot >= 0) {
        if (!ItemExtras.HeroCarriedActive) PickUp(static_cast<size_t>(slot));
        else if (WornSource(ItemExtras.HeroCarriedItem.Index, kFirstHeroWornSource)) TakeOffInto();
        else PutDown(static_cast<size_t>(slot));
    }
    TidyHeroBag();
}

void THeroBagWindow::PickUp(size_t slot) {
    TClientItem& item = Slots.HeroBagSlots[slot];
    if (item.IsEmpty()) return;
    ItemExtras.HeroCarriedItem = {static_cast<int32_t>(slot), item};
    ItemExtras.HeroCarriedActive = true;
    // The rest of the record stays: a double click reads the kind of the item last taken from here.
    item.Std.SetName("");
    engine::ItemClickSound(ItemExtras.HeroCarriedItem.Item.Std.Bytes());
}

void THeroBagWindow::TakeOffInto() {
    TMovingItem& carried = ItemExtras.HeroCarriedItem;
    // One hero item request at a time; the item stays on the mouse.
    if (Hero.HeroRequestWaits()) return;
    Hero.HeroPendingItem = carried;
    if (frmMain)
        frmMain->ItemsArea().SendHeroUnequip(-carried.Index - 1, carried.Item.Serial(), carried.Item.Std.Name());
    DropHeroCarried();
}

void THeroBagWindow::PutDown(size_t slot) {
    TMovingItem& carried = ItemExtras.HeroCarriedItem;
    TClientItem& target = Slots.HeroBagSlots[slot];
    if (target.IsEmpty()) {
        target = carried.Item;
        DropHeroCarried();
        return;
    }
    std::swap(target, carried.Item);
    carried.Index = static_cast<int32_t>(slot);
}

void THeroBagWindow::DHeroItemGridDblClick() {
    givenBackSlot_ = -1;
    const engine::TEngDGrid* grid = form_.DHeroItemGrid;
    const int32_t index = SlotOfCell(grid->SelectedCol, grid->SelectedRow);
    if (index < 0) return;
    TClientItem& slot = Slots.HeroBagSlots[static_cast<size_t>(index)];
    const TClientItem before = slot;
    const TClientItem carried = ItemExtras.HeroCarriedActive ? ItemExtras.HeroCarriedItem.Item : TClientItem{};
    UseOrStore(static_cast<size_t>(index));
    // A use past its time-out shows its item again as the next use goes out, maybe in this very slot: the
    // second press, which would take up that item, does nothing there.
    if (!slot.IsEmpty() && !SameItem(slot, before) && !SameItem(slot, carried)) givenBackSlot_ = index;
}

void THeroBagWindow::UseOrStore(size_t index) {
    TClientItem& slot = Slots.HeroBagSlots[index];
    if (slot.IsEmpty()) {
        DoubleClickEmpty(index);
    } else if (Input.CtrlHeld) {
        const TClientItem item = slot;
        slot.Std.SetName("");
        PutHeroBagItem(item);
    } else if (UsedByDoubleClick(slot.Std.Kind()) && frmMain) {
        frmMain->ItemsArea().UseHeroBagItem(static_cast<int32_t>(index));
    }
}

void THeroBagWindow::DoubleClickEmpty(size_t slot) {
    TMovingItem& carried = ItemExtras.HeroCarriedItem;
    if (!ItemExtras.HeroCarriedActive || carried.Item.IsEmpty()) return;
    // Only a hero bag item is put back by hand or used; a worn one comes off by its request. Used, a
    // refusal would put it into the bag while the hero still wears it.
    if (WornSource(carried.Index, kFirstHeroWornSource)) return;
    if (Input.CtrlHeld) {
        const TClientItem item = carried.Item;
        DropHeroCarried();
        PutHeroBagItem(item);
        return;
    }
    const bool fromHere = carried.Index == static_cast<int32_t>(slot);
    const TStandardItem& std = carried.Item.Std;
    const bool usable = (fromHere && std.Kind() <= itemkind::kBook) ||
                        Slots.HeroBagSlots[slot].Std.Kind() == itemkind::kDoubleClickUse ||
                        (std.Kind() == itemkind::kWine && std.Shape() != 0);
    if (usable) {
        if (frmMain) frmMain->ItemsArea().UseHeroBagItem(-1);
    } else if (fromHere) {
        form_.EquipCarriedItem(2, -1);
    }
}

void THeroBagWindow::QuickMoveHeroItem(int col, int row) {
    const int32_t index = SlotOfCell(col, row);
    if (!Actors.CompanionActor || !Actors.PlayerActor || index < 0) return;
    // The player's put-on record carries the move; a waiting put-on, take-off or move keeps it, also one
    // whose item the server took, as its answer still empties the record.
    TClientItem& slot = Slots.HeroBagSlots[static_cast<size_t>(index)];
    if (ItemWaits.EquipRequestWaits() || slot.IsEmpty() || !PlayerBagHasRoom() || TItemsArea::WaitsForAnswer(slot))
        return;
    ItemWaits.PendingEquipItem = {index, slot};
    Hero.QuickMovedItem = slot;
    if (frmMain) frmMain->ItemsArea().SendHeroItemToBag(1, slot.Serial(), slot.Std.Name());
    slot.Std.SetName("");
}

void THeroBagWindow::DHeroItemGridCloseClick() { Close(); }

void THeroBagWindow::DHeroItemGridCloseDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode) {
    form_.DLoginNewDirectPaint(sender, blendMode);
}

void THeroBagWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DHeroItemBag, 0, 20},
        {f.DHeroItemGrid, 15, 13, 185, 126},
        {f.DHeroItemGridClose, 208, 0, 14, 20},
    });
    // clang-format on
}

void THeroBagWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DHeroItemBag, P3, 376),
        ImageOf(f.DHeroItemGridClose, P, 371),
    });
}

}  // namespace vq
