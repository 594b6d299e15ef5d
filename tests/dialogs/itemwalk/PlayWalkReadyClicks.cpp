// The window clicks that act only in a state the walk seldom holds when it picks them among every
// control on the screen, each with that state: its group weighs them while it holds, so each is taken
// there often enough. Those whose state lasts a few steps (the wheel's spin and the prize where it
// stopped, a jar of the contest while none is picked, the wine desk's slots) go in a group of more
// weight; the others are the bag cell and the hero bag cell an item was lifted from, the hero's potions,
// the hero's equipment slots with a hero item on the mouse, the star and attribute windows' OKs, the
// consignment's offer cells and OK, its listing's buttons, the sale's and the repair's spot, the deal's gold and confirmation, the
// wager's stakes and the guild storage's cells, the item window's cells and OK, the contest's won throw;
// and the deal's and the wager's item changes refused after an ended one's change of their kind went
// unanswered. Two more groups: the answer forms of requests seldom the oldest or the only one waiting
// (AnswerFormClicks), and the silence chains of the deal's item and the stake's withdrawal, step by step
// (SilentChangeClicks).
#include <algorithm>
#include <array>
#include <string>

#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/FState.h"
#include "dialogs/hero/HeroStateWindow.h"
#include "dialogs/itemwalk/PlayWalk.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/trade/DealAmount.h"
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
// The bag's and the item window's cells the walk clicks.
constexpr size_t kBagGridCells = 8;
constexpr size_t kWalkedItemWindowCells = 8;
// The model's verdict of a throw (20082) that the player won: the player picks the jar.
constexpr int32_t kPlayerWonTheThrow = 0;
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
// equipment and diamond laid and no OK kept; the attribute window's OK with its item laid.
void CraftOks(std::vector<ReadyClick>& out) {
    out.push_back({"click DbtAddStarOK", [](LedgerWorld&) {
                       const auto& star = ItemExtras.AddstarSlots;
                       return !star[0].IsEmpty() && !star[1].IsEmpty() && !ItemExtras.AddstarSent.Held &&
                              !ItemExtras.StarRequests.OkKept;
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
    for (int cell = 0; cell < int(kBagGridCells); ++cell)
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

// An item change of the deal or the wager read with its offer ended, left unanswered; its offer opening
// again while it is; an item laid there or a stake taken back, and that change refused.
bool LateChangeSilenced(const ItemServerModel& m, bool ItemServerModel::*open) {
    return std::any_of(m.Silenced().begin(), m.Silenced().end(),
                       [&](const ModelRequest& r) { return r.rule->changes == open && r.late; });
}
bool ItemChangeWaits(const ItemServerModel& m, bool ItemServerModel::*open) {
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(), [&](const ModelRequest& r) {
        return r.rule->changes == open && r.rule->names != NamesNone && !r.late && !r.applied;
    });
}

namespace {

bool OldestIsOneOf(const ItemServerModel& m, std::initializer_list<uint16_t> idents) {
    const auto& waiting = m.Unanswered();
    return !waiting.empty() && std::find(idents.begin(), idents.end(), waiting.front().ident) != idents.end();
}

bool RequestWaits(const ItemServerModel& m, uint16_t ident) {
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(), [ident](const ModelRequest& r) { return r.ident == ident; });
}
bool WaitsInItsOffer(const ItemServerModel& m, uint16_t ident) {
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(),
                       [ident](const ModelRequest& r) { return r.ident == ident && !r.late; });
}
bool SilencedLate(const ItemServerModel& m, uint16_t ident) {
    return std::any_of(m.Silenced().begin(), m.Silenced().end(), [ident](const ModelRequest& r) { return r.ident == ident && r.late; });
}
const RequestRule& TradeRule(uint16_t ident) {
    return *std::find_if(TradeRules().begin(), TradeRules().end(), [ident](const RequestRule& r) { return r.ident == ident; });
}

// An item change of the deal or the wager refused after an ended offer's change of its kind went
// unanswered: the offer ends (the other side's message) while the change waits, the change is left
// unanswered, the offer opens again once what waits before it is answered; the next change, once it is
// made, is accepted up to it and refused.
struct ItemChange {
    uint16_t ident;
    bool ItemServerModel::*open;
    const char* ends;
    const char* opens;
};

void ChangeRefusedAfterSilence(const ItemChange& c, std::vector<ReadyClick>& out) {
    const RequestRule& rule = TradeRule(c.ident);
    out.push_back({c.ends, [c](LedgerWorld& w) {
                       const ItemServerModel& m = w.Model();
                       return m.*c.open && WaitsInItsOffer(m, c.ident) && !m.ChangeLeftSilentBefore(c.ident);
                   }});
    out.push_back({"the server answers its oldest request, " + std::string(rule.name) + ", by " + rule.otherAnswers.front().name,
                   [c](LedgerWorld& w) {
                       const auto& waiting = w.Model().Unanswered();
                       return !waiting.empty() && waiting.front().ident == c.ident && waiting.front().late;
                   }});
    out.push_back({"the server accepts its oldest request", [c](LedgerWorld& w) {
                       const ItemServerModel& m = w.Model();
                       return (SilencedLate(m, c.ident) && !(m.*c.open)) ||
                              (m.ChangeLeftSilentBefore(c.ident) && RequestWaits(m, c.ident) && !OldestIsOneOf(m, {c.ident}));
                   }});
    out.push_back({c.opens, [c](LedgerWorld& w) { return SilencedLate(w.Model(), c.ident); }});
    out.push_back({"the server refuses its oldest request", [c](LedgerWorld& w) {
                       return w.Model().ChangeLeftSilentBefore(c.ident) && OldestIsOneOf(w.Model(), {c.ident});
                   }});
}

bool Stakeless(const ItemServerModel& m) {
    return m.wagerOpen && m.In(ServerPlace::Wager).empty() && !ItemChangeWaits(m, &ItemServerModel::wagerOpen);
}

// A bag item picked up from the grid's first cell that holds one, and laid on the cell of a window, while
// `lays` holds.
void LayBagItem(const std::string& on, std::function<bool(LedgerWorld&)> lays, std::vector<ReadyClick>& out) {
    for (size_t cell = 0; cell < kBagGridCells; ++cell)
        out.push_back({"left-click DItemGrid cell " + std::to_string(cell), [lays, cell](LedgerWorld& w) {
                           const auto& bag = ItemTables.BagSlots;
                           const auto first = std::find_if(bag.begin() + kFirstBagGridSlot, bag.end(),
                                                           [](const TClientItem& item) { return !item.IsEmpty(); });
                           return !ItemTables.CarriedItemActive &&
                                  first - bag.begin() == std::ptrdiff_t(kFirstBagGridSlot + cell) && lays(w);
                       }});
    out.push_back({on, [lays](LedgerWorld& w) { return ItemTables.CarriedItemActive && lays(w); }});
}

}  // namespace

void SilentChanges(std::vector<ReadyClick>& out) {
    out.push_back({"the other side cancels the deal (681)",
                   [](LedgerWorld& w) { return ItemChangeWaits(w.Model(), &ItemServerModel::dealOpen); }});
    out.push_back({"the wager ends (20125)",
                   [](LedgerWorld& w) { return ItemChangeWaits(w.Model(), &ItemServerModel::wagerOpen); }});
    for (const RequestRule& rule : TradeRules())
        if (rule.changes && rule.names != NamesNone)
            for (const OtherAnswer& answer : rule.otherAnswers)
                out.push_back({"the server answers its oldest request, " + std::string(rule.name) + ", by " + answer.name,
                               [&rule](LedgerWorld& w) {
                                   const auto& waiting = w.Model().Unanswered();
                                   return !waiting.empty() && waiting.front().rule == &rule && waiting.front().late;
                               }});
    out.push_back({"the deal opens (673)",
                   [](LedgerWorld& w) { return LateChangeSilenced(w.Model(), &ItemServerModel::dealOpen); }});
    out.push_back({"the wager opens (20114)",
                   [](LedgerWorld& w) { return LateChangeSilenced(w.Model(), &ItemServerModel::wagerOpen); }});
    const auto after = [](uint16_t ident, bool carrying) {
        return [ident, carrying](LedgerWorld& w) {
            return w.Model().ChangeLeftSilentBefore(ident) && ItemTables.CarriedItemActive == carrying;
        };
    };
    out.push_back({"left-click DItemGrid cell 0", [after](LedgerWorld& w) {
                       return after(1026, false)(w) || after(20116, false)(w);
                   }});
    out.push_back({"left-click DDGrid cell 0", after(1026, true)});
    out.push_back({"left-click DChallengeGrid cell 0", after(20116, true)});
    out.push_back({"carry a stake back onto the bag", after(20120, false)});
    out.push_back({"the server refuses its oldest request", [](LedgerWorld& w) {
                       const auto& waiting = w.Model().Unanswered();
                       return !waiting.empty() && w.Model().ChangeLeftSilentBefore(waiting.front().ident);
                   }});
}

// The item window while none of its requests waits: a carried item laid on it, each item it holds taken
// out onto the free mouse, and its OK while it holds one (an OK of an empty window is answered by
// nothing).
void ItemWindowCells(std::vector<ReadyClick>& out) {
    for (size_t cell = 0; cell < kWalkedItemWindowCells; ++cell)
        out.push_back({"left-click DWinMGrid cell " + std::to_string(cell), [cell](LedgerWorld& w) {
                           const bool laid = ItemTables.CarriedItemActive ? cell == 0 : !Slots.MItemSlots[cell].IsEmpty();
                           return laid && w.Dlg().DWinMItem->Visible && !Stall.ItemWindowWaits();
                       }});
    out.push_back({"click DbtDWinMOK", [](LedgerWorld&) {
                       const auto& slots = Slots.MItemSlots;
                       return !Stall.ItemWindowWaits() &&
                              std::any_of(slots.begin(), slots.end(), [](const TClientItem& item) { return !item.IsEmpty(); });
                   }});
}

// The contest's throw answered before the player picks a jar (a pick named while the throw waits is
// ignored), the player winning it; the won throw's show played out, and a jar picked by the player, whose
// drink the server then pours.
void WonThrow(std::vector<ReadyClick>& out) {
    out.push_back({"the server accepts its oldest request",
                   [](LedgerWorld& w) { return OldestIsOneOf(w.Model(), {20080}) && w.Dlg().DPlayDrink->Visible; }});
    const auto won = [](LedgerWorld& w) {
        const auto& waiting = w.Model().Unanswered();
        return w.Model().drinkVerdict == kPlayerWonTheThrow &&
               std::none_of(waiting.begin(), waiting.end(), [](const ModelRequest& r) { return r.ident == 20080; });
    };
    for (const char* action : {"the contest plays for 2 s", "pick a jar and name yourself its drinker",
                               "pick a jar and name the NPC its drinker"})
        out.push_back({action, won});
}

// A wager with no stake and none of its item changes waiting: a bag item staked there (a withdrawal needs
// a stake).
void Stakes(std::vector<ReadyClick>& out) {
    LayBagItem("left-click DChallengeGrid cell 0", [](LedgerWorld& w) { return Stakeless(w.Model()); }, out);
}

std::vector<ReadyClick> ReadyClicks() {
    std::vector<ReadyClick> out;
    for (void (*family)(std::vector<ReadyClick>&) :
         {BagCells, HeroCells, CraftOks, OfferCells, ListingButtons, TradeAmounts, GuildStorageCells, SilentChanges,
          ItemWindowCells, WonThrow, Stakes})
        family(out);
    return out;
}

std::vector<ReadyClick> StarOkAnswerClicks() {
    const RequestRule& ok = *std::find_if(StarRules().begin(), StarRules().end(), [](const RequestRule& r) {
        return r.name == std::string_view("the star OK (20174, code 20)");
    });
    std::vector<ReadyClick> out = {{"lay three bag items in the star window and press its OK", [](LedgerWorld&) { return true; }}};
    for (const OtherAnswer& answer : ok.otherAnswers)
        out.push_back({"the server answers its oldest request, " + std::string(ok.name) + ", by " + answer.name,
                       [](LedgerWorld& w) {
                           const auto& waiting = w.Model().Unanswered();
                           return !waiting.empty() && waiting.front().ident == 20174 && waiting.front().param == 20;
                       }});
    return out;
}

std::vector<ReadyClick> BriefClicks() {
    std::vector<ReadyClick> out;
    for (void (*family)(std::vector<ReadyClick>&) : {WheelPrizes, ContestJars, DeskSlots}) family(out);
    return out;
}

std::vector<ReadyClick> AnswerFormClicks() {
    // Not while the change is the one the silence chain is to refuse.
    return {{LeaveWithAnAnswerAfterReentry().name,
             [](LedgerWorld& w) {
                 const ItemServerModel& m = w.Model();
                 return OldestIsOneOf(m, {1026, 20088, 5075, 20120, 20083}) &&
                        !m.ChangeLeftSilentBefore(m.Unanswered().front().ident);
             }},
            // The invitation turned down, left unanswered, where it is the oldest: the walks send it seldom.
            {"the server answers its oldest request, the drinking invitation (20088), by silence (turned down)",
             [](LedgerWorld& w) { return OldestIsOneOf(w.Model(), {20088}); }},
            // Where its answer says something: an answer of nothing is not sent twice.
            {AnswerTwice(true).name, [](LedgerWorld& w) {
                 const ItemServerModel& m = w.Model();
                 if (m.Unanswered().size() != 1 || !OldestIsOneOf(m, {20083, 20088, 5074, 1026}))
                     return false;
                 ItemServerModel answered = m;
                 return !answered.Answer(true).empty();
             }}};
}

std::vector<ReadyClick> SilentChangeClicks() {
    std::vector<ReadyClick> out;
    ChangeRefusedAfterSilence({1026, &ItemServerModel::dealOpen, "the other side cancels the deal (681)", "the deal opens (673)"},
                              out);
    ChangeRefusedAfterSilence({20120, &ItemServerModel::wagerOpen, "the wager ends (20125)", "the wager opens (20114)"}, out);
    // The deal opened again: a bag item offered.
    LayBagItem("left-click DDGrid cell 0", [](LedgerWorld& w) {
        const ItemServerModel& m = w.Model();
        return m.ChangeLeftSilentBefore(1026) && m.dealOpen && !RequestWaits(m, 1026);
    }, out);
    // The wager opened again: a withdrawal needs a stake, so a bag item is staked there, the stake accepted
    // and withdrawn.
    LayBagItem("left-click DChallengeGrid cell 0", [](LedgerWorld& w) {
        return w.Model().ChangeLeftSilentBefore(20120) && Stakeless(w.Model());
    }, out);
    out.push_back({"the server accepts its oldest request", [](LedgerWorld& w) {
                       return w.Model().ChangeLeftSilentBefore(20120) && RequestWaits(w.Model(), 20116);
                   }});
    out.push_back({"carry a stake back onto the bag", [](LedgerWorld& w) {
                       const ItemServerModel& m = w.Model();
                       return m.wagerOpen && !m.In(ServerPlace::Wager).empty() && !WaitsInItsOffer(m, 20120) &&
                              !ItemTables.CarriedItemActive;
                   }});
    return out;
}

}  // namespace vq::test::itemwalk
