// The item ledger over the whole dialog form: every window of the form's registry is known to it, and
// sequences of the player's clicks and the server's answers, from the wire, never lose, double or move
// an item the server has not taken. Each scene opens its windows and runs every sequence of its
// actions up to a length; after each step every item must be seen exactly once in a place of its store
// (or wait in one mark for an answer that can still come), the bag and the shop must show the same 元宝,
// and at the end the windows close and the time-outs pass: no item may
// then wait for a close or a time-out. The player's creature shows again (801, 807, 27) and the player
// leaves play and enters it again, in a seeded random walk and after each sequence: out of play the
// client holds none of the player's items, and the bag the server sends then shows each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMainInput.h"
#include "core/MessageTestSupport.h"
#include "core/NativeFormsFixture.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/hud/BeltWindow.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/ShopWindow.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/state/StateWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealWindow.h"
#include "dialogs/trade/SellWindow.h"
#include "lib/GateCodec.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/WindowEvent.h"
#include "support/DialogFormScope.h"
#include "support/ItemLedger.h"
#include "world/GameState.h"
#include "world/MShareDrink.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq::test {
namespace {

constexpr int32_t kNpc = 7, kPlayerId = 4242;
// The requests that hand an item to the NPC: its answers name no item, they answer these.
constexpr uint16_t kSellRequest = 1013, kStoreRequest = 1031;
constexpr uint32_t kGameGold = 600;
constexpr uint32_t kSequenceStarts[] = {10000, 0x80000000u - 4000, 0u - 4000};
// The random walk across play: its seed, its sequences and their length.
constexpr uint32_t kWalkSeed = 73;
constexpr size_t kWalkSequences = 800, kWalkLength = 5;
constexpr uint8_t kStaffKind = 6, kGrainKind = 8, kWineKind = 60, kDoubleClickUseKind = 31;

// One item the scene starts with: where it lies and what it is.
struct StartItem {
    enum class In { Bag, Carried, GuildStorage, RefineSlot, WinePlace, WineSlot } in;
    size_t slot;
    const char* name;
    uint8_t kind;
    int32_t serial;
    uint8_t shape = 0;
};

// One world: the dialog form and the main form with its play screen, made anew for each sequence; the
// player enters play from the wire.
class LedgerWorld {
public:
    explicit LedgerWorld(sys::ManualClock& clock, app::Application& application) : clock_(clock), app_(application) {
        ResetGameState();
        dialogs_ = std::make_unique<DialogFormScope>();
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form_ = std::make_unique<native_test::RecordingMainForm>(std::move(setup));
        form_->CreateScenes();
        // Prices and counts are typed as "10"; the chest's question whether to spin again is declined.
        Dlg().MessageBox().Answerer = [this](const std::string& text, int) {
            Dlg().MessageBox().MsgDlgInput = "10";
            return text.find(GbkText(u8"再次启动")) != std::string::npos ? mrCancel : mrOk;
        };
        EnterPlay();
        Merchant.CurrentNpcId = kNpc;
        Merchant.NpcCellX = Merchant.NpcCellY = 10;
    }
    ~LedgerWorld() {
        Actors.PlayerActor = nullptr;
        form_.reset();
        dialogs_.reset();
        ResetGameState();
    }

    TFrmDlg& Dlg() { return dialogs_->dlg; }
    TfrmMain& Form() { return *form_; }
    bool InPlay() const { return inPlay_; }

