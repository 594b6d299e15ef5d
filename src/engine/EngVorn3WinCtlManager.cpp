// The window manager: keys to the modal window or the focused control, mouse to the modal window,
// the captured control or the top windows, and painting with the modal window on top.
#include "engine/EngVorn3WinCtl.h"

namespace vq::engine {

TEngDWinManager::TEngDWinManager() {
    EngCaptureControl = nullptr;
    EngFocusControl = nullptr;
}

void TEngDWinManager::RegisterWindow(TEngDWindow* window, bool visible) {
    window->Visible = visible;
    TopWindows.push_back(window);
}

bool TEngDWinManager::ModalShown() {
    if (!EngModalWindow) return false;
    if (EngModalWindow->Visible) return true;
    EngModalWindow = nullptr;
    return false;
}

bool TEngDWinManager::RouteKeyPress(char& key) {
    if (EngModalWindow) {
        if (EngModalWindow->Visible) return EngModalWindow->HandleKeyPress(key);
        // The key that ends a hidden modal state is not typed anywhere.
        EngModalWindow = nullptr;
        key = 0;
    }
    if (EngFocusControl) {
        if (EngFocusControl->Visible) return EngFocusControl->HandleKeyPress(key);
        ReleaseControlFocus();
    }
    return false;
}

bool TEngDWinManager::RouteKeyDown(uint16_t& key, ShiftState shift) {
    if (ModalShown()) return EngModalWindow->HandleKeyDown(key, shift);
    if (EngFocusControl) {
        if (EngFocusControl->Visible) return EngFocusControl->HandleKeyDown(key, shift);
        ReleaseControlFocus();
    }
    return false;
}

bool TEngDWinManager::RouteMouse(int x, int y, bool swallow, bool alwaysTaken,
                                 const std::function<bool(TEngDConTrol&, int, int)>& offer) {
    if (ModalShown()) {
        TEngDWindow& modal = *EngModalWindow;
        const bool taken = offer(modal, modal.RelativeX(x), modal.RelativeY(y));
        return swallow || taken;
    }
    if (TEngDConTrol* captured = EngCaptureControl)
        return offer(*captured, captured->RelativeX(x), captured->RelativeY(y));
    // A handler may register or drop windows while the list is walked; walk a copy.
    const std::vector<TEngDWindow*> windows = TopWindows;
    for (TEngDWindow* w : windows)
        if (w->Visible && offer(*w, x, y)) return true;
    return alwaysTaken;
}

bool TEngDWinManager::RouteMouseMove(ShiftState shift, int x, int y) {
    return RouteMouse(x, y, true, false,
                      [&](TEngDConTrol& c, int cx, int cy) { return c.HandleMouseMove(shift, cx, cy); });
}

bool TEngDWinManager::RouteMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    return RouteMouse(x, y, true, false,
                      [&](TEngDConTrol& c, int cx, int cy) { return c.HandleMouseDown(button, shift, cx, cy); });
}

bool TEngDWinManager::RouteMouseUp(MouseButton button, ShiftState shift, int x, int y) {
    return RouteMouse(x, y, false, true,
                      [&](TEngDConTrol& c, int cx, int cy) { return c.HandleMouseUp(button, shift, cx, cy); });
}

bool TEngDWinManager::RouteDblClick(int x, int y) {
    return RouteMouse(x, y, false, true, [](TEngDConTrol& c, int cx, int cy) { return c.HandleDblClick(cx, cy); });
}

bool TEngDWinManager::RouteClick(int x, int y) {
    return RouteMouse(x, y, false, true, [](TEngDConTrol& c, int cx, int cy) { return c.HandleClick(cx, cy); });
}

void TEngDWinManager::PaintWindows(int32_t blendMode) {
    for (TEngDWindow* w : TopWindows)
        if (w->Visible) w->PaintTree(blendMode);
    if (EngModalWindow && EngModalWindow->Visible) EngModalWindow->PaintTree(blendMode);
}

}  // namespace vq::engine
