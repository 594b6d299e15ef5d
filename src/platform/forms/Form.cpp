/*
 * Owns the window-like behaviour of a form: showing, hiding, running modally, moving focus among
 * its controls and painting them. Stacking order, focus and the modal stack belong to the manager,
 * with which a form registers for its whole lifetime. Nothing here stores whether the form is
 * active; that follows from which control the manager has focused. The order of controls_ matters
 * twice, as the tab order and as the painting order from back to front.
 */
#include "platform/forms/Form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/font/FontCache.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"

namespace vq::forms {

Form::Form(FormManager& manager) : manager_(manager) { manager_.Register(*this); }

Form::~Form() { manager_.Unregister(*this); }

void Form::SetBounds(int left, int top, int width, int height) {
    bounds_ = Rect::Sized(left, top, std::max(width, 0), std::max(height, 0));
}

void Form::MoveTo(int left, int top) { SetBounds(left, top, bounds_.Width(), bounds_.Height()); }

Rect Form::ClientRect() const {
    Rect r = bounds_;
    if (border_ == BorderStyle::Single) {
        r = r.Inflated(-1);
        if (!caption_.empty()) r.top += kCaptionHeight;
    }
    // A form too small for its border and caption gets a zero-sized area, so its width and height
    // are not negative.
    if (r.Empty()) return Rect{r.left, r.top, r.left, r.top};
    return r;
}

void Form::SetStayOnTop(bool stayOnTop) {
    stayOnTop_ = stayOnTop;
    manager_.BringToFront(*this);
}

void Form::Show() {
    const bool wasVisible = visible_;
    visible_ = true;
    manager_.BringToFront(*this);
    FocusFirst();
    // OnShow comes last, so the handler finds the form in front with its focus already chosen.
    // Showing a visible form again raises and refocuses it without firing the event.
    if (!wasVisible && OnShow) OnShow();
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    // Setting a result is what ends the loop in ShowModal, so hiding a modal form by whatever
    // route counts as a cancel unless a result was chosen.
    if (modal_ && modalResult_ == kMrNone) modalResult_ = kMrCancel;
    manager_.FormHidden(*this);
    if (OnHide) OnHide();
}

void Form::Close() {
    if (modal_ && modalResult_ == kMrNone) modalResult_ = kMrCancel;
    Hide();
}

int Form::ShowModal() {
    app::Application* app = app::Application::Current();
    if (!app) throw std::logic_error("a modal form needs the application");
    if (modal_) throw std::logic_error("the form is modal already");
    modalResult_ = kMrNone;
    modal_ = true;
    manager_.PushModal(*this);
    // Ends the modal state on every way out, including an exception from a handler. modal_ is
    // cleared before Hide, so Hide leaves the result alone.
    struct Ending {
        Form& form;
        ~Ending() {
            form.manager_.PopModal(form);
            form.modal_ = false;
            form.Hide();
        }
    } ending{*this};
    Show();
    while (modalResult_ == kMrNone) {
        if (app->Terminated()) {
            modalResult_ = kMrCancel;
            break;
        }
        app->ProcessMessages();
        // Handling messages may have set the result, in which case no further frame is run.
        if (modalResult_ == kMrNone) manager_.RunModalFrame();
    }
    return modalResult_;
}

void Form::SetActiveControl(Control* control) {
    if (control && &control->Owner() != this) return;
    activeControl_ = control;
    // On an inactive form the control is only remembered, and FocusFirst gives it the focus when
    // the form is shown.
    if (Active() && control) control->SetFocus();
}

bool Form::Active() const {
    const Control* focused = manager_.Focused();
    return focused && &focused->Owner() == this;
}

void Form::FocusFirst() {
    if (activeControl_ && activeControl_->CanFocus()) return manager_.SetFocus(activeControl_);
    for (auto& c : controls_) {
        if (c->CanFocus() && c->TabStop()) {
            activeControl_ = c.get();
            return manager_.SetFocus(c.get());
        }
    }
    manager_.SetFocus(nullptr);
}

void Form::SelectNext(bool backward) {
    const size_t n = controls_.size();
    if (n == 0) return;
    size_t at = n;
    for (size_t i = 0; i < n; ++i) {
        if (controls_[i].get() == manager_.Focused()) at = i;
    }
    for (size_t step = 1; step <= n; ++step) {
        // at equal to n means the focus is not on this form, so the search starts from the first
        // control, or from the last when going backward. Otherwise it goes round from the
        // neighbour: with 4 controls and at = 1, backward tries 0, 3, 2 and finally 1 itself.
        size_t i = at == n ? (backward ? n - step : step - 1) : (backward ? (at + n - step) % n : (at + step) % n);
        Control* c = controls_[i].get();
        if (c->CanFocus() && c->TabStop()) return c->SetFocus();
    }
}

void Form::BeginMove() { manager_.BeginMove(*this); }

Control* Form::ControlAt(int screenX, int screenY) const {
    if (!ClientRect().Contains(screenX, screenY)) return nullptr;
    // Later controls are painted over earlier ones, so the search runs backward to find the
    // topmost.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        if ((*it)->Visible() && (*it)->ScreenBounds().Contains(screenX, screenY)) return it->get();
    }
    return nullptr;
}

void Form::ControlGone(Control& control) {
    if (manager_.Focused() == &control) SelectNext(false);
    // SelectNext leaves the focus as it was when no other control can take it, or when the form is
    // not visible, so it is cleared here.
    if (manager_.Focused() == &control) manager_.SetFocus(nullptr);
}

void Form::Paint(Canvas& canvas) {
    const Rect former = canvas.NarrowClip(bounds_);
    canvas.FillRect(bounds_, colour_);
    if (border_ == BorderStyle::Single) {
        canvas.FrameRect(bounds_, kShadow);
        if (!caption_.empty()) {
            const Rect bar{bounds_.left + 1, bounds_.top + 1, bounds_.right - 1, bounds_.top + 1 + kCaptionHeight};
            canvas.FillRect(bar, kHighlight);
            if (!captionFace_) captionFace_ = font::OpenFont(GbkText(u8"宋体"), 12);
            const Rect inBar = canvas.NarrowClip(bar);
            const int height = captionFace_ ? captionFace_->Height() : 0;
            canvas.Text(bar.left + 4, bar.top + (kCaptionHeight - height) / 2, caption_, captionFace_.get(), kHighlightText);
            canvas.RestoreClip(inBar);
        }
    }
    canvas.NarrowClip(ClientRect());
    const Rect client = canvas.Clip();
    for (auto& c : controls_) {
        if (!c->Visible()) continue;
        const Rect area = c->ScreenBounds();
        canvas.NarrowClip(area);
        c->Paint(canvas, area);
        // The clip goes back to the client area after each control; otherwise the next one would
        // be narrowed to the overlap with this one.
        canvas.RestoreClip(client);
    }
    canvas.RestoreClip(former);
}

}  // namespace vq::forms
