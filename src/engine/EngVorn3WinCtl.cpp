// The base drawn control, the button and the window: input routing through the tree, hit tests by
// rectangle, by picture pixel or by the owner's handler, focus and mouse capture, floating drags.
#include "engine/EngVorn3WinCtl.h"

#include <algorithm>

#include "engine/EngVorn3QIL.h"

namespace vq::engine {

// Routes mouse and key input through a tree of controls and paints that tree. A parent paints
// before its children, in list order, and input goes to visible children from the end of the list,
// so what is drawn last is asked first. Mouse coordinates arrive in the parent's space and lose
// Left and Top at each step down. Focus, capture and the modal window are globals shared by the
// whole tree; a button takes the capture when pressed and drops it on release.
void SetControlFocus(TEngDConTrol* control) { EngFocusControl = control; }
void ReleaseControlFocus() { EngFocusControl = nullptr; }

// Replaces an earlier holder without telling it. The capture is recorded even when no host hook is
// set.
void CaptureControl(TEngDConTrol* control) {
    if (EngWinCtlHooks.setMouseCapture) EngWinCtlHooks.setMouseCapture(true);
    EngCaptureControl = control;
}

// Ends the capture whoever holds it; no owner is compared.
void ReleaseControlCapture() {
    if (EngWinCtlHooks.setMouseCapture) EngWinCtlHooks.setMouseCapture(false);
    EngCaptureControl = nullptr;
}

namespace {
void SetCursor(TEngCursor cursor) {
    if (EngWinCtlHooks.setCursor) EngWinCtlHooks.setCursor(cursor);
}
}  // namespace

TEngDConTrol::TEngDConTrol() : engine_(GetEngineInterface(kEngineVersion)) {}

TEngDConTrol::~TEngDConTrol() {
    // A control that goes away must not stay behind as the focus, capture or modal window.
    if (EngFocusControl == this) EngFocusControl = nullptr;
    if (EngCaptureControl == this) EngCaptureControl = nullptr;
    if (static_cast<TEngDConTrol*>(EngModalWindow) == this) EngModalWindow = nullptr;
}

// Selects direct children by DParent, which must therefore be set beforehand. Entries are appended
// without clearing, so a second call would list the same children twice.
void TEngDConTrol::Loaded(const std::vector<TEngDConTrol*>& ownedControls) {
    for (TEngDConTrol* c : ownedControls)
        if (c && c->DParent == this) ChildControls.push_back(c);
}

// Stores a bare pointer and leaves DParent alone; the caller has to set it for AbsoluteX and
// AbsoluteY to work.
void TEngDConTrol::AttachChild(TEngDConTrol* control) { ChildControls.push_back(control); }

void TEngDConTrol::DetachChild(TEngDConTrol* control) {
    auto it = std::find(ChildControls.begin(), ChildControls.end(), control);
    if (it != ChildControls.end()) ChildControls.erase(it);
}

// Moves a floating window to the end of the list, where it is painted last and asked first. Other
// controls keep their place.
void TEngDConTrol::ChildToFront(TEngDConTrol* window) {
    auto* w = dynamic_cast<TEngDWindow*>(window);
    if (!w || !w->Floating) return;
    DetachChild(window);
    ChildControls.push_back(window);
}

// Takes x in the parent's space, so the control's own Left is not added. With a parent at 100
// inside a root at 10, 5 becomes 115.
int TEngDConTrol::AbsoluteX(int x) const {
    for (const TEngDConTrol* p = DParent; p; p = p->DParent) x += p->Left;
    return x;
}

int TEngDConTrol::AbsoluteY(int y) const {
    for (const TEngDConTrol* p = DParent; p; p = p->DParent) y += p->Top;
    return y;
}

// Reverses AbsoluteX: with the same parents, 115 becomes 5 again.
int TEngDConTrol::RelativeX(int x) const { return x - (AbsoluteX(0)); }
int TEngDConTrol::RelativeY(int y) const { return y - (AbsoluteY(0)); }

bool TEngDConTrol::HitTest(int x, int y) {
    TakePendingPictureSize();
    if (x < Left || x >= Left + Width || y < Top || y >= Top + Height) return false;
    // Inside the rectangle, a handler takes precedence over the picture test; with neither handler
    // nor library the rectangle alone decides.
    bool result = true;
    if (OnInRealArea) {
        OnInRealArea(this, x - Left, y - Top, result);
    } else if (ImageLibrary) {
        TEngEIImages* picture = ImageLibrary->ImageAt(ImageIndex);
        // A missing picture counts as a miss, and a zero pixel lets the input pass to whatever
        // lies behind.
        result = picture && picture->PixelAt(x - Left, y - Top) != 0;
    }
    return result;
}

void TEngDConTrol::UseLibraryImage(TEngZvImages* library, int index) {
    if (!library) return;
    ImageLibrary = library;
    ImageIndex = index;
    pictureSizePending_ = true;
    TakePendingPictureSize();
}

bool TEngDConTrol::HasPicture() { return ImageLibrary && ImageLibrary->ImageAt(ImageIndex); }

// The request stays pending until ImageAt yields a picture, so HitTest and PaintTree try again.
// Once taken, the size is not overwritten until UseLibraryImage is called again.
void TEngDConTrol::TakePendingPictureSize() {
    if (!pictureSizePending_ || !ImageLibrary) return;
    if (TEngEIImages* picture = ImageLibrary->ImageAt(ImageIndex)) {
        Width = picture->Width;
        Height = picture->Height;
        pictureSizePending_ = false;
    }
}

bool TEngDConTrol::HandleKeyPress(char& key) {
    // Returning before the loop keeps keys from the backdrop's children as well.
    if (IsBackdrop) return false;
    for (size_t i = ChildControls.size(); i-- > 0;) {
        TEngDConTrol* c = ChildControls[i];
        if (c->Visible && c->HandleKeyPress(key)) return true;
    }
    // The focus control is found by walking the visible tree, so it gets no keys while it or a
    // parent is hidden. It consumes the key even without a handler.
    if (EngFocusControl != this) return false;
    if (OnKeyPress) OnKeyPress(this, key);
    return true;
}

bool TEngDConTrol::HandleKeyDown(uint16_t& key, ShiftState shift) {
    if (IsBackdrop) return false;
    for (size_t i = ChildControls.size(); i-- > 0;) {
        TEngDConTrol* c = ChildControls[i];
        if (c->Visible && c->HandleKeyDown(key, shift)) return true;
    }
    if (EngFocusControl != this) return false;
    if (OnKeyDown) OnKeyDown(this, key, shift);
    return true;
}

bool TEngDConTrol::HandleMouseMove(ShiftState shift, int x, int y) {
    for (size_t i = ChildControls.size(); i-- > 0;) {
        TEngDConTrol* c = ChildControls[i];
        if (c->Visible && c->HandleMouseMove(shift, x - Left, y - Top)) return true;
    }
    // The capturing control takes moves without a hit test, which lets a drag continue outside its
    // rectangle.
    if (EngCaptureControl) {
        if (EngCaptureControl != this) return false;
        if (OnMouseMove) OnMouseMove(this, shift, x, y);
        return true;
    }
    if (IsBackdrop) return false;
    // Set before the hit test, so a move that hits nothing still restores the arrow.
    SetCursor(TEngCursor::Arrow);
    if (!HitTest(x, y)) return false;
    // Compares the exact type; a class derived from TEngDEDIT does not match. Hovering alone is
    // enough to give the focus.
    if (typeid(*this) == typeid(TEngDEDIT)) {
        SetCursor(TEngCursor::TextBeam);
        SetControlFocus(this);
    }
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
    return true;
}

bool TEngDConTrol::HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    for (size_t i = ChildControls.size(); i-- > 0;) {
        TEngDConTrol* c = ChildControls[i];
        if (c->Visible && c->HandleMouseDown(button, shift, x - Left, y - Top)) return true;
    }
    if (IsBackdrop) {
        if (!OnBackgroundClick) {
            ReleaseControlFocus();
            return false;
        }
        // Cleared first, so that only this call's handler can mark the click as used.
        BackdropClickUsed = false;
        OnBackgroundClick(this);
        ReleaseControlFocus();
        return BackdropClickUsed;
    }
    // While a control holds the capture, its direct children may still take a press.
    const bool mayTake = !EngCaptureControl || EngCaptureControl == this || EngCaptureControl == DParent;
    if (!mayTake || !(HitTest(x, y) || EngCaptureControl == this)) return false;
    DoublePress = (shift & window::kDouble) != 0;
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
    // Comes after the handler and so overrides a focus the handler has set.
    if (EnableFocus) SetControlFocus(this);
    return true;
}

