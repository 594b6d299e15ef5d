/*
 * Runs the NPC storage window: a grid of cells drawn straight from Merchant.StorageItems, shown
 * beside the bag. Open places and shows the pair; from then on painting, hovering and clicking all
 * find their entry through the same cell lookup, so they agree on which item a cell holds.
 * Hovering copies the entry into Slots.HoverItem, from which the window's paint shows a hint. A
 * click asks the NPC to hand an item back or to store the carried one.
 */
#include "core/ClMainNpc.h"
#include "dialogs/trade/StorageWindow.h"

#include <array>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/ItemCell.h"
#include "dialogs/WindowPlace.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/bag/ItemDescription.h"
#include "engine/SoundUtil.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int kColumns = 7, kRows = 6, kCellWidth = 36, kCellHeight = 32;
// Only so many entries take a cell, whatever the list holds.
constexpr size_t kLastCell = 255;
// The bag is centred on the screen by its full width with the storage, which stands this far right.
constexpr int kPairWidth = 676, kPairHeight = 446, kStorageOffset = 353;
// Keeps the hint box 10 px right of and below the mouse.
constexpr int kHintOffset = 10;
// Source indexes of the hero's equipment (bag items are stored, belt items are not).
constexpr int32_t kHeroEquipFirst = -14, kHeroEquipLast = -1;

// The stored entry in cell (col, row); nullptr beyond the list.
TClientItem* StoredAt(int col, int row) {
    // Cells count row by row: column 2 of row 3 is entry 3 * 7 + 2 = 23. A negative col or row
    // would wrap here, so the return tests both before k is used.
    const size_t k = static_cast<size_t>(row) * kColumns + static_cast<size_t>(col);
    auto& stored = Merchant.StorageItems;
    return col >= 0 && row >= 0 && k < stored.size() && k <= kLastCell ? &stored[k] : nullptr;
}

// The index counts only while the active flag is set. The hero's carried item has its own record,
// so CarriedItemActive does not tell of it.
bool HeroEquipmentCarried() {
    const int32_t index = ItemExtras.HeroCarriedItem.Index;
    return ItemExtras.HeroCarriedActive && index >= kHeroEquipFirst && index <= kHeroEquipLast;
}

}  // namespace

// The grid's 252 by 192 is seven 36 px columns by six 32 px rows; a change of the cell constants
// must be matched here.
void TStorageWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DStorage, 679, 199},
        {f.DStorageGrid, 33, 41, 252, 192},
        {f.DbtCloseStorage, 270, 8},
    });
    // clang-format on
}

void TStorageWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DStorage, S, 299),
        ImageOf(f.DbtCloseStorage, S, 109),
    });
}

void TStorageWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDGrid* grid = f.DStorageGrid;
    grid->ColCount = kColumns;
    grid->RowCount = kRows;
    grid->ColWidth = kCellWidth;
    grid->RowHeight = kCellHeight;
    f.DStorage->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DStorageDirectPaint(); };
    // Off the grid the bag's handler ends the stored item's hint.
    f.DStorage->OnMouseMove = [&f](engine::TEngDConTrol*, engine::ShiftState, int, int) {
        f.ItemBag().DItemBagMouseMove();
    };
    // The cell's rect is relative to the grid, so it is turned into screen coordinates before
    // painting.
    grid->OnGridPaint = [this, grid](engine::TEngDConTrol*, int col, int row, const engine::TEngIntRect& rect,
                                     engine::TGridDrawState, int32_t) {
        DStorageGridGridPaint(col, row, grid->AbsoluteX(rect.Left), grid->AbsoluteY(rect.Top));
    };
    grid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DStorageGridGridMouseMove(col, row);
    };
    grid->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DStorageGridGridSelect(col, row);
    };
    f.DbtCloseStorage->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtCloseStorageClick(); };
    f.UsePressedFace({f.DbtCloseStorage});
}

// Unlike Close, this leaves the hero's icon as it is.
void TStorageWindow::ResetForPlay() { form_.DStorage->SetVisible(false); }

void TStorageWindow::Close() {
    form_.DStorage->SetVisible(false);
    form_.HeroIcon().ShowAgain();
}