    // The server's entry into play (50) with its values; after the player left play it sends the bag
    // anew: every item of the player's it has not taken.
    void EnterPlay() {
        Msg(50, kPlayerId, 10, 10, 4, test::Record({0, 0, 0}));
        Actors.PlayerActor->Gold = 1000;
        if (!inPlay_) {
            std::string bag;
            for (const auto& [serial, want] : expected_) {
                if (want.taken || want.store != ItemStore::Player) continue;
                TClientItem item;
                item.Std.SetName(want.name.c_str());
                item.SetSerial(serial);
                bag += tools::GateSixBitEncode(ItemRecord(item)) + "/";
            }
            Plain(201, 0, 0, 0, 0, bag);
        }
        Msg(55, kGameGold, 2, 3, 4);
        inPlay_ = true;
    }
    // The player logs out to the character selection as the program does: the question answered, then
    // the reset once the game gate's socket has closed. Whatever the server was asked is forgotten.
    void LeavePlay() {
        form_->ConfirmLogout();
        form_->ResetForSelection();
        handedWith_ = 0;
        inPlay_ = false;
        for (auto& [serial, want] : expected_)
            if (want.store != ItemStore::Player) want.uncounted = true;
    }
    // The requests sent since the last look: the last hand-over to the NPC is noted.
    void NoteRequests() {
        for (const std::string& frame : form_->sent) {
            const size_t at = frame.find_first_not_of("0123456789", 1);
            const uint16_t ident = tools::GateDecodeHeader(frame.substr(at, 32)).ident;
            if (ident == kSellRequest || ident == kStoreRequest) handedWith_ = ident;
        }
        form_->sent.clear();
    }
    // The NPC answers the hand-over made with this request, if that is the one waiting.
    bool Answers(uint16_t request) {
        if (handedWith_ != request) return false;
        handedWith_ = 0;
        return true;
    }
    // An 88-byte item message of an item of the scene.
    static std::string ItemRecord(const TClientItem& item) {
        std::string record(kItemRecordSize, '\0');
        for (int i = 0; i < 4; ++i) record[size_t(i)] = char(uint32_t(item.Serial()) >> (8 * i));
        for (size_t n = 0; n < ItemTables.StdItemTable.size(); ++n)
            if (ItemTables.StdItemTable[n].Name() == item.Std.Name()) record[4] = char(n + 1);
        return record;
    }

    void Place(const StartItem& s) {
        TClientItem item;
        item.Std.SetName(s.name);
        item.Std.SetKind(s.kind);
        item.Std.SetShape(s.shape);
        item.SetSerial(s.serial);
        ItemTables.StdItemTable.push_back(item.Std);
        ItemStore store = ItemStore::Player;
        switch (s.in) {
            case StartItem::In::Bag: ItemTables.BagSlots[s.slot] = item; break;
            case StartItem::In::Carried:
                ItemTables.CarriedItem = {int32_t(s.slot), item};
                ItemTables.CarriedItemActive = true;
                break;
            case StartItem::In::GuildStorage:
                GroupGuild.GuildStorageSlots2[s.slot] = item;
                store = ItemStore::GuildStorage;
                break;
            case StartItem::In::RefineSlot: ItemExtras.RefineSlots[s.slot] = item; break;
            case StartItem::In::WinePlace: ItemExtras.OfferedWines[s.slot] = item; break;
            case StartItem::In::WineSlot: ItemExtras.WineSlots[s.slot] = item; break;
        }
        expected_[s.serial] = {s.name, store, false};
    }

    // A server message from the wire; what follows comes a millisecond later.
    void Msg(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0, int32_t series = 0,
             const std::string& body = {}) {
        form_->DecodePacket(Payload({ident, recog, param, tag, series}, body));
        clock_.Advance(1);
    }
    void Plain(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series, const std::string& body) {
        form_->DecodePacket(PlainPayload({ident, recog, param, tag, series}, body));
        clock_.Advance(1);
    }
    // Time passes and the application runs its due timers.
    void Pass(uint32_t ms) {
        clock_.Advance(ms);
        app_.ProcessMessages();
    }

    // The server has taken an item (sold, used, stored, ...), or moved it to another store.
    void Taken(const TClientItem& item) {
        if (!item.IsEmpty()) expected_[item.Serial()].taken = true;
    }
    void Moved(const TClientItem& item, ItemStore store) {
        if (!item.IsEmpty()) expected_[item.Serial()].store = store;
    }

    // The player's clicks on the bag grid (cell 0 is bag slot 6).
    void Cell(int cell, engine::ShiftState shift = 0) { Dlg().ItemBag().DItemGridGridSelect(cell % 8, cell / 8, shift); }
    void DoubleCell(int cell, bool ctrl) {
        Dlg().DItemGrid->SelectedCol = cell % 8;
        Dlg().DItemGrid->SelectedRow = cell / 8;
        Input.CtrlHeld = ctrl;
        Dlg().ItemBag().DItemGridDblClick();
        Input.CtrlHeld = false;
    }
    void Belt(int slot, bool twice) {
        TFrmDlg& f = Dlg();
        engine::TEngDConTrol* const buttons[] = {f.DBelt1, f.DBelt2, f.DBelt3, f.DBelt4, f.DBelt5, f.DBelt6};
        if (twice) f.Belt().DBelt1DblClick(buttons[slot]);
        else f.Belt().DBelt1Click(buttons[slot]);
    }
    void RightClick() { form_->PlayerInput().FormMouseDown(window::MouseButton::Right, window::kRightButton, 400, 300); }

