// The item windows' actions, read from the dialog form's table of controls: a window added to the
// table brings its buttons and grids into the walk without a line here.
#include <algorithm>
#include <cctype>
#include <typeinfo>
#include <map>
#include <set>

#include "dialogs/DialogWindow.h"
#include "support/ItemLedger.h"
#include "dialogs/itemwalk/PlayWalk.h"
#include "platform/window/WindowEvent.h"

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

// The control a press at the point (in the coordinates of the control's parent) goes to, as the drawn
// windows hand a press down: the last shown child under it first; null for none.
engine::TEngDConTrol* PressedAt(engine::TEngDConTrol& control, int x, int y) {
    for (size_t i = control.ChildControls.size(); i-- > 0;)
        if (engine::TEngDConTrol* child = control.ChildControls[i]; child->Visible)
            if (engine::TEngDConTrol* pressed = PressedAt(*child, x - control.Left, y - control.Top)) return pressed;
    return !control.IsBackdrop && control.HitTest(x, y) ? &control : nullptr;
}

// The window on the background that holds the control.
engine::TEngDConTrol* TopWindow(TFrmDlg& form, engine::TEngDConTrol* control) {
    while (control->DParent && control->DParent != form.DBackground) control = control->DParent;
    return control;
}

struct ScreenPoint {
    int x, y;
};

// A double click of the player's hand on a control (a button's middle, a grid cell's), given as the
// main form's events, while the control shows. Its window comes to the front first, as a press on a
// floating window's frame brings it and as the player moves other windows off one that does not float,
// so the control is on top at that point.
template <typename Of>
Action HandDoubleClick(std::string name, Of of, std::function<ScreenPoint(LedgerWorld&)> at, bool ctrl) {
    auto onTop = [of, at](LedgerWorld& w) {
        const engine::TEngDConTrol& background = *w.Dlg().DBackground;
        const ScreenPoint p = at(w);
        return OnScreen(of(w)) &&
               PressedAt(*TopWindow(w.Dlg(), of(w)), p.x - background.Left, p.y - background.Top) == of(w);
    };
    return {std::move(name),
            [of, at, ctrl, onTop](LedgerWorld& w) {
                engine::TEngDConTrol* window = TopWindow(w.Dlg(), of(w));
                w.Dlg().DBackground->DetachChild(window);
                w.Dlg().DBackground->AttachChild(window);
                const ScreenPoint p = at(w);
                w.DoubleClickAt(p.x, p.y, ctrl, [&] { return onTop(w); });
            },
            false, onTop};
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
    if (bound->OnDblClick) {
        auto middle = [button](LedgerWorld& w) {
            const engine::TEngDButton* b = button(w);
            return ScreenPoint{b->AbsoluteX(b->Left + b->Width / 2), b->AbsoluteY(b->Top + b->Height / 2)};
        };
        out.push_back(HandDoubleClick(std::string("double-click ") + c.name, button, middle, false));
    }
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
        if (bound->OnDblClick) {
            auto middle = [grid, cell](LedgerWorld& w) {
                const engine::TEngDGrid* g = grid(w);
                const int col = cell % g->ColCount, row = cell / g->ColCount;
                return ScreenPoint{g->AbsoluteX(g->Left + col * g->ColWidth + g->ColWidth / 2),
                                   g->AbsoluteY(g->Top + row * g->RowHeight + g->RowHeight / 2)};
            };
            for (const bool ctrl : {false, true})
                out.push_back(HandDoubleClick(std::string(ctrl ? "Ctrl+" : "") + "double-click " + at, grid, middle, ctrl));
        }
    }
}

const ControlEntry* Find(const std::string& name) {
    for (const ControlEntry& c : ControlTable())
        if (name == c.name) return &c;
    return nullptr;
}

// The last name of a class's mangled name ("N2vq11TBagWindowE" gives "11TBagWindow"): the mangled
// names of the handlers a class's own functions bind contain it.
std::string MangledClass(const std::type_info& type) {
    const std::string name = type.name();
    std::string last;
    for (size_t at = name.front() == 'N' ? 1 : 0; at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]));) {
        const size_t digits = name.find_first_not_of("0123456789", at);
        const size_t length = std::stoul(name.substr(at, digits - at));
        last = name.substr(at, digits - at + length);
        at = digits + length;
    }
    return last;
}

