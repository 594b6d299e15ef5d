// The walk's moves that finish the hand-overs and crafts of play: an item laid on the NPC's spot and
// handed over (sale, repair, wine), three items laid in the refine slots, two wines on the invitation's
// table and another swapped onto it, the medicinal ingredients on the brewing desk and its jar animation, a bag item laid on the
// consignment, carried back onto the bag, and the offer made, a bag item offered on the own stall and the
// stall opened, a stake carried back onto the bag, and a manager's moves in the guild storage.
// Each lays what its window needs as the player does (a pick-up from the bag, then the slot's click);
// the confirming clicks are moves of their own, so a walk may put anything between the laying and the
// request.
#include <algorithm>
#include <optional>
#include <string>

#include "dialogs/craft/ItemsUpWindow.h"
#include "core/ClMain.h"
#include "core/ClMainDrink.h"
#include "core/ClMainGroupGuild.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/itemwalk/PlayWalk.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/npc/LostItemWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/GoodsMenuWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "platform/text/Gbk.h"
#include "world/MShareDrink.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

constexpr uint8_t kBrewHerbKind = 14, kBrewWineKind = 60, kBrewBottleKind = 12;
constexpr uint8_t kWineSellMode = 3;

// The jar animation's frames and the time each takes, a little more than its step.
constexpr int kJarFrames = 19;
constexpr uint32_t kJarFrameMs = 151;

const TClientItem& BagCellItem(int cell) { return ItemTables.BagSlots[size_t(cell + kFirstBagGridSlot)]; }

// The first bag cell from `from` whose item fits (any item for no kind); none when no cell has one.
std::optional<int> BagCellWith(std::optional<uint8_t> kind, int from = 0) {
    for (int cell = from; cell < kBagGridCells; ++cell) {
        const TClientItem& item = BagCellItem(cell);
        if (!item.IsEmpty() && (!kind || item.Std.Kind() == *kind)) return cell;
    }
    return std::nullopt;
}

std::optional<int> EmptyBagCell() {
    for (int cell = 0; cell < kBagGridCells; ++cell)
        if (BagCellItem(cell).IsEmpty()) return cell;
    return std::nullopt;
}

// Picks up the bag item of the cell and lays it by `lay`; a pick-up the bag refuses lays nothing.
template <typename Lay>
void LayFromCell(LedgerWorld& w, std::optional<int> cell, Lay lay) {
    if (!cell || ItemTables.CarriedItemActive) return;
    w.Cell(*cell);
    if (ItemTables.CarriedItemActive) lay();
}

bool NothingCarried() { return !ItemTables.CarriedItemActive; }

bool Filled(std::span<const TClientItem> slots) {
    return std::none_of(slots.begin(), slots.end(), [](const TClientItem& item) { return item.IsEmpty(); });
}

// The sell window's spot, in the sale's, the repair's or the wine's mode.
std::vector<Action> SpotMoves() {
    return {{"lay a bag item on the NPC's spot",
             [](LedgerWorld& w) {
                 const bool wine = Merchant.SellDlgMode == kWineSellMode;
                 LayFromCell(w, BagCellWith(wine ? std::optional<uint8_t>(kWineKind) : std::nullopt),
                             [&] { w.Dlg().SellWindow().DSellDlgSpotClick(); });
             },
             false,
             [](LedgerWorld& w) { return w.Dlg().DSellDlg->Visible && Merchant.SellDlgItem.IsEmpty() && NothingCarried(); }},
            {"hand the spot's item to the NPC (OK)", [](LedgerWorld& w) { w.Dlg().SellWindow().DSellDlgOkClick(); }, false,
             [](LedgerWorld& w) { return w.Dlg().DSellDlg->Visible && !Merchant.SellDlgItem.IsEmpty(); }}};
}