    // The faults the ledger and the money check find now.
    std::vector<std::string> Faults(LedgerMoment moment) {
        std::vector<std::string> faults = LedgerFaults(expected_, ItemLedger(Dlg()).Sightings(), moment);
        if (std::string money = GameGoldFault(); !money.empty()) faults.push_back(money);
        return faults;
    }
private:
    sys::ManualClock& clock_;
    app::Application& app_;
    std::unique_ptr<DialogFormScope> dialogs_;
    std::unique_ptr<native_test::RecordingMainForm> form_;
    std::map<int32_t, ExpectedItem> expected_;
    uint16_t handedWith_ = 0;
    bool inPlay_ = false;
};

struct Action {
    std::string name;  // the player's action or the server's answer
    std::function<void(LedgerWorld&)> run;
    // Runs on the character selection too; every other action waits for play.
    bool outOfPlay = false;
};

// A scene: its items, the windows it opens and the actions its sequences are made of, run up to a
// length. A scene whose items can wait or be held while the player's creature shows again or play is
// left and entered again walks those actions too, in a seeded random walk over all its actions.
struct Scene {
    const char* name;
    std::vector<StartItem> items;
    std::function<void(LedgerWorld&)> open;
    std::vector<Action> actions;
    size_t length;
    bool crossesPlay = false;
};

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

// ---- The player's actions (a window's controls only while it is shown, as the mouse finds them) ----
Action ClickCell(int cell) {
    return {"click bag cell " + std::to_string(cell), [cell](LedgerWorld& w) { w.Cell(cell); }};
}
Action RightClickCell(int cell) {
    return {"right-click bag cell " + std::to_string(cell), [cell](LedgerWorld& w) { w.Cell(cell, window::kRightButton); }};
}
Action DoubleClickCell(int cell, bool ctrl) {
    return {std::string(ctrl ? "Ctrl+" : "") + "double-click bag cell " + std::to_string(cell),
            [cell, ctrl](LedgerWorld& w) { w.DoubleCell(cell, ctrl); }};
}
Action BeltClick(int slot, bool twice) {
    return {std::string(twice ? "double-click" : "click") + " belt slot " + std::to_string(slot),
            [slot, twice](LedgerWorld& w) { w.Belt(slot, twice); }};
}
Action RightClickPlay() { return {"right-click the play area", [](LedgerWorld& w) { w.RightClick(); }}; }
Action Wait(uint32_t ms) {
    return {"wait " + std::to_string(ms) + " ms", [ms](LedgerWorld& w) { w.Pass(ms); }, true};
}
// A server message that settles nothing the ledger sees.
Action Answer(const char* name, uint16_t ident, int32_t recog = 0) {
    return {name, [ident, recog](LedgerWorld& w) { w.Msg(ident, recog, 5, 6); }};
}

// ---- The server's answers that take an item ----
// The item the NPC was handed is sold: the answer, then the bag loses it.
void NpcSold(LedgerWorld& w) {
    if (!w.Answers(kSellRequest)) return;
    const TClientItem sold = Merchant.NpcPendingItem;
    w.Msg(648, 900);
    w.Taken(sold);
    if (!sold.IsEmpty()) w.Msg(202, 0, 0, 0, 0, LedgerWorld::ItemRecord(sold));
}
void NpcStored(LedgerWorld& w) {
    if (!w.Answers(kStoreRequest)) return;
    w.Moved(Merchant.NpcPendingItem, ItemStore::NpcStorage);
    w.Msg(701);
}
// A refusal of the hand-over made with this request.
Action NpcRefuses(const char* name, uint16_t request, uint16_t answer) {
    return {name, [request, answer](LedgerWorld& w) {
                if (w.Answers(request)) w.Msg(answer);
            }};
}
// A use confirmed: the item is spent (a chest only once its prize was taken).
void UseAccepted(LedgerWorld& w) {
    w.Taken(ItemWaits.ItemInUse.Item);
    w.Msg(635);
}
// The chest's prize list with its centre prize, and the wheel opened.
void ChestWheelOpens(LedgerWorld& w) {
    std::string prize(kBoxsInfoSize, '\0');
    prize[8] = char(kBoxsCentreKind);
    prize[48] = char(5);
    prize.replace(49, 5, "Prize");
    prize[48 + 136] = char(0x51);
    w.Plain(5064, 0, 0, 0, 0, tools::GateSixBitEncode(prize) + "/");
    w.Msg(20048);
}

// ---- The player's creature and play itself ----
// The player's creature shows again (801 reappears, 807 revives, 27 shows): a use still waiting is
// forgotten, the use that moved the player, so the server has taken its item; a chest waits on.
Action PlayerShows(const char* name, uint16_t ident) {
    return {name, [ident](LedgerWorld& w) {
                if (ItemWaits.ItemInUse.Item.Std.Kind() != kChestKind) w.Taken(ItemWaits.ItemInUse.Item);
                w.Msg(ident, kPlayerId, 10, 10, 4, test::Record({0, 0, 0, 0, 0}));
            }};
}
std::vector<Action> PlayActions() {
    return {PlayerShows("the player reappears (801)", 801), PlayerShows("the player revives (807)", 807),
            PlayerShows("the player shows (27)", 27),
            {"the player leaves play", [](LedgerWorld& w) { w.LeavePlay(); }},
            {"the server enters play (50)", [](LedgerWorld& w) { w.EnterPlay(); }, true}};
}

// Two items in the bag's first cells that no window takes by kind alone.
std::vector<StartItem> TwoStaves() {
    return {{StartItem::In::Bag, 6, "Blade", kStaffKind, 201}, {StartItem::In::Bag, 7, "Sabre", kStaffKind, 202}};
}

// The NPC's goods menu open: right clicks sell, and the storage stores.
Scene NpcTrade() {
    return {"NpcTrade",
            TwoStaves(),
            [](LedgerWorld& w) {
                TStandardItem goods;
                goods.SetName("Blade");
                w.Plain(645, kNpc, 0, 1, 0, EncodeBodyBytes(goods.Bytes()) + "/");
            },
            {RightClickCell(0), RightClickCell(1), ClickCell(0), ClickCell(1), ClickCell(9), RightClickPlay(),
             {"the server sells (648)", NpcSold}, NpcRefuses("the server refuses the sale (649)", kSellRequest, 649),
             {"the storage opens (700)", [](LedgerWorld& w) { w.Msg(700, kNpc); }},
             {"the server stores (701)", NpcStored}, NpcRefuses("the server refuses to store (703)", kStoreRequest, 703),
             {"the player leaves the NPC", [](LedgerWorld& w) { w.Form().CloseNpcDialogs(); }}, Wait(6000)},
            3,
            true};
}

// The consignment window open: items go onto its grid through the server.
Scene Consignment() {
    return {"Consignment",
            TwoStaves(),
            [](LedgerWorld& w) { w.Msg(23001, kNpc); },
            {ClickCell(0), ClickCell(1),
             {"drop on the consignment grid", [](LedgerWorld& w) {
                 if (w.Dlg().SellOffWindow().Shown()) w.Dlg().SellOffWindow().DSellOffItemGridGridSelect(0, 0);
             }},
             Answer("the server takes the offer (23003)", 23003), Answer("the server refuses the offer (23005)", 23005),
             {"close the consignment window", [](LedgerWorld& w) {
                 if (w.Dlg().SellOffWindow().Shown()) w.Dlg().SellOffWindow().DSellOffCloseClick();
             }},
             RightClickPlay()},
            4,
            true};
}

// The stall closes and the server gives back every item it holds for it, the goods and an offer it has
// not answered, one add-item message each.
void CloseOwnStall(LedgerWorld& w) {
    if (!w.Dlg().StallWindow().Shown()) return;
    std::vector<TClientItem> goods = ItemExtras.StallItems;
    if (!Stall.PendingStallItem.IsEmpty()) goods.push_back(Stall.PendingStallItem);
    w.Dlg().StallWindow().DbtDwinSellCloseClick();
    for (const TClientItem& item : goods) w.Msg(200, 0, 0, 0, 0, LedgerWorld::ItemRecord(item));
}

// The own stall in setup: bag items are offered at a price through the server.
Scene OwnStall() {
    return {"OwnStall",
            TwoStaves(),
            [](LedgerWorld& w) { w.Msg(5065, 1); },
            {ClickCell(0), ClickCell(1),
             {"offer on the stall", [](LedgerWorld& w) {
                 if (w.Dlg().StallWindow().Shown()) w.Dlg().StallWindow().DSellGridGridSelect(0, 0);
             }},
             Answer("the server takes the offer (5065)", 5065), Answer("the server refuses the offer (5072)", 5072),
             {"close the stall", CloseOwnStall},
             RightClickPlay()},
            4,
            true};
}

// The refine window, the drinking invitation and the brewing desk open, each slot already filled.
Scene CraftSlots() {
    using In = StartItem::In;
    return {"CraftSlots",
            {{In::Bag, 6, "Blade", kStaffKind, 201},
             {In::Bag, 7, "Wine", kWineKind, 301},
             {In::Bag, 8, "Herb", kGrainKind, 401},
             {In::RefineSlot, 0, "Sabre", kStaffKind, 202},
             {In::WinePlace, 0, "Ale", kWineKind, 302},
             {In::WineSlot, 0, "Root", kGrainKind, 402}},
            [](LedgerWorld& w) {
                w.Msg(20057);
                w.Plain(20079, 0, 0, 2, 1, "Brewer");
                w.Plain(20103, 0, 0, 0, 0, "Desk");
            },
            {ClickCell(0), ClickCell(1), ClickCell(2), ClickCell(9), RightClickPlay(),
             {"click refine slot 1", [](LedgerWorld& w) {
                 if (w.Dlg().ItemsUp().Shown()) w.Dlg().ItemsUp().DItemsUpBelt1Click(0);
             }},
             {"click wine place 1", [](LedgerWorld& w) {
                 if (w.Dlg().PleaseDrink().Shown()) w.Dlg().PleaseDrink().DPDrink1Click(0);
             }},
             {"click brewing slot 1", [](LedgerWorld& w) {
                 if (w.Dlg().MakeWineDesk().Shown() && DrinkState.BrewMode == 0) w.Dlg().MakeWineDesk().DBMateriaClick(0);
             }},
             {"close the refine window", [](LedgerWorld& w) { w.Dlg().ItemsUp().DItemsUpCloseClick(); }},
             {"close the invitation", [](LedgerWorld& w) { w.Dlg().PleaseDrink().DPleaseDrinkExitClick(); }},
             {"close the brewing desk", [](LedgerWorld& w) { w.Dlg().MakeWineDesk().DMakeWineDeskCloseClick(); }},
             {"the desk opens for medicinal wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 1, 0, 0, "Desk"); }},
             {"the desk opens for wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 0, 0, 0, "Desk"); }}},
            3,
            true};
}

// A chest on the mouse, picked from the bag, and potions on the belt and in the bag.
Scene Chest() {
    using In = StartItem::In;
    return {"Chest",
            {{In::Carried, 6, "Chest", kChestKind, 501}, {In::Bag, 0, "Potion", 0, 101}, {In::Bag, 7, "Elixir", 0, 102}},
            [](LedgerWorld&) {},
            {DoubleClickCell(0, false), BeltClick(0, true), DoubleClickCell(1, false),
             {"the wheel opens (5064, 20048)", ChestWheelOpens},
             {"take the centre prize", [](LedgerWorld& w) {
                 if (w.Dlg().Chest().Shown()) w.Dlg().Chest().DBoxsBelt1DblClick(8);
             }},
             {"close the chest window", [](LedgerWorld& w) {
                 if (w.Dlg().Chest().Shown()) w.Dlg().Chest().DBoxsClick();
             }},
             {"the server confirms the use (635)", UseAccepted}, Answer("the server refuses the use (636)", 636),
             Answer("the server ends the wheel (20050)", 20050), Wait(1000)},
            3,
            true};
}

// A guild manager's storage: its items reach the bag only through the server.
Scene GuildStorage() {
    using In = StartItem::In;
    return {"GuildStorage",
            {{In::GuildStorage, 0, "Relic", kDoubleClickUseKind, 701},
             {In::GuildStorage, 1, "Cloak", kStaffKind, 702},
             {In::Bag, 0, "Potion", 0, 101}},
            [](LedgerWorld&) {
                GroupGuild.GuildManager = true;
                GroupGuild.GuildStorageCategory = 1;
            },
            {{"pick guild cell 1", [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(0, false); }},
             {"pick guild cell 2", [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(1, false); }},
             BeltClick(5, true), BeltClick(0, true), DoubleClickCell(9, false), DoubleClickCell(9, true),
             {"drop on the ground", [](LedgerWorld& w) { w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground); }},
             ClickCell(9), {"the server confirms the use (635)", UseAccepted},
             Answer("the server refuses the use (636)", 636), RightClickPlay(), Wait(1000)},
            3,
            true};
}

// The sell window open: an item laid on its spot is sold with OK.
Scene SellSpot() {
    return {"SellSpot",
            TwoStaves(),
            [](LedgerWorld& w) { w.Msg(646, kNpc); },
            {ClickCell(0), ClickCell(1),
             {"click the sell spot", [](LedgerWorld& w) {
                  if (w.Dlg().DSellDlg->Visible) w.Dlg().SellWindow().DSellDlgSpotClick();
              }},
             {"click OK", [](LedgerWorld& w) {
                  if (w.Dlg().DSellDlg->Visible) w.Dlg().SellWindow().DSellDlgOkClick();
              }},
             {"the server sells (648)", NpcSold}, NpcRefuses("the server refuses the sale (649)", kSellRequest, 649),
             {"the player leaves the NPC", [](LedgerWorld& w) { w.Form().CloseNpcDialogs(); }}, RightClickPlay(),
             Wait(6000)},
            3,
            true};
}

// The equipment and the ground: put-ons and drops wait for the server's answers.
Scene EquipmentAndGround() {
    return {"EquipmentAndGround",
            TwoStaves(),
            [](LedgerWorld&) {},
            {ClickCell(0), RightClickCell(1), ClickCell(9),
             {"click the weapon slot", [](LedgerWorld& w) { w.Dlg().StateWindow().DSWWeaponClick(w.Dlg().DSWWeapon); }},
             Answer("the server puts it on (615)", 615), Answer("the server refuses the put-on (616)", 616),
             {"drop on the ground", [](LedgerWorld& w) { w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground); }},
             {"the server takes the drop (600)", [](LedgerWorld& w) {
                  for (const TClientItem& item : std::vector(ItemWaits.DroppingItems)) {
                      w.Taken(item);
                      w.Msg(600, item.Serial(), 0, 0, 0, item.Std.Name());
                  }
              }},
             {"the server refuses the drop (601)", [](LedgerWorld& w) {
                  for (const TClientItem& item : std::vector(ItemWaits.DroppingItems)) w.Msg(601, item.Serial(), 0, 0, 0, item.Std.Name());
              }},
             RightClickPlay()},
            3,
            true};
}

// A deal and a wager open: own items go onto the offer through the server.
Scene DealAndWager() {
    auto done = [](LedgerWorld& w) {
        for (const TClientItem& item : Slots.DealOfferSlots) w.Taken(item);
        w.Msg(687);
    };
    return {"DealAndWager",
            TwoStaves(),
            [](LedgerWorld& w) {
                w.Msg(673, 0, 0, 0, 0, "Peer");
                w.Msg(20114, 0, 0, 0, 0, "Rival");
            },
            {ClickCell(0), ClickCell(1),
             {"drop on the deal grid", [](LedgerWorld& w) {
                  if (w.Dlg().DealWindows().Shown()) w.Dlg().DealWindows().DDGridGridSelect();
              }},
             {"drop on the wager grid", [](LedgerWorld& w) {
                  if (w.Dlg().ChallengeWindow().Shown()) w.Dlg().ChallengeWindow().DChallengeGridGridSelect(0, 0);
              }},
             Answer("the deal takes the item (675)", 675), Answer("the deal refuses the item (676)", 676),
             Answer("the deal is cancelled (681)", 681), {"the deal is done (687)", done},
             Answer("the wager takes the stake (20117)", 20117), Answer("the wager refuses the stake (20118)", 20118),
             Answer("the wager is cancelled (20113)", 20113), Wait(4500)},
            3,
            true};
}

// Closes every window that can hold an item, as the player would, and lets every time-out pass.
void Settle(LedgerWorld& w) {
    if (!w.InPlay()) w.EnterPlay();
    TFrmDlg& f = w.Dlg();
    w.RightClick();
    f.ItemsUp().DItemsUpCloseClick();
    f.PleaseDrink().DPleaseDrinkExitClick();
    f.MakeWineDesk().DMakeWineDeskCloseClick();
    if (f.SellOffWindow().Shown()) f.SellOffWindow().DSellOffCloseClick();
    if (f.Chest().Shown()) f.Chest().DBoxsClick();
    w.Form().CloseNpcDialogs();
    w.Pass(6000);
    w.Pass(6000);
}

std::string Steps(const std::vector<const Action*>& steps) {
    std::ostringstream out;
    for (size_t i = 0; i < steps.size(); ++i) out << "\n  " << i + 1 << ". " << steps[i]->name;
    return out.str();
}

// What a fault says of its item, without naming the item: "shows twice: bag, carried item".
std::string Kind(const std::string& fault) {
    const size_t serial = fault.find('#');
    const size_t what = fault.find(' ', serial);
    return serial == std::string::npos || what == std::string::npos ? fault : fault.substr(what + 1);
}

std::string Join(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines) out << "\n    " << line;
    return out.str();
}

class ItemLedgerTest : public ::testing::Test {
protected:
    // One sequence's first faults: when they were found and what they are; none when it holds.
    struct Finding {
        std::string when;
        std::vector<std::string> faults;
    };
    std::optional<Finding> RunSequence(const Scene& scene, const std::vector<const Action*>& steps, uint32_t start) {
        clock_.Set(start);
        LedgerWorld w(clock_, application_);
        for (const StartItem& item : scene.items) w.Place(item);
        scene.open(w);
        w.NoteRequests();
        if (auto faults = w.Faults(LedgerMoment::InPlay); !faults.empty()) return Finding{"at the start", faults};
        for (size_t i = 0; i < steps.size(); ++i) {
            if (!w.InPlay() && !steps[i]->outOfPlay) continue;
            steps[i]->run(w);
            w.NoteRequests();
            if (auto faults = w.Faults(w.InPlay() ? LedgerMoment::InPlay : LedgerMoment::LeftPlay); !faults.empty())
                return Finding{"after step " + std::to_string(i + 1), faults};
        }
        Settle(w);
        if (auto faults = w.Faults(LedgerMoment::Settled); !faults.empty())
            return Finding{"after the windows closed and the time-outs passed", faults};
        // Whatever still waits for an answer then: the player leaves play and enters it again.
        w.LeavePlay();
        if (auto faults = w.Faults(LedgerMoment::LeftPlay); !faults.empty())
            return Finding{"after the player then left play", faults};
        w.EnterPlay();
        if (auto faults = w.Faults(LedgerMoment::InPlay); !faults.empty())
            return Finding{"after the player then entered play again", faults};
        return std::nullopt;
    }

