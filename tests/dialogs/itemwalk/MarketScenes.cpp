// The markets' scenes: the consignment offer, the own stall, the guild storage and the chest wheel.
#include <algorithm>

#include "dialogs/itemwalk/ItemWalk.h"
#include "dialogs/market/ChestWindow.h"
#include "dialogs/market/SellOffWindow.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "dialogs/social/GuildWindow.h"
#include "lib/GateCodec.h"
#include "world/MShareGroupGuild.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"

namespace vq::test::itemwalk {
namespace {

// The consignment window open: items go onto its grid through the server.
Scene Consignment() {
    return {"Consignment",
            TwoStaves(),
            [](LedgerWorld& w) { w.Msg(23001, kNpc); },
            {ClickCell(0), ClickCell(1),
             {"drop on the consignment grid", [](LedgerWorld& w) {
                  if (w.Dlg().SellOffWindow().Shown()) w.Dlg().SellOffWindow().DSellOffItemGridGridSelect(0, 0);
              }},
             Accept(), Refuse(),
             {"close the consignment window", [](LedgerWorld& w) {
                  if (w.Dlg().SellOffWindow().Shown()) w.Dlg().SellOffWindow().DSellOffCloseClick();
              }},
             RightClickPlay()},
            4,
            true};
}

Action ConsignmentGrid() {
    return {"click the consignment grid's first cell", [](LedgerWorld& w) {
                if (w.Dlg().SellOffWindow().Shown()) w.Dlg().SellOffWindow().DSellOffItemGridGridSelect(0, 0);
            }};
}
Action ConsignmentButton(const char* name, void (TSellOffWindow::*click)()) {
    return {name, [click](LedgerWorld& w) {
                if (w.Dlg().SellOffWindow().Shown()) (w.Dlg().SellOffWindow().*click)();
            }};
}
Action OfferItemToGround() {
    return {"drop on the ground", [](LedgerWorld& w) { w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground); }};
}
// The NPC windows close without a cancel: the server's 644, or the player walking away.
std::vector<Action> NpcWindowsClose() {
    return {Message("the server closes the NPC windows (644)", 644),
            {"the player walks away from the NPC", [](LedgerWorld& w) { w.Form().CloseNpcDialogs(); }}};
}

// The consignment window open with the blade on the offer (the server accepted it).
void OfferTheBlade(LedgerWorld& w) {
    w.Msg(23001, kNpc);
    w.Cell(0);
    w.Dlg().SellOffWindow().DSellOffItemGridGridSelect(0, 0);
    w.ReadRequests();
    w.Send(w.Model().Answer(true));
}

// The blade on the offer and the sabre on the mouse: the offer is cancelled, made or ended while a
// further item waits for its answer.
Scene ConsignmentCancel() {
    std::vector<Action> actions = {
        ConsignmentGrid(), ConsignmentButton("click the consignment's Cancel", &TSellOffWindow::DSellOffCancelClick),
        ConsignmentButton("click the consignment's OK", &TSellOffWindow::DSellOffOkClick),
        ConsignmentButton("close the consignment window", &TSellOffWindow::DSellOffCloseClick), Accept(), Refuse(),
        ServerBag(), RightClickPlay(), OfferItemToGround(),
        {"the server ends the offer (23018)", [](LedgerWorld& w) {
             w.Model().MoveAll(ServerPlace::Consignment, ServerPlace::Bag);
             w.Msg(23018);
         }}};
    return {"ConsignmentCancel",
            TwoStaves(),
            [](LedgerWorld& w) {
                OfferTheBlade(w);
                w.Cell(1);
            },
            actions,
            3};
}

// The blade on the offer and the mouse free: it is picked, taken back onto the bag, left on the mouse
// when the NPC windows close, and the window reopened.
Scene ConsignmentOffered() {
    std::vector<Action> actions = {
        ConsignmentGrid(),
        {"take the offer's item back onto bag cell 5", [](LedgerWorld& w) {
             if (!w.Dlg().SellOffWindow().Shown()) return;
             w.Dlg().SellOffWindow().DSellOffItemGridGridSelect(0, 0);
             w.Cell(5);
         }},
        {"the server reopens the consignment window (23001)", [](LedgerWorld& w) {
             w.Model().offerOpen = true;
             w.Msg(23001, kNpc);
         }},
        ServerBag(), Accept(), Refuse(), RightClickPlay(),
        ConsignmentButton("click the consignment's Cancel", &TSellOffWindow::DSellOffCancelClick)};
    for (Action& close : NpcWindowsClose()) actions.push_back(std::move(close));
    return {"ConsignmentOffered", TwoStaves(), OfferTheBlade, actions, 3, true};
}

// The own stall in setup: bag items are offered at a price through the server; its close gives them
// back one add-item message each.
Scene OwnStall() {
    return {"OwnStall",
            TwoStaves(),
            [](LedgerWorld& w) { w.Send(w.Model().SetUpStall()); },
            {ClickCell(0), ClickCell(1),
             {"offer on the stall", [](LedgerWorld& w) {
                  if (w.Dlg().StallWindow().Shown()) w.Dlg().StallWindow().DSellGridGridSelect(0, 0);
              }},
             Accept(), Refuse(),
             {"close the stall", [](LedgerWorld& w) {
                  if (w.Dlg().StallWindow().Shown()) w.Dlg().StallWindow().DbtDwinSellCloseClick();
              }},
             RightClickPlay()},
            4,
            true};
}

// Another player's stall (5067): an item of the Gift's standard record at a price.
Action ViewOtherStall() {
    return {"another player's stall is viewed (5067)", [](LedgerWorld& w) {
                std::string record(kItemRecordSize, '\0');
                record[0] = char(0x88);
                record[1] = char(0x22);
                record[4] = 1;  // the Gift
                record[52] = 50;
                w.Plain(5067, 0, 0, 0, 0, tools::GateSixBitEncode(record) + "/");
            }};
}

// The own stall set up with the blade on it, while other players' stalls are viewed and closed.
Scene StallViewed() {
    return {"StallViewed",
            TwoStaves(),
            [](LedgerWorld& w) {
                w.Send(w.Model().SetUpStall());
                w.Cell(0);
                w.Dlg().StallWindow().DSellGridGridSelect(0, 0);
                w.ReadRequests();
                w.Send(w.Model().Answer(true));
            },
            {ViewOtherStall(),
             {"click the stall window's x", [](LedgerWorld& w) {
                  if (w.Dlg().StallWindow().Shown()) w.Dlg().StallWindow().DbtDwinSellCloseClick();
              }},
             {"an empty stall is viewed (5067)", [](LedgerWorld& w) { w.Plain(5067, 0, 0, 0, 0, ""); }},
             Message("the server closes the own stall (5066)", 5066, 0), Accept(), Refuse(), RightClickPlay()},
            3,
            true};
}

// A guild member's storage: its page (213) shows the guild's items; a right click claims one (1072),
// a bag item dropped on a pane is donated (1073); each waits for its answer past page and bag lists.
Action GuildPage(int32_t code) {
    return {"the server sends the guild storage's page (213)",
            [code](LedgerWorld& w) { w.Send(GuildStoragePage(w.Model(), code)); }};
}
Scene MemberGuildStorage() {
    using In = StartItem::In;
    return {"MemberGuildStorage",
            {{In::GuildStorage, 0, "Relic", kStaffKind, 701},
             {In::GuildStorage, 1, "Cloak", kStaffKind, 702},
             {In::Bag, 6, "Blade", kStaffKind, 201}},
            [](LedgerWorld& w) {
                GroupGuild.GuildManager = false;
                GroupGuild.GuildStorageSlots2.fill(TClientItem{});
                w.Dlg().Guild().OpenGuildDialog();
                w.Dlg().GuildStorage().DGDStroageClick();
                w.Send(GuildStoragePage(w.Model(), 0));
            },
            {{"right-click guild cell 3", [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(2, true); }},
             {"right-click guild cell 4", [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(3, true); }},
             {"drop on guild cell 6", [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(5, false); }},
             ClickCell(0), GuildPage(0), ServerBag(), Accept(), Refuse(), RightClickPlay()},
            3,
            true};
}

// A guild manager's storage open on the guild window: its items reach the bag only through the
// server.
Scene GuildStorage() {
    using In = StartItem::In;
    return {"GuildStorage",
            {{In::GuildStorage, 0, "Relic", kDoubleClickUseKind, 701},
             {In::GuildStorage, 1, "Cloak", kStaffKind, 702},
             {In::Bag, 0, "Potion", 0, 101}},
            [](LedgerWorld& w) {
                GroupGuild.GuildManager = true;
                w.Dlg().Guild().OpenGuildDialog();
                w.Dlg().GuildStorage().DGDStroageClick();
                GroupGuild.GuildStorageCategory = 1;
            },
            {{"pick guild cell 1", [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(0, false); }},
             {"pick guild cell 2", [](LedgerWorld& w) { w.Dlg().GuildStorage().DStroage1GridGridSelect(1, false); }},
             BeltClick(5, true), BeltClick(0, true), DoubleClickCell(9, false), DoubleClickCell(9, true),
             {"drop on the ground", [](LedgerWorld& w) { w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground); }},
             ClickCell(9), Accept(), Refuse(), RightClickPlay(), Wait(1000)},
            3,
            true};
}


