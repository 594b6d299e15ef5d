// The items area's one look-up of the requests waiting for their answers: an item one of them names
// goes out in no other request until that answer.
#include <algorithm>
#include <span>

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

bool Names(std::span<const TClientItem> items, const TClientItem& item) {
    return std::any_of(items.begin(), items.end(), [&](const TClientItem& i) { return SameItem(i, item); });
}

// The NPC's hand-overs that still hold their item back (a released one shows it again).
bool HandedOver(const TClientItem& item) {
    const auto& handed = Merchant.NpcHandOvers;
    return SameItem(Merchant.NpcPendingItem, item) ||
           std::any_of(handed.begin(), handed.end(), [&](const TNpcHandOver& h) { return h.Holds() && SameItem(h.Item, item); });
}

bool HeroUses(const TClientItem& item) {
    const auto& uses = ItemWaits.HeroUses;
    return std::any_of(uses.begin(), uses.end(), [&](const auto& use) { return SameItem(use.Item, item); });
}

bool CraftingSent(const TClientItem& item) {
    const TItemExtras& e = ItemExtras;
    return Names(e.RefineSent.HeldItems(), item) || Names(e.OfferedWinesSent.HeldItems(), item) ||
           Names(e.BrewSent.HeldItems(), item) || Names(e.AddstarSent.HeldItems(), item) ||
           Names(e.OptionSent.HeldItems(), item);
}

}  // namespace

bool TItemsArea::WaitsForAnswer(const TClientItem& item) {
    if (item.IsEmpty()) return false;
    const TItemWaits& w = ItemWaits;
    return SameItem(w.ItemInUse.Item, item) || SameItem(w.PendingEquipItem.Item, item) ||
           SameItem(w.SupplyTakeOff.Item, item) || Names(w.DroppingItems, item) || HeroUses(item) ||
           SameItem(Hero.HeroPendingItem.Item, item) || HandedOver(item) || SameItem(DealState.DealWaitItem, item) ||
           SameItem(ChallengeState.ChallengeWaitItem, item) || SameItem(Stall.PendingStallItem, item) ||
           SameItem(SellOff.SellOffWaitItem, item) || SameItem(Stall.ItemWindowWaitItem.Item, item) ||
           SameItem(ChestWheel.BoxsKey.Item, item) || CraftingSent(item) || TGroupGuildArea::Holds(item);
}

}  // namespace vq
