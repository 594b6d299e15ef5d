#include "dialogs/WindowPlace.h"

#include <algorithm>
#include <optional>

#include "engine/EngVorn3WinCtl.h"
#include "world/MShare.h"

namespace vq {
namespace {

// The shift along one axis that brings [from, from + size) inside [0, screen); a span larger than the
// screen keeps its start on it.
int32_t ShiftInto(int32_t from, int32_t size, int32_t screen) {
    return std::clamp(from, 0, std::max(0, screen - size)) - from;
}

// The shift of one window of a group along one axis: the group's while the group fits on the screen,
// else the window's own.
int32_t GroupShift(int32_t groupFrom, int32_t groupSize, int32_t from, int32_t size, int32_t screen) {
    return groupSize <= screen ? ShiftInto(groupFrom, groupSize, screen) : ShiftInto(from, size, screen);
}

ScreenBox Union(const ScreenBox& a, const ScreenBox& b) {
    const int32_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int32_t right = std::max(a.left + a.width, b.left + b.width);
    const int32_t bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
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
    ScreenBox covered = OwnBox(control);
    for (const engine::TEngDConTrol* child : control.ChildControls)
        if (child && child->Visible) covered = Union(covered, CoveredBox(*child));
    return covered;
}

void KeepOnScreen(std::initializer_list<engine::TEngDConTrol*> group) {
    std::optional<ScreenBox> all;
    for (const engine::TEngDConTrol* w : group)
        if (w && w->Visible) all = all ? Union(*all, CoveredBox(*w)) : CoveredBox(*w);
    if (!all) return;
    for (engine::TEngDConTrol* w : group) {
        if (!w || !w->Visible) continue;
        const ScreenBox own = CoveredBox(*w);
        w->Left += GroupShift(all->left, all->width, own.left, own.width, Screen.ScreenWidth);
        w->Top += GroupShift(all->top, all->height, own.top, own.height, Screen.ScreenHeight);
    }
}

void ShowWindowAt(engine::TEngDWindow& window, int32_t x, int32_t y) {
    window.Left = x;
    window.Top = y;
    window.SetVisible(true);
    KeepOnScreen({&window});
}

}  // namespace vq
