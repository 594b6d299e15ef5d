#pragma once
// A window of the widget set: a rectangle in drawing-area coordinates laid over the game picture,
// with an optional caption bar and border, owning its controls. The controls' tab order is the order
// they were added; later controls lie above earlier ones.
//
// ShowModal shows the form above every other and runs the application's ProcessMessages until the
// form gets a modal result (or is closed or hidden, which gives Cancel, or the application is
// terminated, which gives Cancel too); between passes it runs the frame callback the program gave
// the manager, so the game picture goes on.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/forms/Control.h"

namespace vq::forms {

class FormManager;

enum ModalResult : int { kMrNone = 0, kMrOk = 1, kMrCancel = 2 };

enum class BorderStyle { None, Single };

class Form {
public:
    static constexpr int kCaptionHeight = 18;

    explicit Form(FormManager& manager);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    FormManager& Manager() const { return manager_; }

    // Makes a control owned by the form: Add<Edit>() constructs Edit(form).
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto control = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *control;
        controls_.push_back(std::move(control));
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    // Outer place and size, drawing-area coordinates.
    void SetBounds(int left, int top, int width, int height);
    void MoveTo(int left, int top);
    Rect Bounds() const { return bounds_; }
    // The area the controls lie in (inside the border and caption bar), drawing-area coordinates.
    Rect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string gbk) { caption_ = std::move(gbk); }
    BorderStyle Border() const { return border_; }
    void SetBorderStyle(BorderStyle style) { border_ = style; }
    Colour Color() const { return colour_; }
    void SetColor(Colour colour) { colour_ = colour; }
    // A form that stays on top lies above every form that does not.
    bool StayOnTop() const { return stayOnTop_; }
    void SetStayOnTop(bool stayOnTop);

    bool Visible() const { return visible_; }
    // Shows the form above the others and gives it the keyboard.
    void Show();
    void Hide();
    // Hides the form; a modal form gets Cancel unless it has a result already.
    void Close();
    int ShowModal();
    bool Modal() const { return modal_; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    // Whether one of the form's controls has the keyboard.
    bool Active() const;
    // The control that has the keyboard while the form is active (the last one focused); setting it
    // on the active form also focuses it.
    Control* ActiveControl() const { return activeControl_; }
    void SetActiveControl(Control* control);
    // Moves the focus to the next (or previous) control in tab order that can take it.
    void SelectNext(bool backward);
    // Moves the form with the mouse until the button is released (call from a mouse-press handler).
    void BeginMove();

    std::function<void()> OnShow;
    std::function<void()> OnHide;

    // The manager's side.
    Control* ControlAt(int screenX, int screenY) const;
    void Paint(Canvas& canvas);
    void ControlGone(Control& control);  // a control was hidden or disabled
    void FocusFirst();  // the active control, else the first that can take the focus
    void NoteFocused(Control& control) { activeControl_ = &control; }

private:
    FormManager& manager_;
    std::vector<std::unique_ptr<Control>> controls_;
    Rect bounds_;
    std::string caption_;
    BorderStyle border_ = BorderStyle::Single;
    Colour colour_ = kFace;
    bool visible_ = false;
    bool stayOnTop_ = false;
    bool modal_ = false;
    int modalResult_ = kMrNone;
    Control* activeControl_ = nullptr;
    std::shared_ptr<font::FontFace> captionFace_;
};

}  // namespace vq::forms
