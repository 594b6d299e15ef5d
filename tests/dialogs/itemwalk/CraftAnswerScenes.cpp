// The crafting windows once their request went out: the refine window after OK (20058), the drinking
// invitation after 饮酒 (20088) and the brewing desk after its jar animation (20104), each answered late,
// refused, or overtaken by the player's clicks, a close, the window opening again or the bag (201); and
// the drinking contest after a throw.
#include <algorithm>

#include "core/ClMain.h"
#include "core/ClMainDrink.h"
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/itemwalk/ItemWalk.h"
#include "platform/text/Gbk.h"
#include "world/MShareDrink.h"

namespace vq::test::itemwalk {
namespace {

using In = StartItem::In;
constexpr uint8_t kYeastKind = 13, kWaterKind = 9, kJarKind = 12, kDrugKind = 14;
// The jar animation's frames and the time each takes, a little more than its step.
constexpr int kBrewFrames = 19;
constexpr uint32_t kBrewFrameMs = 151;

Action RefineSlot(size_t slot) {
    return {"click refine slot " + std::to_string(slot + 1), [slot](LedgerWorld& w) {
                if (w.Dlg().ItemsUp().Shown()) w.Dlg().ItemsUp().DItemsUpBelt1Click(slot);
            }};
}
Action WinePlace(size_t place) {
    return {"click wine place " + std::to_string(place + 1), [place](LedgerWorld& w) {
                if (w.Dlg().PleaseDrink().Shown()) w.Dlg().PleaseDrink().DPDrink1Click(place);
            }};
}
Action BrewingSlot(size_t slot) {
    return {"click brewing slot " + std::to_string(slot + 1), [slot](LedgerWorld& w) {
                if (w.Dlg().MakeWineDesk().Shown() && DrinkState.BrewMode == 0) w.Dlg().MakeWineDesk().DBMateriaClick(slot);
            }};
}

// The refine window with its three slots filled; OK sends them.
Scene RefineSent() {
    return {"RefineSent",
            {{In::Bag, 6, "Blade", kStaffKind, 201},
             {In::RefineSlot, 0, "Sabre", kStaffKind, 202},
             {In::RefineSlot, 1, "Ore", kGrainKind, 203},
             {In::RefineSlot, 2, "Gem", kGrainKind, 204}},
            [](LedgerWorld& w) {
                w.Msg(20057);
                w.Dlg().ItemsUp().DItemsUpOkClick();
            },
            {ClickCell(0), RefineSlot(1), Accept(), Refuse(), RightClickPlay(), ServerBag(), ServerTakes(202),
             {"close the refine window", [](LedgerWorld& w) { w.Dlg().ItemsUp().DItemsUpCloseClick(); }},
             {"the refine window opens (20057)", [](LedgerWorld& w) { w.Msg(20057); }}},
            3,
            true};
}

// The invitation opened, the player lays two wines of the bag on its places and 饮酒 sends them.
Scene InvitationSent() {
    return {"InvitationSent",
            {{In::Bag, 6, "Wine", kWineKind, 301}, {In::Bag, 7, "Ale", kWineKind, 302}, {In::Bag, 8, "Mead", kWineKind, 303}},
            [](LedgerWorld& w) {
                w.Plain(20079, 0, 0, 2, 1, "Brewer");
                for (size_t place = 0; place < 2; ++place) {
                    w.Cell(int(place) + 1);
                    w.Dlg().PleaseDrink().DPDrink1Click(place);
                }
                w.Dlg().PleaseDrink().DPleaseDrinkDrinkClick();
            },
            {ClickCell(0), WinePlace(1), Accept(), Refuse(), RightClickPlay(), ServerBag(), ServerTakes(302),
             {"close the invitation", [](LedgerWorld& w) { w.Dlg().PleaseDrink().DPleaseDrinkExitClick(); }},
             {"the drinking ends (20087)", [](LedgerWorld& w) { w.Msg(20087); }},
             {"the invitation opens (20079)", [](LedgerWorld& w) { w.Plain(20079, 0, 0, 2, 1, "Brewer"); }}},
            3,
            true};
}

// An invitation the server turns down in silence, its window closed: the player invites again with two
// other wines, sooner than the first's answer time or after it; the later answer drinks only its own.
Scene InvitationTurnedDown() {
    return {"InvitationTurnedDown",
            {{In::Bag, 6, "Wine", kWineKind, 301}, {In::Bag, 7, "Ale", kWineKind, 302}, {In::Bag, 8, "Mead", kWineKind, 303},
             {In::Bag, 9, "Cider", kWineKind, 304}},
            [](LedgerWorld& w) {
                w.Plain(20079, 0, 0, 2, 1, "Brewer");
                for (size_t place = 0; place < 2; ++place) {
                    w.Cell(int(place));
                    w.Dlg().PleaseDrink().DPDrink1Click(place);
                }
                w.Dlg().PleaseDrink().DPleaseDrinkDrinkClick();
                w.ReadRequests();
                for (const RequestRule& rule : CraftRules())
                    if (rule.ident == 20088) AnswerBy(rule, rule.otherAnswers.front()).run(w);
                w.Dlg().PleaseDrink().DPleaseDrinkExitClick();
            },
            {{"the invitation opens (20079)", [](LedgerWorld& w) { w.Plain(20079, 0, 0, 2, 1, "Brewer"); }},
             {"lay the other two wines and drink",
              [](LedgerWorld& w) {
                  if (!w.Dlg().PleaseDrink().Shown()) return;
                  for (size_t place = 0; place < 2; ++place) {
                      if (!ItemExtras.OfferedWines[place].IsEmpty()) continue;
                      w.Cell(int(place) + 2);
                      w.Dlg().PleaseDrink().DPDrink1Click(place);
                  }
                  w.Dlg().PleaseDrink().DPleaseDrinkDrinkClick();
              }},
             Wait(5000), Accept()},
            4,
            true};
}

// A medicinal brewing the server leaves unanswered, the desk closed: the player brews again with other
// ingredients, sooner than the first's answer time or after it; the later answer uses up only its own.
Scene BrewLeftUnanswered() {
    const auto brew = [](LedgerWorld& w, int firstCell) {
        w.Plain(20103, 0, 1, 0, 0, "Healer");
        for (size_t slot = 0; slot < 3; ++slot) {
            w.Cell(firstCell + int(slot));
            w.Dlg().MakeWineDesk().DBDrugClick(slot);
        }
        w.Dlg().MakeWineDesk().DStartMakeWineClick();
        for (int frame = 0; frame < 19 && w.Dlg().MakeWineDesk().Brewing(); ++frame) {
            w.Pass(151);
            w.Dlg().DWMakeWineDesk->PaintTree(0);
        }
    };
    return {"BrewLeftUnanswered",
            {{In::Bag, 6, "Herb", kDrugKind, 401}, {In::Bag, 7, "Wine", kWineKind, 402}, {In::Bag, 8, "Flask", kJarKind, 403},
             {In::Bag, 9, "Root", kDrugKind, 404}, {In::Bag, 10, "Ale", kWineKind, 405}, {In::Bag, 11, "Gourd", kJarKind, 406}},
            [brew](LedgerWorld& w) {
                brew(w, 0);
                w.ReadRequests();
                for (const RequestRule& rule : CraftRules())
                    if (rule.ident == 20104) AnswerBy(rule, rule.otherAnswers.front()).run(w);
                w.Dlg().MakeWineDesk().DMakeWineDeskCloseClick();
            },
            {{"brew with the other ingredients", [brew](LedgerWorld& w) { brew(w, 3); }}, Wait(5000), Accept()},
            3,
            true};
}

// The brewing desk for wine with its six needed slots filled; the jar animation runs to its end and
// sends them.
Scene BrewSent() {
    return {"BrewSent",
            {{In::Bag, 6, "Herb", kGrainKind, 401},
             {In::WineSlot, 0, "Root", kGrainKind, 402},
             {In::WineSlot, 1, "Yeast", kYeastKind, 403},
             {In::WineSlot, 2, "Water", kWaterKind, 404},
             {In::WineSlot, 3, "Jar", kJarKind, 405},
             {In::WineSlot, 4, "Malt", kGrainKind, 406},
             {In::WineSlot, 5, "Rice", kGrainKind, 407},
             {In::WineSlot, 6, "Millet", kGrainKind, 408}},
            [](LedgerWorld& w) {
                w.Plain(20103, 0, 0, 0, 0, "Desk");
                w.Dlg().MakeWineDesk().DStartMakeWineClick();
                for (int frame = 0; frame < kBrewFrames; ++frame) {
                    w.Pass(kBrewFrameMs);
                    w.Dlg().DWMakeWineDesk->PaintTree(0);
                }
            },
            {ClickCell(0), BrewingSlot(0), Accept(), Refuse(), RightClickPlay(), ServerBag(), ServerTakes(402),
             {"close the brewing desk", [](LedgerWorld& w) { w.Dlg().MakeWineDesk().DMakeWineDeskCloseClick(); }},
             {"the desk opens for medicinal wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 1, 0, 0, "Desk"); }},
             {"the desk opens for wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 0, 0, 0, "Desk"); }}},
            3,
            true};
}

// A scene's request waiting when the bag (201) shows the items it sent in the bag: the player picks
// them up and lays bag items in the emptied slots before the answer.
Scene AfterBagList(Scene sent, const char* name, Action slotClick) {
    const std::function<void(LedgerWorld&)> open = sent.open;
    sent.name = name;
    sent.open = [open](LedgerWorld& w) {
        open(w);
        w.ReadRequests();
        w.Send(w.Model().BagList());
    };
    sent.actions = {ClickCell(0), ClickCell(1), std::move(slotClick), Accept(), Refuse(), RightClickPlay()};
    sent.crossesPlay = false;
    return sent;
}

// The other answer of a contest request's rule (a draw, the contest's end).
Action ContestAnswer(uint16_t ident) {
    for (const RequestRule& rule : CraftRules())
        if (rule.ident == ident) return AnswerBy(rule, rule.otherAnswers.front());
    return {};
}

// The drinking contest after a throw: the player picks jars and names the drinker, before or after the
// verdict (20082), which the server gives as the player's win (accept) or the NPC's (refuse); a drinker
// named before the verdict the server ignores. The contest must go on: a won throw can pick its jar.
Scene DrinkContest() {
    const auto paint = [](LedgerWorld& w) {
        for (int frame = 0; frame < 40; ++frame) {
            w.Pass(51);
            w.Dlg().DPlayDrink->PaintTree(0);
        }
    };
    const auto jar = [](uint8_t n) {
        return Action{"pick jar " + std::to_string(n), [n](LedgerWorld& w) {
                          if (w.Dlg().PlayDrink().Shown()) w.Dlg().PlayDrink().DDrink1Click(n);
                      }};
    };
    // The drinker named by the link of the jar's question (20083, Param 0 the player, 1 the NPC).
    const auto nameDrinker = [](const char* name, const char8_t* link) {
        return Action{name, [command = GbkText(link)](LedgerWorld& w) {
                          if (w.Dlg().PlayDrink().Texts().Lower.Text.find(command) == std::string::npos) return;
                          const auto& waiting = w.Model().Unanswered();
                          w.Model().drinkNamedEarly.push_back(std::any_of(
                              waiting.begin(), waiting.end(), [](const ModelRequest& r) { return r.ident == 20080; }));
                          w.Form().DrinkArea().SendDrinkChoice(kNpc, command);
                      }};
    };
    return {"DrinkContest",
            {},
            [](LedgerWorld& w) {
                w.Plain(20079, 0, 0, 1, 1, "Brewer");
                w.Dlg().PlayDrink().DPlayDrinkFistClick(0);
                w.Dlg().PlayDrink().DPlayFistClick();
            },
            {jar(3), jar(4),
             nameDrinker("name yourself the drinker", u8"@@@自己"), nameDrinker("name the NPC the drinker", u8"@@@对方"),
             {"throw a hand", [](LedgerWorld& w) {
                  if (!w.Dlg().PlayDrink().Shown()) return;
                  w.Dlg().PlayDrink().DPlayDrinkFistClick(1);
                  w.Dlg().PlayDrink().DPlayFistClick();
              }},
             {"the contest plays for 2 s", paint}, Accept(), Refuse(), ContestAnswer(20080), ContestAnswer(20083)},
            4};
}

}  // namespace

std::vector<Scene> CraftAnswerScenes() {
    return {RefineSent(),
            InvitationSent(),
            InvitationTurnedDown(),
            BrewLeftUnanswered(),
            DrinkContest(),
            BrewSent(),
            AfterBagList(RefineSent(), "RefineSentBagList", RefineSlot(0)),
            AfterBagList(InvitationSent(), "InvitationSentBagList", WinePlace(0)),
            AfterBagList(BrewSent(), "BrewSentBagList", BrewingSlot(0))};
}

}  // namespace vq::test::itemwalk