std::vector<Action> RefineMoves() {
    return {{"lay three bag items in the refine slots",
             [](LedgerWorld& w) {
                 TItemsUpWindow& refine = w.Dlg().ItemsUp();
                 for (size_t slot = 0; slot < ItemExtras.RefineSlots.size(); ++slot)
                     if (ItemExtras.RefineSlots[slot].IsEmpty())
                         LayFromCell(w, BagCellWith(std::nullopt), [&] { refine.DItemsUpBelt1Click(slot); });
             },
             false, [](LedgerWorld& w) { return w.Dlg().ItemsUp().Shown() && NothingCarried(); }},
            {"refine the three slots (OK)", [](LedgerWorld& w) { w.Dlg().ItemsUp().DItemsUpOkClick(); }, false,
             [](LedgerWorld& w) {
                 return w.Dlg().ItemsUp().Shown() && Filled(ItemExtras.RefineSlots) && !ItemExtras.RefineSent.Held;
             }}};
}

std::vector<Action> InvitationMoves() {
    return {{"lay two wines on the invitation's table",
             [](LedgerWorld& w) {
                 TPleaseDrinkWindow& table = w.Dlg().PleaseDrink();
                 int from = 0;
                 for (size_t place = 0; place < ItemExtras.OfferedWines.size(); ++place) {
                     if (!ItemExtras.OfferedWines[place].IsEmpty()) continue;
                     const std::optional<int> cell = BagCellWith(kWineKind, from);
                     LayFromCell(w, cell, [&] { table.DPDrink1Click(place); });
                     if (cell) from = *cell + 1;
                 }
             },
             false, [](LedgerWorld& w) { return w.Dlg().PleaseDrink().Shown() && NothingCarried(); }},
            // A bag wine laid on the table's first place: the wine there comes to the mouse.
            {"lay another wine on the invitation's first place",
             [](LedgerWorld& w) { LayFromCell(w, BagCellWith(kWineKind), [&] { w.Dlg().PleaseDrink().DPDrink1Click(0); }); },
             false,
             [](LedgerWorld& w) {
                 return w.Dlg().PleaseDrink().Shown() && !ItemExtras.OfferedWines[0].IsEmpty() && NothingCarried();
             }},
            {"drink with the NPC (the invitation's drink button)",
             [](LedgerWorld& w) { w.Dlg().PleaseDrink().DPleaseDrinkDrinkClick(); }, false,
             [](LedgerWorld& w) { return w.Dlg().PleaseDrink().Shown() && Filled(ItemExtras.OfferedWines); }}};
}

// The wine's ingredients the bag holds, each laid on the first empty slot of its kind.
void LayWineIngredients(LedgerWorld& w) {
    TMakeWineDeskWindow& desk = w.Dlg().MakeWineDesk();
    for (size_t slot = 0; slot < ItemExtras.WineSlots.size(); ++slot)
        if (ItemExtras.WineSlots[slot].IsEmpty())
            LayFromCell(w, BagCellWith(kWineSlotKinds[slot]), [&] { desk.DBMateriaClick(slot); });
}

bool WineDeskShown(LedgerWorld& w) { return w.Dlg().MakeWineDesk().Shown() && DrinkState.BrewMode == 0; }

