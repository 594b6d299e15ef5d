// The hero's scenes: items given to the hero and taken back, the hero's equipment put on and taken off,
// its items dropped, each request answered (or refused) late; the hero leaving and coming again.
#include <algorithm>
#include <functional>

#include "dialogs/hero/HeroBagWindow.h"
#include "dialogs/hero/HeroEquipPage.h"
#include "dialogs/hero/HeroIconWindow.h"
#include "dialogs/itemwalk/ItemWalk.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

namespace vq::test::itemwalk {
namespace {

constexpr uint8_t kAxeKind = 5, kHelmetKind = 15, kPotionKind = 0, kCharmKind = 42, kRageShape = 9;
constexpr int32_t kTalismanSlot = 9;
// The hero's actor as the model's 5001 names it.
constexpr int32_t kHeroActor = 77;

// An item the server holds for the hero; the client learns of it when the hero comes.
void HeroItem(LedgerWorld& w, const std::string& name, uint8_t kind, int32_t serial, ServerPlace place, int32_t slot,
              uint8_t shape = 0) {
    TStandardItem std;
    std.SetName(name);
    std.SetKind(kind);
    std.SetShape(shape);
    ItemTables.StdItemTable.push_back(std);
    w.Model().AddStdItem({name, kind, shape});
    w.Model().Add({serial, name, place, slot});
}

// Whether a hero request waits for its answer.
bool HeroRequestWaits(const ItemServerModel& m) {
    const auto& hero = HeroRules();
    return std::any_of(m.Unanswered().begin(), m.Unanswered().end(), [&](const ModelRequest& r) {
        return r.rule >= hero.data() && r.rule < hero.data() + hero.size();
    });
}

// The hero comes when the player calls it: the server has answered the hero's requests before.
Action CallHero() {
    return {"the hero comes (5001, 5030, 5033, 5032)", [](LedgerWorld& w) {
                if (w.Model().heroPresent || HeroRequestWaits(w.Model())) return;
                w.Send(w.Model().CallHero());
                w.Dlg().DStateHero->SetVisible(true);
                w.Dlg().DHeroItemBag->SetVisible(true);
            }};
}
Action HeroLeaves() {
    return {"the hero leaves (5005)", [](LedgerWorld& w) {
                w.Model().heroPresent = false;
                w.Msg(5005);
            }};
}
Action HeroRemoved() {
    return {"the hero is removed (20021)", [](LedgerWorld& w) {
                w.Model().heroPresent = false;
                w.Msg(20021, kHeroActor);
            }};
}
Action HeroCell(int cell) {
    return {"click hero bag cell " + std::to_string(cell), [cell](LedgerWorld& w) {
                if (w.Dlg().DHeroItemBag->Visible) w.Dlg().HeroBag().DHeroItemGridGridSelect(cell % 5, cell / 5);
            }};
}
Action HeroDoubleCell(int cell) {
    return {"double-click hero bag cell " + std::to_string(cell), [cell](LedgerWorld& w) {
                if (!w.Dlg().DHeroItemBag->Visible) return;
                w.Dlg().DHeroItemGrid->SelectedCol = cell % 5;
                w.Dlg().DHeroItemGrid->SelectedRow = cell / 5;
                w.Dlg().HeroBag().DHeroItemGridDblClick();
            }};
}
Action HeroQuickMove(int cell) {
    return {"right-drag over hero bag cell " + std::to_string(cell), [cell](LedgerWorld& w) {
                if (w.Dlg().DHeroItemBag->Visible) w.Dlg().HeroBag().QuickMoveHeroItem(cell % 5, cell / 5);
            }};
}
Action HeroSlot(const char* name, engine::TEngDButton* TFrmDlg::*button) {
    return {std::string("click the hero's ") + name + " slot",
            [button](LedgerWorld& w) { w.Dlg().HeroEquipPage().DSHWeaponClick(w.Dlg().*button); }};
}
Action HeroIcon() {
    return {"click the hero's icon", [](LedgerWorld& w) {
                if (w.Dlg().DHeroIcon->Visible) w.Dlg().HeroIcon().DHeroIconClick();
            }};
}
// The hero's carried item dropped on the ground (the player's own drops are the equipment scenes').
Action DropHeroCarriedOnGround() {
    return {"drop the hero's item on the ground", [](LedgerWorld& w) {
                if (!ItemTables.CarriedItemActive) w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground);
            }};
}

// The server's hero lists, sent whether the hero is out or with the player.
Action HeroLists() {
    return {"the server sends the hero's lists (5033, 5032)", [](LedgerWorld& w) { w.Send(w.Model().HeroLists()); }};
}
Action ServerTakesFromHero(int32_t serial, bool several) {
    return {"the server takes #" + std::to_string(serial) + " from the hero (" + (several ? "5051)" : "5035)"),
            [serial, several](LedgerWorld& w) { w.Send(w.Model().TakeFromHero(serial, several)); }};
}
Action ServerGivesHero() {
    return {"the server gives the hero a gift (5034)", [](LedgerWorld& w) { w.Send(w.Model().GiveToHeroBag("Gift")); }};
}
// One hero request sent by the player's clicks, as one step.
Action HeroRequest(const std::string& name, std::function<void(LedgerWorld&)> clicks) {
    return {name, [clicks = std::move(clicks)](LedgerWorld& w) {
                if (w.Dlg().DHeroItemBag->Visible && !ItemExtras.HeroCarriedActive) clicks(w);
            }};
}

// The hero with an axe, a helmet and a potion in its bag and a sword worn; the player's bag holds a staff.
Scene HeroItems() {
    return {"HeroItems",
            {{StartItem::In::Bag, 6, "Blade", kStaffKind, 201}},
            [](LedgerWorld& w) {
                HeroItem(w, "Axe", kAxeKind, 701, ServerPlace::HeroBag, -1);
                HeroItem(w, "Helm", kHelmetKind, 702, ServerPlace::HeroBag, -1);
                HeroItem(w, "Potion", kPotionKind, 704, ServerPlace::HeroBag, -1);
                HeroItem(w, "Sword", kStaffKind, 703, ServerPlace::HeroEquipment, 1);
                CallHero().run(w);
            },
            {HeroCell(0), HeroCell(1), HeroCell(3), HeroDoubleCell(2), HeroSlot("weapon", &TFrmDlg::DSHWeapon),
             HeroQuickMove(0), ClickCell(0), HeroIcon(), Accept(), Refuse(), RightClickPlay(), DropHeroCarriedOnGround(),
             ServerBag(), ServerTakes(201), HeroLeaves(), HeroRemoved(), CallHero(), HeroLists()},
            3,
            true};
}

// The hero's items, each request sent in one step: a hero list comes before its answer, the player
// picks the listed copy up, the hero leaves and comes again.
Scene HeroListsBeforeTheAnswer() {
    return {"HeroListsBeforeTheAnswer",
            {},
            [](LedgerWorld& w) {
                HeroItem(w, "Axe", kAxeKind, 721, ServerPlace::HeroBag, -1);
                HeroItem(w, "Potion", kPotionKind, 722, ServerPlace::HeroBag, -1);
                HeroItem(w, "Helm", kHelmetKind, 723, ServerPlace::HeroBag, -1);
                HeroItem(w, "Sword", kStaffKind, 724, ServerPlace::HeroEquipment, 1);
                CallHero().run(w);
            },
            {HeroRequest("put the hero's axe on (5009)",
                         [](LedgerWorld& w) {
                             w.Dlg().HeroBag().DHeroItemGridGridSelect(0, 0);
                             w.Dlg().HeroEquipPage().DSHWeaponClick(w.Dlg().DSHWeapon);
                         }),
             HeroRequest("take the hero's sword off into its bag (5010)",
                         [](LedgerWorld& w) {
                             w.Dlg().HeroEquipPage().DSHWeaponClick(w.Dlg().DSHWeapon);
                             w.Dlg().HeroBag().DHeroItemGridGridSelect(4, 1);
                         }),
             HeroRequest("move the hero's helm into the player's bag (5013)",
                         [](LedgerWorld& w) { w.Dlg().HeroBag().QuickMoveHeroItem(2, 0); }),
             HeroRequest("drop the hero's helm on the ground (5052)",
                         [](LedgerWorld& w) {
                             w.Dlg().HeroBag().DHeroItemGridGridSelect(2, 0);
                             w.Dlg().DBackgroundBackgroundClick(w.Dlg().DBackground);
                         }),
             HeroDoubleCell(1), HeroLists(), HeroCell(0), HeroCell(2), Accept(), Refuse(), HeroLeaves(), CallHero(),
             ServerTakesFromHero(723, false), ServerTakesFromHero(722, true), ServerGivesHero()},
            3};
}

// A hero potion used, its answer late: past the time-out another is used, a hero list comes.
Scene HeroUses() {
    return {"HeroUses",
            {},
            [](LedgerWorld& w) {
                HeroItem(w, "Potion", kPotionKind, 731, ServerPlace::HeroBag, -1);
                HeroItem(w, "Tonic", kPotionKind, 732, ServerPlace::HeroBag, -1);
                CallHero().run(w);
                HeroDoubleCell(0).run(w);
            },
            {Wait(5100), HeroDoubleCell(0), HeroDoubleCell(1), HeroCell(0), HeroCell(1), HeroLists(), Accept(), Refuse(),
             HeroLeaves(), CallHero()},
            3};
}

// The hero wears a rage talisman; a charm of its bag laid on it is spent by the server, and stays on the
// mouse until the answer.
Scene HeroCharm() {
    return {"HeroCharm",
            {},
            [](LedgerWorld& w) {
                HeroItem(w, "Charm", kCharmKind, 711, ServerPlace::HeroBag, -1);
                HeroItem(w, "Axe", kAxeKind, 712, ServerPlace::HeroBag, -1);
                HeroItem(w, "Talisman", kAmuletKind, 713, ServerPlace::HeroEquipment, kTalismanSlot, kRageShape);
                CallHero().run(w);
            },
            {HeroCell(0), HeroCell(1), HeroCell(3), HeroSlot("talisman", &TFrmDlg::DSHBujuk), Accept(), Refuse(),
             RightClickPlay(), HeroLeaves(), CallHero(), HeroLists(),
             {"the server repeats the charm's answer (5059)", [](LedgerWorld& w) {
                  // Repeated once the charm's own answer came: the server spends nothing more.
                  if (!HeroRequestWaits(w.Model())) w.Msg(5059);
              }}},
            3,
            true};
}

}  // namespace

std::vector<Scene> HeroScenes() { return {HeroItems(), HeroCharm(), HeroListsBeforeTheAnswer(), HeroUses()}; }

}  // namespace vq::test::itemwalk
