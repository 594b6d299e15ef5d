// The bag window's item moves: the grid's select (put down, swap, merge, drops of items carried out of
// other windows, pick up and the right-click rules with their prompts) and the double click.
#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainGroupGuild.h"
#include "core/ClMainNpc.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/TickGuard.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/bag/ItemKinds.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/MShareGroupGuild.h"
#include "platform/window/WindowEvent.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq {
namespace {

constexpr uint32_t kMergeLockMs = 500;
// The argument of PutBagItem that lets it choose the slot (255 as a byte).
constexpr int8_t kAnySlot = -1;

// Where a carried item came from, by its source index.
struct SourceRange {
    int32_t first, last;
    bool Holds(int32_t i) const { return i >= first && i <= last; }
};
constexpr SourceRange kEquipment{-23, -1}, kSellOff{-39, -30}, kWagerStake{-62, -57};
constexpr SourceRange kNpcStorage{100, 199}, kGuildStorage{200, 299};

// Kinds a right click puts on at once.
bool PutOnByRightClick(uint8_t kind) {
    using namespace itemkind;
    static constexpr std::array kKinds{kWeapon,     kStaff,     kClothesMale, kClothesFemale, kHelmet,
                                       kHeadExtra,  kNecklace,  kNecklaceAgile, kNecklaceRecovery, kRing,
                                       kRingPoison, kBracelet,  kPoisonCharm, kBraceletAlt,   kExtraWorn,
                                       kLight,      kHerb,      kShoesAlt,    kCharmAlt,      kBeltAlt,
                                       kShoes,      kShield,    kBelt};
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}
// Kinds a double click uses where they lie: potions, scrolls, books and the double-click items.
bool UsedInPlace(uint8_t kind) { return kind <= itemkind::kBook || kind == itemkind::kDoubleClickUse; }
// Kinds used from the mouse: boxes, experience stores and wines with a shape.
bool UsedFromTheMouse(const TClientItem& item) {
    const uint8_t kind = item.Std.Kind();
    return kind == itemkind::kBox || kind == itemkind::kExperienceStore ||
           (kind == itemkind::kWine && item.Std.Shape() != 0);
}

bool MergeLocked() { return !ItemWaits.BagMergeGuard.Open(sys::TickMs()); }
void LockMerge() { ItemWaits.BagMergeGuard.Take(sys::TickMs(), kMergeLockMs); }

// The bag slot holding the item of this name and serial, or nullptr.
TClientItem* FindInBag(const std::string& name, int32_t serial) {
    for (TClientItem& slot : ItemTables.BagSlots)
        if (!slot.IsEmpty() && slot.Std.Name() == name && slot.Serial() == serial) return &slot;
    return nullptr;
}

// A typed count of decimal digits only, as a number (a long one stands for the largest); nullopt for
// any other text.
std::optional<int64_t> TypedCount(const std::string& text) {
    if (text.empty() || !IsAllDigits(text)) return std::nullopt;
    const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
    if (digits.size() > 10) return std::numeric_limits<int64_t>::max();
    return digits.empty() ? 0 : std::stoll(digits);
}

}  // namespace

void TItemBagWindow::DItemGridGridSelect(int col, int row, engine::ShiftState shift) {
    const int32_t slot = SlotOfCell(col, row);
    const bool mouseFree = MouseShowsNothing();
    Select(slot, shift);
    liftedSlot_ = mouseFree && LiftedFromTakenSlot(slot) ? slot : -1;
}

void TItemBagWindow::Select(int32_t slot, engine::ShiftState shift) {
    if (std::exchange(liftedSlotTaken_, -1) == slot && form_.DItemGrid->DoublePress) return;
    if (slot < 0) return;
    const size_t s = static_cast<size_t>(slot);
    if (ItemTables.CarriedItemActive) return DropCarried(s);
    if (MergeLocked() || ItemTables.BagSlots[s].IsEmpty()) return;
    if (shift & window::kRightButton) {
        RightClick(s);
        return;
    }
    PickUp(s);
}

