/*
 * Builds the dialog form and the engine-drawn controls it owns. The constructor makes the controls
 * from the rows of FStateControls.def, links them, then sets click sounds, binds the form's own
 * handlers and makes the window objects last, when the controls they work on exist. Each control
 * is owned by controls_ under its name, while the member of that name is a plain pointer to it.
 * The destructor takes back global hooks and pointers before the controls go.
 */
#include "dialogs/FState.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "dialogs/PlainFace.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"

namespace vq {

TFrmDlg* FrmDlg = nullptr;

// The returned pointer stays valid when controls_ grows, because only the unique_ptr moves and not
// the control. The name is kept as a pointer without a copy, so it must outlive the form, as a
// literal does. State bits combine: 3 (kHidden and kFloating) makes a window that starts hidden
// and floats, while the floating bit does nothing for a control that is no TEngDWindow.
template <class T>
T* TFrmDlg::Make(const char* name, engine::TEngDConTrol* parent, int state) {
    auto control = std::make_unique<T>();
    T* made = control.get();
    made->DParent = parent;
    made->Visible = (state & kHidden) == 0;
    if constexpr (std::is_base_of_v<engine::TEngDWindow, T>) made->Floating = (state & kFloating) != 0;
    if constexpr (std::is_same_v<engine::TEngDButton, T>) {
        made->ClickCount = engine::csNorm;
        // Capturing this is sound because the form can be neither copied nor moved.
        made->OnClickSound = [this](engine::TEngDConTrol* sender, engine::TClickSound sound) {
            DLoginNewClickSound(sender, sound);
        };
    }
    controls_.push_back({name, std::move(control)});
    return made;
}

TFrmDlg::TFrmDlg() {
// The stringised name becomes the ControlByName key, so key and member cannot drift apart. The
// parent is evaluated as its row runs: a row naming a member that a later row makes would pass
// nullptr.
#define DLG_WINDOW(name, parent, state) name = Make<engine::TEngDWindow>(#name, parent, state);
#define DLG_BUTTON(name, parent, state) name = Make<engine::TEngDButton>(#name, parent, state);
#define DLG_GRID(name, parent, state) name = Make<engine::TEngDGrid>(#name, parent, state);
#include "dialogs/FStateControls.def"

    std::vector<engine::TEngDConTrol*> owned;
    owned.reserve(controls_.size());
    for (const NamedControl& c : controls_) owned.push_back(c.control.get());
    // Loaded receives the complete list, so this pass waits until every control has been made.
    for (engine::TEngDConTrol* c : owned) c->Loaded(owned);
    // Walks DStateHero's child list, so it has to follow the Loaded pass.
    AssignClickSounds();
    BindLoginDialogs();
    FormCreate();
    BindSelectChrHandlers();
    BindCarriedItemHandlers();
    BindLogo();
    MakeWindows();
}

// The body runs before the members are destroyed, so the controls are still alive while the
// globals are compared with them.
TFrmDlg::~TFrmDlg() {
    UnbindNativeWindowHooks();
    engine::EngWinCtlHooks.paintPlainFace = nullptr;
    // Focus, capture and the modal window must not outlive the controls they point at.
    for (const NamedControl& c : controls_) {
        if (engine::EngFocusControl == c.control.get()) engine::ReleaseControlFocus();
        if (engine::EngCaptureControl == c.control.get()) engine::ReleaseControlCapture();
        if (engine::EngModalWindow == c.control.get()) engine::EngModalWindow = nullptr;
    }
}

void TFrmDlg::FormCreate() {
    HiddenEdits.clear();
    Blink500 = 0;
    Blink200 = 0;
    Blink500Tick = 0;
    Blink200Tick = sys::TickMs();
    BindNativeWindowHooks();
    UsePressedFace({DFrdClose});  // the friend list has no window of its own
    BindPlainFaces();
}

void TFrmDlg::BindPlainFaces() {
    engine::EngWinCtlHooks.paintPlainFace = PaintPlainFace;
    // The full-screen backdrop, the character selection over its scene and the minimap, whose painter
    // draws the overview (translucent at the player's wish), show what lies beneath.
    const std::initializer_list<const engine::TEngDConTrol*> seeThrough{DBackground, DSelectChr, DWMiniMap};
    for (const NamedControl& c : controls_) {
        if (dynamic_cast<engine::TEngDWindow*>(c.control.get()) &&
            std::find(seeThrough.begin(), seeThrough.end(), c.control.get()) == seeThrough.end())
            c.control->PlainFace = true;
    }
    // Buttons that no table gives a picture, with their captions.
    using Captioned = std::pair<engine::TEngDButton*, const char8_t*>;
    for (const auto& [button, caption] :
         {Captioned{DbtMail, u8"邮"}, Captioned{DbtMission, u8"任"}, Captioned{DbtAction, u8"活"},
          Captioned{DbtHelp, u8"帮"}, Captioned{DMenuPrev, u8"<-"}, Captioned{DMenuNext, u8"->"},
          Captioned{DLostItemPrev, u8"<-"}, Captioned{DLostItemNext, u8"->"}, Captioned{DPlayDrinkClose, u8"x"},
          Captioned{DNewKivAssistantClose, u8"x"},
          // the assistant's page tabs, by their hints
          Captioned{DNewKivBasic, u8"基本"}, Captioned{DNewKivProtect, u8"保护"}, Captioned{DNewKivSkill, u8"技能"},
          Captioned{DNewKivKey, u8"按键"}, Captioned{DNedKivHelp, u8"帮助"}}) {
        button->PlainFace = true;
        button->Caption = GbkText(caption);
    }
}

// A linear, case-sensitive search that compares the text and not the pointers; with duplicate
// names the first one made wins.
engine::TEngDConTrol* TFrmDlg::ControlByName(std::string_view name) const {
    auto it = std::find_if(controls_.begin(), controls_.end(),
                           [name](const NamedControl& c) { return name == c.name; });
    return it == controls_.end() ? nullptr : it->control.get();
}

namespace {

// Buttons whose click kind is not the common csNorm.
struct ClickKind {
    const char* name;
    engine::TClickSound kind;
};
constexpr ClickKind kClickKinds[] = {
    {"DLOGO", engine::csNone},  // the full-screen picture: a backdrop, never a click target
    {"DCloseHeroState", engine::csNorm},
    {"DStMagHero1", engine::csStone}, {"DStMagHero2", engine::csStone}, {"DStMagHero3", engine::csStone},
    {"DStMagHero4", engine::csStone}, {"DStMagHero5", engine::csStone}, {"DStMagHero6", engine::csStone},
    {"DSHPageUp", engine::csGlass},   {"DSHPageDown", engine::csGlass}, {"HeroState1", engine::csGlass},
    {"HeroState2", engine::csGlass},  {"HeroState3", engine::csGlass},  {"HeroState4", engine::csGlass},
    {"HeroState6", engine::csGlass},  {"HeroState7", engine::csGlass},
};

}  // namespace

// The order matters. Make gave each button csNorm, the sweep silences the hero window's direct
// child buttons, and the table then has the last word. Run the other way round, the sweep would
// wipe out the table's entries for those children.
void TFrmDlg::AssignClickSounds() {
    // The hero state window is silent but for the buttons the table names.
    for (engine::TEngDConTrol* child : DStateHero->ChildControls) {
        if (auto* button = dynamic_cast<engine::TEngDButton*>(child)) button->ClickCount = engine::csNone;
    }
    for (const ClickKind& entry : kClickKinds) {
        // An unknown name gives nullptr, which dynamic_cast passes on, so a misspelt entry, or one
        // naming a control that is no button, is skipped silently.
        if (auto* button = dynamic_cast<engine::TEngDButton*>(ControlByName(entry.name))) {
            button->ClickCount = entry.kind;
        }
    }
}

// The kind comes from the button's ClickCount setting: DStMagHero1 is set to csStone by the table
// and so plays 104, while an untouched button keeps csNorm and plays 103.
void TFrmDlg::DLoginNewClickSound(engine::TEngDConTrol* /*sender*/, engine::TClickSound sound) {
    switch (sound) {
        case engine::csStone: engine::PlaySound(104); break;
        case engine::csGlass: engine::PlaySound(105); break;
        case engine::csNorm: engine::PlaySound(103); break;
        case engine::csNone: break;
    }
}

}  // namespace vq
