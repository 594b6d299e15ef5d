#pragma once
// The routines through which messages and windows put items into the slot arrays, find them, take
// them out and tidy the bag; and the items dropped on the ground that wait for the server's answer.
// Two items are the same item when their names and serial numbers are equal.
#include <cstdint>
#include <span>
#include <string>

#include "world/MShareItems.h"

namespace vq {

bool SameItem(const TClientItem& a, const TClientItem& b);
// Whether the item goes on the belt: kinds 0..3, but not kind 2 whose need kind is 1 (a bundle).
bool IsBeltItem(const TClientItem& item);

// ---- Bag (ItemTables.BagSlots: belt 0..5, bag 6..45, overflow 46..51; ItemTables.BagBeyondSlots) ----
// slot 0..51 stores the item there and answers false. Any other slot searches: the same item is
// replaced in place (false); an item without a name is refused (false); a belt item (kind 0..3, but
// not kind 2 whose need kind is 1) takes the first free belt slot; otherwise, or with a full belt, the
// first free slot 6..51; true when a slot was taken. With all 52 taken the bag keeps the item beyond
// its slots (false), and TidyBag moves it into the first slot that frees: no item is lost.
bool PutBagItem(const TClientItem& item, int8_t slot);
// Whether a carried item's source index is a bag or belt slot (0..51), not a storage's or another
// window's index. Windows that take items from the bag check every drop with it (or with FromBag).
bool FromBagOrBelt(int32_t sourceIndex);
// Whether it is a bag slot (6..51): the belt left out.
bool FromBag(int32_t sourceIndex);
// Where an item put back goes when all 52 bag slots are taken: onto the mouse when nothing is carried
// (else beyond the slots), or beyond the slots in any case.
enum class TFullBag : uint8_t { OntoFreeMouse, BeyondSlots };
// An item given back to the bag never writes over another: into the bag slot it came from when its
// source index is one (0..51) and the slot is still free, else as PutBagItem(item, -1) does (the same
// item in place, the belt, the grid, then the overflow slots). With all 52 slots taken it goes where
// `full` says: onto a free mouse as an item of its own slot (or the grid's last when it came from none)
// that the bag takes back, or beyond the slots; false only for an item without a name.
bool PutBagItemFrom(const TClientItem& item, int32_t sourceIndex, TFullBag full = TFullBag::OntoFreeMouse);
// The one give-back of an item a refusal (or an answer that never came) hands back to the player, which
// the server keeps in the bag: it stays where the player laid it since (the bag, the mouse, a drop on the
// ground); shown nowhere (a bag list left it out, or the request kept it off the mouse) it goes into its
// own slot while free, else the first free one, else beyond the full bag's slots, never onto a mouse the
// player left free. True when it was put back.
bool GiveBackToBag(const TClientItem& item, int32_t sourceIndex = -1);
// The items kept beyond the bag's slots move into the first free slots they may take, as PutBagItem
// places them (a belt item the first free belt slot, else the first free slot 6..51); a copy a slot
// already holds just ends.
void TakeInBeyondSlots();
// A bag slot (of ItemTables.BagSlots) emptied, its name cleared (the rest of the record stays until
// something else is stored there): the first item kept beyond the slots takes the slot.
void EmptyBagSlot(TClientItem& slot);
// Replaces the same item, searched from slot 51 down, then beyond the slots; false when absent.
bool RefreshBagItem(const TClientItem& item);
// Clears the first slot from 51 down holding the item, or its record beyond the slots (and takes it
// off the own open stall, which closes with its last item), tidies the bag, then clears it in the
// DWinMItem window's slots too; true when it was found in any.
bool RemoveBagItem(const std::string& name, int32_t serial);
// The open own stall with no goods left closes, unless an offer still waits for its answer: the server
// may have put that item on the stall already, so the answer decides.
void CloseStallLeftEmpty();
// Whether a bag or belt slot holds the item.
bool BagHolds(const TClientItem& item);
// The guild storage's panes let go of the item of this serial (a page showed it before the server
// moved it).
void ForgetGuildStorageItem(int32_t serial);
// The bag's item of this serial (in a slot or beyond them) leaves the bag (a guild request's item the
// server took, which a page list gave back to the bag meanwhile).
void ForgetBagItemOfSerial(int32_t serial);
// An accepted request's item leaves the bag: a bag list (201) or a new item (200) may have shown it
// there, or kept it beyond the slots of a full bag, while the request waited. Nothing else is touched but
// the item kept beyond the slots that takes the freed slot; true when the bag held it.
bool ForgetBagCopy(const TClientItem& item);
// Whether a free belt slot takes the item (a belt item).
bool BeltSlotFreeFor(const TClientItem& item);
// Whether the mouse carries the item lifted from this bag or belt slot, which another item has taken
// since (the item kept beyond the bag's slots, when the lift freed the slot).
bool LiftedFromTakenSlot(int32_t slot);
// Whether the mouse shows no item: nothing is carried, or the carried record is one a bag list emptied.
bool MouseShowsNothing();
// Whether the mouse carries the item.
bool CarriedShows(const TClientItem& item);
// The mouse lets go of the item when it carries it: an answer has put the item where the server holds
// it, so the carried copy would show it twice. True when it did.
bool ForgetCarriedItem(const TClientItem& item);

// ---- Hero bag (Slots.HeroBagSlots; Slots.HeroBagCount of them in use, never more than the table) ----
size_t HeroBagUsed();
// The same item among the used slots is replaced (false); otherwise a named item takes the first free
// slot 0..39 (true); the hero bag is tidied after either. A full bag answers false.
bool PutHeroBagItem(const TClientItem& item);
bool RefreshHeroBagItem(const TClientItem& item);
bool RemoveHeroBagItem(const std::string& name, int32_t serial);
void TidyHeroBag();
// Whether the hero bag or the mouse (the hero's carried item) shows the item.
bool HeroShows(const TClientItem& item);
// A hero request's item leaves every place a hero list (5032, 5033) may have shown it since the
// request went out, or where the player moved it since: the hero bag, the hero's equipment, the mouse.
void ForgetHeroCopies(const TClientItem& item);
// A refused hero request's item shows again in the hero bag, unless the hero bag or the mouse shows it.
void ReturnHeroItem(const TClientItem& item);

// ---- Trade, challenge and consignment arrays ----
// "Put" fills the first free slot (nothing when full); "Return" gives every item back to the bag in
// slot order (as PutBagItemFrom(item, -1)) and empties the array; "Remove" clears the first slot holding
// the same item.
void PutDealItem(const TClientItem& item);
void PutDealPeerItem(const TClientItem& item);
void RemoveDealPeerItem(const TClientItem& item);
void PutChallengeItem(const TClientItem& item);
void PutChallengePeerItem(const TClientItem& item);
void RemoveChallengePeerItem(const TClientItem& item);
void PutSellOffItem(const TClientItem& item);
void ReturnSellOffItems();

// The first free slot of an array gets the item; false when all are taken.
bool PutFirstFree(std::span<TClientItem> slots, const TClientItem& item);
// Every item of an array given back to the bag in slot order (as PutBagItemFrom(item, -1)), the array
// emptied.
void ReturnToBag(std::span<TClientItem> slots);

// ---- Slots whose items a request sent (the refine, invitation, brewing, star and attribute slots) ----
// `sent` holds the items the waiting request named (ItemExtras.RefineSent and the like).
// Whether a slot holds an item the request named: then the window's slots take no click.
bool HoldsSent(std::span<const TClientItem> slots, std::span<const TClientItem> sent);
// The answer: the items the request named are the server's now and leave the slots; the others stay.
void UseUpSent(std::span<TClientItem> slots, std::span<const TClientItem> sent);
// Takes the item out of the slots that hold it (a list of the server's has placed it elsewhere).
void ForgetInSlots(std::span<TClientItem> slots, const TClientItem& item);
// The server's new values of an item (203): every slot holding the same item takes them.
void RefreshInSlots(std::span<TClientItem> slots, const TClientItem& item);

// ---- The carried item a request sent (ItemTables.CarriedSentSerial) ----
// The item stays on the mouse as the request's waiting mark.
void NoteCarriedSent();
// Whether the mouse holds the item a waiting request sent: it takes no drop or swap.
bool CarriedWaitsForAnswer();
// An answer that settles the carried item ends the request's record; false when the mouse no longer
// holds that request's item (a page list gave it back) or no request waits: the answer then leaves the
// mouse alone.
bool SettleCarriedAnswer();

// ---- Items dropped on the ground (ItemWaits.DroppingItems) ----
void KeepDroppingItem(const TClientItem& item);
// The first kept item of this name and serial, or nullptr.
const TClientItem* FindDroppingItem(const std::string& name, int32_t serial);
void ForgetDroppingItem(const std::string& name, int32_t serial);

}  // namespace vq
