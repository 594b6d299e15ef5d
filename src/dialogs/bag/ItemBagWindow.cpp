// The bag window: its controls' events, the painters of the window, its gold figures, its cells and
// its item hint with the sell price, and the gold button.
#include "dialogs/bag/ItemBagWindow.h"

#include <algorithm>
#include <array>
#include <string>

#include "actors/Actor.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/ItemCell.h"
#include "dialogs/bag/ItemKinds.h"
#include "dialogs/bag/ItemDescription.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "platform/text/Gbk.h"
#include "platform/window/WindowEvent.h"
#include "world/Directions.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

constexpr int32_t kGoldSound = 106;
constexpr uint32_t kWhite = 0xFFFFFFFF;  // ARGB
// The gold and game gold figures, from the window's top-left corner.
constexpr int32_t kGoldX = 74, kGameGoldX = 240, kGoldY = 233;
// The gold buttons' pictures are centred on this point of the button.
constexpr int32_t kGoldCentreX = 18, kGoldCentreY = 16;
// The hint box stands this many pixels right of and below the mouse.
constexpr int32_t kHintOffset = 10;
constexpr uint16_t kEscape = 27;

// Kinds whose hover keeps the last hint while Shift and the right button are held.
bool KeepsHintWhileHeld(uint8_t kind) {
    using namespace itemkind;
    static constexpr std::array kKinds{kWeapon,           kStaff, kClothesMale, kClothesFemale,
                                       kHelmet,           kNecklace, kNecklaceAgile, kNecklaceRecovery,
                                       kRing,             kRingPoison, kBracelet, kBraceletAlt};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

}  // namespace

// Only the low 16 bits of value 1 are the count: 0x10005 counts as 5.
uint16_t StackCount(const TClientItem& item) { return static_cast<uint16_t>(item.ItemValue(1) & 0xFFFF); }

// Only the name and the flag are cleared; Index, serial and the other fields stay in the record
// until something is assigned over it. Code that must not see them needs ResetCarriedItem or a
// fresh record, as in DGoldClick.
void ClearCarriedItem() {
    ItemTables.CarriedItem.Item.Std.SetName("");
    ItemTables.CarriedItemActive = false;
}

// Unlike ClearCarriedItem, this also puts the source index and all item fields back to their
// defaults.
void ResetCarriedItem() {
    ItemTables.CarriedItemActive = false;
    ItemTables.CarriedItem = TMovingItem{};
}

void TItemBagWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DItemBag, 0, 0},
        {f.DGold, 24, 212},
        {f.DItemsUpBut, 280, 212},
        // At the right, below the title.
        {f.DCloseBag, 324, 28},
        {f.DItemGrid, 28, 41, 286, 162},
        {f.DWGameGold, 150, 212},
    });
    // clang-format on
    f.DItemGrid->RowHeight = 33;
}

void TItemBagWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DItemBag, F, 1),
        ImageOf(f.DItemBag, S, 296),
        ImageOf(f.DCloseBag, S, 109),
    });
}

// The handlers capture this, so the window object must outlive them. Both gold buttons share one
// painter, but only DGold gets a click handler here.
void TItemBagWindow::Bind() {
    TFrmDlg& f = form_;
    f.DItemBag->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DItemBagDirectPaint(); };
    f.DItemBag->OnKeyDown = [this](engine::TEngDConTrol*, uint16_t& key, engine::ShiftState) {
        DItemBagKeyDown(key);
    };
    f.DItemBag->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DItemBagMouseMove(); };
    f.DCloseBag->OnClick = [this](engine::TEngDConTrol*, int, int) { DCloseBagClick(); };
    f.DCloseBag->OnDirectPaint = [this](engine::TEngDConTrol* s, int32_t b) { DCloseBagDirectPaint(s, b); };
    f.DGold->OnClick = [this](engine::TEngDConTrol*, int, int) { DGoldClick(); };
    for (engine::TEngDButton* gold : {f.DGold, f.DWGameGold})
        gold->OnDirectPaint = [this](engine::TEngDConTrol* s, int32_t) { DGoldDirectPaint(s); };
    f.DItemGrid->OnGridSelect = [this](engine::TEngDConTrol*, int c, int r, engine::ShiftState sh) {
        DItemGridGridSelect(c, r, sh);
    };
    f.DItemGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int c, int r, engine::ShiftState sh) {
        DItemGridGridMouseMove(c, r, sh);
    };
    f.DItemGrid->OnGridPaint = [this](engine::TEngDConTrol*, int c, int r, const engine::TEngIntRect& rect,
                                      engine::TGridDrawState, int32_t) { DItemGridGridPaint(c, r, rect); };
    f.DItemGrid->OnDblClick = [this](engine::TEngDConTrol*) { DItemGridDblClick(); };
}

