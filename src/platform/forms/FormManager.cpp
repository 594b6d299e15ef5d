/*
 * Decides which form or control gets each input event and in what order the forms are painted.
 * HandleEvent sends mouse events to a moving form, then an open list, then the control holding the
 * mouse, and only then to the topmost form under the pointer; keys go straight to the focused
 * control. The stages share raw pointers to forms and controls, so Unregister and FormHidden drop
 * those that point into a departing form. Handlers may change focus, capture or the modal stack
 * while an event is being routed, so state is generally updated before they are called.
 */
#include "platform/forms/FormManager.h"

#include <algorithm>

#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/sys/Clock.h"
#include "platform/window/VirtualKey.h"

namespace vq::forms {

using window::EventKind;
using window::WindowEvent;

namespace {

// Tested against an event's shift state to tell whether any button is still down; a drag or
// capture ends when the last one is released.
constexpr window::ShiftState kButtons = window::kLeftButton | window::kRightButton | window::kMiddleButton;

// An item that is not in the list is no error, so Unregister can erase from modal_ without asking
// whether the form was modal.
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// A null control belongs to no form, so callers can pass focused_, capture_ or popup_ unchecked.
bool OwnedBy(const Control* control, const Form& form) { return control && &control->Owner() == &form; }

}  // namespace

FormManager::~FormManager() = default;

void FormManager::Register(Form& form) { forms_.push_back(&form); }

void FormManager::Unregister(Form& form) {
    Erase(forms_, &form);
    Erase(modal_, &form);
    // The form's controls are going with it: forget them without calling into them.
    if (OwnedBy(focused_, form)) focused_ = nullptr;
    if (OwnedBy(capture_, form)) capture_ = nullptr;
    if (OwnedBy(popup_, form)) popup_ = nullptr;
    if (moving_ == &form) moving_ = nullptr;
}

// The form goes to the top of its own group: with A, B and a stay-on-top T, raising A gives B, A,
// T. The insertion point is looked up after the erase, which invalidates earlier iterators.
void FormManager::BringToFront(Form& form) {
    Erase(forms_, &form);
    auto at = forms_.end();
    if (!form.StayOnTop()) {
        at = std::find_if(forms_.begin(), forms_.end(), [](const Form* f) { return f->StayOnTop(); });
    }
    forms_.insert(at, &form);
}

// If another form's control has the keyboard, it keeps it. With no focus at all the search still
// runs, so a modal form below can regain the keyboard.
void FormManager::FormHidden(Form& form) {
    if (OwnedBy(popup_, form)) ClosePopup();
    if (OwnedBy(capture_, form)) capture_ = nullptr;
    if (moving_ == &form) moving_ = nullptr;
    if (focused_ && !OwnedBy(focused_, form)) return;
    // The keyboard goes back to the modal form below, else to the game.
    for (auto it = modal_.rbegin(); it != modal_.rend(); ++it) {
        // The hidden form may still be on the modal stack, so it is skipped by identity.
        if (*it != &form && (*it)->Visible()) return (*it)->FocusFirst();
    }
    SetFocus(nullptr);
}

void FormManager::PushModal(Form& form) { modal_.push_back(&form); }
void FormManager::PopModal(Form& form) { Erase(modal_, &form); }

void FormManager::RunModalFrame() {
    if (modalFrame_) modalFrame_();
    else sys::SleepMs(10);
}

// focused_ changes before any handler runs, so a handler that calls SetFocus starts from the new
// state. The former control is told first, then the new one.
void FormManager::SetFocus(Control* control) {
    if (control == focused_) return;
    if (popup_ && popup_ != control) ClosePopup();
    Control* former = focused_;
    focused_ = control;
    if (former) {
        former->FocusChanged(false);
        if (former->OnExit) former->OnExit();
        if (focused_ != control) return;  // the exit handler moved the focus itself
    }
    if (control) {
        // The form remembers the control before OnEnter runs, so it can later return the keyboard
        // there.
        control->Owner().NoteFocused(*control);
        control->FocusChanged(true);
        if (control->OnEnter) control->OnEnter();
    }
}

std::string FormManager::ClipboardText() const { return window_ ? window_->ClipboardText() : std::string(); }

void FormManager::SetClipboardText(const std::string& gbk) {
    if (window_) window_->SetClipboardText(gbk);
}

void FormManager::PopupClosed(Control& control) {
    if (popup_ == &control) popup_ = nullptr;
}

// popup_ is cleared first, so a PopupClosed call made while the control closes its list finds
// nothing left to do.
void FormManager::ClosePopup() {
    if (Control* popup = popup_) {
        popup_ = nullptr;
        popup->ClosePopup();
    }
}

// Keeps the pointer's offset within the form: pressed at x 130 on a form at 100, the offset is 30,
// and a move to 150 puts the form at 120. Capture is dropped because the move swallows the release
// that would have ended it.
void FormManager::BeginMove(Form& form) {
    moving_ = &form;
    moveX_ = mouseX_ - form.Bounds().left;
    moveY_ = mouseY_ - form.Bounds().top;
    capture_ = nullptr;
}

Form* FormManager::FormAt(int x, int y) const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        if ((*it)->Visible() && (*it)->Bounds().Contains(x, y)) return *it;
    }
    return nullptr;
}

bool FormManager::HandleEvent(const WindowEvent& event) {
    switch (event.kind) {
        case EventKind::MouseMove:
        case EventKind::MouseDown:
        case EventKind::MouseUp:
        case EventKind::DoubleClick:
        case EventKind::MouseWheel: return HandleMouse(event);
        case EventKind::KeyDown:
        case EventKind::KeyUp:
        case EventKind::Char: return HandleKey(event);
        default: return false;
    }
}