// While a key waits (20027), the wheel's opening is its answer: it comes in its turn, by Accept().
Action OpenChestWheel() {
    return {"the wheel opens (5064, 20048)", [](LedgerWorld& w) {
                const auto& waiting = w.Model().Unanswered();
                if (std::none_of(waiting.begin(), waiting.end(), [](const ModelRequest& r) { return r.ident == 20027; }))
                    ChestWheelOpens(w);
            }};
}
Action TakeCentrePrize() {
    return {"take the centre prize", [](LedgerWorld& w) {
                if (w.Dlg().Chest().Shown()) w.Dlg().Chest().DBoxsBelt1DblClick(8);
            }};
}
Action CloseChest() {
    return {"close the chest window", [](LedgerWorld& w) {
                if (w.Dlg().Chest().Shown()) w.Dlg().Chest().DBoxsClick();
            }};
}

// A chest on the mouse, picked from the bag, and potions on the belt and in the bag.
Scene Chest() {
    using In = StartItem::In;
    return {"Chest",
            {{In::Carried, 6, "Chest", kChestKind, 501}, {In::Bag, 0, "Potion", 0, 101}, {In::Bag, 7, "Elixir", 0, 102}},
            [](LedgerWorld&) {},
            {DoubleClickCell(0, false), BeltClick(0, true), DoubleClickCell(1, false), OpenChestWheel(),
             TakeCentrePrize(), CloseChest(), Accept(), Refuse(), Message("the server ends the wheel (20050)", 20050),
             Wait(1000), ServerBag()},
            3,
            true};
}

