/*
 * Keeps the state that controls share and passes input on in two stages: the public handler runs
 * first, then the protected virtual that a derived control overrides. A handler that zeroes the
 * key or empties the character stops the second stage. Focus is held by the manager, so a control
 * asks it rather than keeping a flag.
 */
#include "platform/forms/Control.h"

#include "platform/font/FontCache.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormManager.h"
#include "platform/text/Gbk.h"

namespace vq::forms {

Control::Control(Form& owner) : owner_(owner), fontFamily_(GbkText(u8"宋体")) {}

void Control::SetBounds(int left, int top, int width, int height) {
    bounds_ = Rect::Sized(left, top, width < 0 ? 0 : width, height < 0 ? 0 : height);
}

Rect Control::ScreenBounds() const {
    const Rect client = owner_.ClientRect();
    const Rect b = Bounds();
    return {client.left + b.left, client.top + b.top, client.left + b.right, client.top + b.bottom};
}

void Control::SetVisible(bool visible) {
    // The flag changes before the form is told, so CanFocus is already false and the form's search
    // for the next control cannot settle on this one again.
    visible_ = visible;
    if (!visible) owner_.ControlGone(*this);
}

void Control::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) owner_.ControlGone(*this);
}

void Control::SetFont(std::string familyGbk, int pixelSize, bool bold) {
    fontFamily_ = std::move(familyGbk);
    fontSize_ = pixelSize;
    fontBold_ = bold;
    face_.reset();
}

font::FontFace* Control::Face() {
    // Opened on first use and again after SetFont drops it; the result may be null, so painting
    // and measuring code checks it.
    if (!face_) face_ = font::OpenFont(fontFamily_, fontSize_, font::FontStyle{fontBold_, false});
    return face_.get();
}

bool Control::CanFocus() const { return Focusable() && visible_ && enabled_; }

bool Control::Focused() const { return owner_.Manager().Focused() == this; }

void Control::SetFocus() {
    if (CanFocus() && owner_.Visible()) owner_.Manager().SetFocus(this);
}

void Control::KeyDown(uint16_t key, window::ShiftState shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
    if (key != 0) DoKeyDown(key, shift);
}

void Control::KeyPress(std::string character) {
    if (OnKeyPress) OnKeyPress(character);
    if (!character.empty()) DoKeyPress(character);
}

void Control::MouseDown(window::MouseButton button, int x, int y, window::ShiftState shift) {
    if (OnMouseDown) OnMouseDown(button, x, y, shift);
    DoMouseDown(button, x, y, shift);
}

void Control::Click() {
    if (OnClick) OnClick();
}

}  // namespace vq::forms
