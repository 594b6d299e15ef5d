// The item carried by the mouse: putting it back where it came from, dropping it on the ground,
// dropping gold, and putting it on through the equipment slot of its kind.
#include <span>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/HUtil32.h"
#include "dialogs/EquipFit.h"
#include "dialogs/FState.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "platform/text/Gbk.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareDrink.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

// Negative source indexes -1 - k that come back into a slot array, by k, while the window that shows
// the slots does (the equipment always takes its items back).
struct ReturnRange {
    int32_t first, last;
    std::span<TClientItem> (*slots)();
    bool (*shown)(const TFrmDlg&);
};
bool Always(const TFrmDlg&) { return true; }
const ReturnRange kReturnRanges[] = {
    {0, 12, [] { return std::span<TClientItem>(ItemTables.EquipSlots); }, Always},
    {40, 42, [] { return std::span<TClientItem>(ItemExtras.RefineSlots); },
     [](const TFrmDlg& f) { return f.ItemsUp().Shown(); }},
    {44, 45, [] { return std::span<TClientItem>(ItemExtras.OfferedWines); },
     [](const TFrmDlg& f) { return f.PleaseDrink().Shown(); }},
    {46, 52, [] { return std::span<TClientItem>(ItemExtras.WineSlots); },
     [](const TFrmDlg& f) { return f.MakeWineDesk().Shown() && DrinkState.BrewMode == 0; }},
    {53, 55, [] { return std::span<TClientItem>(ItemExtras.MedicinalSlots); },
     [](const TFrmDlg& f) { return f.MakeWineDesk().Shown() && DrinkState.BrewMode == 1; }},
    {56, 59, [] { return std::span<TClientItem>(Slots.ChallengeStakeSlots); },
     [](const TFrmDlg& f) { return f.ChallengeWindow().Shown(); }},
};

constexpr int32_t kGridLast = 45;
// Items carried out of the item window and of the star and attribute windows' slots go back to the bag.
constexpr int32_t kCraftSlotFirst = kItemWindowSource, kCraftSlotLast = 99;

// A slot of an array by an offset from the range's first index; nullptr beyond the array.
TClientItem* SlotAt(std::span<TClientItem> slots, int32_t offset) {
    return offset >= 0 && static_cast<size_t>(offset) < slots.size() ? &slots[static_cast<size_t>(offset)] : nullptr;
}

void PutIfSlot(TClientItem* slot, const TClientItem& item) {
    if (slot) *slot = item;
}

// Back into its window's slot; when an item swapped in has filled that slot meanwhile, or the window no
// longer shows it, into the bag (onto the mouse again when the bag is full).
void PutBackIntoSlot(TClientItem* slot, bool shown, const TClientItem& item) {
    if (slot && (!slot->IsEmpty() || !shown)) PutBagItemFrom(item, -1);
    else PutIfSlot(slot, item);
}

// Back into the guild storage cell it was picked from (200 + cell of the left grid, 250 + cell of the
// right one); when an item swapped in holds that cell, into the grid's first free cell. False when the
// grid has none.
bool PutBackIntoGuildCell(const TGuildStorageWindow& storage, int32_t source, const TClientItem& item) {
    const bool left = source < 250;
    TClientItem* own = storage.CellItem(left, source - (left ? 200 : 250));
    for (int32_t c = 0; own && !own->IsEmpty() && c < static_cast<int32_t>(kGuildPaneCells); ++c) {
        TClientItem* cell = storage.CellItem(left, c);
        if (cell && cell->IsEmpty()) own = cell;
    }
    if (!own || !own->IsEmpty()) return false;
    *own = item;
    return true;
}

}  // namespace

void TFrmDlg::ReturnCarriedItem() {
    TMovingItem& carried = ItemTables.CarriedItem;
    if (!ItemTables.CarriedItemActive) {
        TidyBag();
        return;
    }
    // A stake stays the wager's: back into its slot, or a free one should a late answer have taken it.
    if (ChallengeWindow().Shown() && TChallengeWindow::PutCarriedStakeBack()) {
        TidyBag();
        return;
    }
    ItemTables.CarriedItemActive = false;
    const int32_t i = carried.Index;
    const TClientItem item = carried.Item;
    carried = TMovingItem{};
    if (i >= 200 && i <= 299) {
        // Guild storage keeps its own arrangement, so the bag is not tidied; with no free cell the item
        // stays on the mouse.
        if (!PutBackIntoGuildCell(GuildStorage(), i, item)) {
            carried = {i, item};
            ItemTables.CarriedItemActive = true;
        }
        return;
    }
    if (SellOffWindow().PutBack(i, item) || SellWindow().PutBack(i, item)) {
        // Back onto the consignment offer or the sell spot.
    } else if (i <= -20 && i >= -29) {
        PutDealItem(item);
    } else if (i < 0) {
        const int32_t k = -i - 1;
        for (const ReturnRange& range : kReturnRanges)
            if (k >= range.first && k <= range.last)
                PutBackIntoSlot(SlotAt(range.slots(), k - range.first), range.shown(*this), item);
    } else if (i <= kGridLast) {
        PutBagItemFrom(item, i);
    } else if (i >= kCraftSlotFirst && i <= kCraftSlotLast) {
        // With the bag full it stays on the mouse, still from where it came.
        PutBagItemFrom(item, -1);
        if (ItemTables.CarriedItemActive && SameItem(carried.Item, item)) carried.Index = i;
    }
    TidyBag();
}

