#pragma once
// What the window hands the program: mouse, keys, typed characters and window-state changes, in the
// shapes the forms and drawn controls work with.
#include <cstdint>
#include <string>

namespace vq::window {

// Shift state: the keys and mouse buttons held while an event happened (a set of these bits).
enum ShiftBits : uint16_t {
    kShift = 1 << 0,
    kAlt = 1 << 1,
    kCtrl = 1 << 2,
    kLeftButton = 1 << 3,
    kRightButton = 1 << 4,
    kMiddleButton = 1 << 5,
    kDouble = 1 << 6,  // the press is the second click of a double click
};
using ShiftState = uint16_t;

enum class MouseButton : uint8_t { Left, Right, Middle };

// Minimise, maximise and restore, delivered as the system-command numbers the main form handles.
// They come whenever the window's state changes, whether the user or the program changed it.
enum SysCommand : uint32_t {
    kSysMinimise = 0xF020,
    kSysMaximise = 0xF030,
    kSysRestore = 0xF120,
};

enum class EventKind : uint8_t {
    MouseMove,    // x, y, shift
    MouseDown,    // button, x, y, shift (the pressed button included in shift)
    MouseUp,      // button, x, y, shift (the released button no longer in shift)
    DoubleClick,  // x, y, shift: the second left press of a double click, sent just before its MouseDown
    MouseWheel,   // wheelDelta (+120 per notch away from the user, -120 towards), x, y, shift
    KeyDown,      // key (virtual-key code), shift; repeats while the key is held
    KeyUp,        // key, shift
    Char,         // text: one GBK character (see below), shift
    Close,        // the user asked to close the window; the program decides
    SysCommand,   // command: kSysMinimise, kSysMaximise or kSysRestore
    FocusGained,  // the window came to the front
    FocusLost,    // another window is in front
};

// One event. Coordinates are client coordinates of the picture (the window scales the mouse the same
// way it scales the picture, so they always lie in the presented frame's space).
//
// Typed text arrives as Char events, one per GBK character: `text` holds one byte for a single-byte
// character and both bytes, lead byte first, for a double-byte one, so a character is never split
// between events. A form that takes characters byte by byte feeds it the bytes in order. Besides typed
// and IME-composed text, Char events carry the control characters a key press produces: Backspace 8,
// Tab 9, Enter 13, Esc 27, Ctrl+A..Ctrl+Z 1..26 (Ctrl+V is 22), Ctrl+Enter 10, Ctrl+Backspace 127.
struct WindowEvent {
    EventKind kind = EventKind::MouseMove;
    int x = 0;
    int y = 0;
    MouseButton button = MouseButton::Left;
    ShiftState shift = 0;
    uint16_t key = 0;
    int wheelDelta = 0;
    uint32_t command = 0;
    std::string text;
};

}  // namespace vq::window
