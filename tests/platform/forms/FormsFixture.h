#pragma once
// A form manager over a headless window with the manual clock installed, events made the way the
// window makes them, and a frame to paint into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/Form.h"
#include "platform/forms/FormManager.h"
#include "platform/sys/Clock.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/VirtualKey.h"

namespace forms_test {

using vq::window::EventKind;
using vq::window::MouseButton;
using vq::window::WindowEvent;

inline WindowEvent Char(std::string text) {
    WindowEvent e;
    e.kind = EventKind::Char;
    e.text = std::move(text);
    return e;
}

inline WindowEvent Key(uint16_t key, vq::window::ShiftState shift = 0, EventKind kind = EventKind::KeyDown) {
    WindowEvent e;
    e.kind = kind;
    e.key = key;
    e.shift = shift;
    return e;
}

inline WindowEvent Mouse(EventKind kind, int x, int y, MouseButton button = MouseButton::Left) {
    WindowEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.shift = kind == EventKind::MouseDown && button == MouseButton::Left ? vq::window::kLeftButton : 0;
    return e;
}

struct FormsTest : ::testing::Test {
    static constexpr uint32_t kBackdrop = 0xFF102030;  // the "game picture" under the forms

    vq::sys::ManualClock clock{1000};
    vq::sys::ScopedClock scope{clock};
    vq::window::HeadlessWindow window;
    vq::forms::FormManager manager{&window};
    std::vector<uint32_t> frame = std::vector<uint32_t>(200 * 100, kBackdrop);

    bool Send(const WindowEvent& e) { return manager.HandleEvent(e); }
    // A key as the window delivers it: the key press, then its character when it makes one.
    bool Press(uint16_t key, const std::string& character = {}, vq::window::ShiftState shift = 0) {
        bool taken = Send(Key(key, shift));
        if (!character.empty()) taken = Send(Char(character)) && taken;
        Send(Key(key, shift, EventKind::KeyUp));
        return taken;
    }
    bool Type(const std::string& character) { return Send(Char(character)); }
    bool Click(int x, int y) {
        const bool taken = Send(Mouse(EventKind::MouseDown, x, y));
        Send(Mouse(EventKind::MouseUp, x, y));
        return taken;
    }
    void Paint() {
        std::fill(frame.begin(), frame.end(), kBackdrop);
        manager.Paint({frame.data(), 200, 100});
    }
    uint32_t Pixel(int x, int y) const { return frame[size_t(y) * 200 + size_t(x)]; }
    // How many pixels of a rectangle of the frame have the colour (0xRRGGBB, painted opaque).
    int Count(const vq::forms::Rect& r, uint32_t rgb) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += Pixel(x, y) == (0xFF000000 | rgb);
        return n;
    }
};

}  // namespace forms_test