// A chest opened from the mouse (its bag slot 6 is empty meanwhile): another item takes that slot, by
// the player or by the server's 200, before the chest is put back by the close or by 20050.
// The belt is full, so the server's new item takes the first free bag slot.
Scene ChestSlotTaken() {
    using In = StartItem::In;
    std::vector<StartItem> items = {{In::Carried, 6, "Chest", kChestKind, 501}, {In::Bag, 7, "Blade", kStaffKind, 201, 3}};
    for (size_t slot = 0; slot < 6; ++slot)
        items.push_back({In::Bag, slot, "Potion" + std::to_string(slot), 0, int32_t(110 + slot)});
    return {"ChestSlotTaken",
            items,
            [](LedgerWorld& w) { w.DoubleCell(0, false); },
            {ClickCell(1), ClickCell(0), ServerGives("Gift"), CloseChest(),
             Message("the server ends the wheel (20050)", 20050), OpenChestWheel(), TakeCentrePrize(), Accept()},
            3};
}

// A closed chest opened from the mouse and its key picked from the bag: the key dropped on the chest
// waits for the answer, which spends it (20048) or gives it back with the chest (20050), late past a
// bag list or leaving play.
Scene ChestKey() {
    using In = StartItem::In;
    return {"ChestKey",
            {{In::Carried, 6, "Chest", kChestKind, 501}, {In::Bag, 7, "Key", kStaffKind, 601}, {In::Bag, 8, "Blade", kStaffKind, 201, 3}},
            [](LedgerWorld& w) {
                w.DoubleCell(0, false);
                w.Cell(1);
            },
            {CloseChest(), Accept(), Refuse(), ServerBag(), ClickCell(1), OpenChestWheel(), TakeCentrePrize()},
            3,
            true};
}

}  // namespace

namespace {

// One prize record of the wheel's list: its kind (the centre's or an outer one), the spins the chest
// allows (read from the list's first record), its item's name and serial.
std::string WheelPrize(int32_t kind, int32_t spins, const std::string& name, uint8_t serial) {
    std::string prize(kBoxsInfoSize, '\0');
    prize[8] = char(kind);
    prize[44] = char(spins);
    prize[48] = char(name.size());
    prize.replace(49, name.size(), name);
    prize[48 + 136] = char(serial);
    return tools::GateSixBitEncode(prize) + "/";
}

}  // namespace

// The chest's prize list, its ring's eight prizes and then its centre prize, the next spin's result and
// its costs, and the wheel opened. The ring prize the spin stops on goes with the requests and messages
// that passed before, so walks stop on each.
void ChestWheelOpens(LedgerWorld& w) {
    constexpr uint8_t kCentreSerial = 0x51, kFirstRingSerial = 0x52;
    constexpr int32_t kRingSlots = 8, kSpins = 2, kRespinGold = 100, kRespinGameGold = 10;
    std::string prizes;
    for (int32_t slot = 0; slot < kRingSlots; ++slot)
        prizes += WheelPrize(0, kSpins, "Ring", uint8_t(kFirstRingSerial + slot));
    prizes += WheelPrize(kBoxsCentreKind, kSpins, "Prize", kCentreSerial);
    w.Plain(5064, 0, 0, 0, 0, prizes);
    const int32_t result = kFirstRingSerial + int32_t((w.RequestsRead() + w.MessagesDelivered()) % kRingSlots);
    w.Msg(20030, result, kRespinGold, kRespinGameGold);
    w.Msg(20048);
}

std::vector<Scene> MarketScenes() {
    return {Consignment(), ConsignmentCancel(), ConsignmentOffered(), OwnStall(), StallViewed(), GuildStorage(),
            MemberGuildStorage(), Chest(), ChestSlotTaken(), ChestKey()};
}

}  // namespace vq::test::itemwalk
