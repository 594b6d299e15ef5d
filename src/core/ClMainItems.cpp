// The item, bag, equipment and magic messages of the game gate.
#include "core/ClMainItems.h"

#include <algorithm>
#include <array>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ClMainGroupGuild.h"
#include "core/ClMainHero.h"
#include "core/ClMainNpc.h"
#include "core/ClMainStallShop.h"
#include "core/DebugLog.h"
#include "core/MessageRecords.h"
#include "core/HUtil32.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "dialogs/trade/SellWindow.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/BadInput.h"
#include "world/BagCache.h"
#include "world/DrawScrn.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareChallenge.h"
#include "world/MShareDeal.h"
#include "world/MShareMagic.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"
#include "world/PlayScn.h"

namespace vq {
namespace {

constexpr int32_t kIntoMItemWindow = 2;
constexpr size_t kBeltSlots = 6;

// The item of an encoded 88-byte item message; false when its standard item is unknown.
bool DecodeItem(std::string_view code, TClientItem& item) {
    std::array<uint8_t, kItemRecordSize> record{};
    DecodeBodyBytes(code, record);
    return ClientItemFromRecord(record, item);
}

// The "/"-separated fields of a body, as they come (the six-bit code holds no "/").
std::vector<std::string> Fields(std::string_view text) { return SplitAllFields(text, "/"); }

void ClearEquipped(std::span<TClientItem> equipment, const TClientItem& item) {
    for (TClientItem& slot : equipment)
        if (!slot.IsEmpty() && SameItem(slot, item)) slot = TClientItem{};
}

// The first of the own stall's goods with the serial leaves the stall.
void ForgetStallItem(std::vector<TClientItem>& goods, int32_t serial) {
    const auto it = std::find_if(goods.begin(), goods.end(), [&](const TClientItem& g) { return g.Serial() == serial; });
    if (it != goods.end()) goods.erase(it);
}

// A server's list has placed the carried item: the mouse's copy ends, wherever it came from.
void ForgetCarriedCopy(TItemTables& items, const TClientItem& item) {
    if (!items.CarriedItemActive || !SameItem(items.CarriedItem.Item, item)) return;
    items.CarriedItemActive = false;
    items.CarriedItem = TMovingItem{};
}

// Carried out of a crafting window's slot (refine -41..-43, wine places -45 and -46, brewing -47..-56),
// which holds a bag item on the client alone.
bool FromCraftSlot(int32_t index) { return index <= -41 && index >= -56; }

// Carried out of a star or attribute slot (97..99), which holds a bag item the server keeps in the bag.
bool FromStarSlot(int32_t index) { return index >= 97 && index <= 99; }

// Whether the mouse carries the item as a bag item: picked up out of the bag or the belt, or out of a
// crafting or star slot or the sell spot, which show a bag item on the client alone.
bool CarriedAsBagItem(const TItemTables& items, const TClientItem& item) {
    const int32_t from = items.CarriedItem.Index;
    return items.CarriedItemActive &&
           (FromBagOrBelt(from) || FromCraftSlot(from) || FromStarSlot(from) || from == kSellSpotSource) &&
           SameItem(items.CarriedItem.Item, item);
}

// Carried off an equipment slot (index -(slot + 1)).
bool FromEquipSlot(int32_t index) { return index <= -1 && index >= -static_cast<int32_t>(kEquipSlotCount); }

// An item the server removed leaves the mouse too when the player had picked it up out of the bag, a
// crafting or star slot, the sell spot, the equipment or the item window (a sold item the player picked
// up before the answer, a worn item taken off a moment ago).
void ForgetCarried(TItemTables& items, const TClientItem& item) {
    const int32_t from = items.CarriedItem.Index;
    if (FromBagOrBelt(from) || FromCraftSlot(from) || FromStarSlot(from) || FromEquipSlot(from) ||
        from == kItemWindowSource || from == kSellSpotSource)
        ForgetCarriedCopy(items, item);
}

// The waiting put-on and take-offs let go of an item the server took: each record keeps waiting for its
// answer, which then gives nothing back.
void ForgetEquipWaits(TItemWaits& w, const TClientItem& item) {
    if (!w.PendingEquipItem.Item.IsEmpty() && SameItem(w.PendingEquipItem.Item, item))
        w.PendingEquipItem = {TItemWaits::kWaitItemTaken, TClientItem{}};
    if (!w.SupplyTakeOff.Item.IsEmpty() && SameItem(w.SupplyTakeOff.Item, item)) w.SupplyTakeOff.Item = TClientItem{};
}

// A take-off refused: the item goes back on into its slot (an equipment list may show it there
// already), or is given back to the bag when another item holds the slot.
void BackOnSlot(TClientItem& slot, const TClientItem& item) {
    if (item.IsEmpty()) return;
    if (slot.IsEmpty() || SameItem(slot, item)) slot = item;
    else GiveBackToBag(item);
}

// The windows' slots that hold bag items on the client alone: refine, wine places, brewing, star,
// attribute and the sell spot.
std::array<std::span<TClientItem>, 7> ClientOnlySlots(TItemExtras& extras) {
    return {extras.RefineSlots,    extras.OfferedWines, extras.WineSlots,
            extras.MedicinalSlots, extras.AddstarSlots, std::span<TClientItem>(&extras.OptionItem, 1),
            std::span<TClientItem>(&Merchant.SellDlgItem, 1)};
}

// Those slots let go of an item the server has placed in the bag or taken away.
void ForgetInClientSlots(TItemExtras& extras, const TClientItem& item) {
    for (std::span<TClientItem> slots : ClientOnlySlots(extras)) ForgetInSlots(slots, item);
}

// Whether one of those slots, the equipment or the item window shows the item.
bool ShownBesideBag(TItemExtras& extras, std::span<TClientItem> equipment, std::span<TClientItem> itemWindow,
                    const TClientItem& item) {
    const auto shows = [&](const TClientItem& slot) { return !slot.IsEmpty() && SameItem(slot, item); };
    for (std::span<TClientItem> slots : ClientOnlySlots(extras))
        if (std::any_of(slots.begin(), slots.end(), shows)) return true;
    return std::any_of(equipment.begin(), equipment.end(), shows) ||
           std::any_of(itemWindow.begin(), itemWindow.end(), shows);
}

// The carried item goes back into the bag: to its own slot when it came from one and it is free, else
// to the first free slot (the mouse keeps it only when the bag has none).
void CarriedBackToBag(TItemTables& items) {
    const TMovingItem carried = items.CarriedItem;
    items.CarriedItemActive = false;
    items.CarriedItem = TMovingItem{};
    PutBagItemFrom(carried.Item, carried.Index);
}

// The accepted put-on goes into its slot: a bag list may have shown it in the bag meanwhile (where the
// player may have picked it up again: the mouse lets go of it), and the item put back into the slot
// meanwhile goes to the bag rather than being written over (a copy of it the mouse still holds after
// an equipment list is let go). The item the player took off that slot onto the mouse was still worn
// for the server, which moved it into the bag: it goes there.
void PutOnWaitingItem(TItemTables& items, size_t index, const TClientItem& item) {
    TClientItem& slot = items.EquipSlots[index];
    RemoveBagItem(item.Std.Name(), item.Serial());
    ForgetCarriedItem(item);
    if (items.CarriedItemActive && items.CarriedItem.Index == -1 - static_cast<int32_t>(index)) {
        const TClientItem displaced = items.CarriedItem.Item;
        ForgetCarriedItem(displaced);
        PutBagItemFrom(displaced, -1);
    }
    if (!slot.IsEmpty() && !SameItem(slot, item)) {
        ForgetCarriedItem(slot);
        PutBagItemFrom(slot, -1);
    }
    slot = item;
}

void FeatureChanged(TActor* player, int32_t feature) {
    if (!player) return;
    player->Feature = feature;
    player->DecodeFeature();
}

uint32_t RandomFlashOffset() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<uint32_t>(0, 2999)(random);
}

}  // namespace

