#pragma once
// Windows laid out by a test: each at a place and size of its own, and whether two lie apart.
#include <initializer_list>

#include "engine/EngVorn3WinCtl.h"

namespace vq::test {

struct WindowAt {
    engine::TEngDConTrol* window;
    int left, top, width, height;
};

inline void PlaceWindows(std::initializer_list<WindowAt> places) {
    for (const WindowAt& p : places) {
        p.window->Left = p.left;
        p.window->Top = p.top;
        p.window->Width = p.width;
        p.window->Height = p.height;
    }
}

inline bool Apart(const engine::TEngDConTrol& a, const engine::TEngDConTrol& b) {
    return a.Left >= b.Left + b.Width || b.Left >= a.Left + a.Width || a.Top >= b.Top + b.Height || b.Top >= a.Top + a.Height;
}

// Whole on a drawing area of 800 x 600.
inline bool OnTheScreen(const engine::TEngDConTrol& w) {
    return w.Left >= 0 && w.Top >= 0 && w.Left + w.Width <= 800 && w.Top + w.Height <= 600;
}

}  // namespace vq::test
