// The item windows' actions, read from the dialog form's table of controls: a window added to the
// table brings its buttons and grids into the walk without a line here.
#include <algorithm>
#include <map>

#include "core/ClMainInput.h"
#include "dialogs/itemwalk/PlayWalk.h"
#include "platform/window/WindowEvent.h"
#include "world/MSharePlay.h"

namespace vq::test::itemwalk {
namespace {

enum class ControlKind : uint8_t { Window, Button, Grid };

// One control of the form's table: its name, its drawing parent's, its kind and where the form keeps it.
struct ControlEntry {
    const char* name;
    const char* parent;
    ControlKind kind;
    engine::TEngDConTrol* (*of)(TFrmDlg&);
};

const std::vector<ControlEntry>& ControlTable() {
    static const std::vector<ControlEntry> table = {
#define DLG_WINDOW(name, parent, state) {#name, #parent, ControlKind::Window, [](TFrmDlg& f) -> engine::TEngDConTrol* { return f.name; }},
#define DLG_BUTTON(name, parent, state) {#name, #parent, ControlKind::Button, [](TFrmDlg& f) -> engine::TEngDConTrol* { return f.name; }},
#define DLG_GRID(name, parent, state) {#name, #parent, ControlKind::Grid, [](TFrmDlg& f) -> engine::TEngDConTrol* { return f.name; }},
#include "dialogs/FStateControls.def"
    };
    return table;
}

// The windows that show the player's items, or open one (the bottom bar, the guild window), by the
// name of their control on the background.
const char* const kItemWindows[] = {
    "DItemBag", "DBottom",      "DStateWin",   "DSellDlg",   "DStorage",       "DMenuDlg",       "DMerchantDlg",
    "DDealDlg", "DWChallenge",  "DWinMItem",   "DwinSell",   "DWSellOff",      "DWSellOffList",  "DGuildDlg",
    "DItemsUp", "DWinAddstar",  "DwinItemOpt", "DwinHole",   "DWPleaseDrink",  "DWMakeWineDesk", "DPlayDrink",
    "DBoxs",    "DStateHero",   "DHeroItemBag", "DHeroIcon", "DBeltDlg",
};
// The cells of each grid the walk clicks: the bag's first row and the first cells of the others,
// where the world's items lie.
constexpr int kGridCells = 8;

// The window on the background a control belongs to.
std::string WindowOf(const std::string& name) {
    std::map<std::string, std::string> parents;
    for (const ControlEntry& c : ControlTable()) parents[c.name] = c.parent;
    std::string at = name;
    while (parents.count(at) && parents[at] != "DBackground" && parents[at] != "nullptr") at = parents[at];
    return at;
}

// A control can be clicked while it and every parent show.
bool OnScreen(const engine::TEngDConTrol* control) {
    for (; control; control = control->DParent)
        if (!control->Visible) return false;
    return true;
}

bool Skipped(const char* name) {
    const auto& skipped = SkippedControls();
    return std::any_of(skipped.begin(), skipped.end(), [&](const SkippedControl& s) { return std::string(s.name) == name; });
}

// A button's click and double click, each where the form binds one.
void AddButton(std::vector<Action>& out, const ControlEntry& c, TFrmDlg& form) {
    auto button = [of = c.of](LedgerWorld& w) { return static_cast<engine::TEngDButton*>(of(w.Dlg())); };
    auto shown = [of = c.of](LedgerWorld& w) { return OnScreen(of(w.Dlg())); };
    const auto* bound = static_cast<engine::TEngDButton*>(c.of(form));
    if (bound->OnClick)
        out.push_back({std::string("click ") + c.name, [button](LedgerWorld& w) {
                           engine::TEngDButton* b = button(w);
                           b->OnClick(b, 0, 0);
                       },
                       false, shown});
    if (bound->OnDblClick)
        out.push_back({std::string("double-click ") + c.name, [button](LedgerWorld& w) {
                           engine::TEngDButton* b = button(w);
                           b->OnDblClick(b);
                       },
                       false, shown});
}

// A grid's first cells with the left and right click (where the form binds its select) and the
// double and Ctrl+double click (where it binds its double click).
void AddGrid(std::vector<Action>& out, const ControlEntry& c, TFrmDlg& form) {
    auto grid = [of = c.of](LedgerWorld& w) { return static_cast<engine::TEngDGrid*>(of(w.Dlg())); };
    const auto* bound = static_cast<engine::TEngDGrid*>(c.of(form));
    for (int cell = 0; cell < std::min(kGridCells, bound->ColCount * bound->RowCount); ++cell) {
        const std::string at = std::string(c.name) + " cell " + std::to_string(cell);
        auto shown = [of = c.of](LedgerWorld& w) { return OnScreen(of(w.Dlg())); };
        if (bound->OnGridSelect)
            for (const auto& button : {std::pair{"left-click ", engine::ShiftState(0)},
                                       std::pair{"right-click ", engine::ShiftState(window::kRightButton)}})
                out.push_back({button.first + at, [grid, cell, shift = button.second](LedgerWorld& w) {
                                   engine::TEngDGrid* g = grid(w);
                                   g->OnGridSelect(g, cell % g->ColCount, cell / g->ColCount, shift);
                               },
                               false, shown});
        if (bound->OnDblClick)
            for (const bool ctrl : {false, true})
                out.push_back({std::string(ctrl ? "Ctrl+" : "") + "double-click " + at,
                               [grid, cell, ctrl](LedgerWorld& w) {
                                   engine::TEngDGrid* g = grid(w);
                                   g->SelectedCol = cell % g->ColCount;
                                   g->SelectedRow = cell / g->ColCount;
                                   Input.CtrlHeld = ctrl;
                                   g->OnDblClick(g);
                                   Input.CtrlHeld = false;
                               },
                               false, shown});
    }
}

}  // namespace

const std::vector<SkippedControl>& SkippedControls() {
    static const std::vector<SkippedControl> skipped = {
        {"DBotLogout", "leaving play is the walk's own action"},
        {"DBotExit", "ends the program"},
        {"DInternet", "opens the web browser"},
        {"DGDEditNotice", "opens a modal text editor that waits for the player's typing"},
        {"DGDEditGrade", "opens a modal text editor that waits for the player's typing"},
        // The character's and the hero's inner-force, meridian and combo pages, the hero's magic pages
        // and job buttons: values and skills, no items.
        {"State5", "the inner-force pages hold no items"},
        {"State6", "the inner-force pages hold no items"},
        {"State7", "the inner-force pages hold no items"},
        {"State8", "the inner-force pages hold no items"},
        {"cmButt", "a meridian button: no items"},
        {"yqButt", "a meridian button: no items"},
        {"ywButt", "a meridian button: no items"},
        {"rmButt", "a meridian button: no items"},
        {"OpenmaiButt1", "opens a meridian: no items"},
        {"OpenMaiButt2", "opens a meridian: no items"},
        {"OpenMaiButt3", "opens a meridian: no items"},
        {"OpenMaiButt4", "opens a meridian: no items"},
        {"OpenMaiButt5", "opens a meridian: no items"},
        {"BatterSkill1", "a combo skill: no items"},
        {"BatterSkill2", "a combo skill: no items"},
        {"BatterSkill3", "a combo skill: no items"},
        {"ButtChongmai", "rushes a meridian: no items"},
        {"DBatterSort", "the combo order: no items"},
        {"DBatterPopMenu", "the combo order's menu: no items"},
        {"DStMagHero1", "the hero's magic page: no items"},
        {"DStMagHero2", "the hero's magic page: no items"},
        {"DStMagHero3", "the hero's magic page: no items"},
        {"DStMagHero4", "the hero's magic page: no items"},
        {"DStMagHero5", "the hero's magic page: no items"},
        {"DStMagHero6", "the hero's magic page: no items"},
        {"DSHPageUp", "pages the hero's magic: no items"},
        {"DSHPageDown", "pages the hero's magic: no items"},
        {"HeroState5", "the hero's inner-force pages hold no items"},
        {"HeroState6", "the hero's inner-force pages hold no items"},
        {"HeroState7", "the hero's inner-force pages hold no items"},
        {"HeroState8", "the hero's inner-force pages hold no items"},
        {"HeroOpenmaiButt1", "opens the hero's meridian: no items"},
        {"HeroOpenmaiButt2", "opens the hero's meridian: no items"},
        {"HeroOpenmaiButt3", "opens the hero's meridian: no items"},
        {"HeroOpenmaiButt4", "opens the hero's meridian: no items"},
        {"HeroOpenmaiButt5", "opens the hero's meridian: no items"},
        {"HerocmButt", "a hero's meridian button: no items"},
        {"HeroyqButt", "a hero's meridian button: no items"},
        {"HeroywButt", "a hero's meridian button: no items"},
        {"HerormButt", "a hero's meridian button: no items"},
        {"HeroBatterSkill1", "a hero's combo skill: no items"},
        {"HeroBatterSkill2", "a hero's combo skill: no items"},
        {"HeroBatterSkill3", "a hero's combo skill: no items"},
        {"HeroButtChongmai", "rushes the hero's meridian: no items"},
        {"DHeroAttZhanshi", "the hero's job: no items"},
        {"DHeroAttFashi", "the hero's job: no items"},
        {"DHeroAttDaoshi", "the hero's job: no items"},
        {"DHeroBatterPopMenu", "the hero's combo order's menu: no items"},
        {"DStateTab", "switches between the state pages and the inner-force pages: no items"},
        {"DHeroStateTab", "switches between the hero's state pages and inner-force pages: no items"},
        {"EngDButton4", "the belt window's button that shows or hides the enlarged chat: no items"},
    };
    return skipped;
}

std::vector<Action> WindowActions(TFrmDlg& form) {
    std::vector<Action> out;
    for (const ControlEntry& c : ControlTable()) {
        const std::string window = WindowOf(c.name);
        if (std::find(std::begin(kItemWindows), std::end(kItemWindows), window) == std::end(kItemWindows) || Skipped(c.name))
            continue;
        if (c.kind == ControlKind::Button) AddButton(out, c, form);
        if (c.kind == ControlKind::Grid) AddGrid(out, c, form);
    }
    return out;
}

}  // namespace vq::test::itemwalk