const TClientItem* TItemsArea::ShownStack(std::span<const TClientItem> bag, int32_t serial) {
    const auto in = [&](std::span<const TClientItem> slots) -> const TClientItem* {
        const auto it = std::find_if(slots.begin(), slots.end(),
                                     [&](const TClientItem& slot) { return !slot.IsEmpty() && slot.Serial() == serial; });
        return it == slots.end() ? nullptr : &*it;
    };
    if (const TClientItem* shown = in(bag)) return shown;
    if (const TClientItem* kept = in(ItemTables.BagBeyondSlots)) return kept;
    for (std::span<TClientItem> slots : ClientOnlySlots(ItemExtras))
        if (const TClientItem* laid = in(slots)) return laid;
    return CarriedOrWaitingCopy(serial);
}

void TItemsArea::ClientItemMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kAddItem:
        case msgid::kBagItems:
        case msgid::kDeleteItem:
        case msgid::kUpdateItem:
        case msgid::kDeleteItems:
        case msgid::kItemValue:
        case msgid::kItemUseAccepted:
        case msgid::kItemUseRefused:
            ItemBagMessage(msg, body);
            break;
        case msgid::kEquipment:
        case msgid::kEquipSlotValue:
        case msgid::kEquipSlotDurability:
        case msgid::kEquipAccepted:
        case msgid::kEquipRefused:
        case msgid::kTakeOffAccepted:
        case msgid::kTakeOffRefused:
        case msgid::kPendingEquipCleared:
        case msgid::kWeights:
            ItemEquipMessage(msg, body);
            break;
        case msgid::kCarriedAndPendingCleared:
        case msgid::kCarriedBackA:
        case msgid::kCarriedBackB:
        case msgid::kCarriedBackC:
        case msgid::kCarriedCleared:
        case msgid::kCarriedToExchange:
        case msgid::kRefineOpen:
        case msgid::kRefineSlots:
            ItemCarriedMessage(msg, body);
            break;
        case msgid::kDropAccepted:
        case msgid::kDropRefused:
        case msgid::kGroundItemShow:
        case msgid::kGroundItemHide:
        case msgid::kChatItem:
            ItemGroundMessage(msg, body);
            break;
        default:
            ItemMagicMessage(msg, body);
            break;
    }
}

