#pragma once
// The engine-drawn controls: a tree of controls through their drawing parent, drawn by the engine
// each frame and fed mouse and keys by the window manager. A parent offers input to its children
// last to first and paints them first to last. Focus, capture and the modal window are single
// values for the whole program. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Eng.h"
#include "engine/EngEIImage.h"
#include "platform/window/Window.h"
#include "platform/window/WindowEvent.h"

namespace vq::engine {

class TEngZvImages;
class TEngDWindow;
class TGfxFont;

using window::MouseButton;
using window::ShiftState;

enum TClickSound : uint8_t { csNone, csStone, csGlass, csNorm };
using TEngCursor = window::CursorShape;  // the default arrow and the text beam

class TEngDConTrol;
using TOnDirectPaint = std::function<void(TEngDConTrol* sender, int32_t blendMode)>;
using TOnKeyPress = std::function<void(TEngDConTrol* sender, char& key)>;
using TOnKeyDown = std::function<void(TEngDConTrol* sender, uint16_t& key, ShiftState shift)>;
using TOnMouseMove = std::function<void(TEngDConTrol* sender, ShiftState shift, int x, int y)>;
using TOnMouseDown = std::function<void(TEngDConTrol* sender, MouseButton button, ShiftState shift, int x, int y)>;
using TOnMouseUp = TOnMouseDown;
using TOnClick = std::function<void(TEngDConTrol* sender)>;
using TOnClickEx = std::function<void(TEngDConTrol* sender, int x, int y)>;
using TOnInRealArea = std::function<void(TEngDConTrol* sender, int x, int y, bool& isRealArea)>;
using TOnClickSound = std::function<void(TEngDConTrol* sender, TClickSound sound)>;

// What the controls need of the host: the mouse capture of the main window, the cursor shape, the
// clipboard's text (GBK) and the plain face of a control that shows without a picture. Installed by
// the main form and the dialog form; missing ones do nothing (an empty clipboard).
struct WinCtlHooks {
    std::function<void(bool capture)> setMouseCapture;
    std::function<void(TEngCursor cursor)> setCursor;
    std::function<std::string()> clipboardText;
    std::function<void(TEngDConTrol& control)> paintPlainFace;
};
inline WinCtlHooks EngWinCtlHooks;

inline TEngDConTrol* EngFocusControl = nullptr;    // receives the keys
inline TEngDConTrol* EngCaptureControl = nullptr;  // holds the mouse
inline TEngDWindow* EngModalWindow = nullptr;

void SetControlFocus(TEngDConTrol* control);
void ReleaseControlFocus();
void CaptureControl(TEngDConTrol* control);
void ReleaseControlCapture();

class TEngDConTrol {
public:
    TEngDConTrol();
    virtual ~TEngDConTrol();
    TEngDConTrol(const TEngDConTrol&) = delete;
    TEngDConTrol& operator=(const TEngDConTrol&) = delete;

    // After the owner has made its controls: appends, in the owner's order, those whose drawing
    // parent is this control.
    void Loaded(const std::vector<TEngDConTrol*>& ownedControls);
    void AttachChild(TEngDConTrol* control);
    void DetachChild(TEngDConTrol* control);
    // A floating window among the children goes to the end (painted last, offered input first).
    void ChildToFront(TEngDConTrol* window);

    // X plus (minus) the offsets of every drawing-parent ancestor, not of the control itself.
    int AbsoluteX(int x) const;
    int AbsoluteY(int y) const;
    int RelativeX(int x) const;
    int RelativeY(int y) const;

    // (x, y) in the parent's space: inside the rectangle and, with a picture, on an opaque pixel.
    bool HitTest(int x, int y);
    // Binds picture `index` of the library and takes its size; a library that cannot fetch it yet
    // (not opened so far) sizes the control when the picture is first at hand.
    void UseLibraryImage(TEngZvImages* library, int index);
    // Whether a picture is bound and can be fetched.
    bool HasPicture();