std::vector<Action> DeskMoves() {
    return {// The yeast, the water and the grain of the aid slots come from the server: the player's bag
            // starts with one grain and a jar only.
            {"the server gives yeast, water and grain (200)",
             [](LedgerWorld& w) {
                 for (const char* name : {kYeastName, kWaterName, kGrainName, kGrainName, kGrainName})
                     if (!w.Model().BagFull()) w.Send(w.Model().GiveToBag(name));
             },
             false, [](LedgerWorld& w) { return WineDeskShown(w) && !w.Model().BagFull(); }},
            {"lay the wine's ingredients on the desk", LayWineIngredients, false,
             [](LedgerWorld& w) { return WineDeskShown(w) && NothingCarried(); }},
            {"lay the medicinal ingredients on the desk",
             [](LedgerWorld& w) {
                 TMakeWineDeskWindow& desk = w.Dlg().MakeWineDesk();
                 const uint8_t kinds[] = {kBrewHerbKind, kBrewWineKind, kBrewBottleKind};
                 for (size_t slot = 0; slot < ItemExtras.MedicinalSlots.size(); ++slot)
                     if (ItemExtras.MedicinalSlots[slot].IsEmpty())
                         LayFromCell(w, BagCellWith(kinds[slot]), [&] { desk.DBDrugClick(slot); });
             },
             false,
             [](LedgerWorld& w) { return w.Dlg().MakeWineDesk().Shown() && DrinkState.BrewMode == 1 && NothingCarried(); }},
            // The start runs the jar animation, whose last frame sends the ingredients.
            {"brew (start, and the jar animation plays)",
             [](LedgerWorld& w) {
                 w.Dlg().MakeWineDesk().DStartMakeWineClick();
                 for (int frame = 0; frame < kJarFrames && w.Dlg().MakeWineDesk().Brewing(); ++frame) {
                     w.Pass(kJarFrameMs);
                     w.Dlg().DWMakeWineDesk->PaintTree(0);
                 }
             },
             false,
             [](LedgerWorld& w) {
                 return w.Dlg().MakeWineDesk().Shown() && BrewSlotsFilled() && !ItemExtras.BrewSent.Held && NothingCarried();
             }}};
}

// A jar picked and its drinker named by the link of its question (20083, Param 0 the player, 1 the
// NPC); a drinker named while the throw waits for its verdict the server ignores.
Action NameDrinker(const char* name, const char8_t* link) {
    return {name,
            [command = GbkText(link)](LedgerWorld& w) {
                w.Dlg().PlayDrink().DDrink1Click(DrinkState.DrinkJarsLeft.front());
                if (w.Dlg().PlayDrink().Texts().Lower.Text.find(command) == std::string::npos) return;
                const auto& waiting = w.Model().Unanswered();
                w.Model().drinkNamedEarly.push_back(
                    std::any_of(waiting.begin(), waiting.end(), [](const ModelRequest& r) { return r.ident == 20080; }));
                w.Form().DrinkArea().SendDrinkChoice(kNpc, command);
            },
            false, [](LedgerWorld& w) {
                const TDrinkState& d = DrinkState;
                return w.Dlg().PlayDrink().Shown() && d.DrinkJarPickEnabled && !d.DrinkResultShowing &&
                       !d.DrinkRouletteRunning && !d.DrinkJarsLeft.empty();
            }};
}

// The first offer slot that holds an item (or none), or that is free.
std::optional<int> OfferSlot(bool filled = true) {
    for (size_t slot = 0; slot < SellOff.SellOffSlots.size(); ++slot)
        if (SellOff.SellOffSlots[slot].IsEmpty() != filled) return int(slot);
    return std::nullopt;
}

void ClickOfferSlot(LedgerWorld& w, int slot) {
    const int columns = w.Dlg().DSellOffItemGrid->ColCount;
    w.Dlg().SellOffWindow().DSellOffItemGridGridSelect(slot % columns, slot / columns);
}

bool ConsignmentShown(LedgerWorld& w) { return w.Dlg().SellOffWindow().Shown(); }

std::vector<Action> ConsignmentMoves() {
    return {{"lay a bag item on the consignment",
             [](LedgerWorld& w) {
                 const std::optional<int> slot = OfferSlot(false);
                 if (slot) LayFromCell(w, BagCellWith(std::nullopt), [&] { ClickOfferSlot(w, *slot); });
             },
             false, [](LedgerWorld& w) { return ConsignmentShown(w) && OfferSlot(false) && NothingCarried(); }},
            {"carry an offered item back onto the bag",
             [](LedgerWorld& w) {
                 const std::optional<int> slot = OfferSlot();
                 const std::optional<int> cell = EmptyBagCell();
                 if (!slot || !cell) return;
                 ClickOfferSlot(w, *slot);
                 if (ItemTables.CarriedItemActive) w.Cell(*cell);
             },
             false, [](LedgerWorld& w) { return ConsignmentShown(w) && OfferSlot() && NothingCarried(); }},
            {"make the consignment offer (OK)", [](LedgerWorld& w) { w.Dlg().SellOffWindow().DSellOffOkClick(); }, false,
             [](LedgerWorld& w) { return ConsignmentShown(w) && OfferSlot(); }}};
}

