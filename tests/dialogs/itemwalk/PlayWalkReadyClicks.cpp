// The window clicks that act only in a state the walk seldom holds when it picks them: the wheel's free
// spin and the prize where it stopped, the hero's potion in its cell, a filled slot of the wine desk, the
// star and attribute windows' OK with their slots laid, the gold carried beside the deal and an item
// carried onto the wager's spare cells. Their group weighs them
// while that state holds, so each is taken there often enough.
#include <algorithm>
#include <array>
#include <string>

#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/itemwalk/PlayWalk.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "platform/sys/Clock.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

// The cells of the hero bag's grid the walk clicks.
constexpr int kHeroCells = 8;
constexpr uint8_t kHeroPotionKind = 0;

// The wheel's free spin, and the prize button the stopped wheel highlights.
void WheelPrizes(std::vector<ReadyClick>& out) {
    out.push_back({"click DBoxsTautology", [](LedgerWorld& w) {
                       const TChestWindow& chest = w.Dlg().Chest();
                       return !chest.BoxRespinPaid && !chest.BoxSpinning && !ChestWheel.BoxsList.empty();
                   }});
    for (int button = 1; button <= 9; ++button)
        out.push_back({"double-click DBoxsBelt" + std::to_string(button), [button](LedgerWorld& w) {
                           const std::array<engine::TEngDButton*, 9> belts{
                               w.Dlg().DBoxsBelt1, w.Dlg().DBoxsBelt2, w.Dlg().DBoxsBelt3,
                               w.Dlg().DBoxsBelt4, w.Dlg().DBoxsBelt5, w.Dlg().DBoxsBelt6,
                               w.Dlg().DBoxsBelt7, w.Dlg().DBoxsBelt8, w.Dlg().DBoxsBelt9};
                           return !w.Dlg().Chest().BoxSpinning &&
                                  belts[size_t(button - 1)]->Tag == ChestWheel.BoxsCurrentSlot;
                       }});
}

// A potion in the hero bag's cell, or the hero item the mouse lifted from it (the double click uses or
// wears it); with Ctrl, the first two cells while free with a hero bag item on the mouse (it goes back
// there).
void HeroCells(std::vector<ReadyClick>& out) {
    for (int cell = 0; cell < kHeroCells; ++cell)
        out.push_back({"double-click DHeroItemGrid cell " + std::to_string(cell), [cell](LedgerWorld&) {
                           const TClientItem& item = Slots.HeroBagSlots[size_t(cell)];
                           const bool liftedHere = ItemExtras.HeroCarriedActive && ItemExtras.HeroCarriedItem.Index == cell;
                           return item.IsEmpty() ? liftedHere : item.Std.Kind() == kHeroPotionKind;
                       }});
    for (int cell : {0, 1})
        out.push_back({"Ctrl+double-click DHeroItemGrid cell " + std::to_string(cell), [cell](LedgerWorld&) {
                           return Slots.HeroBagSlots[size_t(cell)].IsEmpty() && ItemExtras.HeroCarriedActive &&
                                  ItemExtras.HeroCarriedItem.Index >= 0;
                       }});
}

// The wine desk's filled slots while it does not brew: a click takes the item back onto the mouse.
void DeskSlots(std::vector<ReadyClick>& out) {
    const char* const wine[] = {"DBMateria", "DBWineSong", "DBWater", "DBWineCrock",
                                "DBAssistMaterial1", "DBAssistMaterial2", "DBAssistMaterial3"};
    for (size_t slot = 0; slot < std::size(wine); ++slot)
        out.push_back({std::string("click ") + wine[slot],
                       [slot](LedgerWorld& w) {
                           return !ItemExtras.WineSlots[slot].IsEmpty() && !w.Dlg().MakeWineDesk().Brewing();
                       }});
}

// The star window's OK with its equipment and diamond laid and settled, the attribute window's OK with
// its item laid.
void CraftOks(std::vector<ReadyClick>& out) {
    out.push_back({"click DbtAddStarOK", [](LedgerWorld&) {
                       const auto& star = ItemExtras.AddstarSlots;
                       return !star[0].IsEmpty() && !star[1].IsEmpty() && !ItemExtras.AddstarSent.Held &&
                              !ItemExtras.StarRequests.Unsettled(1, sys::TickMs());
                   }});
    out.push_back({"click DbtItemOptOK",
                   [](LedgerWorld&) { return !ItemExtras.OptionItem.IsEmpty() && !ItemExtras.OptionSent.Held; }});
}

// The deal's gold button with the bag's gold on the mouse; the wager's stake cells with an item on the
// mouse.
void TradeAmounts(std::vector<ReadyClick>& out) {
    out.push_back({"click DDGold", [](LedgerWorld&) {
                       return ItemTables.CarriedItemActive && ItemTables.CarriedItem.Index == kCarriedBagGold;
                   }});
    // The stake cells beyond the own four stakes take only a carried item, which becomes a stake.
    for (const char* cell : {"right-click DChallengeGrid cell 5", "left-click DChallengeGrid cell 6"})
        out.push_back({cell, [](LedgerWorld&) { return ItemTables.CarriedItemActive; }});
}

}  // namespace

std::vector<ReadyClick> ReadyClicks() {
    std::vector<ReadyClick> out;
    for (void (*family)(std::vector<ReadyClick>&) : {HeroCells, DeskSlots, CraftOks, TradeAmounts})
        family(out);
    return out;
}

std::vector<ReadyClick> WheelClicks() {
    std::vector<ReadyClick> out;
    WheelPrizes(out);
    return out;
}

}  // namespace vq::test::itemwalk