bool TEngDConTrol::HandleMouseUp(MouseButton button, ShiftState shift, int x, int y) {
    for (size_t i = ChildControls.size(); i-- > 0;) {
        TEngDConTrol* c = ChildControls[i];
        if (c->Visible && c->HandleMouseUp(button, shift, x - Left, y - Top)) return true;
    }
    if (EngCaptureControl) {
        if (EngCaptureControl != this) return false;
    } else if (IsBackdrop || !HitTest(x, y)) {
        return false;
    }
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
    return true;
}

bool TEngDConTrol::HandleDblClick(int x, int y) {
    if (EngCaptureControl) {
        if (EngCaptureControl != this) return false;
    } else {
        for (size_t i = ChildControls.size(); i-- > 0;) {
            TEngDConTrol* c = ChildControls[i];
            if (c->Visible && c->HandleDblClick(x - Left, y - Top)) return true;
        }
        if (IsBackdrop || !HitTest(x, y)) return false;
    }
    if (OnDblClick) OnDblClick(this);
    return true;
}

bool TEngDConTrol::HandleClick(int x, int y) {
    if (EngCaptureControl) {
        if (EngCaptureControl != this) return false;
    } else {
        for (size_t i = ChildControls.size(); i-- > 0;) {
            TEngDConTrol* c = ChildControls[i];
            if (c->Visible && c->HandleClick(x - Left, y - Top)) return true;
        }
        if (IsBackdrop || !HitTest(x, y)) return false;
    }
    if (OnClick) OnClick(this, x, y);
    return true;
}