    // Input in the parent's space; each answers whether the control (or a child) took it.
    virtual bool HandleKeyPress(char& key);
    virtual bool HandleKeyDown(uint16_t& key, ShiftState shift);
    virtual bool HandleMouseMove(ShiftState shift, int x, int y);
    virtual bool HandleMouseDown(MouseButton button, ShiftState shift, int x, int y);
    virtual bool HandleMouseUp(MouseButton button, ShiftState shift, int x, int y);
    virtual bool HandleDblClick(int x, int y);
    virtual bool HandleClick(int x, int y);
    virtual void PaintTree(int32_t blendMode);

    int Left = 0, Top = 0, Width = 80, Height = 24;
    int32_t Tag = 0;
    std::string Caption;
    TEngDConTrol* DParent = nullptr;
    bool Visible = true;
    bool EnableFocus = false;
    uint32_t DrawFx = 0;
    bool IsBackdrop = false;
    bool BackdropClickUsed = false;
    // Whether the last press the control took was the second press of a double click.
    bool DoublePress = false;
    std::vector<TEngDConTrol*> ChildControls;
    TEngZvImages* ImageLibrary = nullptr;
    int ImageIndex = 0;
    // While it has no picture, the control is first painted in its plain face (the host's hook), so
    // that it never lets what lies beneath show through.
    bool PlainFace = false;

    TOnDirectPaint OnDirectPaint;
    TOnDirectPaint OnPostDirectPaint;
    TOnKeyPress OnKeyPress;
    TOnKeyDown OnKeyDown;
    TOnMouseMove OnMouseMove;
    TOnMouseDown OnMouseDown;
    TOnMouseUp OnMouseUp;
    TOnClick OnDblClick;
    TOnClickEx OnClick;
    TOnInRealArea OnInRealArea;
    TOnClick OnBackgroundClick;

protected:
    bool HeldByOther() const { return EngCaptureControl && EngCaptureControl != this; }
    Ref<IEng> engine_;

private:
    // Takes the bound picture's size once it can be fetched, for a binding made before that.
    void TakePendingPictureSize();
    bool pictureSizePending_ = false;
};

class TEngDButton : public TEngDConTrol {
public:
    TEngDButton();
    bool HandleMouseMove(ShiftState shift, int x, int y) override;
    bool HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    bool HandleMouseUp(MouseButton button, ShiftState shift, int x, int y) override;

    TClickSound ClickCount = csNone;
    // A button's own click event (press and release on it); it hides the base control's event,
    // which a button never fires.
    TOnClickEx OnClick;
    TOnClickSound OnClickSound;
    bool Pressed = false;
    bool Hovered = false;
};

enum TGridDrawState : uint8_t { gdNone = 0, gdSelected = 1 };
using TOnGridSelect = std::function<void(TEngDConTrol* sender, int col, int row, ShiftState shift)>;
using TOnGridPaint = std::function<void(TEngDConTrol* sender, int col, int row, const TEngIntRect& rect,
                                        TGridDrawState state, int32_t blendMode)>;

class TEngDGrid : public TEngDConTrol {
public:
    bool HandleMouseMove(ShiftState shift, int x, int y) override;
    bool HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    bool HandleMouseUp(MouseButton button, ShiftState shift, int x, int y) override;
    bool HandleClick(int x, int y) override;
    void PaintTree(int32_t blendMode) override;

    int ColCount = 8, RowCount = 5, ColWidth = 36, RowHeight = 32;
    int ViewTopLine = 0;
    TOnGridSelect OnGridSelect;
    TOnGridSelect OnGridMouseMove;
    TOnGridPaint OnGridPaint;
    int PressCol = 0, PressRow = 0, PressX = 0, PressY = 0;
    int SelectedCol = 0, SelectedRow = 0;

private:
    // The cell under (x, y) when the grid is hit there.
    bool CellAt(int x, int y, int& col, int& row);
};

class TEngDWindow : public TEngDButton {
public:
    TEngDWindow();
    bool HandleMouseMove(ShiftState shift, int x, int y) override;
    bool HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) override;

