// The window manager: keys to the modal window or the focused control on screen, mouse to the modal window,
// the captured control or the top windows, and painting with the modal window on top.
#include "engine/EngVorn3WinCtl.h"

namespace vq::engine {

namespace {

// The control and every drawing parent visible.
bool OnScreen(const TEngDConTrol& control) {
    for (const TEngDConTrol* c = &control; c; c = c->DParent)
        if (!c->Visible) return false;
    return true;
}

// The focused control a key may go to: on screen and doing something with keys (an edit types them,
// others by their handler). A focus left off screen is released; a control without a handler (a
// pressed button) keeps its focus and the key goes on to the main form.
TEngDConTrol* KeyFocus(bool hasHandler) {
    TEngDConTrol* focus = EngFocusControl;
    if (!focus) return nullptr;
    if (!OnScreen(*focus)) {
        ReleaseControlFocus();
        return nullptr;
    }
    const bool edit = dynamic_cast<TEngDEDIT*>(focus) != nullptr;
    return edit || hasHandler ? focus : nullptr;
}

}  // namespace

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
    TEngDConTrol* focus = KeyFocus(EngFocusControl && EngFocusControl->OnKeyPress);
    return focus && focus->HandleKeyPress(key);
}

bool TEngDWinManager::RouteKeyDown(uint16_t& key, ShiftState shift) {
    if (ModalShown()) return EngModalWindow->HandleKeyDown(key, shift);
    TEngDConTrol* focus = KeyFocus(EngFocusControl && EngFocusControl->OnKeyDown);
    return focus && focus->HandleKeyDown(key, shift);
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
