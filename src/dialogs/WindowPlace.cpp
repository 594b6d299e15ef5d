#include "dialogs/WindowPlace.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/EngVorn3WinCtl.h"
#include "world/MShare.h"

namespace vq {
namespace {

struct Box {
    int32_t left, top, width, height;
};

Box BoxOf(const engine::TEngDConTrol& c) { return {c.Left, c.Top, c.Width, c.Height}; }

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool WholeOnScreen(const Box& b) {
    return b.left >= 0 && b.top >= 0 && b.left + b.width <= Screen.ScreenWidth && b.top + b.height <= Screen.ScreenHeight;
}

int32_t ClampX(int32_t x, int32_t width) { return std::clamp(x, 0, std::max(0, Screen.ScreenWidth - width)); }
int32_t ClampY(int32_t y, int32_t height) { return std::clamp(y, 0, std::max(0, Screen.ScreenHeight - height)); }

bool Shown(const engine::TEngDConTrol* c) { return c && c->Visible; }

}  // namespace

void KeepOnScreen(engine::TEngDConTrol& window) {
    window.Left = ClampX(window.Left, window.Width);
    window.Top = ClampY(window.Top, window.Height);
}

void ShowWindowAt(engine::TEngDWindow& window, int32_t x, int32_t y) {
    window.Left = x;
    window.Top = y;
    KeepOnScreen(window);
    window.SetVisible(true);
}

std::vector<const engine::TEngDConTrol*> ShownTopWindows(const engine::TEngDConTrol& window) {
    std::vector<const engine::TEngDConTrol*> shown;
    if (!window.DParent) return shown;
    for (const engine::TEngDConTrol* c : window.DParent->ChildControls) {
        const auto* top = dynamic_cast<const engine::TEngDWindow*>(c);
        if (top && top != &window && top->Floating && top->Visible) shown.push_back(top);
    }
    return shown;
}

bool MoveClearOf(engine::TEngDConTrol& window, const std::vector<const engine::TEngDConTrol*>& others) {
    const Box here = BoxOf(window);
    const auto clear = [&](const Box& b) {
        return std::none_of(others.begin(), others.end(), [&](const engine::TEngDConTrol* o) {
            return Shown(o) && o != &window && Overlap(b, BoxOf(*o));
        });
    };
    if (clear(here)) return true;
    std::optional<Box> best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    const auto consider = [&](int32_t left, int32_t top) {
        const Box b{left, top, here.width, here.height};
        if (!WholeOnScreen(b) || !clear(b)) return;
        const int64_t distance = std::abs(int64_t{left} - here.left) + std::abs(int64_t{top} - here.top);
        if (distance < bestDistance) bestDistance = distance, best = b;
    };
    // Beside one of them along the window's own row or column, or in a corner that two of them make
    // (right of one and above another, say).
    std::vector<int32_t> xs{ClampX(here.left, here.width)}, ys{ClampY(here.top, here.height)};
    for (const engine::TEngDConTrol* o : others) {
        if (!Shown(o) || o == &window) continue;
        const Box b = BoxOf(*o);
        xs.insert(xs.end(), {b.left + b.width, b.left - here.width});
        ys.insert(ys.end(), {b.top + b.height, b.top - here.height});
    }
    for (int32_t x : xs)
        for (int32_t y : ys) consider(x, y);
    if (!best) return false;
    window.Left = best->left;
    window.Top = best->top;
    return true;
}

bool MoveClearOfShown(engine::TEngDConTrol& window, const std::vector<const engine::TEngDConTrol*>& panels) {
    std::vector<const engine::TEngDConTrol*> others = ShownTopWindows(window);
    others.insert(others.end(), panels.begin(), panels.end());
    return MoveClearOf(window, others);
}

void MoveShownClearOf(const engine::TEngDConTrol& panel) {
    if (!panel.Visible || !panel.DParent) return;
    for (engine::TEngDConTrol* c : panel.DParent->ChildControls) {
        auto* top = dynamic_cast<engine::TEngDWindow*>(c);
        if (top && top != &panel && top->Floating && top->Visible && Overlap(BoxOf(*top), BoxOf(panel)))
            MoveClearOfShown(*top, {&panel});
    }
}

}  // namespace vq
