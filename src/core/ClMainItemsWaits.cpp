// The items area's one list of the requests waiting for their answers: an item one of them names goes
// out in no other request until that answer, and the server's new values of an item reach every copy
// such a request keeps.
#include <algorithm>
#include <span>
#include <vector>

#include "core/ClMainGroupGuild.h"
#include "core/ClMainItems.h"
#include "world/ItemSlots.h"
#include "world/MShareChallenge.h"
#include "world/MShareDeal.h"
#include "world/MShareHero.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq {
namespace {

// The copies of items the waiting requests keep in their marks, where the item shows until the answer.
// heldOnly: only those a record still holds back (not an NPC hand-over a list or time-out released).
std::vector<TClientItem*> MarkCopies(bool heldOnly) {
    TItemWaits& w = ItemWaits;
    std::vector<TClientItem*> copies = {
        &w.ItemInUse.Item,       &w.PendingEquipItem.Item,      &w.SupplyTakeOff.Item,
        &Hero.HeroPendingItem.Item, &Merchant.NpcPendingItem,   &DealState.DealWaitItem,
        &ChallengeState.ChallengeWaitItem, &Stall.PendingStallItem, &SellOff.SellOffWaitItem,
        &Stall.ItemWindowWaitItem.Item};
    for (TChestWait& wait : ChestWheel.BoxsWaits) copies.push_back(&wait.Key.Item);
    for (TClientItem& item : w.DroppingItems) copies.push_back(&item);
    for (TItemWaits::THeroUse& use : w.HeroUses) copies.push_back(&use.Item);
    // A merge holds nothing back (its stacks may show again by a list) but keeps them as they are now.
    if (!heldOnly)
        for (TItemWaits::TStackMerge& merge : w.StackMerges) copies.insert(copies.end(), {&merge.carried, &merge.target});
    for (TNpcHandOver& handed : Merchant.NpcHandOvers)
        if (!heldOnly || handed.Holds()) copies.push_back(&handed.Item);
    return copies;
}

// The copies of items the waiting crafting requests keep: their windows' slots or the bag show them.
// heldOnly: only a request whose window still holds its items back.
std::vector<TClientItem*> CraftCopies(bool heldOnly) {
    std::vector<TClientItem*> copies;
    auto add = [&](std::span<TClientItem> items) {
        for (TClientItem& item : items) copies.push_back(&item);
    };
    TItemExtras& e = ItemExtras;
    for (TCraftRequests* sent : {&e.RefineSent, &e.OfferedWinesSent, &e.BrewSent, &e.AddstarSent, &e.OptionSent}) {
        if (heldOnly) {
            if (sent->Held) add(sent->Waiting.back());
            continue;
        }
        for (std::vector<TClientItem>& items : sent->Waiting) add(items);
    }
    return copies;
}

// The copies of items the waiting requests keep.
std::vector<TClientItem*> WaitingCopies(bool heldOnly) {
    std::vector<TClientItem*> copies = MarkCopies(heldOnly);
    const std::vector<TClientItem*> crafted = CraftCopies(heldOnly);
    copies.insert(copies.end(), crafted.begin(), crafted.end());
    return copies;
}

bool AnyCopyOf(const std::vector<TClientItem*>& copies, const TClientItem& item) {
    return std::any_of(copies.begin(), copies.end(), [&](const TClientItem* c) { return SameItem(*c, item); });
}

}  // namespace

bool TItemsArea::WaitsForAnswer(const TClientItem& item) {
    return !item.IsEmpty() && (AnyCopyOf(WaitingCopies(true), item) || TGroupGuildArea::Holds(item));
}

bool TItemsArea::WaitMarkShows(const TClientItem& item) {
    return !item.IsEmpty() && (AnyCopyOf(MarkCopies(true), item) || TGroupGuildArea::Holds(item));
}

void TItemsArea::RefreshWaitingCopies(const TClientItem& item) {
    for (TClientItem* copy : WaitingCopies(false))
        if (!copy->IsEmpty() && SameItem(*copy, item)) *copy = item;
}

