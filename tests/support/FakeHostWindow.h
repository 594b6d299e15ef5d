#pragma once
// A host window for tests: keeps the last presented frame and counts presents.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/HostWindow.h"

namespace vq::test {

class FakeHostWindow final : public window::HostWindow {
public:
    void Present(const uint32_t* pixels, int width, int height) override {
        ++presents;
        frameWidth = width;
        frameHeight = height;
        frame.assign(pixels, pixels + size_t(width) * height);
    }
    int ClientWidth() const override { return 800; }
    int ClientHeight() const override { return 600; }
    void CursorPos(int& x, int& y) const override {
        x = cursorX;
        y = cursorY;
    }
    void MoveCursor(int x, int y) override {
        cursorX = x;
        cursorY = y;
    }
    bool KeyHeld(int virtualKey) const override { return virtualKey == heldKey; }
    void SetCaption(const std::string& gbkCaption) override { caption = gbkCaption; }

    uint32_t Pixel(int x, int y) const { return frame.at(size_t(y) * frameWidth + x); }

    int presents = 0;
    int frameWidth = 0, frameHeight = 0;
    std::vector<uint32_t> frame;
    int cursorX = 0, cursorY = 0;
    int heldKey = -1;
    std::string caption;
};

}  // namespace vq::test
