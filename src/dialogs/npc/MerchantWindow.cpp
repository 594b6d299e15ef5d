/*
 * Runs the NPC text window from the arrival of a say text to the command sent back. Open places
 * the window for its kind, binds its pictures and stores the text; the next paint lays the text
 * out and records its links, so a click finds a link only after that paint. A press marks the link
 * and starts a lock, and the release sends the command. The reply lock and the serial of the last
 * command sent live in the shared Merchant state, not in the window.
 */
#include "core/ClMainNpc.h"
#include "dialogs/npc/MerchantWindow.h"

#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TickGuard.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq {
namespace {

// Kinds from here on carry a picture index: kind 10025 shows picture 25 of the face library.
constexpr int32_t kPictureKinds = 10000;
constexpr int32_t kFramePicture = 102, kFrameClosePicture = 109, kFaceClosePicture = 148;
constexpr int32_t kFrameCloseX = 372, kFrameCloseY = 20;
// Wrap widths count from the window's left edge, not from the text's start: with the text at 30, a
// width of 412 leaves 382 pixels for a line.
constexpr int32_t kFrameWrapWidth = 412, kPictureWrapMargin = 20, kUnwrappedWidth = 10000;
constexpr uint32_t kLinkLockMs = 2000;
constexpr int32_t kLinkSound = 105;

// One command per say text: the count of say texts and closed message boxes, against the count for
// which a command went out.
int32_t NpcDialogSerial() { return Merchant.NpcSayCount + MsgBoxState.MsgBoxCloseCount; }

// The index is passed apart from the control's own ImageIndex so that a button can draw its
// pressed picture without being rebound.
void DrawOwnPicture(const engine::TEngDConTrol* control, int32_t index) {
    if (control->ImageLibrary)
        charwin::DrawPicture(control->ImageLibrary->ImageAt(index), control->AbsoluteX(control->Left),
                             control->AbsoluteY(control->Top));
}

}  // namespace

void TMerchantWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DMerchantDlg, 0, 0},
        {f.DMerchantDlg1, 0, 160},
        {f.DMerchantDlgClose, 372, 20},
        {f.DbtMerUp, 400, 10},
        {f.DbtMerDown, 400, 130},
    });
    // clang-format on
}

void TMerchantWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DMerchantDlg, P, 384).IfPresent(),
        ImageOf(f.DMerchantDlg1, G, 187).IfPresent(),
        ImageOf(f.DMerchantDlg, S, 102).IfPresent(),
        ImageOf(f.DMerchantDlgClose, S, 109),
    });
}

void TMerchantWindow::Bind() {
    TFrmDlg& f = form_;
    for (engine::TEngDWindow* window : {f.DMerchantDlg, f.DMerchantDlg1}) {
        // Each window converts the mouse through its own origin, because the handlers expect
        // screen pixels and measure them against DMerchantDlg whichever window was hit.
        window->OnMouseDown = [this, window](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int x,
                                             int y) { DMerchantDlgMouseDown(window->AbsoluteX(x), window->AbsoluteY(y)); };
        window->OnMouseUp = [this, window](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int x,
                                           int y) { DMerchantDlgMouseUp(window->AbsoluteX(x), window->AbsoluteY(y)); };
        window->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DMerchantDlgMouseMove(); };
    }
    f.DMerchantDlg->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DMerchantDlgDirectPaint(); };
    f.DMerchantDlg1->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DMerchantDlg1DirectPaint(); };
    f.DMerchantDlgClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DMerchantDlgCloseClick(); };
    f.DMerchantDlgClose->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DMerchantDlgCloseDirectPaint(); };
}

// Unlike Close, this sends the server nothing.
void TMerchantWindow::ResetForPlay() {
    NpcSay.Clear();
    form_.DMerchantDlg->SetVisible(false);
    form_.DMerchantDlg1->SetVisible(false);
}

