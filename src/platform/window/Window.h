#pragma once
// The program's one window: the host window the engine presents into, plus its input and the window
// management the main form does (show, minimise, full screen, focus, caption, clipboard).
// Two kinds: SdlWindow (a real window) and HeadlessWindow (no display, for tests).
//
// Client coordinates are those of the picture: the client size is fixed when the window is made
// (800 × 600 for the game) and stays so in full screen, where the window scales the picture to the
// screen and the mouse back into picture coordinates.
#include <cstdint>
#include <string>

#include "platform/window/HostWindow.h"
#include "platform/window/WindowEvent.h"

namespace vq::window {

// The mouse cursor's shape over the window.
enum class CursorShape : uint8_t { Arrow, TextBeam };

class Window : public HostWindow {
public:
    // Takes the next pending event; false when there is none. Never waits.
    virtual bool PollEvent(WindowEvent& event) = 0;
    virtual bool HasPendingEvents() = 0;
    // The longest the application loop may block on its descriptors before it looks at the window
    // again; -1 when the window's events never arrive while the loop blocks.
    virtual int MaxWaitMs() const = 0;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void Minimise() = 0;
    virtual bool IsMinimised() const = 0;
    // True while the window is the one in front (has the keyboard).
    virtual bool HasFocus() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool IsFullScreen() const = 0;

    // The desktop's size in pixels (of the screen the window is on).
    virtual void DesktopSize(int& width, int& height) const = 0;
    // The client area's top-left corner on the desktop, and moving it there.
    virtual void Position(int& left, int& top) const = 0;
    virtual void MoveTo(int left, int top) = 0;
    // While captured, the mouse's moves and releases come to the window even outside its client area.
    virtual void SetMouseCapture(bool capture) = 0;
    virtual void SetCursorShape(CursorShape shape) = 0;

    virtual std::string Caption() const = 0;  // GBK
    // The clipboard's text as GBK (characters without a GBK code are left out); empty when none.
    virtual std::string ClipboardText() const = 0;
    // Puts GBK text on the clipboard (as UTF-8 for the desktop).
    virtual void SetClipboardText(const std::string& gbk) = 0;
};

}  // namespace vq::window