void TEngDConTrol::PaintTree(int32_t blendMode) {
    TakePendingPictureSize();
    if (PlainFace && EngWinCtlHooks.paintPlainFace && !HasPicture()) EngWinCtlHooks.paintPlainFace(*this);
    // A paint handler replaces the picture, but the children are still painted.
    if (OnDirectPaint) {
        OnDirectPaint(this, blendMode);
    } else if (ImageLibrary && engine_) {
        if (TEngEIImages* picture = ImageLibrary->ImageAt(ImageIndex)) {
            const float x = float(AbsoluteX(Left)), y = float(AbsoluteY(Top));
            const float w = float(picture->Width), h = float(picture->Height);
            // The quad lives in the picture and its corners are rewritten at each paint, clockwise
            // from the top left. A 10 × 20 picture at 100, 50 ends at 110, 70.
            TEngQuad& q = picture->Quad;
            q.v[0].x = x, q.v[0].y = y;
            q.v[1].x = x + w, q.v[1].y = y;
            q.v[2].x = x + w, q.v[2].y = y + h;
            q.v[3].x = x, q.v[3].y = y + h;
            engine_->Gfx_Quad(q);
        }
    }
    for (TEngDConTrol* c : ChildControls)
        if (c->Visible) c->PaintTree(blendMode);
}

TEngDButton::TEngDButton() { EnableFocus = true; }

bool TEngDButton::HandleMouseMove(ShiftState shift, int x, int y) {
    Hovered = TEngDConTrol::HandleMouseMove(shift, x, y);
    return Hovered;
}

bool TEngDButton::HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    const bool taken = TEngDConTrol::HandleMouseDown(button, shift, x, y);
    // The base call also returns true when a child took the press; a child button then already
    // holds the capture and must keep it.
    if (taken && !IsBackdrop && !EngCaptureControl) {
        Pressed = true;
        CaptureControl(this);
    }
    return taken;
}

bool TEngDButton::HandleMouseUp(MouseButton button, ShiftState shift, int x, int y) {
    const bool taken = TEngDConTrol::HandleMouseUp(button, shift, x, y);
    // Must follow the base call, which needs the capture to route the release.
    ReleaseControlCapture();
    Pressed = false;
    if (!taken) return false;
    // Tested again because a captured release is taken anywhere; letting go outside the button
    // gives no click.
    if (!IsBackdrop && HitTest(x, y)) {
        if (OnClickSound) OnClickSound(this, ClickCount);
        if (OnClick) OnClick(this, x, y);
    }
    return true;
}

TEngDWindow::TEngDWindow() {
    Width = 120;
    Height = 120;
}

bool TEngDWindow::HandleMouseMove(ShiftState shift, int x, int y) {
    const bool taken = TEngDButton::HandleMouseMove(shift, x, y);
    if (taken && Floating && EngCaptureControl == this && (x != DragX || y != DragY)) {
        // Moves by the pointer's travel since the last event: Left 200, DragX 250 and x 260 give
        // 210.
        int newLeft = x + Left - DragX;
        int newTop = Top + y - DragY;
        // Keep at least a grip of the window on the 800 × 600 picture.
        if (newLeft + Width < 60) newLeft = 60 - Width;
        // For a width of 120, Left stays between -60 and 740.
        if (newLeft > 740) newLeft = 740;
        if (newTop + Height < 60) newTop = 60 - Height;
        if (newTop + Height > 570) newTop = 570 - Height;
        Left = newLeft;
        Top = newTop;
        // Recorded even when a limit held the window back, so it moves again as soon as the
        // pointer turns round.
        DragX = x;
        DragY = y;
    }
    return taken;
}

bool TEngDWindow::HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) {
    if (!TEngDButton::HandleMouseDown(button, shift, x, y)) return false;
    // Reorders the list the parent is walking; the parent's loop ends as soon as this returns
    // true.
    if (Floating && DParent) DParent->ChildToFront(this);
    DragX = x;
    DragY = y;
    return true;
}

void TEngDWindow::SetVisible(bool value) {
    Visible = value;
    if (Floating && DParent) DParent->ChildToFront(this);
}

// Returns 0 at once instead of waiting for the window to close.
int TEngDWindow::OpenModal() {
    SetVisible(true);
    EngModalWindow = this;
    if (EnableFocus) SetControlFocus(this);
    return 0;
}

}  // namespace vq::engine