void TMerchantWindow::Close() {
    NpcSay.Clear();
    // Visible must be read before the window is hidden below, or the request would never go out. A
    // second Close finds the window hidden and sends nothing.
    if (form_.DMerchantDlg->Visible && frmMain) frmMain->NpcArea().SendNpcDialogClose();
    form_.DMerchantDlg->SetVisible(false);
    form_.DMerchantDlg1->SetVisible(false);
    form_.DMerchantDlg1->Top = 0;
}

void TMerchantWindow::Open(int32_t kind, int32_t x, int32_t y, const std::string& text) {
    engine::TEngDWindow* dlg = form_.DMerchantDlg;
    dlg->Left = 0;
    dlg->Top = 0;
    dlg->Floating = kind == 1;
    if (dlg->Floating) {
        dlg->Left = NpcDialogSavedLeft;
        dlg->Top = NpcDialogSavedTop;
    }
    NpcDialogKind = kind;
    // Comes after the placing above, because for kinds from 10000 it replaces Left and Top with x
    // and y.
    BindPictures(kind, x, y);
    NpcSay.SetText(text);
    // SetText keeps the pressed command, so without this a link of the new text with the same
    // command would be drawn pressed.
    ReleaseLink();
    dlg->SetVisible(true);
    Merchant.NpcReplyTick.Release(sys::TickMs());
}

// When a library or face picture is missing, the window keeps the picture it had before; a picture
// window still moves to (x, y). WrapWidth relies on the old ImageIndex to notice this.
void TMerchantWindow::BindPictures(int32_t kind, int32_t x, int32_t y) {
    engine::TEngDWindow* dlg = form_.DMerchantDlg;
    engine::TEngDButton* close = form_.DMerchantDlgClose;
    if (kind < kPictureKinds) {
        engine::TEngZvImages* frame = ImageLibrary(LibSlot::VGamePlan);
        if (!frame) return;
        dlg->UseLibraryImage(frame, kFramePicture);
        close->UseLibraryImage(frame, kFrameClosePicture);
        close->Left = kFrameCloseX;
        close->Top = kFrameCloseY;
        return;
    }
    engine::TEngZvImages* faces = ImageLibrary(LibSlot::DialogFace);
    const int32_t index = kind - kPictureKinds;
    if (const engine::TEngEIImages* face = faces ? faces->ImageAt(index) : nullptr) {
        dlg->UseLibraryImage(faces, index);
        if (engine::TEngZvImages* buttons = ImageLibrary(LibSlot::Prguse2))
            close->UseLibraryImage(buttons, kFaceClosePicture);
        close->Left = face->Width + x;
        close->Top = y;
    }
    dlg->Left = x;
    dlg->Top = y;
}

// The text and its links stay stored. A Close that follows sends no request, since the window is
// no longer visible.
void TMerchantWindow::Hide() { form_.DMerchantDlg->SetVisible(false); }

bool TMerchantWindow::Shown() const { return form_.DMerchantDlg->Visible; }

int32_t TMerchantWindow::WrapWidth() const {
    if (!World.NpcTextWrap()) return kUnwrappedWidth;
    const engine::TEngDWindow* dlg = form_.DMerchantDlg;
    if (NpcDialogKind < kPictureKinds) return kFrameWrapWidth;
    // A picture window whose picture is missing wraps as the standard frame does.
    const engine::TEngEIImages* face = dlg->ImageLibrary ? dlg->ImageLibrary->ImageAt(dlg->ImageIndex) : nullptr;
    // The index differs from the kind's when BindPictures found no face. A face 500 wide wraps at
    // 480; kind 10025 with the window still on picture 102 wraps at 412.
    return face && NpcDialogKind - kPictureKinds == dlg->ImageIndex ? face->Width - kPictureWrapMargin
                                                                    : kFrameWrapWidth;
}