// An item carried out of another window goes back by where it came from; the rest is put down.
void TItemBagWindow::DropCarried(size_t slot) {
    const TMovingItem& carried = ItemTables.CarriedItem;
    const int32_t i = carried.Index;
    // Gold goes by its own prompt; an item a waiting request sent stays on the mouse until the answer.
    if (i == kGoldIndex || CarriedWaitsForAnswer()) return;
    TfrmMain* main = frmMain;
    if (kEquipment.Holds(i)) {
        // One put-on or take-off waits at a time: this one stays on the mouse until the other's answer.
        if (ItemWaits.EquipRequestWaits()) return;
        // The server's answer brings the item back into the bag, not into this slot.
        ItemWaits.PendingEquipItem = carried;
        if (main) main->ItemsArea().SendUnequipItem(-i - 1, carried.Item.Std.Name(), carried.Item.Serial());
        ClearCarriedItem();
        ItemWaits.EquipPendingFlag = 1;
        return;
    }
    // A stake that cannot be taken back now (the own side confirmed, or another change waits) stays on
    // the mouse.
    if (kWagerStake.Holds(i) && !form_.ChallengeWindow().TakeBackChallengeItem(carried.Item)) return;
    // While another offer item waits for its answer, this one stays on the mouse.
    if (kSellOff.Holds(i) && !form_.SellOffWindow().TakeBackSellOffItem(carried.Item)) return;
    // The storages' answers settle the carried item, which stays on the mouse until then; one guild
    // storage request waits at a time.
    if (kGuildStorage.Holds(i)) {
        if (TGroupGuildArea::ItemRequestWaits()) return;
        if (main) main->GroupGuildArea().SendGuildStorageClaimToBag(carried.Item.Serial());
        NoteCarriedSent();
        return;
    }
    if (kNpcStorage.Holds(i)) {
        if (main) main->NpcArea().SendItemTakeBack(Merchant.CurrentNpcId, carried.Item);
        return;
    }
    // A refine slot's item is only put down: the refine window emptied its slot when it was taken.
    PutDown(slot);
}

void TItemBagWindow::PutDown(size_t slot) {
    TMovingItem& carried = ItemTables.CarriedItem;
    TClientItem& target = ItemTables.BagSlots[slot];
    if (target.IsEmpty()) {
        target = carried.Item;
        ClearCarriedItem();
        return;
    }
    const bool stacks = carried.Item.Std.StackLimit() >= 2 && carried.Item.Std.Name() == target.Std.Name();
    if (!stacks) {
        const TClientItem former = target;
        // A carried record a bag list emptied (its item shows in the bag now) puts nothing down: the slot
        // frees as a pick-up frees it, for the item kept beyond the slots.
        if (carried.Item.IsEmpty()) EmptyBagSlot(target);
        else target = carried.Item;
        carried = TMovingItem{static_cast<int32_t>(slot), former};
        return;
    }
    // Both stacks leave the client until the server sends the merged one.
    LockMerge();
    if (frmMain) frmMain->ItemsArea().SendItemStackMerge(carried.Item, target);
    EmptyBagSlot(target);
    ClearCarriedItem();
}

void TItemBagWindow::PickUp(size_t slot) {
    TClientItem& item = ItemTables.BagSlots[slot];
    ItemTables.CarriedItemActive = true;
    ItemTables.CarriedItem = TMovingItem{static_cast<int32_t>(slot), item};
    EmptyBagSlot(item);
    engine::ItemClickSound(ItemTables.CarriedItem.Item.Std.Bytes());
}

const TClientItem* TItemBagWindow::ConfirmFor(size_t slot, const std::string& question) {
    const std::string name = ItemTables.BagSlots[slot].Std.Name();
    const int32_t serial = ItemTables.BagSlots[slot].Serial();
    if (form_.MessageBox().Show(question, mbOK | mbCancel) != mrOk) return nullptr;
    return FindInBag(name, serial);
}

bool TItemBagWindow::RightClick(size_t slot) {
    TClientItem& item = ItemTables.BagSlots[slot];
    // An item a request waits for goes out in no other request: it stays where it is.
    if (TItemsArea::WaitsForAnswer(item)) return true;
    TfrmMain* main = frmMain;
    const uint8_t bind = item.BindFlags();
    if ((bind == 1 || bind == 3) && form_.DLostItem->Visible) {
        if (const TClientItem* again = ConfirmFor(slot, GbkText(u8"你确定要提交？")); again && main)
            main->NpcArea().SendItemSubmit(Merchant.CurrentNpcId, *again);
        return true;
    }
    if (form_.DMenuDlg->Visible) {
        // The slot keeps the item: the server's answer removes it.
        const std::string question = GbkText(u8"你确定要卖出「") + item.Std.Name() + GbkText(u8"」");
        if (Merchant.HandedItemWaits()) return true;
        if (const TClientItem* again = ConfirmFor(slot, question); again && main)
            main->NpcArea().SellFromBag(Merchant.CurrentNpcId, *again);
        return true;
    }
    if (form_.DStorage->Visible) {
        if (main && main->NpcArea().StoreItem(Merchant.CurrentNpcId, item)) EmptyBagSlot(item);
        return true;
    }
    if (item.ItemValue(1) > 1) {
        Split(slot);
        return true;
    }
    if (PutOnByRightClick(item.Std.Kind())) {
        PickUp(slot);
        form_.EquipCarriedItem(1, -1);
        return true;
    }
    return false;
}