    // Every sequence of the scene's actions up to its length, shortest first, then the seeded random
    // walk over its actions and the play actions; for each fault the first sequence that shows it, as a
    // reproduction.
    std::vector<std::string> RunScene(const Scene& scene) {
        std::vector<std::string> reports;
        std::set<std::string> seen;
        size_t runs = 0;
        auto run = [&](const std::vector<const Action*>& steps) {
            // Each sequence starts a little before one of the tick's boundaries, in turn: the waits and
            // time-outs of its steps cross 2^31 or the wrap at 2^32.
            const uint32_t start = kSequenceStarts[runs++ % std::size(kSequenceStarts)];
            if (const std::optional<Finding> found = RunSequence(scene, steps, start)) {
                if (seen.insert(Kind(found->faults.front()) + " at " + found->when).second)
                    reports.push_back(std::string("scene ") + scene.name + ":" + Steps(steps) + "\n  " + found->when +
                                      ":" + Join(found->faults));
            }
        };
        for (size_t length = 1; length <= scene.length; ++length) {
            std::vector<size_t> at(length, 0);
            for (;;) {
                std::vector<const Action*> steps;
                for (size_t i : at) steps.push_back(&scene.actions[i]);
                run(steps);
                size_t d = length;
                while (d > 0 && ++at[d - 1] == scene.actions.size()) at[--d] = 0;
                if (d == 0) break;
            }
        }
        if (scene.crossesPlay) {
            std::vector<Action> all = scene.actions;
            for (Action& action : PlayActions()) all.push_back(std::move(action));
            std::mt19937 random(kWalkSeed);
            std::uniform_int_distribution<size_t> pick(0, all.size() - 1);
            for (size_t n = 0; n < kWalkSequences; ++n) {
                std::vector<const Action*> steps;
                for (size_t i = 0; i < kWalkLength; ++i) steps.push_back(&all[pick(random)]);
                run(steps);
            }
        }
        return reports;
    }