void TFrmDlg::ReturnCarriedHeroItem() {
    TMovingItem& carried = ItemExtras.HeroCarriedItem;
    if (ItemExtras.HeroCarriedActive) {
        const int32_t i = carried.Index;
        TClientItem* own = i < 0 ? SlotAt(Slots.HeroEquipSlots, -i - 1)
                                 : i <= kGridLast ? &Slots.HeroBagSlots[static_cast<size_t>(i)] : nullptr;
        // Into its own slot while that is free (or shows the same item again); when another item took
        // it, into the hero bag; with the hero bag full it stays on the mouse.
        if (!own) {
            carried = TMovingItem{};
        } else if (own->IsEmpty() || SameItem(*own, carried.Item)) {
            *own = carried.Item;
            carried = TMovingItem{};
        } else if (RefreshHeroBagItem(carried.Item) || PutHeroBagItem(carried.Item)) {
            carried = TMovingItem{};
        }
        ItemExtras.HeroCarriedActive = !carried.Item.IsEmpty();
    }
    TidyHeroBag();
}

void TFrmDlg::DropCarriedItem() {
    TMovingItem& carried = ItemTables.CarriedItem;
    // An item another request waits for stays on the mouse.
    if (!ItemTables.CarriedItemActive || TItemsArea::WaitsForAnswer(carried.Item)) return;
    ItemTables.CarriedItemActive = false;
    if (carried.Item.IsEmpty()) return;
    if (frmMain) frmMain->ItemsArea().SendItemDrop(carried.Item.Std.Name(), carried.Item.Serial());
    KeepDroppingItem(carried.Item);
    carried = TMovingItem{};
}

void TFrmDlg::DropCarriedHeroItem() {
    TMovingItem& carried = ItemExtras.HeroCarriedItem;
    // An item another hero request waits for stays on the mouse.
    if (!ItemExtras.HeroCarriedActive || TItemsArea::WaitsForAnswer(carried.Item)) return;
    ItemExtras.HeroCarriedActive = false;
    if (carried.Item.IsEmpty()) return;
    if (frmMain) frmMain->ItemsArea().SendHeroItemDrop(carried.Item.Std.Name(), carried.Item.Serial());
    KeepDroppingItem(carried.Item);
    carried = TMovingItem{};
}

void TFrmDlg::BindCarriedItemHandlers() {
    DBackground->OnBackgroundClick = [this](engine::TEngDConTrol* sender) { DBackgroundBackgroundClick(sender); };
}

void TFrmDlg::DBackgroundBackgroundClick(engine::TEngDConTrol* sender) {
    if (ItemTables.CarriedItemActive) {
        sender->BackdropClickUsed = true;
        const std::string& gold = Texts.CurrencyNames[0];
        if (ItemTables.CarriedItem.Item.Std.Name() == gold) {
            ItemTables.CarriedItemActive = false;
            ItemTables.CarriedItem = TMovingItem{};
            MessageBox().MsgDlgStyle = 1;
            MessageBox().Show(GbkText(u8"请输入 ") + gold + GbkText(u8" 数量?"), mbOK | mbInput);
            std::string amount, rest;
            SplitNextNumber(MessageBox().MsgDlgInput, " ", amount, rest);
            if (frmMain) frmMain->ItemsArea().SendGoldDrop(StrToIntSafe(amount, 0));
        } else if (FromBagOrBelt(ItemTables.CarriedItem.Index)) {
            // Only a bag or belt item goes to the ground; the other windows' items stay on the mouse.
            DropCarriedItem();
        }
        return;
    }
    if (ItemExtras.HeroCarriedActive) {
        sender->BackdropClickUsed = true;
        if (ItemExtras.HeroCarriedItem.Index >= 0) DropCarriedHeroItem();
    }
}

// The equipment slot of the carried item's kind, through the slot button of the player's state window
// (owner 1) or the hero's (owner 2).
void TFrmDlg::EquipCarriedItem(int owner, int index) {
    const bool hero = owner == 2;
    const TActor* wearer = hero ? Actors.CompanionActor : Actors.PlayerActor;
    const bool carrying = hero ? ItemExtras.HeroCarriedActive : ItemTables.CarriedItemActive;
    if ((owner != 1 && !hero) || index != -1 || !wearer || !carrying) return;
    const TClientItem& item = hero ? ItemExtras.HeroCarriedItem.Item : ItemTables.CarriedItem.Item;
    const std::span<const TClientItem> equip =
        hero ? std::span<const TClientItem>(Slots.HeroEquipSlots) : std::span<const TClientItem>(ItemTables.EquipSlots);
    const int32_t slot = EquipButtonSlot(item.Std, wearer->Sex, equip, NextArmRingSide, NextRingSide);
    if (slot < 0) return;
    if (hero) {
        HeroEquipPage().PressSlot(slot);
        return;
    }
    StateWindow().PressSlot(slot);
}

// Gold shows its coin picture whatever its looks.
void DrawCarriedItem(const TMovingItem& carried, int32_t x, int32_t y) {
    constexpr uint16_t kGoldPicture = 115;
    if (!ImageDraw) return;
    const TStandardItem& std = carried.Item.Std;
    engine::TEngEIImages* picture = ItemPicture(std.Name() == GbkText(u8"金币") ? kGoldPicture : std.Picture());
    if (picture) ImageDraw->DrawImage(picture, x - picture->Width / 2, y - picture->Height / 2, 2, 255);
}

}  // namespace vq
