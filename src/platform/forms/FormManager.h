#pragma once
// The forms laid over the game picture: their stacking order, the one control that has the keyboard,
// routing of the window's input and painting into the frame before present.
//
// HandleEvent offers a window event to the visible forms, topmost first, and says whether they took
// it; the program passes the rest to the game. Mouse: a press inside a form focuses the control under
// it (a press outside every form gives the keyboard back to the game); the pressed control then holds
// the mouse until the release. Keys and characters go to the focused control. While a modal form is
// up every mouse and keyboard event is taken, and only that form receives them.
//
// Main thread only. Forms register themselves on construction and leave on destruction.
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/window/Window.h"

namespace vq::forms {

class Control;
class Form;

class FormManager {
public:
    // `window` supplies the clipboard (nullptr: no clipboard).
    explicit FormManager(window::Window* window = nullptr) : window_(window) {}
    ~FormManager();
    FormManager(const FormManager&) = delete;
    FormManager& operator=(const FormManager&) = delete;
    // The forms must be gone before their manager.
    // The window that supplies the clipboard, when it is made after the manager.
    void SetWindow(window::Window* window) { window_ = window; }

    bool HandleEvent(const window::WindowEvent& event);
    // Paints the visible forms, bottom first, then an open drop-down list.
    void Paint(FrameBuffer frame);

    // Runs once per pass of a modal loop, between message passes: the program draws a frame here.
    // Without it the loop sleeps 10 ms per pass.
    void SetModalFrame(std::function<void()> frame) { modalFrame_ = std::move(frame); }

    // The control with the keyboard, or nullptr when the game has it.
    Control* Focused() const { return focused_; }
    void SetFocus(Control* control);
    Form* TopModal() const { return modal_.empty() ? nullptr : modal_.back(); }

    std::string ClipboardText() const;
    void SetClipboardText(const std::string& gbk);

    // The forms' side.
    void Register(Form& form);
    void Unregister(Form& form);
    void BringToFront(Form& form);
    void FormHidden(Form& form);
    void PushModal(Form& form);
    void PopModal(Form& form);
    void RunModalFrame();
    void OpenPopup(Control& control) { popup_ = &control; }
    void PopupClosed(Control& control);
    void BeginMove(Form& form);

private:
    bool HandleMouse(const window::WindowEvent& event);
    bool HandleKey(const window::WindowEvent& event);
    Form* FormAt(int x, int y) const;
    void ClosePopup();

    // Where the next character goes: to whoever took the key that made it, else to the focus.
    enum class CharRoute { Focus, Forms, Game };

    window::Window* window_;
    std::vector<Form*> forms_;  // bottom first
    std::vector<Form*> modal_;  // innermost last
    Control* focused_ = nullptr;
    Control* capture_ = nullptr;
    Control* popup_ = nullptr;
    Form* moving_ = nullptr;
    int moveX_ = 0;
    int moveY_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    CharRoute charRoute_ = CharRoute::Focus;
    std::function<void()> modalFrame_;
};

}  // namespace vq::forms