void TMerchantWindow::DMerchantDlgDirectPaint() {
    engine::TEngDWindow* dlg = form_.DMerchantDlg;
    // Every paint stores the place for the next kind 1 window. Zeros are skipped, because the
    // standard frame opens at (0, 0) and would otherwise erase the stored place.
    if (dlg->Left != 0) NpcDialogSavedLeft = dlg->Left;
    if (dlg->Top != 0) NpcDialogSavedTop = dlg->Top;
    const int32_t left = dlg->AbsoluteX(dlg->Left), top = dlg->AbsoluteY(dlg->Top);
    DrawOwnPicture(dlg, dlg->ImageIndex);
    TNpcLayoutFrame frame{left, top, WrapWidth(), Input.MouseX, Input.MouseY, sys::TickMs(), World.NpcTextGlyphFont()};
    frame.clipWidth = Screen.ScreenWidth;
    frame.clipHeight = Screen.ScreenHeight;
    PaintNpcText(NpcSay, frame, *canvas_);
}

void TMerchantWindow::DMerchantDlg1DirectPaint() { DrawOwnPicture(form_.DMerchantDlg1, form_.DMerchantDlg1->ImageIndex); }

void TMerchantWindow::DMerchantDlgMouseDown(int32_t x, int32_t y) {
    const uint32_t now = sys::TickMs();
    // While the lock of an earlier click holds, a press neither sounds nor marks a link.
    if (!Merchant.NpcReplyTick.Open(now)) return;
    const engine::TEngDWindow* dlg = form_.DMerchantDlg;
    const TClickPoint* link = NpcLinkAt(NpcSay, dlg->AbsoluteX(dlg->Left), dlg->AbsoluteY(dlg->Top), x, y);
    if (!link) return;
    engine::PlaySound(kLinkSound);
    NpcSay.PressedCommand = link->command;
    Merchant.NpcReplyTick.Lock(now, kLinkLockMs);
}

void TMerchantWindow::DMerchantDlgMouseUp(int32_t x, int32_t y) {
    const engine::TEngDWindow* dlg = form_.DMerchantDlg;
    const TClickPoint* link = NpcLinkAt(NpcSay, dlg->AbsoluteX(dlg->Left), dlg->AbsoluteY(dlg->Top), x, y);
    if (!link) {
        NpcSay.PressedCommand.clear();
        return;
    }
    NpcSay.PressedCommand = link->command;
    // One choice goes out per serial: with 7 say texts and 2 closed boxes the serial is 9, and
    // further releases on a link send nothing until either count grows.
    if (NpcDialogSerial() == Merchant.NpcDialogSerialSent) return;
    // Stored before sending, because a message box closed during the send raises the serial;
    // storing it afterwards would block the choice that the closing allows.
    Merchant.NpcDialogSerialSent = NpcDialogSerial();
    // The choice may open a message box, which runs frames: nothing of the link is kept across it.
    const std::string command = link->command;
    if (frmMain) frmMain->NpcArea().SendNpcDialogChoice(Merchant.CurrentNpcId, command);
    // The clock is read again, since a message box may have held the send for longer than the lock
    // lasts.
    Merchant.NpcReplyTick.Lock(sys::TickMs(), kLinkLockMs);
    NpcSay.PressedCommand.clear();
}

void TMerchantWindow::DMerchantDlgMouseMove() {
    // If the mouse is still over a caption with a hint, the next paint shows the hint again.
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

// Goes through the form rather than Close, so that the other NPC windows close too, handed-over
// items are released and the bag returns to the left edge.
void TMerchantWindow::DMerchantDlgCloseClick() { form_.CloseNpcDialogs(); }

// The close button of a picture window shows its picture (the next one while pressed); the frame's
// close button is part of the frame's picture and shows only while pressed.
void TMerchantWindow::DMerchantDlgCloseDirectPaint() {
    const engine::TEngDButton* close = form_.DMerchantDlgClose;
    // The library is compared as well as the index, because 148 in another library is a different
    // picture. A pressed face button draws 149.
    const bool faceButton = close->ImageIndex == kFaceClosePicture && close->ImageLibrary == ImageLibrary(LibSlot::Prguse2);
    if (faceButton) {
        DrawOwnPicture(close, close->ImageIndex + (close->Pressed ? 1 : 0));
    } else if (close->Pressed) {
        DrawOwnPicture(close, close->ImageIndex);
    }
}

}  // namespace vq
