#pragma once
// Windows laid out by a test: each at a place and size of its own.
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

}  // namespace vq::test