// On a 1024 by 768 screen the bag lands at (174, 161) and the storage at (527, 161). Both places
// are set before KeepOnScreen handles the pair together. With hideNpcText false the NPC's text
// windows stay untouched.
void TStorageWindow::Open(bool hideNpcText) {
    TFrmDlg& f = form_;
    f.DItemBag->Left = (Screen.ScreenWidth - kPairWidth) / 2;
    f.DItemBag->Top = (Screen.ScreenHeight - kPairHeight) / 2;
    f.DItemBag->SetVisible(true);
    f.DStorage->Left = f.DItemBag->Left + kStorageOffset;
    f.DStorage->Top = f.DItemBag->Top;
    f.DStorage->SetVisible(true);
    KeepOnScreen({f.DItemBag, f.DStorage});
    if (!hideNpcText) return;
    f.DMerchantDlg->SetVisible(false);
    f.DMerchantDlg1->SetVisible(false);
    f.DMerchantDlg1->Top = 0;
}

void TStorageWindow::DStorageDirectPaint() {
    if (!Actors.PlayerActor) return;
    const engine::TEngDWindow* w = form_.DStorage;
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), w->AbsoluteX(w->Left), w->AbsoluteY(w->Top));
    std::array<std::string, 4> lines;
    bool usable = false;
    // An empty first line means there is nothing to describe, and no hint is shown.
    form_.BuildItemDescription(1, lines, usable);
    TDrawScreen* screen = charwin::Screen();
    if (lines[0].empty() || !screen) return;
    screen->ShowItemHintBox(Input.MouseX + kHintOffset, Input.MouseY + kHintOffset, JoinItemHint(lines), 0, false,
                            usable, {}, {});
}

void TStorageWindow::DStorageGridGridPaint(int col, int row, int left, int top) {
    const TClientItem* item = StoredAt(col, row);
    if (!item || item->IsEmpty()) return;
    form_.ItemFlashTime();
    form_.ItemLightTimeImg();
    const int32_t count = item->ItemValue(1);
    // A count is passed on only above 1: a stack of 5 shows 5, a single piece passes 0.
    DrawItemCell({ItemPicture(item->Std.Picture()), left, top, kCellWidth, kCellHeight, item->Std.GlowFlag() == 1,
                  "", count > 1 ? count : 0, item->Std.Picture()},
                 kStoreCellLook);
}

void TStorageWindow::DStorageGridGridMouseMove(int col, int row) {
    // The old hint and hover item go first, so a cell beyond the list leaves nothing hovered.
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    Slots.HoverItem.Std.SetName("");
    if (const TClientItem* item = StoredAt(col, row)) Slots.HoverItem = *item;
}

// With an empty mouse a click takes the cell's item back; with a bag item it stores it, whichever
// cell was clicked; with an item from the storage it puts it back. An item from any other source
// stays on the mouse.
void TStorageWindow::DStorageGridGridSelect(int col, int row) {
    if (HeroEquipmentCarried() || !frmMain) return;
    TClientItem* entry = StoredAt(col, row);
    TMovingItem& carried = ItemTables.CarriedItem;
    if (!ItemTables.CarriedItemActive) {
        if (!entry || entry->IsEmpty()) return;
        // The request and the sound both read the entry, so they must come before its name is
        // emptied.
        frmMain->NpcArea().SendItemTakeBack(Merchant.CurrentNpcId, *entry);
        engine::ItemClickSound(entry->Std.Bytes());
        // The cell shows empty until the answer removes the entry.
        entry->Std.SetName("");
        return;
    }
    if (FromBag(carried.Index)) {
        // When StoreItem answers false the item stays on the mouse. Otherwise the mouse is emptied
        // at once, while the stored list is not changed here.
        if (!frmMain->NpcArea().StoreItem(Merchant.CurrentNpcId, carried.Item)) return;
        ItemTables.CarriedItemActive = false;
        carried.Item.Std.SetName("");
        return;
    }
    const int32_t own = carried.Index - kStorageSourceFirst;
    auto& stored = Merchant.StorageItems;
    // The item returns to the cell it came from, not the clicked one: source kStorageSourceFirst +
    // 4 restores the name of entry 4. The range tests come first because a negative own must not
    // reach the cast, and the size test covers a list that has become shorter.
    if (carried.Index >= kStorageSourceFirst && carried.Index <= kStorageSourceLast &&
        static_cast<size_t>(own) < stored.size()) {
        stored[static_cast<size_t>(own)].Std.SetName(carried.Item.Std.Name());
        carried.Item.Std.SetName("");
        ItemTables.CarriedItemActive = false;
    }
}

void TStorageWindow::DbtCloseStorageClick() { Close(); }

}  // namespace vq