void TItemBagWindow::Close() { form_.DItemBag->SetVisible(false); }

int64_t TItemBagWindow::SellPrice(int32_t price) { return RoundHalfEven(price, 2); }

// Cells count row by row, and the grid's first cell is slot kFirstBagGridSlot, not slot 0. With 8
// columns, column 2 of row 1 is cell 10, so slot kFirstBagGridSlot + 10. A cell outside the grid's
// range gives -1, which callers must test before indexing BagSlots.
int32_t TItemBagWindow::SlotOfCell(int col, int row) const {
    const int32_t cell = row * form_.DItemGrid->ColCount + col;
    return cell >= 0 && cell < kBagGridCells ? cell + kFirstBagGridSlot : -1;
}

// Works as a toggle: the first click puts gold on the mouse, the next takes it off again. The
// player's Gold is not changed by either; the carried record only marks that gold is being moved,
// and holds no amount.
void TItemBagWindow::DGoldClick() {
    if (!Actors.PlayerActor) return;
    TMovingItem& carried = ItemTables.CarriedItem;
    if (ItemTables.CarriedItemActive) {
        // An item carried over the gold button is left on the mouse; only carried gold is put
        // back.
        if (carried.Index == kGoldIndex) ClearCarriedItem();
        return;
    }
    if (Actors.PlayerActor->Gold == 0) return;
    engine::PlaySound(kGoldSound);
    ItemTables.CarriedItemActive = true;
    // Money, not an item: nothing of the item carried before (its serial, its count) stays with it.
    carried = {kGoldIndex, TClientItem{}};
    // The record is otherwise blank, so the currency's name is what it carries; kGoldIndex is what
    // DropCarried and the test above know it by.
    carried.Item.Std.SetName(Texts.CurrencyNames[0]);
}

std::array<std::string, 2> TItemBagWindow::AmountTexts(const TActor& player) {
    return {GroupDigits(player.Gold), GroupDigits(Character.CurrencyAmounts[TCharacterState::kGameGoldAmount])};
}

void TItemBagWindow::DItemBagDirectPaint() {
    const TActor* player = Actors.PlayerActor;
    // Without a player there are no amounts to show, and the window's picture is left out as well.
    if (!player) return;
    const engine::TEngDWindow* w = form_.DItemBag;
    const int32_t L = w->AbsoluteX(w->Left), T = w->AbsoluteY(w->Top);
    if (w->ImageLibrary) charwin::DrawPicture(w->ImageLibrary->ImageAt(w->ImageIndex), L, T);
    const auto [gold, gameGold] = AmountTexts(*player);
    // With the window at (100, 50), the gold figure stands at (174, 283) and the game gold figure
    // at (340, 283).
    DrawAnsiText(L + kGoldX, T + kGoldY, kWhite, 0, gold, 0, false);
    DrawAnsiText(L + kGameGoldX, T + kGoldY, kWhite, 0, gameGold, 0, false);
    // Mouse moves only record the hovered item; the hint itself is put up here, again in each
    // painted frame while the window is hovered.
    if (w->Hovered) ShowBagHint();
}

