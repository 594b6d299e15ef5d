// The deal's and the wager's scenes: own items go onto the offer or the stake through the server, come
// back by a withdrawal, and the deal or the wager ends by the player's close or by the other side.
#include "dialogs/itemwalk/ItemWalk.h"
#include "dialogs/trade/ChallengeWindow.h"
#include "dialogs/trade/DealAmount.h"
#include "dialogs/trade/DealWindow.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

Action DropOnDealGrid() {
    return {"drop on the deal grid", [](LedgerWorld& w) {
                if (w.Dlg().DealWindows().Shown()) w.Dlg().DealWindows().DDGridGridSelect();
            }};
}
Action DropOnWagerGrid() {
    return {"drop on the wager grid", [](LedgerWorld& w) {
                if (w.Dlg().ChallengeWindow().Shown()) w.Dlg().ChallengeWindow().DChallengeGridGridSelect(0, 0);
            }};
}
Action DealCancelled() {
    return {"the other side cancels the deal (681)", [](LedgerWorld& w) {
                if (w.Model().dealOpen) w.Send(w.Model().CancelDeal());
            }};
}
Action WagerEnds() {
    return {"the wager ends (20125)", [](LedgerWorld& w) {
                if (w.Model().wagerOpen) w.Send(w.Model().EndWager());
            }};
}
void OpenDealAndWager(LedgerWorld& w) {
    w.Send(w.Model().OpenDeal());
    w.Send(w.Model().OpenWager());
}
// The own gold (10, as the prompts are answered) put up on the deal and on the wager, and diamonds on
// the wager.
Action DealGold() {
    return {"put 10 gold on the deal (1029)", [](LedgerWorld& w) {
                if (!w.Dlg().DealWindows().Shown() || ItemTables.CarriedItemActive) return;
                TClientItem gold;
                gold.Std.SetName(Texts.GoldName());
                ItemTables.CarriedItem = {kCarriedBagGold, gold};
                ItemTables.CarriedItemActive = true;
                w.Dlg().DealWindows().DDGridGridSelect();
            }};
}
Action WagerGold() {
    return {"put 10 gold on the wager (20126)", [](LedgerWorld& w) {
                if (w.Dlg().ChallengeWindow().Shown()) w.Dlg().ChallengeWindow().DChallengeGoldClick();
            }};
}
Action WagerDiamonds() {
    return {"put 10 diamonds on the wager (20130)", [](LedgerWorld& w) {
                if (w.Dlg().ChallengeWindow().Shown()) w.Dlg().ChallengeWindow().DiamondPrompt();
            }};
}

// The deal or the wager open with the blade offered (its request sent, not answered): the bag list that
// shows it in the bag again, the player's pick-up, the answers.
Scene OfferPastABagList(const char* name, bool wager) {
    return {name,
            TwoStaves(),
            [wager](LedgerWorld& w) {
                OpenDealAndWager(w);
                w.Cell(0);
                if (wager) w.Dlg().ChallengeWindow().DChallengeGridGridSelect(0, 0);
                else w.Dlg().DealWindows().DDGridGridSelect();
            },
            {ServerBag(), ClickCell(0), ClickCell(1), Accept(), Refuse(), DropOnDealGrid(), DropOnWagerGrid(),
             RightClickPlay(), DealCancelled(), WagerEnds()},
            3};
}

// A deal and a wager open: own items go onto the offer and the stake through the server.
Scene DealAndWager() {
    return {"DealAndWager",
            TwoStaves(),
            OpenDealAndWager,
            {ClickCell(0), ClickCell(1), DropOnDealGrid(), DropOnWagerGrid(), DealGold(), WagerGold(), WagerDiamonds(),
             Accept(), Refuse(), DealCancelled(),
             {"the deal is done (687)", [](LedgerWorld& w) {
                  if (w.Model().dealOpen) w.Send(w.Model().DealDone());
              }},
             WagerEnds(), Wait(4500), ServerBag()},
            3,
            true};
}

// The wager alone, a stake already taken: a stake is taken back into the bag (20120, answered 20121 or
// 20122), the wager closes by its own button (20124) or ends by the server (20125), with a stake on
// the mouse or waiting, and opens again.
Scene Wager() {
    std::vector<StartItem> items = TwoStaves();
    items.push_back({StartItem::In::Bag, 8, "Relic", kStaffKind, 301});
    return {"Wager",
            items,
            [](LedgerWorld& w) {
                w.Send(w.Model().OpenWager());
                w.Cell(2);
                w.Dlg().ChallengeWindow().DChallengeGridGridSelect(0, 0);
                w.ReadRequests();
                w.Send(w.Model().Answer(true));
            },
            {ClickCell(0), DropOnWagerGrid(), ClickCell(2), Accept(), Refuse(),
             {"close the wager", [](LedgerWorld& w) {
                  if (w.Dlg().ChallengeWindow().Shown()) w.Dlg().ChallengeWindow().DChallengeCloseClick();
              }},
             WagerEnds(), RightClickPlay(),
             // The opening answers the player's acceptance (1059): it follows every earlier answer.
             {"the wager opens again (20114)", [](LedgerWorld& w) {
                  if (!w.Model().wagerOpen && w.Model().Unanswered().empty()) w.Send(w.Model().OpenWager());
              }},
             Wait(4500)},
            3,
            true};
}

}  // namespace

std::vector<Scene> TradeScenes() {
    return {DealAndWager(), Wager(), OfferPastABagList("DealPastABagList", false),
            OfferPastABagList("WagerPastABagList", true)};
}

}  // namespace vq::test::itemwalk