// The split prompt has only OK; the typed count is checked before anything is sent.
void TItemBagWindow::Split(size_t slot) {
    const TClientItem before = ItemTables.BagSlots[slot];
    const uint16_t count = StackCount(before);
    form_.MessageBox().Show(GbkText(u8"输入拆分数量，最大为：") + std::to_string(int32_t{count} - 1), mbOK | mbInput);
    const std::string typed = form_.MessageBox().MsgDlgInput;
    // The box ran frames: the stack must still be there and still hold the count the prompt named.
    const TClientItem* again = FindInBag(before.Std.Name(), before.Serial());
    if (!again || StackCount(*again) != count) return;
    auto refuse = [this](const char8_t* text) { form_.MessageBox().Show(GbkText(text), mbOK); };
    const std::string trimmed = Trim(typed);
    if (trimmed.empty() || TypedCount(trimmed) == 0) return refuse(u8"数量不能为空或0！");
    const std::optional<int64_t> value = TypedCount(typed);
    if (!value) return refuse(u8"请输入数字，请重新输入！");
    if (*value >= count) return refuse(u8"拆分数量超限！");
    if (frmMain) frmMain->ItemsArea().SendItemStackSplit(again->Serial(), static_cast<int32_t>(*value));
}

void TItemBagWindow::DItemGridDblClick() {
    if (MergeLocked()) return;
    ItemWaits.BeltUseSlot = 50;
    const int32_t index = SlotOfCell(form_.DItemGrid->SelectedCol, form_.DItemGrid->SelectedRow);
    if (index < 0 || !frmMain) return;
    TClientItem& slot = ItemTables.BagSlots[size_t(index)];
    const TMovingItem& carried = ItemTables.CarriedItem;
    const bool ctrl = Input.CtrlHeld;
    // The first press, begun with the mouse showing nothing, lifted the slot's item and the item kept
    // beyond the full bag's slots took the slot: the double click uses or puts on the lifted item as on a
    // free slot, and its second press, which would take up the kept item, does nothing. With Ctrl only a
    // free belt slot stores it. A first press that swapped the carried item in leaves an item carried
    // over a full slot: nothing is done.
    const bool liftedHere = std::exchange(liftedSlot_, -1) == index && LiftedFromTakenSlot(index);
    liftedSlotTaken_ = liftedHere ? index : -1;
    if (!slot.IsEmpty() && !liftedHere) {
        if (ItemTables.CarriedItemActive) return;
        if (ctrl) {
            // An item that moves to the belt frees its slot for one kept beyond the bag's slots.
            const TClientItem item = slot;
            slot.Std.SetName("");
            PutBagItem(item, kAnySlot);
            TakeInBeyondSlots();
        } else if (UsedInPlace(slot.Std.Kind())) {
            frmMain->ItemsArea().UseBagItem(index);
        }
        return;
    }
    // The first click has put a bag item down; what is still carried came from a storage or another
    // window, which settles it, or a waiting request sent it: neither stored nor used here.
    if (!ItemTables.CarriedItemActive || carried.Item.IsEmpty() || !FromBagOrBelt(carried.Index) ||
        TItemsArea::WaitsForAnswer(carried.Item))
        return;
    if (ctrl) {
        if (liftedHere && !BeltSlotFreeFor(carried.Item)) return;
        PutBagItem(carried.Item, kAnySlot);
        ClearCarriedItem();
    } else if (carried.Index == index && carried.Item.Std.Kind() <= itemkind::kBook) {
        frmMain->ItemsArea().UseBagItem(-1);
    } else if ((liftedHere ? carried.Item : slot).Std.Kind() == itemkind::kDoubleClickUse) {
        // The record the first click left in the slot is what was double-clicked.
        frmMain->ItemsArea().UseBagItem(-1);
    } else if (UsedFromTheMouse(carried.Item)) {
        frmMain->ItemsArea().UseBagItem(-1);
    } else if (carried.Index == index) {
        form_.EquipCarriedItem(1, -1);
    }
}

}  // namespace vq