// The mangled names of the handlers the form binds to the control.
std::vector<std::string> HandlerTypes(const ControlEntry& c, TFrmDlg& form) {
    std::vector<std::string> out;
    if (c.kind == ControlKind::Button) {
        const auto* b = static_cast<engine::TEngDButton*>(c.of(form));
        if (b->OnClick) out.push_back(b->OnClick.target_type().name());
        if (b->OnDblClick) out.push_back(b->OnDblClick.target_type().name());
    } else if (c.kind == ControlKind::Grid) {
        const auto* g = static_cast<engine::TEngDGrid*>(c.of(form));
        if (g->OnGridSelect) out.push_back(g->OnGridSelect.target_type().name());
        if (g->OnDblClick) out.push_back(g->OnDblClick.target_type().name());
    }
    return out;
}

// The windows on the background that a window class holding the player's items binds handlers or
// pictures on.
std::set<std::string> ItemHoldingWindows(TFrmDlg& form) {
    std::set<std::string> windows;
    for (const std::unique_ptr<TDialogWindow>& window : form.Windows().All()) {
        if (!ItemLedger::HoldsItems(*window)) continue;
        const TDialogWindow& holder = *window;
        const std::string mangled = MangledClass(typeid(holder));
        std::vector<ImageRow> rows;
        window->AddPictures(rows);
        for (const ControlEntry& c : ControlTable()) {
            const std::vector<std::string> handlers = HandlerTypes(c, form);
            const bool binds = std::any_of(handlers.begin(), handlers.end(),
                                           [&](const std::string& h) { return h.find(mangled) != std::string::npos; });
            const bool draws = std::any_of(rows.begin(), rows.end(), [&](const ImageRow& r) { return r.control == c.of(form); });
            if (binds || draws) windows.insert(WindowOf(c.name));
        }
    }
    return windows;
}

// Whether the form binds a handler to the control: a button's click or double click, a grid's select
// or double click.
bool Bound(const ControlEntry& c, TFrmDlg& form) { return !HandlerTypes(c, form).empty(); }

}  // namespace

std::vector<std::string> ItemWindowControls(TFrmDlg& form) {
    const std::set<std::string> windows = ItemHoldingWindows(form);
    std::vector<std::string> out;
    for (const ControlEntry& c : ControlTable())
        if (windows.contains(WindowOf(c.name)) && Bound(c, form)) out.push_back(c.name);
    return out;
}

bool ActionClicks(const Action& action, const std::string& control) {
    const std::string& name = action.name;
    const size_t at = name.find(" " + control);
    if (at == std::string::npos) return false;
    const size_t end = at + 1 + control.size();
    return end == name.size() || name.compare(end, 6, " cell ") == 0;
}

void ShowControl(TFrmDlg& form, const std::string& control) {
    if (const ControlEntry* c = Find(control))
        for (engine::TEngDConTrol* at = c->of(form); at; at = at->DParent) at->Visible = true;
}

void ClickControl(TFrmDlg& form, const std::string& control) {
    const ControlEntry* c = Find(control);
    if (!c) return;
    if (c->kind == ControlKind::Grid) {
        auto* g = static_cast<engine::TEngDGrid*>(c->of(form));
        if (g->OnGridSelect) g->OnGridSelect(g, 0, 0, 0);
        else if (g->OnDblClick) g->OnDblClick(g);
        return;
    }
    auto* b = static_cast<engine::TEngDButton*>(c->of(form));
    if (b->OnClick) b->OnClick(b, 0, 0);
    else if (b->OnDblClick) b->OnDblClick(b);
}

const std::vector<SkippedControl>& SkippedControls() {
    static const std::vector<SkippedControl> skipped = {
        {"DBotLogout", "leaving play is the walk's own action", true},
        {"DBotExit", "ends the program", true},
        {"DInternet", "opens the web browser", true},
        {"DGDEditNotice", "opens a modal text editor that waits for the player's typing", true},
        {"DGDEditGrade", "opens a modal text editor that waits for the player's typing", true},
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
        {"DAttect", "the character window's fifth tab never shows"},
        {"DStateTab", "switches between the state pages and the inner-force pages: no items"},
        {"DHeroStateTab", "switches between the hero's state pages and inner-force pages: no items"},
        {"EngDButton4", "the belt window's button that shows or hides the enlarged chat: no items"},
        {"DPrevState", "pages the character window: the equipment page's items stay where they are"},
        {"DNextState", "pages the character window: the equipment page's items stay where they are"},
        {"RefusePublicChat", "the bottom bar's chat filter: no items"},
        {"DMenuPrev", "asks the goods menu's page: the NPC's goods, none of the player's"},
        {"DGDUp", "pages the guild window's text: no items"},
        {"DGDDown", "pages the guild window's text: no items"},
        {"DSellOffItem0", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem1", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem2", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem3", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem4", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem5", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem6", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem7", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem8", "selects a line of another player's consignment listing: that player's goods"},
        {"DSellOffItem9", "selects a line of another player's consignment listing: that player's goods"},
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
