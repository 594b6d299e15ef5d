// The crafting scenes: the refine window, the drinking invitation and the brewing desk, whose slots hold
// bag items until their own requests.
#include "dialogs/craft/ItemsUpWindow.h"
#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/itemwalk/ItemWalk.h"
#include "world/MShareDrink.h"

namespace vq::test::itemwalk {
namespace {

// The medicinal brewing slots' first kind.
constexpr uint8_t kHerbKind = 14;

// A click on each window's first slot, while the window shows it.
Action RefineSlotOne() {
    return {"click refine slot 1", [](LedgerWorld& w) {
                if (w.Dlg().ItemsUp().Shown()) w.Dlg().ItemsUp().DItemsUpBelt1Click(0);
            }};
}
Action WinePlaceOne() {
    return {"click wine place 1", [](LedgerWorld& w) {
                if (w.Dlg().PleaseDrink().Shown()) w.Dlg().PleaseDrink().DPDrink1Click(0);
            }};
}
Action BrewingSlotOne() {
    return {"click brewing slot 1", [](LedgerWorld& w) {
                if (w.Dlg().MakeWineDesk().Shown() && DrinkState.BrewMode == 0) w.Dlg().MakeWineDesk().DBMateriaClick(0);
            }};
}

// The first slot of each window filled: refine slot Sabre #202, wine place Ale #302, wine slot Root #402.
std::vector<StartItem> FirstSlotsFilled(std::vector<StartItem> items) {
    using In = StartItem::In;
    items.insert(items.end(), {{In::RefineSlot, 0, "Sabre", kStaffKind, 202},
                               {In::WinePlace, 0, "Ale", kWineKind, 302},
                               {In::WineSlot, 0, "Root", kGrainKind, 402}});
    return items;
}
// The refine window, the drinking invitation and the brewing desk (for wine) open.
void OpenAllThree(LedgerWorld& w) {
    w.Msg(20057);
    w.Plain(20079, 0, 0, 2, 1, "Brewer");
    w.Plain(20103, 0, 0, 0, 0, "Desk");
}

// The refine window, the drinking invitation and the brewing desk open, each slot already filled.
Scene CraftSlots() {
    using In = StartItem::In;
    return {"CraftSlots",
            FirstSlotsFilled({{In::Bag, 6, "Blade", kStaffKind, 201},
                              {In::Bag, 7, "Wine", kWineKind, 301},
                              {In::Bag, 8, "Herb", kGrainKind, 401}}),
            OpenAllThree,
            {ClickCell(0), ClickCell(1), ClickCell(2), ClickCell(9), RightClickPlay(), RefineSlotOne(), WinePlaceOne(),
             BrewingSlotOne(),
             {"close the refine window", [](LedgerWorld& w) { w.Dlg().ItemsUp().DItemsUpCloseClick(); }},
             {"close the invitation", [](LedgerWorld& w) { w.Dlg().PleaseDrink().DPleaseDrinkExitClick(); }},
             {"close the brewing desk", [](LedgerWorld& w) { w.Dlg().MakeWineDesk().DMakeWineDeskCloseClick(); }},
             {"the desk opens for medicinal wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 1, 0, 0, "Desk"); }},
             {"the desk opens for wine (20103)", [](LedgerWorld& w) { w.Plain(20103, 0, 0, 0, 0, "Desk"); }}},
            3,
            true};
}

// The bag sent in play (201) while the crafting slots hold bag items: each is then seen once.
Scene CraftSlotsBagList() {
    using In = StartItem::In;
    return {"CraftSlotsBagList",
            {{In::Bag, 6, "Blade", kStaffKind, 201}, {In::RefineSlot, 0, "Sabre", kStaffKind, 202},
             {In::WineSlot, 0, "Root", kGrainKind, 402}},
            [](LedgerWorld& w) {
                w.Msg(20057);
                w.Plain(20103, 0, 0, 0, 0, "Desk");
            },
            {ClickCell(0), RightClickPlay(), ServerBag(), RefineSlotOne(),
             {"close the refine window", [](LedgerWorld& w) { w.Dlg().ItemsUp().DItemsUpCloseClick(); }}},
            3};
}

// The bag sent in play (201) while the brewing desk for medicinal wine holds a bag item in its slots.
Scene MedicinalSlotsBagList() {
    using In = StartItem::In;
    return {"MedicinalSlotsBagList",
            {{In::Bag, 6, "Blade", kStaffKind, 201}, {In::MedicinalSlot, 0, "Herb", kHerbKind, 501}},
            [](LedgerWorld& w) { w.Plain(20103, 0, 1, 0, 0, "Desk"); },
            {ClickCell(0), RightClickPlay(), ServerBag(),
             {"click medicinal slot 1", [](LedgerWorld& w) {
                  if (w.Dlg().MakeWineDesk().Shown() && DrinkState.BrewMode == 1) w.Dlg().MakeWineDesk().DBDrugClick(0);
              }},
             {"close the brewing desk", [](LedgerWorld& w) { w.Dlg().MakeWineDesk().DMakeWineDeskCloseClick(); }}},
            3};
}

// The server takes (202) an item lying in a crafting slot, or one the player took out of it, or sends
// its new values (203), which show wherever it lies.
Scene CraftSlotsTaken() {
    const auto newValues = [](int32_t serial) {
        return Action{"the server sends new values of #" + std::to_string(serial) + " (203)",
                      [serial](LedgerWorld& w) { w.Send(w.Model().NewValues(serial)); }};
    };
    return {"CraftSlotsTaken",
            FirstSlotsFilled({}),
            OpenAllThree,
            {ServerTakes(202), ServerTakes(302), ServerTakes(402), RefineSlotOne(), WinePlaceOne(), BrewingSlotOne(),
             RightClickPlay(), newValues(202), newValues(402)},
            3};
}

}  // namespace

std::vector<Scene> CraftScenes() {
    return {CraftSlots(), CraftSlotsBagList(), MedicinalSlotsBagList(), CraftSlotsTaken()};
}

}  // namespace vq::test::itemwalk
