#pragma once
// The base of the controls of a form: place and size in the form's client area, visibility, enabled
// state, colours and font, keyboard focus and the events the windows hook (public handler members).
//
// Input reaches a control through its form's manager: keys and characters while it has the focus,
// mouse events while the pointer is over it or it holds the mouse (from a press to the release).
// Mouse coordinates given to a control are its own (0, 0 is its top-left corner).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/font/FontFace.h"
#include "platform/forms/Canvas.h"
#include "platform/window/WindowEvent.h"

namespace vq::forms {

class Form;

class Control {
public:
    using KeyDownHandler = std::function<void(uint16_t& key, window::ShiftState shift)>;
    // One GBK character (or control character); clearing it swallows the key press.
    using KeyPressHandler = std::function<void(std::string& character)>;
    using MouseHandler = std::function<void(window::MouseButton button, int x, int y, window::ShiftState shift)>;

    explicit Control(Form& owner);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Owner() const { return owner_; }

    void SetBounds(int left, int top, int width, int height);
    // In the form's client coordinates.
    virtual Rect Bounds() const { return bounds_; }
    int Left() const { return Bounds().left; }
    int Top() const { return Bounds().top; }
    int Width() const { return Bounds().Width(); }
    int Height() const { return Bounds().Height(); }
    // In drawing-area coordinates.
    Rect ScreenBounds() const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);  // hiding the focused control takes the focus from it
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);  // so does disabling it
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop) { tabStop_ = tabStop; }

    Colour Color() const { return colour_; }
    void SetColor(Colour colour) { colour_ = colour; }
    Colour FontColor() const { return fontColour_; }
    void SetFontColor(Colour colour) { fontColour_ = colour; }
    // A family name in GBK and a pixel size; the default is the Song face at 12 pixels.
    void SetFont(std::string familyGbk, int pixelSize, bool bold = false);
    font::FontFace* Face();

    // Whether the control takes the keyboard (when visible and enabled).
    virtual bool Focusable() const { return false; }
    bool CanFocus() const;
    bool Focused() const;
    // Focuses the control when it can take the focus and its form is shown.
    void SetFocus();

    // Events. OnKeyDown may set the key to 0 and OnKeyPress may clear the character to swallow them.
    std::function<void()> OnClick;
    std::function<void()> OnEnter;  // got the focus
    std::function<void()> OnExit;   // lost the focus
    KeyDownHandler OnKeyDown;
    KeyPressHandler OnKeyPress;
    MouseHandler OnMouseDown;

    // The manager's side.
    void KeyDown(uint16_t key, window::ShiftState shift);
    void KeyPress(std::string character);
    void MouseDown(window::MouseButton button, int x, int y, window::ShiftState shift);
    virtual void MouseMove(int /*x*/, int /*y*/, window::ShiftState /*shift*/) {}
    virtual void MouseUp(window::MouseButton /*button*/, int /*x*/, int /*y*/, window::ShiftState /*shift*/) {}
    virtual void MouseWheel(int /*delta*/) {}
    // Paints the control into `area` (its screen bounds; the canvas is clipped to them).
    virtual void Paint(Canvas& canvas, const Rect& area) = 0;
    virtual void FocusChanged(bool /*focused*/) {}
    // Whether the Tab key is the control's own rather than a move to the next control.
    virtual bool WantsTab() const { return false; }

    // A list that opens over everything (a combo box's drop-down); screen coordinates.
    virtual Rect PopupBounds() const { return {}; }
    virtual void PaintPopup(Canvas& /*canvas*/) {}
    virtual void PopupMouseMove(int /*x*/, int /*y*/) {}
    virtual void PopupMouseDown(int /*x*/, int /*y*/) {}
    virtual void PopupWheel(int /*delta*/) {}
    virtual void ClosePopup() {}

protected:
    virtual void DoKeyDown(uint16_t /*key*/, window::ShiftState /*shift*/) {}
    virtual void DoKeyPress(const std::string& /*character*/) {}
    virtual void DoMouseDown(window::MouseButton /*button*/, int /*x*/, int /*y*/, window::ShiftState /*shift*/) {}
    // Fires OnClick.
    void Click();

private:
    Form& owner_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    Colour colour_ = kWhite;
    Colour fontColour_ = kBlack;
    std::string fontFamily_;
    int fontSize_ = 12;
    bool fontBold_ = false;
    std::shared_ptr<font::FontFace> face_;
};

}  // namespace vq::forms