void TItemsArea::ItemBagMessage(const TMessageHeader& msg, const std::string& body) {
    TClientItem item;
    switch (msg.Ident) {
        case msgid::kAddItem:
            if (!DecodeItem(body, item)) return;
            if (msg.Param == kIntoMItemWindow) {
                PutFirstFree(slots_.MItemSlots, item);
                return;
            }
            // A bag list may have shown the item before it came (the late answer of a request the server
            // carried out first), and the player picked it up from there (or laid it in a crafting or star
            // slot or on the sell spot and picked it up from that): it stays on the mouse alone, or in the
            // wait mark of the NPC the player handed it to. A worn item the player took off onto the mouse
            // that the server moved into the bag (a put-on into its slot) shows in the bag alone: the
            // mouse's copy would go back on the body. So does an item taken out of the exchange window that
            // the window's close gave back before the taking's answer: that answer finds it in the bag.
            if (CarriedAsBagItem(items_, item)) {
                items_.CarriedItem.Item = item;
            } else if (!form_.NpcArea().KeepsHandedItem(item)) {
                const int32_t from = items_.CarriedItem.Index;
                if (items_.CarriedItemActive && (FromEquipSlot(from) || from == kItemWindowSource))
                    ForgetCarriedCopy(items_, item);
                PutBagItem(item, -1);
            }
            SettleStackMerge(item);
            ForgetInClientSlots(extras_, item);
            // The stall's close gives its goods back into the bag one by one: an offer accepted after the
            // close went out is off the stall again.
            ForgetStallItem(extras_.StallItems, item.Serial());
            form_.HeroArea().BagNamed(item);
            // An item the exchange window showed (its close gave it back) shows in the bag alone, and so
            // does a chest the chest window shows (a bag list may have given it back before this item's
            // answer came, and the player opened it from there).
            for (TClientItem& slot : slots_.MItemSlots)
                if (!slot.IsEmpty() && SameItem(slot, item)) slot = TClientItem{};
            if (TFrmDlg* dialogs = Dialogs()) dialogs->Chest().ForgetListedChest();
            if (TDrawScreen* screen = form_.DrawScreenIfMade(); screen && !waits_.EquipPendingFlag)
                screen->AddSystemLine(text::GbkSafeCut(item.Std.Name() + GbkText(u8" 被发现."), 38));
            return;
        case msgid::kBagItems:
            ClientGetBagItems(msg, body);
            return;
        case msgid::kDeleteItem:
            if (!DecodeItem(body, item)) return;
            // The stack taken may have grown on the server by the hero's quick-moved item it merged first.
            if (const TClientItem* was = ShownStack(items_.BagSlots, item.Serial()))
                form_.HeroArea().BagStackGrew(*was, static_cast<uint16_t>(int64_t{item.ItemValue(1)} - was->ItemValue(1)));
            ItemTaken(item);
            return;
        case msgid::kUpdateItem:
            if (DecodeItem(body, item)) ItemValuesChanged(item);
            return;
        case msgid::kDeleteItems: {
            const std::vector<std::string> fields = Fields(DecodeBodyText(body));
            for (size_t i = 0; i + 1 < fields.size(); i += 2) {
                if (fields[i].empty() || fields[i + 1].empty()) break;
                TClientItem named;
                named.Std.SetName(fields[i]);
                named.SetSerial(TextToIntDef(fields[i + 1], 0));
                ItemTaken(named);
            }
            return;
        }
        case msgid::kItemValue: {
            bool matched = false;
            for (size_t i = 5; i < kBagSlotCount; ++i) {
                TClientItem& slot = items_.BagSlots[i];
                if (slot.IsEmpty() || slot.Serial() != msg.Recog) continue;
                slot.Std.SetNeedKind(msg.Tag);
                matched = true;
            }
            if (matched) return;
            for (size_t i = 0; i < HeroBagUsed(); ++i) {
                TClientItem& slot = slots_.HeroBagSlots[i];
                if (!slot.IsEmpty() && slot.Serial() == msg.Recog) slot.Std.SetNeedKind(msg.Tag);
            }
            return;
        }
        case msgid::kItemUseAccepted: {
            TItemWaits& w = waits_;
            // A bag list may have shown the spent item again (where the player may have picked it up),
            // and moved the refill's item elsewhere.
            ForgetBagCopy(w.ItemInUse.Item);
            ForgetCarriedItem(w.ItemInUse.Item);
            if (w.BeltRefillSlot < kBeltSlots && w.BeltRefillSource < kBagSlotCount &&
                !w.BeltRefillItem.IsEmpty() && w.BeltRefillItem.Std.Name() == w.ItemInUse.Item.Std.Name()) {
                // The refill moves only while the belt slot is free and the refill still lies where it
                // was chosen: an item that took the slot, or a refill the player moved, stays as it is.
                TClientItem& belt = items_.BagSlots[w.BeltRefillSlot];
                TClientItem& source = items_.BagSlots[w.BeltRefillSource];
                if (belt.IsEmpty() && !source.IsEmpty() && SameItem(source, w.BeltRefillItem)) {
                    belt = source;
                    EmptyBagSlot(source);
                }
                w.BeltRefillItem = TClientItem{};
                w.BeltRefillSlot = 200;
            }
            w.ItemInUse = TMovingItem{};
            // The spent item's slot is free for good.
            TakeInBeyondSlots();
            return;
        }
        case msgid::kItemUseRefused:
            // Given back (a refusal without a waiting use has nothing to put back); one a bag list showed and
            // the player picked up stays on the mouse.
            GiveBackToBag(waits_.ItemInUse.Item, waits_.ItemInUse.Index);
            waits_.ItemInUse = TMovingItem{};
            return;
        default:
            return;
    }
}

