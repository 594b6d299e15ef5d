#pragma once
// The window the engine draws into. The engine never creates one: the main form hands it its host
// window, and every frame the engine presents its back buffer there.
#include <cstdint>
#include <string>

namespace vq::window {

class HostWindow {
public:
    virtual ~HostWindow() = default;

    // Shows one frame: width × height pixels, 0xAARRGGBB, rows of exactly `width` pixels, top row first.
    // The window scales it to its client area when the two sizes differ (full screen).
    virtual void Present(const uint32_t* pixels, int width, int height) = 0;

    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;
    // The mouse cursor in client coordinates.
    virtual void CursorPos(int& x, int& y) const = 0;
    // Moves the mouse cursor to a point in client coordinates.
    virtual void MoveCursor(int x, int y) {
        (void)x;
        (void)y;
    }
    // True while the key of that virtual-key code is down on the keyboard.
    virtual bool KeyHeld(int virtualKey) const {
        (void)virtualKey;
        return false;
    }
    // Window caption (GBK).
    virtual void SetCaption(const std::string& gbkCaption) = 0;
};

}  // namespace vq::window