    sys::ManualClock clock_{10000};
    sys::ScopedClock clockScope_{clock_};
    app::Application application_;
};

TEST_F(ItemLedgerTest, EveryWindowOfTheFormIsListedWithItsPlacesOrAsItemFree) {
    DialogFormScope dialogs;
    const ItemLedger ledger(dialogs.dlg);
    EXPECT_TRUE(ledger.UnlistedWindows().empty()) << "windows the ledger does not know:" << Join(ledger.UnlistedWindows());
    EXPECT_TRUE(ledger.StaleEntries().empty()) << "ledger entries of no window:" << Join(ledger.StaleEntries());
}

// Leaving play while an item is offered, staked or dropped and waits for the server, or lies on the
// own stall, the deal or the wager: none of it stays held, and the bag the server sends on entering
// play again shows each item once.
TEST_F(ItemLedgerTest, LeavingPlayHoldsNoItemAndTheBagBringsEachBackOnce) {
    struct Case {
        Scene scene;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        {OwnStall(), {"click bag cell 0", "offer on the stall"}},
        {OwnStall(), {"click bag cell 0", "offer on the stall", "the server takes the offer (5065)"}},
        {DealAndWager(), {"click bag cell 0", "drop on the deal grid"}},
        {DealAndWager(), {"click bag cell 0", "drop on the deal grid", "the deal takes the item (675)"}},
        {DealAndWager(), {"click bag cell 0", "drop on the wager grid"}},
        {DealAndWager(), {"click bag cell 0", "drop on the wager grid", "the wager takes the stake (20117)"}},
        {EquipmentAndGround(), {"click bag cell 0", "drop on the ground"}},
    };
    std::vector<Action> all;
    for (const Case& c : cases) {
        all = c.scene.actions;
        for (Action& action : PlayActions()) all.push_back(std::move(action));
        std::vector<const Action*> steps;
        for (const std::string& name : c.steps) {
            const auto it = std::find_if(all.begin(), all.end(), [&](const Action& a) { return a.name == name; });
            ASSERT_NE(it, all.end()) << name;
            steps.push_back(&*it);
        }
        for (const char* name : {"the player leaves play", "the server enters play (50)"})
            steps.push_back(&*std::find_if(all.begin(), all.end(), [&](const Action& a) { return a.name == name; }));
        const std::optional<Finding> found = RunSequence(c.scene, steps, kSequenceStarts[0]);
        EXPECT_FALSE(found) << c.scene.name << Steps(steps) << "\n  " << (found ? found->when + ":" + Join(found->faults) : "");
    }
}

class ItemLedgerWalkTest : public ItemLedgerTest, public ::testing::WithParamInterface<Scene> {};

TEST_P(ItemLedgerWalkTest, NoSequenceOfClicksAndAnswersLosesDoublesOrMovesAnItem) {
    const std::vector<std::string> faults = RunScene(GetParam());
    EXPECT_TRUE(faults.empty()) << Join(faults);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ItemLedgerWalkTest,
                         ::testing::Values(NpcTrade(), Consignment(), OwnStall(), CraftSlots(), Chest(), GuildStorage(),
                                           SellSpot(), EquipmentAndGround(), DealAndWager()),
                         [](const ::testing::TestParamInfo<Scene>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vq::test