void TItemsArea::ItemTaken(const TClientItem& item) {
    RemoveBagItem(item.Std.Name(), item.Serial());
    // A drop waiting for its answer ends: the answer finds no item to give back.
    ForgetDroppingItem(item.Std.Name(), item.Serial());
    ForgetCarried(items_, item);
    ClearEquipped(items_.EquipSlots, item);
    ForgetEquipWaits(waits_, item);
    // A chest's key waits on for its answer, which then gives nothing back.
    for (TChestWait& wait : chest_.BoxsWaits)
        if (!wait.Key.Item.IsEmpty() && SameItem(wait.Key.Item, item)) wait.Key.Item = TClientItem{};
    // A use of the item waits on for its answer, which gives nothing back; a chest the chest window holds
    // sent no use.
    TMovingItem& use = waits_.ItemInUse;
    if (!use.Item.IsEmpty() && SameItem(use.Item, item))
        use = {use.Item.Std.Kind() == kChestKind ? use.Index : TItemWaits::kWaitItemTaken, TClientItem{}};
    // The deal's, wager's, stall's and consignment's waiting records wait on; their answers give nothing back.
    HollowWaitingItem(DealState.DealWaitItem, DealState.DealWaitTaken, item);
    HollowWaitingItem(ChallengeState.ChallengeWaitItem, ChallengeState.ChallengeWaitTaken, item);
    HollowWaitingItem(Stall.PendingStallItem, Stall.PendingStallTaken, item);
    HollowWaitingItem(SellOff.SellOffWaitItem, SellOff.SellOffWaitTaken, item);
    ForgetInClientSlots(extras_, item);
    if (input_.StallSetUp) ForgetStallItem(extras_.StallItems, item.Serial());
    MergeStackTaken(item);
    form_.NpcArea().ServerTook(item);
}

bool TItemsArea::Wears(const TClientItem& item) const {
    const auto is = [&](const TClientItem& copy) { return !copy.IsEmpty() && SameItem(copy, item); };
    return std::any_of(items_.EquipSlots.begin(), items_.EquipSlots.end(), is) ||
           (items_.CarriedItemActive && FromEquipSlot(items_.CarriedItem.Index) && is(items_.CarriedItem.Item));
}

void TItemsArea::ItemValuesChanged(const TClientItem& item) {
    if (item.IsEmpty()) return;
    RefreshBagItem(item);
    for (std::span<TClientItem> slots : ClientOnlySlots(extras_)) RefreshInSlots(slots, item);
    if (items_.CarriedItemActive) RefreshInSlots(std::span(&items_.CarriedItem.Item, 1), item);
    RefreshInSlots(items_.EquipSlots, item);
    RefreshInSlots(slots_.MItemSlots, item);
    RefreshWaitingCopies(item);
}

void TItemsArea::ForgetSpent(std::span<const TClientItem> spent) {
    for (const TClientItem& item : spent) ItemTaken(item);
}

