// The items handed to the NPC: one record per request sent (sale, repair, store, take-back, wine
// offer) until its answer. The server answers in order and names no item, so an answer settles the
// oldest record of its request, also after the time-out or a close has given the item back to view:
// a late answer never settles a later hand-over.
#include <algorithm>

#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainNpc.h"
#include "platform/sys/Clock.h"
#include "world/ItemSlots.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

bool Shows(const TClientItem& place, const TClientItem& item) { return !place.IsEmpty() && SameItem(place, item); }

// The storage's cell emptied when its item was asked back shows the item again, unless it is on the
// mouse.
void StoredItemShown(TMerchantState& m, const TItemTables& items, const TClientItem& item) {
    if (items.CarriedItemActive && Shows(items.CarriedItem.Item, item)) return;
    for (TClientItem& stored : m.StorageItems) {
        if (stored.IsEmpty() && stored.Serial() == item.Serial()) {
            stored = item;
            return;
        }
    }
}

}  // namespace

bool TNpcArea::HandOver(uint16_t request, int32_t npcId, const TClientItem& item) {
    if (merchant_.HandedItemWaits() || TItemsArea::WaitsForAnswer(item)) return false;
    SendItemRequest(request, npcId, item);
    Record(request, item);
    merchant_.NpcPendingItem = item;
    return true;
}

bool TNpcArea::SellFromBag(int32_t npcId, const TClientItem& item) {
    if (merchant_.HandedItemWaits() || TItemsArea::WaitsForAnswer(item)) return false;
    SendItemRequest(reqid::kItemSell, npcId, item);
    Record(reqid::kItemSell, item);
    return true;
}

void TNpcArea::SendItemTakeBack(int32_t npcId, const TClientItem& item) {
    SendItemRequest(reqid::kItemTakeBack, npcId, item);
    Record(reqid::kItemTakeBack, item);
}

void TNpcArea::Record(uint16_t request, const TClientItem& item) {
    TNpcHandOver& handOver = merchant_.NpcHandOvers.emplace_back();
    handOver.Request = request;
    handOver.Item = item;
    handOver.Sent.Mark(sys::TickMs());
}

void TNpcArea::HandOverTaken(uint16_t request) {
    TNpcHandOver answered;
    if (merchant_.TakeAnswered(request, answered)) ItemLeaves(answered);
}

void TNpcArea::HandOverRefused(uint16_t request) {
    TNpcHandOver answered;
    if (merchant_.TakeAnswered(request, answered)) ItemBack(answered);
}

// The server has the item now: it leaves wherever it shows (the wait mark, the mouse, the bag, the
// sell spot, the equipment, a crafting slot) and every hold of the player's requests since, whose
// answers then give nothing back.
void TNpcArea::ItemLeaves(const TNpcHandOver& handOver) {
    if (Shows(merchant_.NpcPendingItem, handOver.Item)) merchant_.NpcPendingItem = TClientItem{};
    if (items_.CarriedItemActive && Shows(items_.CarriedItem.Item, handOver.Item)) {
        items_.CarriedItem = TMovingItem{};
        items_.CarriedItemActive = false;
    }
    form_.ItemsArea().ItemTaken(handOver.Item);
}

// A released item already shows where the player put it; only the wait mark puts one back.
void TNpcArea::ItemBack(const TNpcHandOver& handOver) {
    if (handOver.Request == reqid::kItemTakeBack) {
        StoredItemShown(merchant_, items_, handOver.Item);
        return;
    }
    TClientItem& waiting = merchant_.NpcPendingItem;
    if (!Shows(waiting, handOver.Item)) return;
    const TClientItem item = waiting;
    waiting = TClientItem{};
    GiveBackToBag(item);
}

// The repaired item shows its new durability wherever it shows (and in every request's copy), and goes
// from the wait mark into the bag.
void TNpcArea::Repaired(const TNpcHandOver& handOver, uint16_t durability, uint16_t maxDurability) {
    TClientItem mended = handOver.Item;
    mended.SetDurability(durability);
    mended.SetMaxDurability(maxDurability);
    form_.ItemsArea().ItemValuesChanged(mended);
    ItemBack(handOver);
}

void TNpcArea::Release(TNpcHandOver& handOver) {
    handOver.Released = true;
    ItemBack(handOver);
}

void TNpcArea::ReleaseHandOvers() {
    for (TNpcHandOver& handOver : merchant_.NpcHandOvers)
        if (!handOver.Released) Release(handOver);
}

void TNpcArea::EndUnansweredHandOver() {
    const uint32_t now = sys::TickMs();
    for (TNpcHandOver& handOver : merchant_.NpcHandOvers)
        if (!handOver.Released && handOver.Sent.Since(now) > TMerchantState::kHandOverWaitMs) Release(handOver);
}

// A list shows its place as the server held it, maybe before it read the requests still waiting: the
// items it names show once, there, and the client's holds of them end, but each record still waits
// for its answer, which applies to its own item wherever it shows then.
void TNpcArea::BagListed(const TClientItem& item) {
    TMerchantState& m = merchant_;
    if (Shows(m.NpcPendingItem, item)) m.NpcPendingItem = TClientItem{};
    for (TNpcHandOver& handOver : m.NpcHandOvers) {
        if (!SameItem(handOver.Item, item)) continue;
        handOver.Released = true;
        if (handOver.Request == reqid::kItemTakeBack)
            std::erase_if(m.StorageItems, [&](const TClientItem& s) { return s.Serial() == item.Serial(); });
    }
}

bool TNpcArea::KeepsHandedItem(const TClientItem& item) {
    TMerchantState& m = merchant_;
    if (!Shows(m.NpcPendingItem, item)) return false;
    const bool held = std::any_of(m.NpcHandOvers.begin(), m.NpcHandOvers.end(),
                                  [&](const TNpcHandOver& h) { return h.Holds() && SameItem(h.Item, item); });
    if (held) m.NpcPendingItem = item;
    return held;
}

void TNpcArea::ServerTook(const TClientItem& item) {
    TMerchantState& m = merchant_;
    if (Shows(m.NpcPendingItem, item)) m.NpcPendingItem = TClientItem{};
    for (TNpcHandOver& handOver : m.NpcHandOvers)
        if (handOver.Request != reqid::kItemTakeBack && SameItem(handOver.Item, item)) handOver.Released = true;
}

void TNpcArea::StorageListed() {
    TMerchantState& m = merchant_;
    for (TNpcHandOver& handOver : m.NpcHandOvers) {
        if (handOver.Request != reqid::kItemStore) continue;
        const bool listed = std::any_of(m.StorageItems.begin(), m.StorageItems.end(),
                                        [&](const TClientItem& s) { return SameItem(s, handOver.Item); });
        if (!listed) continue;
        ItemLeaves(handOver);
        handOver.Released = true;
    }
}

}  // namespace vq