void TItemBagWindow::ShowBagHint() {
    std::array<std::string, 4> lines;
    bool usable = false;
    form_.BuildItemDescription(1, lines, usable);
    TDrawScreen* screen = charwin::Screen();
    // Owner 1 is the mark DItemGridGridMouseMove leaves, so an item hovered under another owner
    // gets no hint from the bag.
    if (lines[0].empty() || Slots.HoverItemOwner != 1 || !screen) return;
    std::string text = JoinItemHint(lines);
    // The price is added while the same window is open that makes a right click offer the item for
    // sale.
    if (form_.DMenuDlg->Visible)
        text += "\\" + GbkText(u8"出售价格: ") + std::to_string(SellPrice(Slots.HoverItem.Std.Price()));
    screen->ShowItemHintBox(Input.MouseX + kHintOffset, Input.MouseY + kHintOffset, text, 0, false, usable, {}, {});
}

void TItemBagWindow::DItemBagKeyDown(uint16_t key) {
    if (key == kEscape) Close();
}

// Empties the hovered item's name, so that the next paint does not bring back the hint of the cell
// the mouse has left. HoverItemOwner keeps its value.
void TItemBagWindow::DItemBagMouseMove() {
    Slots.HoverItem.Std.SetName("");
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

void TItemBagWindow::DCloseBagClick() { Close(); }

void TItemBagWindow::DCloseBagDirectPaint(engine::TEngDConTrol* sender, int32_t blendMode) {
    form_.DLoginNewDirectPaint(sender, blendMode);
}

void TItemBagWindow::DGoldDirectPaint(engine::TEngDConTrol* sender) {
    if (!Actors.PlayerActor || !sender->ImageLibrary) return;
    engine::TEngEIImages* picture = sender->ImageLibrary->ImageAt(sender->ImageIndex);
    if (!picture) return;
    // Centring by the picture's own size keeps pictures of different sizes on one point: one of 30
    // by 20 starts 3 pixels right of and 6 below the button's corner.
    charwin::DrawPicture(picture, sender->AbsoluteX(sender->Left) + kGoldCentreX - picture->Width / 2,
                         sender->AbsoluteY(sender->Top) + kGoldCentreY - picture->Height / 2);
}

void TItemBagWindow::DItemGridGridMouseMove(int col, int row, engine::ShiftState shift) {
    // The old hint goes before any early return, so a position outside the cells does not keep it;
    // ShowBagHint puts up the next one when the window is painted.
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
    ItemExtras.ItemHintOwner = 1;
    const int32_t slot = SlotOfCell(col, row);
    if (slot < 0) return;
    const TClientItem& item = ItemTables.BagSlots[size_t(slot)];
    const bool held = (shift & window::kShift) && (shift & window::kRightButton);
    // Returning here leaves HoverItem as it was, so the next paint describes the earlier item
    // again rather than the one now under the mouse.
    if (held && KeepsHintWhileHeld(item.Std.Kind())) return;
    // An empty slot is copied too, which replaces the item hovered before it.
    Slots.HoverItem = item;
    Slots.HoverItemOwner = 1;
}

void TItemBagWindow::DItemGridGridPaint(int col, int row, const engine::TEngIntRect& rect) {
    // Called before the slot tests, so empty cells drive it as well.
    form_.ItemFlashTime();
    const int32_t slot = SlotOfCell(col, row);
    if (slot < 0) return;
    const TClientItem& item = ItemTables.BagSlots[size_t(slot)];
    if (item.IsEmpty()) return;
    const engine::TEngDGrid* grid = form_.DItemGrid;
    engine::TEngEIImages* picture = ItemPicture(item.Std.Picture());
    // The glow needs a picture: an item with the flag but no picture is drawn without it.
    const bool glow = picture && item.Std.GlowFlag() == 1;
    if (glow) form_.ItemLightTimeImg();
    // The cell's rect is relative to the grid and is turned into drawing area coordinates here.
    // The last value is the count to show, 0 for none: a stackable item with a count of 5 passes
    // 5, while a count of 1 or a stack limit of 0 passes 0.
    DrawItemCell({picture, grid->AbsoluteX(rect.Left), grid->AbsoluteY(rect.Top), grid->ColWidth, grid->RowHeight,
                  glow, item.Std.Name(), item.Std.StackLimit() != 0 && StackCount(item) > 1 ? StackCount(item) : 0},
                 kBagCellLook);
}

}  // namespace vq