// The whole bag: every item of the list is put in (an entry that names no standard item is skipped
// alone), then the player's stored arrangement is taken when it holds exactly these items. The list is
// where the server keeps these items: the client's own slots let go of them, and so do the body (a
// worn item a waiting put-on moved into the bag shows there alone; the put-on's answer fills the slot),
// the guild storage's cells (an item a waiting claim brought into the bag), the own stakes, the own deal
// offer and the consignment's offer (the wager, the deal or the offer ended for the server before its
// answer came), the own stall's goods and the exchange window's slots (their close gave the item back).
void TItemsArea::ClientGetBagItems(const TMessageHeader& msg, const std::string& body) {
    if (TFrmDlg* dialogs = Dialogs(); dialogs && items_.CarriedItemActive) dialogs->ReturnCarriedItem();
    std::vector<TClientItem> listed;
    for (const std::string& field : Fields(body))
        if (TClientItem item; DecodeItem(field, item)) listed.push_back(item);
    // The bag as it was: a listed stack may have grown by the hero's quick-moved item the server merged,
    // besides what the own merges a whole list shows carried out added.
    const auto before = items_.BagSlots;
    const bool whole = msg.Series == 0;
    if (whole) ClearBagSlots();
    for (const TClientItem& item : listed) {
        if (const TClientItem* was = ShownStack(before, item.Serial())) {
            const int64_t merged = whole ? MergedBeforeList(item, listed) : 0;
            form_.HeroArea().BagStackGrew(*was, static_cast<uint16_t>(int64_t{item.ItemValue(1)} - was->ItemValue(1) - merged));
        }
        PutBagItem(item, -1);
        ForgetInClientSlots(extras_, item);
        ClearEquipped(items_.EquipSlots, item);
        ForgetGuildStorageItem(item.Serial());
        ForgetInSlots(slots_.ChallengeStakeSlots, item);
        ForgetInSlots(slots_.DealOfferSlots, item);
        ForgetInSlots(SellOff.SellOffSlots, item);
        ForgetInSlots(slots_.MItemSlots, item);
        ForgetStallItem(extras_.StallItems, item.Serial());
        form_.NpcArea().BagListed(item);
        form_.HeroArea().BagNamed(item);
    }
    // The list is the bag's truth: the open chest's copy of a listed item ends (the NPC area ends the
    // handed item's), and so does the reading of the hero's quick move answered before it.
    if (TFrmDlg* dialogs = Dialogs()) dialogs->Chest().ForgetListedChest();
    if (whole) form_.HeroArea().WholeListCame();
    // The carried item a full bag could not take back stays on the mouse, where it shows: not beyond the
    // slots too.
    if (items_.CarriedItemActive) {
        const TClientItem& carried = items_.CarriedItem.Item;
        std::erase_if(items_.BagBeyondSlots, [&](const TClientItem& kept) { return SameItem(kept, carried); });
    }
    items_.BagListReceived = true;
    TBagBlock cached;
    LoadBagFile(BagCachePath(kBagArrangementFile, stage_.ServerName, form_.CharName), cached);
    ApplyBagArrangement(cached, items_.BagSlots);
    TidyBag();
}

void TItemsArea::SaveBagCache(std::string_view prefix) const {
    if (!items_.BagListReceived) return;
    if (!SaveBagFile(BagCachePath(prefix, stage_.ServerName, form_.CharName), items_.BagSlots)) {
        WriteDebugLog("SaveBagCache: the bag cache was not written");
    }
}

