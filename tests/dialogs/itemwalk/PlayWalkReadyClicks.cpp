// The window clicks that act only in a state the walk seldom holds when it picks them among every
// control on the screen, each with that state: its group weighs them while it holds, so each is taken
// there often enough. Those whose state lasts a few steps (the wheel's spin and the prize where it
// stopped, a jar of the contest while none is picked, the wine desk's slots) go in a group of more
// weight; the others are the bag cell and the hero bag cell an item was lifted from, the hero's potions,
// the hero's equipment slots with a hero item on the mouse, the star and attribute windows' OKs, the
// consignment's offer cells and OK, its listing's buttons, the sale's and the repair's spot, the deal's gold and confirmation, the
// wager's stakes and the guild storage's cells.
#include <algorithm>
#include <array>
#include <string>

#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/itemwalk/PlayWalk.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "platform/sys/Clock.h"
#include "world/MShareDeal.h"
#include "world/MShareDrink.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

// The cells of the hero bag's grid the walk clicks.
constexpr int kHeroCells = 8;
constexpr uint8_t kHeroPotionKind = 0;
// The star window's diamond slot.
constexpr size_t kStarDiamondSlot = 1;
// The wheel's centre prize's slot.
constexpr int32_t kCentreSlot = 8;

// The sell window's modes up to the repair's: a sale's (its spot's item asks its price) and a repair's
// (its cost).
constexpr uint8_t kRepairMode = 1;

// The wheel's free spin, and the ring prize the stopped wheel highlights (the centre prize, highlighted
// before any spin, is a click the walk takes often enough as it is).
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
                           const int32_t slot = belts[size_t(button - 1)]->Tag;
                           return !w.Dlg().Chest().BoxSpinning && slot != kCentreSlot &&
                                  slot == ChestWheel.BoxsCurrentSlot;
                       }});
}

// A potion in the hero bag's cell, or the hero item the mouse lifted from it (the double click uses or
// wears it); with Ctrl, a free cell with a hero bag item on the mouse (it goes back there); the
// equipment page's tab while another page shows; the hero's equipment slots with a hero item on the
// mouse (the hero wears it there, where it fits).
void HeroCells(std::vector<ReadyClick>& out) {
    for (int cell = 0; cell < kHeroCells; ++cell)
        out.push_back({"double-click DHeroItemGrid cell " + std::to_string(cell), [cell](LedgerWorld&) {
                           const TClientItem& item = Slots.HeroBagSlots[size_t(cell)];
                           const bool liftedHere =
                               ItemExtras.HeroCarriedActive && ItemExtras.HeroCarriedItem.Index == cell;
                           return item.IsEmpty() ? liftedHere : item.Std.Kind() == kHeroPotionKind;
                       }});
    // The equipment page's tab while another page shows: the hero's worn items come into view.
    out.push_back({"click HeroState1", [](LedgerWorld& w) { return w.Dlg().HeroStateWindow().HeroPage != 0; }});
    for (const char* slot : {"DSHDress", "DSHWeapon", "DSHLight", "DSHNecklace", "DSHHelmet", "DSHArmRingL",
                             "DSHArmRingR", "DSHRingL", "DSHRingR", "DSHBujuk", "DSHBelt", "DSHBoots", "DSHCharm"})
        out.push_back({std::string("click ") + slot, [](LedgerWorld&) { return ItemExtras.HeroCarriedActive; }});
    for (int cell = 0; cell < kHeroCells; ++cell)
        out.push_back({"Ctrl+double-click DHeroItemGrid cell " + std::to_string(cell), [cell](LedgerWorld&) {
                           return Slots.HeroBagSlots[size_t(cell)].IsEmpty() && ItemExtras.HeroCarriedActive &&
                                  ItemExtras.HeroCarriedItem.Index >= 0;
                       }});
}

