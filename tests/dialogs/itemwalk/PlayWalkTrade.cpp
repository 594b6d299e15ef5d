// The walk's moves of the deal, the wager, the own stall and the shop beside their windows' controls:
// the other side's items and amounts come and go (none of them the player's), the player carries the
// bag's gold onto the deal's gold (or only picks it up) and stakes gold and diamonds, a buyer takes an
// item off the own stall, the shop shows its goods and the player buys its first entry.
#include <string>

#include "dialogs/FState.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealWindow.h"
#include "dialogs/itemwalk/PlayWalk.h"
#include "dialogs/market/ShopWindow.h"
#include "lib/GateCodec.h"
#include "world/MShareItems.h"
#include "world/MShareMarket.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

// The other player's item on the deal or the wager: of the server's first standard item, a serial of no
// item of the player's.
constexpr int32_t kPeerSerial = 30002;
constexpr int32_t kPeerAmount = 25;

// As the deal carries it: the 88-byte item message.
std::string PeerDealItem() {
    std::string record(kItemRecordSize, '\0');
    for (int i = 0; i < 4; ++i) record[size_t(i)] = char(uint32_t(kPeerSerial) >> (8 * i));
    record[4] = 1;
    return record;
}

// As the wager carries it: the whole item.
std::string PeerStake() {
    TClientItem item;
    item.Std = ItemTables.StdItemTable.front();
    item.SetSerial(kPeerSerial);
    const auto bytes = item.ToBytes();
    return std::string(bytes.begin(), bytes.end());
}

// The shop's page of one entry: the blade's standard record.
std::string ShopGoods() {
    std::string record(kShopItemInfoSize, '\0');
    const auto& std = ItemTables.StdItemTable.front().Bytes();
    std::copy(std.begin(), std.end(), record.begin());
    return tools::GateSixBitEncode(record) + "/";
}

Action When(std::string name, void (*run)(LedgerWorld&), bool (*can)(LedgerWorld&)) {
    return {std::move(name), run, false, can};
}

bool DealOpen(LedgerWorld& w) { return w.Model().dealOpen; }
bool WagerOpen(LedgerWorld& w) { return w.Model().wagerOpen; }

}  // namespace

std::vector<Action> OtherPlayerMoves() {
    return {
        When("a buyer takes an item off the own stall (202)", [](LedgerWorld& w) { w.Send(w.Model().SellFromStall()); },
             [](LedgerWorld& w) { return w.Model().stallSelling; }),
        When("the other side offers an item (682)", [](LedgerWorld& w) { w.Send({{682, 0, 0, 0, 0, PeerDealItem()}}); },
             DealOpen),
        When("the other side takes its item back (683)",
             [](LedgerWorld& w) { w.Send({{683, 0, 0, 0, 0, PeerDealItem()}}); }, DealOpen),
        When("the other side puts up gold (686)", [](LedgerWorld& w) { w.Msg(686, kPeerAmount); }, DealOpen),
        When("the other side stakes an item (20119)", [](LedgerWorld& w) { w.Send({{20119, 0, 0, 0, 0, PeerStake()}}); },
             WagerOpen),
        When("the other side takes its stake back (20123)",
             [](LedgerWorld& w) { w.Send({{20123, 0, 0, 0, 0, PeerStake()}}); }, WagerOpen),
        When("the other side stakes gold (20129)", [](LedgerWorld& w) { w.Msg(20129, kPeerAmount); }, WagerOpen),
        When("the other side stakes diamonds (20133)", [](LedgerWorld& w) { w.Msg(20133, kPeerAmount); }, WagerOpen),
        When("carry the bag's gold onto the deal's gold",
             [](LedgerWorld& w) {
                 w.Dlg().ItemBag().DGoldClick();
                 w.Dlg().DealWindows().DDGoldClick();
             },
             [](LedgerWorld& w) { return w.Dlg().DDealDlg->Visible && !ItemTables.CarriedItemActive; }),
        // The bag's gold on the mouse beside the deal: the deal's gold button then takes it.
        When("pick up the bag's gold beside the deal", [](LedgerWorld& w) { w.Dlg().ItemBag().DGoldClick(); },
             [](LedgerWorld& w) { return w.Dlg().DDealDlg->Visible && !ItemTables.CarriedItemActive; }),
        // The wager's amounts beside its controls, often enough for each of their answers.
        When("stake gold on the wager", [](LedgerWorld& w) { w.Dlg().ChallengeWindow().DChallengeGoldClick(); },
             [](LedgerWorld& w) { return w.Dlg().ChallengeWindow().Shown(); }),
        When("stake diamonds on the wager", [](LedgerWorld& w) { w.Dlg().ChallengeWindow().DiamondPrompt(); },
             [](LedgerWorld& w) { return w.Dlg().ChallengeWindow().Shown(); }),
    };
}

std::vector<Action> ShopMoves() {
    return {
        When("the shop shows its goods (6059, 9001)",
             [](LedgerWorld& w) {
                 w.Msg(6059);
                 w.Plain(9001, 0, 1, 0, 0, ShopGoods());
             },
             [](LedgerWorld& w) { return !w.Dlg().DShop->Visible; }),
        When("buy the shop's first entry",
             [](LedgerWorld& w) {
                 w.Dlg().ShopWindow().DShopImg1Click(0);
                 w.Dlg().ShopWindow().DShopBuyClick();
             },
             [](LedgerWorld& w) { return w.Dlg().DShop->Visible && !Shop.ShopGoods.empty(); }),
    };
}

}  // namespace vq::test::itemwalk
