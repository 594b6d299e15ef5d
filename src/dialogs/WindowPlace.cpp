#include "dialogs/WindowPlace.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/EngVorn3WinCtl.h"
#include "world/MShare.h"

namespace vq {
namespace {

bool WholeOnScreen(const ScreenBox& b) {
    return b.left >= 0 && b.top >= 0 && b.left + b.width <= Screen.ScreenWidth && b.top + b.height <= Screen.ScreenHeight;
}

int32_t ClampX(int32_t x, int32_t width) { return std::clamp(x, 0, std::max(0, Screen.ScreenWidth - width)); }
int32_t ClampY(int32_t y, int32_t height) { return std::clamp(y, 0, std::max(0, Screen.ScreenHeight - height)); }

// Moves the window so that what it covers starts at (left, top).
void MoveCoveredTo(engine::TEngDConTrol& window, const ScreenBox& covered, int32_t left, int32_t top) {
    window.Left += left - covered.left;
    window.Top += top - covered.top;
}

bool IsShownFloating(const engine::TEngDConTrol* c, const engine::TEngDConTrol& besides) {
    const auto* top = dynamic_cast<const engine::TEngDWindow*>(c);
    return top && top != &besides && top->Floating && top->Visible;
}

}  // namespace

bool Overlap(const ScreenBox& a, const ScreenBox& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

ScreenBox OwnBox(const engine::TEngDConTrol& control) {
    return {control.AbsoluteX(control.Left), control.AbsoluteY(control.Top), control.Width, control.Height};
}

ScreenBox CoveredBox(const engine::TEngDConTrol& control) {
    const ScreenBox own = OwnBox(control);
    int32_t left = own.left, top = own.top, right = own.left + own.width, bottom = own.top + own.height;
    for (const engine::TEngDConTrol* child : control.ChildControls) {
        if (!child || !child->Visible) continue;
        const ScreenBox b = CoveredBox(*child);
        left = std::min(left, b.left), top = std::min(top, b.top);
        right = std::max(right, b.left + b.width), bottom = std::max(bottom, b.top + b.height);
    }
    return {left, top, right - left, bottom - top};
}

std::vector<ScreenBox> ShownBoxes(const std::vector<const engine::TEngDConTrol*>& controls) {
    std::vector<ScreenBox> boxes;
    for (const engine::TEngDConTrol* c : controls)
        if (c && c->Visible) boxes.push_back(CoveredBox(*c));
    return boxes;
}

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
    for (const engine::TEngDConTrol* c : window.DParent->ChildControls)
        if (IsShownFloating(c, window)) shown.push_back(c);
    return shown;
}

bool MoveClearOf(engine::TEngDConTrol& window, const std::vector<ScreenBox>& boxes) {
    const ScreenBox here = CoveredBox(window);
    const auto clear = [&](const ScreenBox& b) {
        return std::none_of(boxes.begin(), boxes.end(), [&](const ScreenBox& o) { return Overlap(b, o); });
    };
    if (clear(here)) return true;
    std::optional<ScreenBox> best;
    int64_t bestDistance = std::numeric_limits<int64_t>::max();
    const auto consider = [&](int32_t left, int32_t top) {
        const ScreenBox b{left, top, here.width, here.height};
        if (!WholeOnScreen(b) || !clear(b)) return;
        const int64_t distance = std::abs(int64_t{left} - here.left) + std::abs(int64_t{top} - here.top);
        if (distance < bestDistance) bestDistance = distance, best = b;
    };
    // Beside one of them along the window's own row or column, in a corner that two of them make
    // (right of one and above another, say), or against an edge of the screen.
    std::vector<int32_t> xs{ClampX(here.left, here.width), 0, Screen.ScreenWidth - here.width};
    std::vector<int32_t> ys{ClampY(here.top, here.height), 0, Screen.ScreenHeight - here.height};
    for (const ScreenBox& b : boxes) {
        xs.insert(xs.end(), {b.left + b.width, b.left - here.width});
        ys.insert(ys.end(), {b.top + b.height, b.top - here.height});
    }
    for (int32_t x : xs)
        for (int32_t y : ys) consider(x, y);
    if (!best) return false;
    MoveCoveredTo(window, here, best->left, best->top);
    return true;
}

bool MoveClearOf(engine::TEngDConTrol& window, const std::vector<const engine::TEngDConTrol*>& others) {
    std::vector<const engine::TEngDConTrol*> besides;
    for (const engine::TEngDConTrol* o : others)
        if (o != &window) besides.push_back(o);
    return MoveClearOf(window, ShownBoxes(besides));
}

void PlaceOpened(engine::TEngDConTrol& window, const std::vector<ScreenBox>& fixed, const std::vector<ScreenBox>& whenMoved) {
    const ScreenBox covered = CoveredBox(window);
    MoveCoveredTo(window, covered, ClampX(covered.left, covered.width), ClampY(covered.top, covered.height));
    std::vector<ScreenBox> all = ShownBoxes(ShownTopWindows(window));
    all.insert(all.end(), fixed.begin(), fixed.end());
    const auto with = [&](std::vector<ScreenBox> boxes) {
        boxes.insert(boxes.end(), whenMoved.begin(), whenMoved.end());
        return boxes;
    };
    const auto clear = [&](const std::vector<ScreenBox>& boxes) {
        return std::none_of(boxes.begin(), boxes.end(), [&](const ScreenBox& b) { return Overlap(CoveredBox(window), b); });
    };
    // Where it is when nothing covers it; beside the windows (off the player too where it can) when they
    // do; where it is over them when the screen has no room for it beside them and the fixed boxes show.
    if (clear(all) || MoveClearOf(window, with(all)) || MoveClearOf(window, all) || clear(fixed)) return;
    if (!MoveClearOf(window, with(fixed))) MoveClearOf(window, fixed);
}

void MoveShownClearOf(const engine::TEngDConTrol& panel, const std::vector<ScreenBox>& fixed,
                      const std::vector<ScreenBox>& whenMoved) {
    if (!panel.Visible || !panel.DParent) return;
    const ScreenBox under = CoveredBox(panel);
    for (engine::TEngDConTrol* c : panel.DParent->ChildControls) {
        if (IsShownFloating(c, panel) && Overlap(CoveredBox(*c), under)) PlaceOpened(*c, fixed, whenMoved);
    }
}

}  // namespace vq
