/*
 * Keeps item records in the player's bag, belt and mouse, the hero's bag and the trade, challenge
 * and sell-off slots, all held in shared global tables. An item is recognised by name plus serial,
 * so storing into either bag first overwrites a record already held and only then looks for a free
 * slot. Player items that find no slot wait in BagBeyondSlots or go onto the mouse. Code that
 * frees a bag slot must let the waiting items in afterwards, as EmptyBagSlot and TidyBag do. Sent
 * requests are tracked separately, by the carried item's serial and by the list of items being
 * dropped.
 */
#include "world/ItemSlots.h"

#include <algorithm>
#include <array>

#include "actors/Actor.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/MShareHero.h"
#include "world/MShareMarket.h"

namespace vq {
namespace {

// Slots 0 to 5 are the belt, 6 to 45 the grid and 46 up to kBagSlotCount the overflow. New hero
// items are placed in slots 0 to 39 only.
constexpr size_t kBeltSlots = 6, kGridFirst = 6, kOverflowFirst = 46, kHeroNewSlots = 40;
// The grid's last slot: the source a bag item given back onto the mouse carries when it came from none.
constexpr size_t kLastGridSlot = kOverflowFirst - 1;

// Searches the first `count` slots from the highest down, so of two copies the one in the higher
// slot is returned. A count above the array size is cut to it, and nullptr means no match.
template <size_t N>
TClientItem* FindFrom(std::array<TClientItem, N>& slots, size_t count, const TClientItem& item) {
    for (size_t i = std::min(count, N); i-- > 0;)
        if (!slots[i].IsEmpty() && SameItem(slots[i], item)) return &slots[i];
    return nullptr;
}

// The result points into the caller's slots, so writing through it fills the slot; nullptr means
// every slot is taken.
TClientItem* FirstFree(std::span<TClientItem> slots) {
    auto it = std::find_if(slots.begin(), slots.end(), [](const TClientItem& s) { return s.IsEmpty(); });
    return it == slots.end() ? nullptr : &*it;
}

// Builds a search key: SameItem compares only name and serial, so the other fields can stay at
// their defaults.
TClientItem Named(const std::string& name, int32_t serial) {
    TClientItem item;
    item.Std.SetName(name);
    item.SetSerial(serial);
    return item;
}

// Later copies of an item cleared, the carried record emptied when the bag holds its item, then the
// overflow slots moved into the first free grid slots (those without a free slot stay).
void TidySlots(std::array<TClientItem, kBagSlotCount>& bag, TMovingItem& carried) {
    for (size_t i = 0; i < kBagSlotCount; ++i) {
        if (bag[i].IsEmpty()) continue;
        // The copy in the lowest slot survives: with the same item in slots 8 and 20, slot 20 is
        // cleared.
        for (size_t j = i + 1; j < kBagSlotCount; ++j)
            if (!bag[j].IsEmpty() && SameItem(bag[i], bag[j])) bag[j] = TClientItem{};
        // Only the carried record is emptied: whether an item is carried stays as it was.
        if (!carried.Item.IsEmpty() && SameItem(bag[i], carried.Item)) carried = TMovingItem{};
    }
    // Only grid slots are offered here, never the belt: an item in slot 46 moves to slot 6 if that
    // is the first free one, even while slot 2 is empty.
    for (size_t from = kOverflowFirst; from < kBagSlotCount; ++from) {
        if (bag[from].IsEmpty()) continue;
        TClientItem* free = FirstFree(std::span(bag).subspan(kGridFirst, kOverflowFirst - kGridFirst));
        // Slots emptied by this loop lie outside the grid, so once the grid is full no later
        // overflow item can find room either.
        if (!free) break;
        *free = bag[from];
        bag[from] = TClientItem{};
    }
}

// The first free belt slot for a belt item (while the belt has one), else the first free slot 6..51;
// false when none is free.
bool PutInFreeSlot(const TClientItem& item) {
    auto& bag = ItemTables.BagSlots;
    // A belt item that finds the belt full falls through to the line below and may end up in the
    // grid or the overflow.
    if (IsBeltItem(item) && PutFirstFree(std::span(bag).first(kBeltSlots), item)) return true;
    return PutFirstFree(std::span(bag).subspan(kGridFirst), item);
}

// The bag's record of the same item: searched from slot 51 down, then beyond the slots; nullptr when
// the bag does not hold it.
TClientItem* FindInBag(const TClientItem& item) {
    // Slots win over the waiting list when both hold a copy. A pointer into the waiting list is
    // valid only until that vector next grows or shrinks.
    if (TClientItem* same = FindFrom(ItemTables.BagSlots, kBagSlotCount, item)) return same;
    auto& beyond = ItemTables.BagBeyondSlots;
    const auto it = std::find_if(beyond.begin(), beyond.end(), [&](const TClientItem& b) { return SameItem(b, item); });
    return it == beyond.end() ? nullptr : &*it;
}

// Clears the first match only, whereas ForgetInSlots clears every copy.
void RemoveSame(std::span<TClientItem> slots, const TClientItem& item) {
    auto it = std::find_if(slots.begin(), slots.end(),
                           [&](const TClientItem& s) { return !s.IsEmpty() && SameItem(s, item); });
    if (it != slots.end()) *it = TClientItem{};
}

// Whether a waiting request named the item.
bool InRequest(std::span<const TClientItem> sent, const TClientItem& item) {
    // Empty slots are ruled out first, so an empty record in the sent list can never match one.
    return !item.IsEmpty() &&
           std::any_of(sent.begin(), sent.end(), [&](const TClientItem& named) { return SameItem(named, item); });
}

// An item gone from the bag leaves the open stall's goods; the stall closes with its last item.
void TakeOffStall(const TClientItem& item) {
    auto& goods = ItemExtras.StallItems;
    const auto it = std::find_if(goods.begin(), goods.end(), [&](const TClientItem& g) { return SameItem(g, item); });
    if (it != goods.end()) goods.erase(it);
    // Must follow the erase, because the stall closes only when its goods list is already empty.
    CloseStallLeftEmpty();
}

}  // namespace

void CloseStallLeftEmpty() {
    // A stall with no goods stays open while an offer still waits.
    if (!Input.StallOpen || !ItemExtras.StallItems.empty() || Stall.OfferWaits()) return;
    Input.StallOpen = false;
    Input.StallSetUp = false;
    if (Actors.PlayerActor) Actors.PlayerActor->StallMode = false;
}

// Amounts, wear or other fields may differ between two records of the same item, which is what
// lets the refresh functions overwrite an old record with a newer one.
bool SameItem(const TClientItem& a, const TClientItem& b) {
    return a.Serial() == b.Serial() && a.Std.Name() == b.Std.Name();
}

// Kinds 0 to 3 qualify, except kind 2 with need kind 1: kind 2 with need kind 0 fits the belt,
// kind 4 does not.
bool IsBeltItem(const TClientItem& item) {
    const uint8_t kind = item.Std.Kind();
    return kind <= 3 && !(kind == 2 && item.Std.NeedKind() == 1);
}

// Does not look for an existing copy; callers that must avoid duplicates search first, as
// PutBagItem and PutHeroBagItem do.
bool PutFirstFree(std::span<TClientItem> slots, const TClientItem& item) {
    TClientItem* free = FirstFree(slots);
    if (free) *free = item;
    return free != nullptr;
}

void ReturnToBag(std::span<TClientItem> slots) {
    // Index -1 means no source slot. PutBagItemFrom finds a place for every non-empty item, be it
    // a slot, the mouse or the waiting list, so the slots can be cleared afterwards without losing
    // one.
    for (const TClientItem& item : slots)
        if (!item.IsEmpty()) PutBagItemFrom(item, -1);
    std::fill(slots.begin(), slots.end(), TClientItem{});
}

bool HoldsSent(std::span<const TClientItem> slots, std::span<const TClientItem> sent) {
    return std::any_of(slots.begin(), slots.end(), [&](const TClientItem& s) { return InRequest(sent, s); });
}

void UseUpSent(std::span<TClientItem> slots, std::span<const TClientItem> sent) {
    for (TClientItem& slot : slots)
        if (InRequest(sent, slot)) slot = TClientItem{};
}

// `item` must not refer to one of these slots: clearing that slot would change what the remaining
// slots are compared with.
void ForgetInSlots(std::span<TClientItem> slots, const TClientItem& item) {
    for (TClientItem& slot : slots)
        if (!slot.IsEmpty() && SameItem(slot, item)) slot = TClientItem{};
}

void RefreshInSlots(std::span<TClientItem> slots, const TClientItem& item) {
    for (TClientItem& slot : slots)
        if (!slot.IsEmpty() && SameItem(slot, item)) slot = item;
}

// --- Bag ---

void TakeInBeyondSlots() {
    auto& bag = ItemTables.BagSlots;
    // In the order kept, each item takes the first free slot its kind may take (a belt item a belt
    // slot first); one that finds none waits on without holding back those after it.
    std::erase_if(ItemTables.BagBeyondSlots, [&](const TClientItem& kept) {
        // The test does the move itself: true drops the item from the waiting list, either because
        // a slot already holds it or because it has just been placed. Checking for a copy first
        // keeps it from taking a second slot.
        return FindFrom(bag, kBagSlotCount, kept) != nullptr || PutInFreeSlot(kept);
    });
}

void TidyBag() {
    // Tidying first moves overflow items into the grid, which can open overflow slots for the
    // waiting items taken in next.
    TidySlots(ItemTables.BagSlots, ItemTables.CarriedItem);
    TakeInBeyondSlots();
}

// The freed slot may already hold a formerly waiting item on return, so callers must not expect it
// to be empty.
void EmptyBagSlot(TClientItem& slot) {
    slot.Std.SetName("");
    TakeInBeyondSlots();
}

// True only when the item took a free slot. False covers a direct write, a refreshed copy, an
// empty item and one kept beyond the slots, so it does not mean the item was lost.
bool PutBagItem(const TClientItem& item, int8_t slot) {
    auto& bag = ItemTables.BagSlots;
    if (slot >= 0 && static_cast<size_t>(slot) < kBagSlotCount) {
        // A valid slot number overwrites whatever is there, without searching for a copy
        // elsewhere.
        bag[static_cast<size_t>(slot)] = item;
        return false;
    }
    if (TClientItem* same = FindInBag(item)) {
        *same = item;
        return false;
    }
    if (item.IsEmpty()) return false;
    if (PutInFreeSlot(item)) return true;
    ItemTables.BagBeyondSlots.push_back(item);
    return false;
}

bool FromBagOrBelt(int32_t sourceIndex) {
    return sourceIndex >= 0 && sourceIndex < static_cast<int32_t>(kBagSlotCount);
}

// The belt is excluded: 5 gives false, 6 gives true.
bool FromBag(int32_t sourceIndex) {
    return FromBagOrBelt(sourceIndex) && sourceIndex >= static_cast<int32_t>(kGridFirst);
}

// Tries in turn the item's existing record, its source slot if empty, any free slot, and last the
// waiting list or the mouse. Returns false only for an empty item.
bool PutBagItemFrom(const TClientItem& item, int32_t sourceIndex, TFullBag full) {
    auto& bag = ItemTables.BagSlots;
    if (item.IsEmpty()) return false;
    if (TClientItem* same = FindInBag(item)) {
        *same = item;
        return true;
    }
    if (FromBagOrBelt(sourceIndex) && bag[static_cast<size_t>(sourceIndex)].IsEmpty()) {
        bag[static_cast<size_t>(sourceIndex)] = item;
        return true;
    }
    if (PutInFreeSlot(item)) return true;
    // The mouse holds one item, so when several are returned to a full bag, those after the first
    // carried one wait beyond the slots.
    if (ItemTables.CarriedItemActive || full == TFullBag::BeyondSlots) {
        ItemTables.BagBeyondSlots.push_back(item);
        return true;
    }
    // Sources 0 to 45 are kept as the carried index; -1 or an overflow slot such as 48 becomes 45.
    const bool gridOrBelt = sourceIndex >= 0 && sourceIndex <= static_cast<int32_t>(kLastGridSlot);
    ItemTables.CarriedItem = {gridOrBelt ? sourceIndex : static_cast<int32_t>(kLastGridSlot), item};
    ItemTables.CarriedItemActive = true;
    return true;
}

bool GiveBackToBag(const TClientItem& item, int32_t sourceIndex) {
    const auto& beyond = ItemTables.BagBeyondSlots;
    // BagHolds looks at the slots only, so the waiting list is searched separately. An item still
    // shown, held or being dropped is not added a second time.
    const bool inBag = BagHolds(item) ||
                       std::any_of(beyond.begin(), beyond.end(), [&](const TClientItem& b) { return SameItem(b, item); });
    if (CarriedShows(item) || inBag || FindDroppingItem(item.Std.Name(), item.Serial())) return false;
    return PutBagItemFrom(item, sourceIndex, TFullBag::BeyondSlots);
}

// Never adds an item: unlike PutBagItem, an unknown one is ignored and gives false.
bool RefreshBagItem(const TClientItem& item) {
    TClientItem* same = FindInBag(item);
    if (same) *same = item;
    return same != nullptr;
}

bool BagHolds(const TClientItem& item) {
    return !item.IsEmpty() && FindFrom(ItemTables.BagSlots, kBagSlotCount, item) != nullptr;
}

void ForgetGuildStorageItem(int32_t serial) {
    // Zero stands for no serial and must not clear cells. Otherwise the serial alone decides,
    // whatever the name, in both storage tables.
    if (serial == 0) return;
    for (std::span<TClientItem> cells : {std::span<TClientItem>(GroupGuild.GuildStorageSlots),
                                         std::span<TClientItem>(GroupGuild.GuildStorageSlots2)})
        for (TClientItem& cell : cells)
            if (!cell.IsEmpty() && cell.Serial() == serial) cell = TClientItem{};
}

void ForgetBagItemOfSerial(int32_t serial) {
    if (serial == 0) return;
    // Searching a copy keeps the found record intact while RemoveBagItem clears slots and erases
    // from the waiting list.
    std::vector<TClientItem> held(ItemTables.BagSlots.begin(), ItemTables.BagSlots.end());
    held.insert(held.end(), ItemTables.BagBeyondSlots.begin(), ItemTables.BagBeyondSlots.end());
    const auto it = std::find_if(held.begin(), held.end(),
                                 [serial](const TClientItem& s) { return !s.IsEmpty() && s.Serial() == serial; });
    if (it != held.end()) RemoveBagItem(it->Std.Name(), serial);
}

bool ForgetBagCopy(const TClientItem& item) {
    if (item.IsEmpty()) return false;
    // A copy a full bag kept beyond its slots goes too.
    const bool wasBeyond =
        std::erase_if(ItemTables.BagBeyondSlots, [&](const TClientItem& kept) { return SameItem(kept, item); }) > 0;
    // The waiting copies had to go first: EmptyBagSlot takes waiting items in, so a remaining copy
    // could land straight back in the bag.
    TClientItem* inBag = FindFrom(ItemTables.BagSlots, kBagSlotCount, item);
    if (inBag) EmptyBagSlot(*inBag);
    return inBag != nullptr || wasBeyond;
}

bool BeltSlotFreeFor(const TClientItem& item) {
    const auto belt = std::span(ItemTables.BagSlots).first(kBeltSlots);
    return IsBeltItem(item) && FirstFree(belt) != nullptr;
}

// True when the carried item's source slot has meanwhile been filled by something else, as can
// happen when PutBagItemFrom puts an item on the mouse with a taken source slot. The range check
// must precede the array access.
bool LiftedFromTakenSlot(int32_t slot) {
    const TMovingItem& carried = ItemTables.CarriedItem;
    return ItemTables.CarriedItemActive && FromBagOrBelt(slot) && carried.Index == slot && !carried.Item.IsEmpty() &&
           !ItemTables.BagSlots[static_cast<size_t>(slot)].IsEmpty();
}

// Both parts are needed because TidySlots can empty the carried record while leaving the active
// flag set.
bool MouseShowsNothing() { return !ItemTables.CarriedItemActive || ItemTables.CarriedItem.Item.IsEmpty(); }

bool CarriedShows(const TClientItem& item) {
    return ItemTables.CarriedItemActive && SameItem(ItemTables.CarriedItem.Item, item);
}

bool ForgetCarriedItem(const TClientItem& item) {
    if (!CarriedShows(item)) return false;
    ItemTables.CarriedItemActive = false;
    ItemTables.CarriedItem = TMovingItem{};
    return true;
}

// Clears the item from the bag, the waiting list, an open stall, the item window and the pending
// requests. The result tells only whether bag, waiting list or window held it.
bool RemoveBagItem(const std::string& name, int32_t serial) {
    const TClientItem wanted = Named(name, serial);
    TClientItem* inBag = FindFrom(ItemTables.BagSlots, kBagSlotCount, wanted);
    if (inBag) *inBag = TClientItem{};
    auto& beyond = ItemTables.BagBeyondSlots;
    const auto kept =
        std::find_if(beyond.begin(), beyond.end(), [&](const TClientItem& b) { return SameItem(b, wanted); });
    const bool wasBeyond = kept != beyond.end();
    // Has to happen before TidyBag, which would otherwise move the waiting copy into a slot.
    if (wasBeyond) beyond.erase(kept);
    if (Input.StallOpen) TakeOffStall(wanted);
    TidyBag();
    TClientItem* inWindow = FindFrom(Slots.MItemSlots, Slots.MItemSlots.size(), wanted);
    if (inWindow) *inWindow = TClientItem{};
    // The exchange window's and the hero's waiting requests no longer hold it.
    if (SameItem(Stall.ItemWindowWaitItem.Item, wanted)) Stall.ItemWindowWaitItem = TMovingItem{};
    if (SameItem(Hero.HeroPendingItem.Item, wanted)) {
        Hero.HeroPendingItem = TMovingItem{};
        Hero.HeroPendingItemTaken = true;
    }
    return inBag || wasBeyond || inWindow;
}

// --- Hero bag ---

size_t HeroBagUsed() {
    // Keeps the count usable as a search limit: -3 becomes 0, and anything above kBagSlotCount
    // becomes kBagSlotCount.
    return static_cast<size_t>(std::clamp<int32_t>(Slots.HeroBagCount, 0, static_cast<int32_t>(kBagSlotCount)));
}

void TidyHeroBag() { TidySlots(Slots.HeroBagSlots, ItemExtras.HeroCarriedItem); }

bool PutHeroBagItem(const TClientItem& item) {
    bool stored = false;
    // Only the counted part of the hero's bag is searched for a record to refresh, while
    // RefreshHeroBagItem searches all slots.
    if (TClientItem* same = FindFrom(Slots.HeroBagSlots, HeroBagUsed(), item)) {
        *same = item;
        return false;
    }
    if (item.IsEmpty()) return false;
    stored = PutFirstFree(std::span(Slots.HeroBagSlots).first(kHeroNewSlots), item);
    // Also empties the hero's carried record if the bag now holds that item, so it is not kept in
    // two places.
    TidyHeroBag();
    return stored;
}

bool RefreshHeroBagItem(const TClientItem& item) {
    TClientItem* same = FindFrom(Slots.HeroBagSlots, kBagSlotCount, item);
    if (same) *same = item;
    return same != nullptr;
}

bool RemoveHeroBagItem(const std::string& name, int32_t serial) {
    TClientItem* same = FindFrom(Slots.HeroBagSlots, kBagSlotCount, Named(name, serial));
    if (same) *same = TClientItem{};
    TidyHeroBag();
    return same != nullptr;
}

// Covers the hero's bag and the carried item; worn equipment is not looked at.
bool HeroShows(const TClientItem& item) {
    if (item.IsEmpty()) return false;
    const TMovingItem& carried = ItemExtras.HeroCarriedItem;
    return FindFrom(Slots.HeroBagSlots, kBagSlotCount, item) != nullptr ||
           (ItemExtras.HeroCarriedActive && SameItem(carried.Item, item));
}

void ForgetHeroCopies(const TClientItem& item) {
    if (item.IsEmpty()) return;
    RemoveHeroBagItem(item.Std.Name(), item.Serial());
    for (TClientItem& slot : Slots.HeroEquipSlots)
        if (!slot.IsEmpty() && SameItem(slot, item)) slot = TClientItem{};
    if (ItemExtras.HeroCarriedActive && SameItem(ItemExtras.HeroCarriedItem.Item, item)) {
        ItemExtras.HeroCarriedActive = false;
        ItemExtras.HeroCarriedItem = TMovingItem{};
    }
}

void ReturnHeroItem(const TClientItem& item) {
    // An item still in the hero's bag or carried is left as it is, so a returned record does not
    // overwrite it.
    if (!HeroShows(item)) PutHeroBagItem(item);
}

// --- Trade, challenge, consignment ---

void PutDealItem(const TClientItem& item) { PutFirstFree(Slots.DealOfferSlots, item); }
void PutDealPeerItem(const TClientItem& item) { PutFirstFree(Slots.DealPeerSlots, item); }
void RemoveDealPeerItem(const TClientItem& item) { RemoveSame(Slots.DealPeerSlots, item); }
void PutChallengeItem(const TClientItem& item) { PutFirstFree(Slots.ChallengeStakeSlots, item); }
void PutChallengePeerItem(const TClientItem& item) { PutFirstFree(Slots.ChallengePeerStakeSlots, item); }
void RemoveChallengePeerItem(const TClientItem& item) { RemoveSame(Slots.ChallengePeerStakeSlots, item); }
void PutSellOffItem(const TClientItem& item) { PutFirstFree(SellOff.SellOffSlots, item); }
void ReturnSellOffItems() { ReturnToBag(SellOff.SellOffSlots); }

// --- The carried item a request sent ---

void NoteCarriedSent() {
    // With nothing carried the previous mark stays. A serial of 0 reads as nothing sent in
    // CarriedWaitsForAnswer.
    if (ItemTables.CarriedItemActive) ItemTables.CarriedSentSerial = ItemTables.CarriedItem.Item.Serial();
}

// Compares with the item carried now: if 812 was sent and the mouse has since taken 900, the
// answer no longer concerns the carried item.
bool CarriedWaitsForAnswer() {
    return ItemTables.CarriedSentSerial != 0 && ItemTables.CarriedItemActive &&
           ItemTables.CarriedItem.Item.Serial() == ItemTables.CarriedSentSerial;
}

bool SettleCarriedAnswer() {
    // Must be read before the mark is reset to 0 below, since afterwards it would always be false.
    const bool applies = CarriedWaitsForAnswer();
    // A claim that sent its item carried (dropped on the bag) ends with it.
    if (ItemTables.CarriedSentSerial != 0 && GroupGuild.GuildClaimSerial == ItemTables.CarriedSentSerial)
        GroupGuild.GuildClaimSerial = 0;
    ItemTables.CarriedSentSerial = 0;
    return applies;
}

// --- Dropped items ---

void KeepDroppingItem(const TClientItem& item) { ItemWaits.DroppingItems.push_back(item); }

// The pointer refers into DroppingItems and is valid only until an item is added to or removed
// from that list.
const TClientItem* FindDroppingItem(const std::string& name, int32_t serial) {
    const TClientItem wanted = Named(name, serial);
    for (const TClientItem& item : ItemWaits.DroppingItems)
        if (SameItem(item, wanted)) return &item;
    return nullptr;
}

// Removes one entry, the oldest match; an item kept twice needs two calls.
void ForgetDroppingItem(const std::string& name, int32_t serial) {
    auto& list = ItemWaits.DroppingItems;
    const TClientItem wanted = Named(name, serial);
    auto it = std::find_if(list.begin(), list.end(), [&](const TClientItem& i) { return SameItem(i, wanted); });
    if (it != list.end()) list.erase(it);
}

}  // namespace vq