bool FormManager::HandleMouse(const WindowEvent& e) {
    // Recorded before any routing, since BeginMove takes its offset from here.
    mouseX_ = e.x;
    mouseY_ = e.y;
    const bool modal = TopModal() != nullptr;
    if (moving_) {
        if (e.kind == EventKind::MouseMove) moving_->MoveTo(e.x - moveX_, e.y - moveY_);
        if (e.kind == EventKind::MouseUp && !(e.shift & kButtons)) moving_ = nullptr;
        return true;
    }
    if (popup_) {
        const Rect list = popup_->PopupBounds();
        if (list.Contains(e.x, e.y)) {
            if (e.kind == EventKind::MouseMove) popup_->PopupMouseMove(e.x - list.left, e.y - list.top);
            if (e.kind == EventKind::MouseDown && e.button == window::MouseButton::Left) {
                popup_->PopupMouseDown(e.x - list.left, e.y - list.top);
            }
            if (e.kind == EventKind::MouseWheel) popup_->PopupWheel(e.wheelDelta);
            return true;
        }
        // The wheel scrolls the open list even when the pointer is outside it.
        if (e.kind == EventKind::MouseWheel) {
            popup_->PopupWheel(e.wheelDelta);
            return true;
        }
        // A press anywhere else only closes the list.
        if (e.kind == EventKind::MouseDown || e.kind == EventKind::DoubleClick) {
            ClosePopup();
            return true;
        }
    }
    if (capture_) {
        Control* control = capture_;
        // The holder gets coordinates relative to itself, which may be negative or beyond its size
        // once the pointer leaves it.
        const Rect at = control->ScreenBounds();
        const int x = e.x - at.left;
        const int y = e.y - at.top;
        switch (e.kind) {
            case EventKind::MouseMove: control->MouseMove(x, y, e.shift); break;
            case EventKind::MouseDown: control->MouseDown(e.button, x, y, e.shift); break;
            case EventKind::MouseUp:
                // Released before the handler runs: if MouseUp opens a modal form, its nested
                // message loop must not keep sending the mouse here.
                if (!(e.shift & kButtons)) capture_ = nullptr;
                control->MouseUp(e.button, x, y, e.shift);
                break;
            case EventKind::MouseWheel: control->MouseWheel(e.wheelDelta); break;
            default: break;
        }
        return true;
    }
    Form* form = FormAt(e.x, e.y);
    // Other forms are out of reach under a modal one, yet the event still counts as taken and does
    // not get to the game.
    if (modal && form != TopModal()) form = nullptr;
    if (!form) {
        if (e.kind == EventKind::MouseDown && !modal) SetFocus(nullptr);
        return modal;
    }
    Control* control = form->ControlAt(e.x, e.y);
    // A disabled control is treated as bare form: a press still raises the form but reaches no
    // control.
    if (control && !control->Enabled()) control = nullptr;
    const Rect at = control ? control->ScreenBounds() : Rect{};
    switch (e.kind) {
        case EventKind::MouseMove:
            if (control) control->MouseMove(e.x - at.left, e.y - at.top, e.shift);
            break;
        case EventKind::MouseDown:
            BringToFront(*form);
            if (control && control->CanFocus()) control->SetFocus();
            else if (!OwnedBy(focused_, *form)) form->FocusFirst();
            if (control) {
                // Set before MouseDown so that a handler that hides the form or calls BeginMove
                // can clear it again.
                capture_ = control;
                control->MouseDown(e.button, e.x - at.left, e.y - at.top, e.shift);
            }
            break;
        case EventKind::MouseWheel:
            if (control) control->MouseWheel(e.wheelDelta);
            break;
        default: break;
    }
    return true;
}

bool FormManager::HandleKey(const WindowEvent& e) {
    const bool modal = TopModal() != nullptr;
    Control* control = focused_;
    switch (e.kind) {
        case EventKind::KeyDown: {
            const bool taken = control || modal;
            // Remembered for the Char that follows. If a key the game took opens a form with a
            // focused control, the route is Game and the key's letter is not typed into that
            // control.
            charRoute_ = taken ? CharRoute::Forms : CharRoute::Game;
            if (!control) return taken;
            if (e.key == window::kVkTab && !(e.shift & (window::kCtrl | window::kAlt)) && !control->WantsTab()) {
                control->Owner().SelectNext(e.shift & window::kShift);
            } else {
                control->KeyDown(e.key, e.shift);
            }
            return true;
        }
        case EventKind::KeyUp:
            charRoute_ = CharRoute::Focus;
            return control || modal;
        case EventKind::Char: {
            // A character follows the key that made it: it belongs to whoever took that key, even when
            // the key moved the focus; text with no key before it (an input method's) goes to the focus.
            const bool forms = charRoute_ == CharRoute::Focus ? control != nullptr : charRoute_ == CharRoute::Forms;
            // The Tab key has already moved the focus by now, so its character is dropped unless
            // the control wants tabs.
            if (forms && control && (e.text != "\t" || control->WantsTab())) control->KeyPress(e.text);
            return forms || modal;
        }
        default: return false;
    }
}

void FormManager::Paint(FrameBuffer frame) {
    Canvas canvas(frame);
    for (Form* form : forms_) {
        if (form->Visible()) form->Paint(canvas);
    }
    // Painted last, so the list lies above even stay-on-top forms.
    if (popup_) popup_->PaintPopup(canvas);
}

}  // namespace vq::forms