// A jar of the contest while the pick is open and no jar is picked: its click picks it and asks who drinks
// it. The jars by their buttons' order.
void ContestJars(std::vector<ReadyClick>& out) {
    const char* const jars[] = {"DDrink1", "DDrink2", "DDrink4", "DDrink6", "DDrink5", "DDrink3"};
    for (size_t jar = 0; jar < std::size(jars); ++jar)
        out.push_back({std::string("click ") + jars[jar], [jar](LedgerWorld&) {
                           const TDrinkState& d = DrinkState;
                           return d.DrinkJarPickEnabled && !d.DrinkResultShowing && !d.DrinkRouletteRunning &&
                                  d.DrinkSelectedJar == kDrinkNoJar && jar < kDrinkJarCount;
                       }});
}

// The wine desk's slots while it neither brews nor waits for its brewing's answer: a filled one with the
// mouse free (its click takes the item back onto the mouse), any with an item of its kind on the mouse
// (laid there).
void DeskSlots(std::vector<ReadyClick>& out) {
    const char* const wine[] = {"DBMateria", "DBWineSong", "DBWater", "DBWineCrock",
                                "DBAssistMaterial1", "DBAssistMaterial2", "DBAssistMaterial3"};
    for (size_t slot = 0; slot < std::size(wine); ++slot)
        out.push_back({std::string("click ") + wine[slot],
                       [slot](LedgerWorld& w) {
                           const bool fits = ItemTables.CarriedItemActive
                                                 ? ItemTables.CarriedItem.Item.Std.Kind() == kWineSlotKinds[slot]
                                                 : !ItemExtras.WineSlots[slot].IsEmpty();
                           return fits && !w.Dlg().MakeWineDesk().Brewing() && !ItemExtras.BrewSent.Held;
                       }});
}

// The star window's diamond slot, empty with an item on the mouse (laid there), and its OK with its
// equipment and diamond laid and settled; the attribute window's OK with its item laid.
void CraftOks(std::vector<ReadyClick>& out) {
    out.push_back({"click DbtAddStarOK", [](LedgerWorld&) {
                       const auto& star = ItemExtras.AddstarSlots;
                       return !star[0].IsEmpty() && !star[1].IsEmpty() && !ItemExtras.AddstarSent.Held &&
                              !ItemExtras.StarRequests.Unsettled(kStarDiamondSlot, sys::TickMs());
                   }});
    out.push_back({"click DbtAddstarDiamond", [](LedgerWorld&) {
                       return ItemTables.CarriedItemActive && ItemExtras.AddstarSlots[kStarDiamondSlot].IsEmpty();
                   }});
    out.push_back({"click DbtItemOptOK",
                   [](LedgerWorld&) { return !ItemExtras.OptionItem.IsEmpty() && !ItemExtras.OptionSent.Held; }});
}

// The sale's and the repair's spot; the deal's gold button with the bag's gold on the mouse and its
// confirmation once both sides offer; a stake carried back; the wager's stake cells with an item on the
// mouse.
void TradeAmounts(std::vector<ReadyClick>& out) {
    // The sale's or the repair's spot, empty with the mouse free: the item laid there asks its price or
    // its repair's cost.
    out.push_back({"lay a bag item on the NPC's spot", [](LedgerWorld&) {
                       return Merchant.SellDlgMode <= kRepairMode && Merchant.SellDlgItem.IsEmpty() &&
                              !ItemTables.CarriedItemActive;
                   }});
    out.push_back({"click DDGold", [](LedgerWorld&) {
                       return ItemTables.CarriedItemActive && ItemTables.CarriedItem.Index == kCarriedBagGold;
                   }});
    // The deal's confirmation once both sides offer something.
    out.push_back({"click DDealOk", [](LedgerWorld&) {
                       const auto offers = [](const auto& slots) {
                           return std::any_of(slots.begin(), slots.end(),
                                              [](const TClientItem& i) { return !i.IsEmpty(); });
                       };
                       const TDealState& d = DealState;
                       return !d.DealConfirmed && (offers(Slots.DealOfferSlots) || d.DealOwnGold > 0) &&
                              (offers(Slots.DealPeerSlots) || d.DealRemoteGold > 0);
                   }});
    // A stake carried back onto the bag: its withdrawal (whenever a stake lies with the mouse free).
    out.push_back({"carry a stake back onto the bag", nullptr});
    // The stake cells beyond the own four stakes take only a carried item, which becomes a stake.
    for (const char* cell : {"right-click DChallengeGrid cell 5", "left-click DChallengeGrid cell 6"})
        out.push_back({cell, [](LedgerWorld&) { return ItemTables.CarriedItemActive; }});
}