const TClientItem* TItemsArea::CarriedOrWaitingCopy(int32_t serial) {
    if (ItemTables.CarriedItemActive && !ItemTables.CarriedItem.Item.IsEmpty() && ItemTables.CarriedItem.Item.Serial() == serial)
        return &ItemTables.CarriedItem.Item;
    for (const TClientItem* copy : WaitingCopies(false))
        if (!copy->IsEmpty() && copy->Serial() == serial) return copy;
    return nullptr;
}

bool TItemsArea::CombinationAnswered() {
    const TMovingItem laid = waits_.PendingEquipItem;
    // A put-on or take-off raises the flag; a quick move out of the hero's bag keeps its own item.
    if (laid.Item.IsEmpty() || waits_.EquipPendingFlag || SameItem(laid.Item, Hero.QuickMovedItem)) return false;
    waits_.PendingEquipItem = TMovingItem{};
    GiveBackToBag(laid.Item, laid.Index);
    return true;
}

namespace {

using TStack = TItemWaits::TStackMerge::TStack;

// The target sent at a new count is the merged stack. Once the carried stack came back (a refusal, or
// the late answer of an earlier request naming it) only the two counts' sum tells the merged stack from
// a refusal's target whose count changed meanwhile; a sum past the stack's limit fills it to the limit
// (the rest comes as a stack of its own), and a target already full merged nothing. A carried stack the
// server took merged nowhere.
bool MergedStack(const TItemWaits::TStackMerge& merge, const TClientItem& added) {
    const int64_t count = added.ItemValue(1), before = merge.target.ItemValue(1);
    const int64_t sum = before + merge.carried.ItemValue(1), limit = merge.target.Std.StackLimit();
    switch (merge.carriedState) {
        case TStack::Out: return count != before;
        case TStack::Back: return count != before && count == (limit > 1 ? std::min(sum, limit) : sum);
        case TStack::Taken: return false;
    }
    return false;
}

}  // namespace

void TItemsArea::SettleStackMerge(const TClientItem& added) {
    std::deque<TItemWaits::TStackMerge>& merges = waits_.StackMerges;
    auto merge = merges.begin();
    bool merged = false;
    for (; merge != merges.end(); ++merge) {
        const bool target = SameItem(added, merge->target);
        if ((merged = target && MergedStack(*merge, added))) break;
        if (merge->carriedState == TStack::Out && SameItem(added, merge->carried)) merge->carriedState = TStack::Back;
        else if (target && merge->targetState == TStack::Out) merge->targetState = TStack::Back;
        else continue;
        break;
    }
    if (merge == merges.end()) return;
    // The later merges naming the stack reach the server after this answer: they find it as sent now
    // (a merged stack at the two counts' sum).
    for (auto later = std::next(merge); later != merges.end(); ++later)
        for (TClientItem* copy : {&later->carried, &later->target})
            if (SameItem(*copy, added)) *copy = added;
    if (!merged && !merge->Ended()) return;
    const TClientItem spent = merge->carried;
    merges.erase(merge);
    if (merged) ItemTaken(spent);
}

int64_t TItemsArea::MergedBeforeList(const TClientItem& target, std::span<const TClientItem> listed) const {
    int64_t added = 0;
    for (const TItemWaits::TStackMerge& merge : waits_.StackMerges) {
        const auto carried = [&](const TClientItem& item) { return SameItem(item, merge.carried); };
        if (merge.carriedState == TStack::Out && SameItem(merge.target, target) &&
            std::none_of(listed.begin(), listed.end(), carried))
            added += merge.carried.ItemValue(1);
    }
    return added;
}

void TItemsArea::MergeStackTaken(const TClientItem& item) {
    for (TItemWaits::TStackMerge& merge : waits_.StackMerges) {
        if (SameItem(item, merge.carried)) merge.carriedState = TStack::Taken;
        if (SameItem(item, merge.target)) merge.targetState = TStack::Taken;
    }
    std::erase_if(waits_.StackMerges, [](const TItemWaits::TStackMerge& merge) { return merge.Ended(); });
}

}  // namespace vq
