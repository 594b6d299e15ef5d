#pragma once
// The program's one window: the host window the engine presents into, plus its input and the window
// management the main form does (show, minimise, full screen, focus, caption, clipboard).
// Two kinds: SdlWindow (a real window) and HeadlessWindow (no display, for tests).
//
// Client coordinates are those of the picture: the client size is fixed when the window is made
// (800 × 600 for the game) and stays so in full screen, where the window scales the picture to the
// screen and the mouse back into picture coordinates.
#include <string>

#include "platform/window/HostWindow.h"
#include "platform/window/WindowEvent.h"

namespace vq::window {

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

    virtual std::string Caption() const = 0;  // GBK
    // The clipboard's text as GBK (characters without a GBK code are left out); empty when none.
    virtual std::string ClipboardText() const = 0;
    // Puts GBK text on the clipboard (as UTF-8 for the desktop).
    virtual void SetClipboardText(const std::string& gbk) = 0;
};

}  // namespace vq::window