// The bag's cell a bag item was lifted from, empty meanwhile: its double click uses or wears that item.
void BagCells(std::vector<ReadyClick>& out) {
    constexpr int kCells = 8;
    for (int cell = 0; cell < kCells; ++cell)
        out.push_back({"double-click DItemGrid cell " + std::to_string(cell), [cell](LedgerWorld&) {
                           const int32_t slot = cell + kFirstBagGridSlot;
                           return ItemTables.CarriedItemActive && ItemTables.CarriedItem.Index == slot &&
                                  ItemTables.BagSlots[size_t(slot)].IsEmpty();
                       }});
}

// The consignment's offer cells: an empty one with a bag item on the mouse (offered there), a filled one
// with the mouse free (taken back); and its OK once an item is offered.
void OfferCells(std::vector<ReadyClick>& out) {
    constexpr size_t kCells = 8;
    for (size_t cell = 0; cell < kCells; ++cell)
        out.push_back({"left-click DSellOffItemGrid cell " + std::to_string(cell), [cell](LedgerWorld&) {
                           const auto& slots = SellOff.SellOffSlots;
                           return cell < slots.size() && slots[cell].IsEmpty() == ItemTables.CarriedItemActive;
                       }});
    out.push_back({"make the consignment offer (OK)", [](LedgerWorld&) {
                       const auto& slots = SellOff.SellOffSlots;
                       return std::any_of(slots.begin(), slots.end(), [](const TClientItem& item) { return !item.IsEmpty(); });
                   }});
}

// The consignment listing's buttons while the listing shows them: its close, its withdrawal (the own
// offer's), the purchase and the purchase's refusal (another player's).
void ListingButtons(std::vector<ReadyClick>& out) {
    using Button = engine::TEngDButton* TFrmDlg::*;
    const std::pair<const char*, Button> buttons[] = {{"DSellOffListColse", &TFrmDlg::DSellOffListColse},
                                                      {"DSellOffListCancel", &TFrmDlg::DSellOffListCancel},
                                                      {"DSellOffBuy", &TFrmDlg::DSellOffBuy},
                                                      {"DSellOffBuyCancel", &TFrmDlg::DSellOffBuyCancel}};
    for (const auto& entry : buttons) {
        const Button button = entry.second;
        out.push_back({"click " + std::string(entry.first), [button](LedgerWorld& w) {
                           return w.Dlg().DWSellOffList->Visible && (w.Dlg().*button)->Visible;
                       }});
    }
}

// The guild storage's cells holding an item (a click picks or claims it), and any of its cells with an
// item on the mouse (it goes there, or is given to the guild).
void GuildStorageCells(std::vector<ReadyClick>& out) {
    constexpr int kCells = 8;
    for (const bool left : {true, false})
        for (int cell = 0; cell < kCells; ++cell)
            for (const char* click : {"left-click ", "right-click "})
                out.push_back({click + std::string(left ? "DStroage1Grid" : "DStroage2Grid") + " cell " +
                                   std::to_string(cell),
                               [left, cell](LedgerWorld& w) {
                                   const TClientItem* item = w.Dlg().GuildStorage().CellItem(left, cell);
                                   return ItemTables.CarriedItemActive || (item && !item->IsEmpty());
                               }});
}

}  // namespace

std::vector<ReadyClick> ReadyClicks() {
    std::vector<ReadyClick> out;
    for (void (*family)(std::vector<ReadyClick>&) :
         {BagCells, HeroCells, CraftOks, OfferCells, ListingButtons, TradeAmounts, GuildStorageCells})
        family(out);
    return out;
}

std::vector<ReadyClick> BriefClicks() {
    std::vector<ReadyClick> out;
    for (void (*family)(std::vector<ReadyClick>&) : {WheelPrizes, ContestJars, DeskSlots}) family(out);
    return out;
}

}  // namespace vq::test::itemwalk