void TItemsArea::ItemEquipMessage(const TMessageHeader& msg, const std::string& body) {
    TItemWaits& w = waits_;
    auto& equip = items_.EquipSlots;
    const bool slotInRange = msg.Recog >= 0 && static_cast<size_t>(msg.Recog) < kEquipSlotCount;
    switch (msg.Ident) {
        case msgid::kEquipment:
            ClientGetEquipment(body);
            return;
        case msgid::kEquipSlotValue:
            if (slotInRange) equip[static_cast<size_t>(msg.Recog)].SetItemValue(4, msg.Param);
            return;
        case msgid::kEquipSlotDurability: {
            if (msg.Param < 0 || static_cast<size_t>(msg.Param) >= kEquipSlotCount) return;
            TClientItem& slot = equip[static_cast<size_t>(msg.Param)];
            if (slot.IsEmpty()) return;
            slot.SetDurability(static_cast<uint16_t>(msg.Recog));
            slot.SetMaxDurability(static_cast<uint16_t>(msg.Tag));
            const std::string text = DecodeBodyText(body);
            const int32_t value = IsAllDigits(text) && text.size() <= 9 ? StrToIntSafe(text, 0) : 0;
            if (value > 0) extras_.ItemHintValue = static_cast<uint16_t>(value);
            return;
        }
        case msgid::kEquipAccepted: {
            w.EquipPendingFlag = 0;
            FeatureChanged(actors_.PlayerActor, msg.Recog);
            const int32_t index = w.PendingEquipItem.Index;
            // An answer without a waiting put-on stores nothing.
            if (!w.PendingEquipItem.Item.IsEmpty() && index >= 0 && static_cast<size_t>(index) < kEquipSlotCount)
                PutOnWaitingItem(items_, static_cast<size_t>(index), w.PendingEquipItem.Item);
            w.PendingEquipItem = TMovingItem{};
            return;
        }
        case msgid::kEquipRefused:
            // The item stays in the bag, not on the body an equipment list may have shown it on: given
            // back. One a bag list showed and the player picked up stays on the mouse.
            w.EquipPendingFlag = 0;
            ClearEquipped(equip, w.PendingEquipItem.Item);
            GiveBackToBag(w.PendingEquipItem.Item);
            w.PendingEquipItem = TMovingItem{};
            return;
        case msgid::kTakeOffAccepted:
            w.EquipPendingFlag = 0;
            FeatureChanged(actors_.PlayerActor, msg.Recog);
            // A spell's take-off is answered first: its item is in the bag now, off the body an
            // equipment list may have shown it on.
            if (w.SupplyTakeOff.Index < 0) {
                ClearEquipped(equip, w.SupplyTakeOff.Item);
                PutBagItemFrom(w.SupplyTakeOff.Item, -1);
                w.SupplyTakeOff = TMovingItem{};
                return;
            }
            // A put-on sent right after the take-off waits for its own answer.
            if (w.PendingEquipItem.Index >= 0) return;
            ClearEquipped(equip, w.PendingEquipItem.Item);
            w.PendingEquipItem = TMovingItem{};
            return;
        case msgid::kTakeOffRefused: {
            w.EquipPendingFlag = 0;
            // A spell's take-off is answered first: its item stays on, back in its slot (the bag when
            // another item holds it).
            if (w.SupplyTakeOff.Index < 0) {
                BackOnSlot(equip[static_cast<size_t>(-1 - w.SupplyTakeOff.Index)], w.SupplyTakeOff.Item);
                w.SupplyTakeOff = TMovingItem{};
                return;
            }
            // A put-on sent right after the take-off (index 0..12) waits for its own answer.
            if (w.PendingEquipItem.Index >= 0) return;
            const int32_t slot = -(w.PendingEquipItem.Index + 1);
            if (static_cast<size_t>(slot) < kEquipSlotCount)
                BackOnSlot(equip[static_cast<size_t>(slot)], w.PendingEquipItem.Item);
            w.PendingEquipItem = TMovingItem{};
            return;
        }
        case msgid::kPendingEquipCleared:
            if (!CombinationAnswered()) w.PendingEquipItem = TMovingItem{};
            return;
        case msgid::kWeights:
            if (!actors_.PlayerActor) return;
            actors_.PlayerActor->Abil.Weight = static_cast<uint16_t>(msg.Recog);
            actors_.PlayerActor->Abil.WearWeight = static_cast<uint16_t>(msg.Param);
            actors_.PlayerActor->Abil.HandWeight = static_cast<uint16_t>(msg.Tag);
            return;
        default:
            return;
    }
}

// The equipment: slots 0..11 emptied, then pairs of slot and item message; a pair whose slot is not
// 0..12 or whose item names no standard item is skipped alone. An item the list puts on is shown there
// alone: a copy the mouse carries (taken off a moment ago) ends, and so does the bag's (a bag list sent
// before the server carried out a waiting put-on showed it there). A list that shows a waiting put-on's
// item in its slot shows the put-on carried out: the item worn there before is in the bag.
void TItemsArea::ClientGetEquipment(const std::string& body) {
    const TMovingItem& putOn = waits_.PendingEquipItem;
    const bool putOnWaits =
        !putOn.Item.IsEmpty() && putOn.Index >= 0 && static_cast<size_t>(putOn.Index) < kEquipSlotCount;
    const TClientItem wornBefore = putOnWaits ? items_.EquipSlots[static_cast<size_t>(putOn.Index)] : TClientItem{};
    std::fill_n(items_.EquipSlots.begin(), 12, TClientItem{});
    const std::vector<std::string> fields = Fields(body);
    for (size_t i = 0; i + 1 < fields.size(); i += 2) {
        const int32_t slot = TextToIntDef(fields[i], -1);
        TClientItem item;
        if (slot < 0 || static_cast<size_t>(slot) >= kEquipSlotCount || !DecodeItem(fields[i + 1], item)) continue;
        items_.EquipSlots[static_cast<size_t>(slot)] = item;
        ForgetCarriedCopy(items_, item);
        ForgetBagCopy(item);
    }
    if (wornBefore.IsEmpty() || SameItem(wornBefore, putOn.Item) ||
        !SameItem(items_.EquipSlots[static_cast<size_t>(putOn.Index)], putOn.Item))
        return;
    for (const TClientItem& worn : items_.EquipSlots)
        if (!worn.IsEmpty() && SameItem(worn, wornBefore)) return;
    PutBagItemFrom(wornBefore, -1);
}