// The goods menu's first entry whose count the player types (one that stacks).
std::optional<int32_t> StackingGoods() {
    const auto& goods = Merchant.MerchantGoods;
    for (size_t i = 0; i < goods.size(); ++i)
        if (goods[i].Std.StackLimit() > 0) return int32_t(i);
    return std::nullopt;
}

// The first own stake slot that holds an item.
std::optional<int> StakeSlot() {
    for (size_t slot = 0; slot < Slots.ChallengeStakeSlots.size(); ++slot)
        if (!Slots.ChallengeStakeSlots[slot].IsEmpty()) return int(slot);
    return std::nullopt;
}

// A bag item offered on the own stall in set-up, and the stall opened for buyers by its OK.
std::vector<Action> StallMoves() {
    return {{"offer a bag item on the own stall",
             [](LedgerWorld& w) {
                 LayFromCell(w, BagCellWith(std::nullopt), [&] { w.Dlg().StallWindow().DSellGridGridSelect(0, 0); });
             },
             false, [](LedgerWorld& w) { return Input.StallSetUp && w.Dlg().StallWindow().Shown() && NothingCarried(); }},
            {"open the own stall for buyers (OK)", [](LedgerWorld& w) { w.Dlg().StallWindow().DbtBuyOkClick(); }, false,
             [](LedgerWorld& w) {
                 return Input.StallSetUp && w.Dlg().DbtBuyOk->Visible && !ItemExtras.StallItems.empty();
             }}};
}

// A stake picked up and dropped on a free bag cell: its withdrawal goes out.
std::vector<Action> StakeMoves() {
    return {{"carry a stake back onto the bag",
             [](LedgerWorld& w) {
                 const std::optional<int> slot = StakeSlot();
                 const std::optional<int> cell = EmptyBagCell();
                 if (!slot || !cell) return;
                 w.Dlg().ChallengeWindow().DChallengeGridGridSelect(*slot, 0);
                 if (ItemTables.CarriedItemActive) w.Cell(*cell);
             },
             false, [](LedgerWorld& w) { return w.Dlg().ChallengeWindow().Shown() && StakeSlot() && NothingCarried(); }}};
}

}  // namespace

// The goods menu's first entry bought by its right click, and the lost item under the mouse redeemed by
// its right click: the mouse rests on the entry first, as the player's does.
std::vector<Action> NpcGoodsMoves() {
    return {{"buy the goods menu's first entry",
             [](LedgerWorld& w) {
                 w.Dlg().GoodsMenu().GoodsHoverIndex = 0;
                 w.Dlg().GoodsMenu().DMenuDlgMouseDown(engine::MouseButton::Right);
             },
             false, [](LedgerWorld& w) { return w.Dlg().DMenuDlg->Visible && !Merchant.MerchantGoods.empty(); }},
            {"buy a count of the goods menu's stacking entry (the quantity prompt)",
             [](LedgerWorld& w) {
                 w.Dlg().GoodsMenu().GoodsHoverIndex = *StackingGoods();
                 w.Dlg().GoodsMenu().DMenuDlgMouseUp(engine::MouseButton::Left);
             },
             false, [](LedgerWorld& w) { return w.Dlg().DMenuDlg->Visible && StackingGoods(); }},
            {"redeem the first lost item",
             [](LedgerWorld& w) {
                 TClientItem item;
                 item.Std = ItemTables.StdItemTable.front();
                 Slots.HoverItem = item;
                 w.Dlg().LostItems().GoodsHoverIndex = 1;
                 w.Dlg().LostItems().DLostItemMouseDown(true);
             },
             false, [](LedgerWorld& w) { return w.Dlg().LostItems().Shown() && !Merchant.LostItems.empty(); }}};
}