    // Showing or hiding a floating window brings it to the front of its drawing parent.
    void SetVisible(bool value);
    // Shows the window and makes it the modal window until it is hidden.
    int OpenModal();

    bool Floating = false;
    int DragX = 0, DragY = 0;
    // The answer a modal window's buttons leave for whoever opened it.
    int DialogResult = 0;
};

// One character of an edit field: its GBK bytes, width and the running width up to its end.
struct TextArray {
    std::string CharText;
    uint8_t CharWidth = 0;
    int32_t EndX = 0;
};

// A one-line text field with a blinking caret, a password mode and clipboard paste; no selection.
// Its key operations never report the key as taken, so the main form sees it afterwards.
class TEngDEDIT : public TEngDConTrol {
public:
    TEngDEDIT();
    ~TEngDEDIT() override;

    bool HandleKeyPress(char& key) override;
    bool HandleKeyDown(uint16_t& key, ShiftState shift) override;
    bool HandleMouseDown(MouseButton button, ShiftState shift, int x, int y) override;
    void PaintTree(int32_t blendMode) override;

    void TakeFocus() { SetControlFocus(this); }
    void SetMaxLen(uint16_t value) { MaxLen = value; }
    // Measures the characters again and puts the caret at the end of the character it lies in.
    void RebuildChars();
    float CaretX() const { return caretX_; }
    bool CaretVisible() const { return caretVisible_; }
    const std::vector<TextArray>& Chars() const { return chars_; }

    std::u16string Text;
    bool DrawLine = true;
    uint32_t LineColor = 0xFFFFFFFF;
    uint8_t LineAlpha = 255;
    bool DrawBackGround = true;
    uint32_t BackGroundColor = 0xFF000000;
    uint8_t BackGroundAlpha = 255;
    std::u16string FontName = u"\u5B8B\u4F53";
    uint8_t FontSize = 12;
    bool FontBold = false, FontItalic = false, FontTypeTrue = false;
    uint32_t FontColor = 0xFFFFFFFF;
    float LineHeight = 0.5f;
    uint16_t MaxLen = 0;
    bool ISPassWord = false;

private:
    int TextWidth(std::u16string_view text) const;
    void Paste();
    // Adds one typed byte; a double-byte character goes in once its second byte has come.
    void TypeByte(uint8_t byte);
    void InsertAtCaret(char16_t ch);
    // Removes the character at table entry `index`, when there is one.
    void RemoveChar(int index);
    // The filled entry ending exactly at the caret, or -1.
    int EntryEndingAtCaret() const;
    int FilledCount() const;
    void FocusSibling(int tagStep);

    float caretX_ = 0;
    std::vector<TextArray> chars_;
    std::string pending_;
    bool caretVisible_ = true;
    uint8_t blinkCounter_ = 0;
    uint32_t blinkTick_ = 0;
    std::unique_ptr<TGfxFont> font_;
};

// The top windows and the modal window: the one way mouse and keys reach the drawn controls, and
// the painting of them all each frame.
class TEngDWinManager {
public:
    TEngDWinManager();

    void ClearWindows() { TopWindows.clear(); }
    void RegisterWindow(TEngDWindow* window, bool visible);

    bool RouteKeyPress(char& key);
    bool RouteKeyDown(uint16_t& key, ShiftState shift);
    bool RouteMouseMove(ShiftState shift, int x, int y);
    bool RouteMouseDown(MouseButton button, ShiftState shift, int x, int y);
    bool RouteMouseUp(MouseButton button, ShiftState shift, int x, int y);
    bool RouteDblClick(int x, int y);
    bool RouteClick(int x, int y);
    void PaintWindows(int32_t blendMode);
    // Drops a modal window that has been hidden; true while a visible one is set.
    bool ModalShown();

    std::vector<TEngDWindow*> TopWindows;

private:
    // The three stages every mouse event takes; `swallow` makes a visible modal window report taken.
    bool RouteMouse(int x, int y, bool swallow, bool alwaysTaken,
                    const std::function<bool(TEngDConTrol&, int, int)>& offer);
};

}  // namespace vq::engine