void TItemsArea::ItemCarriedMessage(const TMessageHeader& msg, const std::string& body) {
    switch (msg.Ident) {
        case msgid::kCarriedAndPendingCleared:
            // The item the player carries now sent no request: it goes back where it came from, or stays
            // on the mouse when the bag has no slot for it.
            if (TFrmDlg* dialogs = Dialogs(); dialogs && items_.CarriedItemActive) {
                dialogs->ReturnCarriedItem();
            } else {
                items_.CarriedItemActive = false;
                items_.CarriedItem = TMovingItem{};
            }
            if (!CombinationAnswered()) waits_.PendingEquipItem = TMovingItem{};
            return;
        case msgid::kCarriedBackA:
            // The answers name no request: the older of a guild storage request and the exchange
            // window's takes it.
            if (!(Stall.ItemWindowAfterGuild && TGroupGuildArea::ItemRequestWaits()) &&
                form_.StallShopArea().ItemWindowAnswered(false))
                return;
            [[fallthrough]];
        case msgid::kCarriedBackB:
        case msgid::kCarriedBackC:
            // A guild request that sent nothing carried: its answer leaves the mouse alone.
            if (TGroupGuildArea::GiveBackAnswered()) return;
            if (SettleCarriedAnswer()) CarriedBackToBag(items_);
            return;
        case msgid::kCarriedCleared: {
            // The server took the item the request sent: a list that gave it back meanwhile (the bag's, a
            // guild storage page's) showed it there, and it leaves that place.
            // A guild request that sent nothing carried: its answer leaves the mouse alone.
            if (TGroupGuildArea::UncarriedRequestAnswered()) return;
            const int32_t sent = items_.CarriedSentSerial;
            if (sent == 0) return;  // no request waits: nothing changes
            if (!SettleCarriedAnswer()) {
                ForgetBagItemOfSerial(sent);
                return ForgetGuildStorageItem(sent);
            }
            items_.CarriedItemActive = false;
            items_.CarriedItem = TMovingItem{};
            return;
        }
        case msgid::kCarriedToExchange:
            // With no put waiting the answer changes nothing the player holds.
            form_.StallShopArea().ItemWindowAnswered(true);
            return;
        case msgid::kRefineOpen:
            if (TFrmDlg* dialogs = Dialogs()) dialogs->ItemsUp().Open();
            return;
        case msgid::kRefineSlots:
            ClientGetRefineSlots(body);
            return;
        default:
            return;
    }
}

// The refine slots' new contents, the answer to the waiting 20058: the items it sent are the
// server's (those the answer does not lay back are spent, also where a bag list showed them again),
// any other item the slots held goes back into the bag once the answer's items are laid (which frees
// the mouse and the bag slots that showed them). One field per slot: fields beyond the third are not
// read, a missing one leaves its slot empty. Each item the answer lays in a slot is shown there alone
// (not in the bag, not on the mouse) unless shown or sent elsewhere since; with the window closed
// meanwhile, the slots' items go back into the bag as its close would have done.
void TItemsArea::ClientGetRefineSlots(const std::string& body) {
    auto& slots = extras_.RefineSlots;
    const std::vector<std::string> fields = Fields(body);
    decltype(extras_.RefineSlots) answered{};
    for (size_t i = 0; i < fields.size() && i < answered.size(); ++i) {
        std::array<uint8_t, kClientItemSize> record{};
        DecodeBodyBytes(fields[i], record);
        answered[i] = TClientItem::FromBytes(record);
    }
    // What the request sent and the answer does not lay back was spent, wherever it shows now.
    std::vector<TClientItem> spent = extras_.RefineSent.Answered();
    UseUpSent(slots, spent);
    std::erase_if(spent, [&](const TClientItem& sent) {
        return std::any_of(answered.begin(), answered.end(),
                           [&](const TClientItem& a) { return !a.IsEmpty() && SameItem(a, sent); });
    });
    ForgetSpent(spent);
    auto others = slots;
    slots = {};
    for (size_t i = 0; i < slots.size(); ++i) {
        if (answered[i].IsEmpty()) continue;
        // One the player laid elsewhere after the close (another window's slot, the body) or sent in another
        // request whose waiting mark shows it stays there, with the answer's values. A crafting request
        // sent since (a star OK naming it as the server's slot holds it) shows it nowhere itself.
        if (ShownBesideBag(extras_, items_.EquipSlots, slots_.MItemSlots, answered[i]) || WaitMarkShows(answered[i])) {
            ItemValuesChanged(answered[i]);
            continue;
        }
        slots[i] = answered[i];
        ForgetBagCopy(slots[i]);
        ForgetCarriedCopy(items_, slots[i]);
        ForgetInSlots(others, slots[i]);
    }
    ReturnToBag(others);
    const TFrmDlg* dialogs = Dialogs();
    if (!dialogs || !dialogs->ItemsUp().Shown()) ReturnToBag(slots);
}

