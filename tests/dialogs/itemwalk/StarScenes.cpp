// The star and attribute windows' scenes: bag items laid in their slots (each move reported), the OKs
// answered late, past a bag list, a close, the server's close and leaving play.
#include <string>
#include <utility>
#include <vector>

#include "dialogs/craft/AddstarWindow.h"
#include "dialogs/craft/ItemOptWindow.h"
#include "dialogs/itemwalk/ItemWalk.h"

namespace vq::test::itemwalk {
namespace {

// The server opens the star window (6035) or the attribute window (6040) with empty slots.
void OpenStar(LedgerWorld& w) {
    w.Model().starSlots = {};
    w.Msg(6035);
}
Action OpenStarAgain() {
    return {"the server opens the star window (6035)", [](LedgerWorld& w) { OpenStar(w); }};
}
// Bag cell `cell` picked up and laid in star slot `slot` (0 the equipment, 1 the diamond, 2 the material).
void LayStar(LedgerWorld& w, int cell, int slot) {
    TAddstarWindow& star = w.Dlg().Addstar();
    if (!star.Shown()) return;
    if (!ItemTables.CarriedItemActive) w.Cell(cell);
    if (slot == 0) star.DbtAddStarItemClick();
    else if (slot == 1) star.DbtAddstarDiamondClick();
    else star.DbtAddstarClClick();
}
Action StarSlot(int cell, int slot) {
    return {"lay bag cell " + std::to_string(cell) + " in star slot " + std::to_string(slot),
            [cell, slot](LedgerWorld& w) { LayStar(w, cell, slot); }};
}
// The OK, once the placements are settled.
Action StarOk() {
    return {"the star window's OK (its diamond's placement settled)", [](LedgerWorld& w) {
                if (!w.Dlg().Addstar().Shown()) return;
                w.ReadRequests();
                w.Pass(TStarRequests::kSettleMs);
                w.Dlg().Addstar().DbtAddStarOKClick();
            }};
}
Action CloseStar() {
    return {"close the star window", [](LedgerWorld& w) {
                if (w.Dlg().Addstar().Shown()) w.Dlg().Addstar().DbtCloseAddstarClick();
            }};
}
// The star OK's answers beside its acceptance and refusal: the star failed (6039), the server closes
// the window (6038).
std::vector<Action> StarOkOtherAnswers() {
    std::vector<Action> out;
    for (const RequestRule& rule : StarRules())
        for (const OtherAnswer& answer : rule.otherAnswers)
            if (std::string(rule.name).find("star OK") != std::string::npos) out.push_back(AnswerBy(rule, answer));
    return out;
}
std::vector<Action> With(std::vector<Action> actions, std::vector<Action> more) {
    for (Action& a : more) actions.push_back(std::move(a));
    return actions;
}

std::vector<StartItem> ThreeStaves() {
    std::vector<StartItem> items = TwoStaves();
    items.push_back({StartItem::In::Bag, 8, "Relic", kStaffKind, 203});
    return items;
}

// The star window's slots filled and emptied by the player, its OK sent and answered.
Scene StarSlots() {
    return {"StarSlots",
            ThreeStaves(),
            OpenStar,
            With({StarSlot(0, 0), StarSlot(1, 1), StarSlot(2, 2), StarOk(), Accept(), Refuse(), CloseStar(), ServerBag()},
                 StarOkOtherAnswers()),
            3};
}

// The star OK sent with its three items, its answer late: a bag list shows them in the bag, the player
// picks them up, closes the window, the server opens it again.
Scene StarOkPastABagList() {
    return {"StarOkPastABagList",
            ThreeStaves(),
            [](LedgerWorld& w) {
                OpenStar(w);
                for (int slot = 0; slot < 3; ++slot) LayStar(w, slot, slot);
                w.ReadRequests();
                while (!w.Model().Unanswered().empty()) w.Send(w.Model().Answer(true));
                StarOk().run(w);
            },
            With({ServerBag(), ClickCell(0), ClickCell(1), ClickCell(2), Accept(), Refuse(), CloseStar(), OpenStarAgain()},
                 StarOkOtherAnswers()),
            3};
}

// The attribute window: its one slot, its OK, its close.
Scene Attribute() {
    return {"Attribute",
            TwoStaves(),
            [](LedgerWorld& w) { w.Msg(6040); },
            {{"lay bag cell 0 in the attribute slot",
              [](LedgerWorld& w) {
                  if (!w.Dlg().ItemOpt().Shown()) return;
                  if (!ItemTables.CarriedItemActive) w.Cell(0);
                  w.Dlg().ItemOpt().DbtItemOptItemClick();
              }},
             {"the attribute window's OK",
              [](LedgerWorld& w) {
                  if (w.Dlg().ItemOpt().Shown()) w.Dlg().ItemOpt().DbtItemOptOKClick();
              }},
             {"close the attribute window",
              [](LedgerWorld& w) {
                  if (w.Dlg().ItemOpt().Shown()) w.Dlg().ItemOpt().DbtItemOptCloseClick();
              }},
             Accept(), Refuse(), ServerBag(), ClickCell(0), Message("the server opens the attribute window (6040)", 6040)},
            3,
            true};
}

}  // namespace

std::vector<Scene> StarScenes() { return {StarSlots(), StarOkPastABagList(), Attribute()}; }

}  // namespace vq::test::itemwalk