std::vector<Action> ContestMoves() {
    return {{"throw a hand in the contest",
             [](LedgerWorld& w) {
                 w.Dlg().PlayDrink().DPlayDrinkFistClick(1);
                 w.Dlg().PlayDrink().DPlayFistClick();
             },
             false,
             [](LedgerWorld& w) {
                 const TDrinkState& d = DrinkState;
                 return w.Dlg().PlayDrink().Shown() && !d.DrinkResultShowing && !d.DrinkRouletteRunning &&
                        !d.DrinkContestOver && !(d.DrinkRoundResult == 0 && !d.DrinkWinSettled);
             }},
            NameDrinker("pick a jar and name yourself its drinker", u8"@@@自己"),
            NameDrinker("pick a jar and name the NPC its drinker", u8"@@@对方"),
            // The verdict's show runs out, and the NPC's roulette picks its jar.
            {"the contest plays for 2 s",
             [](LedgerWorld& w) {
                 for (int frame = 0; frame < 40; ++frame) {
                     w.Pass(51);
                     w.Dlg().DPlayDrink->PaintTree(0);
                 }
             },
             false,
             [](LedgerWorld& w) {
                 return w.Dlg().PlayDrink().Shown() && (DrinkState.DrinkResultShowing || DrinkState.DrinkRouletteRunning);
             }}};
}

// The first cell of the guild storage's unassigned pane that holds an item of the guild's (neither the
// funds nor the contribution points); none when no cell has one.
std::optional<int> UnassignedGuildCell() {
    const auto& cells = GroupGuild.GuildStorageSlots2;
    for (size_t cell = 0; cell < cells.size(); ++cell)
        if (!cells[cell].IsEmpty() && cells[cell].Serial() != kGuildFundsSerial && cells[cell].Serial() != kGuildPointsSerial)
            return int(cell);
    return std::nullopt;
}

// Whether a manager's storage shows with nothing on the mouse and no storage request waiting: a move
// there sends its request at once.
bool GuildStorageFree(LedgerWorld& w) {
    return GroupGuild.GuildManager && w.Dlg().DGuildDlg->Visible && w.Dlg().DGDStroage1->Visible && NothingCarried() &&
           !TGroupGuildArea::ItemRequestWaits();
}

// A manager's moves in the guild storage: a bag item carried onto the unassigned pane (its donation,
// 1073, waits on the mouse for the answer), and an unassigned item claimed into the bag by its right
// click (1072) or carried onto the other pane, whose category it is given (1071, the claim value typed).
std::vector<Action> GuildStorageMoves() {
    auto unassigned = [](LedgerWorld& w) { return GuildStorageFree(w) && UnassignedGuildCell(); };
    return {{"donate a bag item to the guild storage",
             [](LedgerWorld& w) {
                 LayFromCell(w, BagCellWith(std::nullopt), [&] { w.Dlg().GuildStorage().DStroage1GridGridSelect(0, false); });
             },
             false, GuildStorageFree},
            {"claim an unassigned guild item into the bag",
             [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(*UnassignedGuildCell(), true); }, false,
             unassigned},
            {"give an unassigned guild item the shown category",
             [](LedgerWorld& w) {
                 w.Dlg().GuildStorage().DStroage1GridGridSelect(*UnassignedGuildCell(), false);
                 if (ItemTables.CarriedItemActive) w.Dlg().GuildStorage().DStroage2GridGridSelect(0, false);
             },
             false, unassigned}};
}

std::vector<Action> HandOverAndCraftMoves() {
    std::vector<Action> moves;
    for (std::vector<Action> (*family)() :
         {SpotMoves, RefineMoves, InvitationMoves, DeskMoves, ConsignmentMoves, StallMoves, StakeMoves,
          NpcGoodsMoves})
        for (Action& action : family()) moves.push_back(std::move(action));
    return moves;
}

}  // namespace vq::test::itemwalk