void TItemsArea::ItemGroundMessage(const TMessageHeader& msg, const std::string& body) {
    auto& ground = items_.GroundItems;
    auto byId = [&](int32_t id) {
        return std::find_if(ground.begin(), ground.end(), [&](const auto& drop) { return drop->id == id; });
    };
    switch (msg.Ident) {
        case msgid::kDropAccepted: {
            const std::string name = DecodeBodyText(body);
            ForgetDroppingItem(name, msg.Recog);
            TClientItem dropped;
            dropped.Std.SetName(name);
            dropped.SetSerial(msg.Recog);
            ForgetBagCopy(dropped);
            ForgetCarriedItem(dropped);
            return;
        }
        case msgid::kDropRefused: {
            const std::string name = DecodeBodyText(body);
            if (const TClientItem* kept = FindDroppingItem(name, msg.Recog)) {
                // Given back; one a bag list showed and the player picked up stays on the mouse.
                const TClientItem item = *kept;
                ForgetDroppingItem(name, msg.Recog);
                GiveBackToBag(item);
            }
            return;
        }
        case msgid::kGroundItemShow: {
            if (byId(msg.Recog) != ground.end()) return;
            const TPlayScene* scene = form_.PlaySceneIfMade();
            if (scene ? !scene->AcceptsCell(msg.Param, msg.Tag) : !TPlayScene::InCellRange(msg.Param, msg.Tag)) {
                ReportBadInput(BadInput::GroundItemCellOutOfRange, "Ground item at a cell outside the map dropped");
                return;
            }
            std::string name, colour;
            SplitNextField(DecodeBodyText(body), "/", name, colour);
            auto drop = std::make_unique<TDropItem>();
            drop->id = msg.Recog;
            drop->x = msg.Param;
            drop->y = msg.Tag;
            drop->looks = msg.Series;
            drop->name = name;
            const int32_t index = TextToIntDef(colour, 255);
            drop->nameColor = index == 0 ? 255 : index;
            drop->flashTick = sys::TickMs() - RandomFlashOffset();
            ground.push_back(std::move(drop));
            return;
        }
        case msgid::kGroundItemHide: {
            auto it = byId(msg.Recog);
            if (it != ground.end()) ground.erase(it);
            return;
        }
        case msgid::kChatItem:
            ClientGetChatItem(body);
            return;
        default:
            return;
    }
}

// An item link in the chat board: sender "/" encoded item message, the body itself not encoded.
void TItemsArea::ClientGetChatItem(const std::string& body) {
    std::string sender, code;
    SplitNextField(body, "/", sender, code);
    TClientItem item;
    if (!DecodeItem(code, item)) return;
    extras_.ChatItemLinks.push_back({sender, item});
    if (TDrawScreen* screen = form_.DrawScreenIfMade())
        screen->AddChatLine(sender + GbkText(u8": 请看看咱的装备^") + item.Std.Name() + "|" + std::to_string(item.Serial()),
                                 0xFF080000, 0xFFFFFFFF);
}

void TItemsArea::ItemMagicMessage(const TMessageHeader& msg, const std::string& body) {
    const uint8_t job = ComboChoicesJob(actors_.PlayerActor);
    switch (msg.Ident) {
        case msgid::kAddMagic:
            if (!body.empty()) AddMagic(magics_, ReadMagicRecord(body), job);
            return;
        case msgid::kMagicList:
            if (body.empty()) return;
            magics_.MagicList.clear();
            magics_.InnerMagicList.clear();
            for (const TClientMagic& magic : ReadMagicList(body)) AddMagic(magics_, magic, job);
            return;
        case msgid::kDeleteMagic:
            DeleteMagic(magics_, static_cast<uint16_t>(msg.Recog));
            return;
        case msgid::kMagicTraining:
            SetMagicTraining(magics_, static_cast<uint16_t>(msg.Recog), static_cast<uint8_t>(msg.Param),
                             static_cast<int32_t>((msg.Tag & 0xFFFF) + (msg.Series & 0xFFFF) * 65536u));
            return;
        default:
            form_.LogUnhandledMessage(msg);
            return;
    }
}

}  // namespace vq
