/*
 * Translates SDL events into the program's own window events and appends them to a queue the
 * caller owns. Translate picks a helper by event type, and one SDL event may give none, one or two
 * window events, or several when text is entered. Modifiers, held buttons and the mouse position
 * are remembered between calls, because text and wheel events are completed from them. Events must
 * therefore be passed in the order SDL delivers them, with mouse coordinates already converted to
 * the ones the program uses.
 */
#include "platform/window/SdlInput.h"

#include "platform/window/GbkInput.h"
#include "platform/window/VirtualKey.h"

namespace vq::window {
namespace {

// Either the left or the right key of a pair sets the bit, since SDL's combined masks cover both
// sides.
ShiftState ModifiersFromSdl(uint16_t mod) {
    ShiftState s = 0;
    if (mod & KMOD_SHIFT) s |= kShift;
    if (mod & KMOD_ALT) s |= kAlt;
    if (mod & KMOD_CTRL) s |= kCtrl;
    return s;
}

// On false, neither output is written, so the caller must drop the event before using them. Extra
// buttons, such as the side buttons of a mouse, end there.
bool ButtonFromSdl(uint8_t sdlButton, MouseButton& button, ShiftState& bit) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: button = MouseButton::Left; bit = kLeftButton; return true;
        case SDL_BUTTON_RIGHT: button = MouseButton::Right; bit = kRightButton; return true;
        case SDL_BUTTON_MIDDLE: button = MouseButton::Middle; bit = kMiddleButton; return true;
        default: return false;
    }
}

// Builds the whole button state from SDL's mask instead of changing one bit. Each mouse move thus
// corrects the remembered buttons if a press or release went unnoticed.
ShiftState ButtonsFromSdlState(uint32_t state) {
    ShiftState s = 0;
    if (state & SDL_BUTTON_LMASK) s |= kLeftButton;
    if (state & SDL_BUTTON_RMASK) s |= kRightButton;
    if (state & SDL_BUTTON_MMASK) s |= kMiddleButton;
    return s;
}

// Covers just the keypad keys whose meaning depends on Num Lock. For example, keypad 7 gives
// kVkNumPad0 + 7 with Num Lock on and kVkHome with it off. A result of 0 tells VirtualKeyFromSdl
// to go on to its fixed table, where the keypad operators and Enter are found.
uint16_t KeypadKey(SDL_Keycode key, bool numLock) {
    struct Pad { SDL_Keycode sdl; uint16_t withNumLock; uint16_t without; };
    static const Pad kPad[] = {
        {SDLK_KP_0, kVkNumPad0 + 0, kVkInsert},  {SDLK_KP_1, kVkNumPad0 + 1, kVkEnd},
        {SDLK_KP_2, kVkNumPad0 + 2, kVkDown},    {SDLK_KP_3, kVkNumPad0 + 3, kVkPageDown},
        {SDLK_KP_4, kVkNumPad0 + 4, kVkLeft},    {SDLK_KP_5, kVkNumPad0 + 5, kVkClear},
        {SDLK_KP_6, kVkNumPad0 + 6, kVkRight},   {SDLK_KP_7, kVkNumPad0 + 7, kVkHome},
        {SDLK_KP_8, kVkNumPad0 + 8, kVkUp},      {SDLK_KP_9, kVkNumPad0 + 9, kVkPageUp},
        {SDLK_KP_PERIOD, kVkDecimal, kVkDelete},
    };
    for (const Pad& p : kPad) {
        if (p.sdl == key) return numLock ? p.withNumLock : p.without;
    }
    return 0;
}

// The character a key press makes besides any text: the control characters.
int ControlCharacter(uint16_t vk, ShiftState modifiers) {
    if (modifiers & kAlt) return 0;
    if (modifiers & kCtrl) {
        // Ctrl+A gives 1, Ctrl+C gives 3 and Ctrl+Z gives 26. The test works on capitals because
        // VirtualKeyFromSdl reports letters as 'A' to 'Z' whether or not Shift is held.
        if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
        if (vk == kVkBack) return 127;
        if (vk == kVkReturn) return 10;
        return 0;
    }
    switch (vk) {
        // For these four keys the virtual-key code is itself the character code, so it is returned
        // unchanged.
        case kVkBack: case kVkTab: case kVkReturn: case kVkEscape: return vk;
        default: return 0;
    }
}

}  // namespace

// Tries the contiguous ranges first, then the keypad, then single keys. SDL names letter keys by
// their lower-case character, so SDLK_c is 'a' + 2 and becomes 'A' + 2, which is 'C'. Left and
// right Shift, Ctrl and Alt are merged into one code each, while the two Windows keys stay
// distinct.
uint16_t VirtualKeyFromSdl(SDL_Keycode key, uint16_t mod) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint16_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint16_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<uint16_t>(kVkF1 + (key - SDLK_F1));
    if (uint16_t pad = KeypadKey(key, (mod & KMOD_NUM) != 0)) return pad;
    switch (key) {
        case SDLK_BACKSPACE: return kVkBack;
        case SDLK_TAB: return kVkTab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return kVkReturn;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return kVkShift;
        case SDLK_LCTRL: case SDLK_RCTRL: return kVkCtrl;
        case SDLK_LALT: case SDLK_RALT: return kVkAlt;
        case SDLK_PAUSE: return kVkPause;
        case SDLK_CAPSLOCK: return kVkCapsLock;
        case SDLK_ESCAPE: return kVkEscape;
        case SDLK_SPACE: return kVkSpace;
        case SDLK_PAGEUP: return kVkPageUp;
        case SDLK_PAGEDOWN: return kVkPageDown;
        case SDLK_END: return kVkEnd;
        case SDLK_HOME: return kVkHome;
        case SDLK_LEFT: return kVkLeft;
        case SDLK_UP: return kVkUp;
        case SDLK_RIGHT: return kVkRight;
        case SDLK_DOWN: return kVkDown;
        case SDLK_PRINTSCREEN: return kVkPrintScreen;
        case SDLK_INSERT: return kVkInsert;
        case SDLK_DELETE: return kVkDelete;
        case SDLK_LGUI: return kVkLeftWin;
        case SDLK_RGUI: return kVkRightWin;
        case SDLK_APPLICATION: return kVkApplication;
        case SDLK_KP_MULTIPLY: return kVkMultiply;
        case SDLK_KP_PLUS: return kVkAdd;
        case SDLK_KP_MINUS: return kVkSubtract;
        case SDLK_KP_DIVIDE: return kVkDivide;
        case SDLK_NUMLOCKCLEAR: return kVkNumLock;
        case SDLK_SCROLLLOCK: return kVkScrollLock;
        case SDLK_SEMICOLON: return kVkSemicolon;
        case SDLK_EQUALS: return kVkEquals;
        case SDLK_COMMA: return kVkComma;
        case SDLK_MINUS: return kVkMinus;
        case SDLK_PERIOD: return kVkPeriod;
        case SDLK_SLASH: return kVkSlash;
        case SDLK_BACKQUOTE: return kVkGrave;
        case SDLK_LEFTBRACKET: return kVkLeftBracket;
        case SDLK_BACKSLASH: return kVkBackslash;
        case SDLK_RIGHTBRACKET: return kVkRightBracket;
        case SDLK_QUOTE: return kVkApostrophe;
        default: return 0;
    }
}

// Appends to the queue and leaves what is already there alone. Event types without a case add
// nothing.
void SdlEventTranslator::Translate(const SDL_Event& event, std::deque<WindowEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, out);
            break;
        case SDL_TEXTINPUT:
            TranslateText(event.text.text, out);
            break;
        case SDL_MOUSEMOTION: {
            // The position is stored as well as sent, because the wheel case reports the last
            // known position instead of reading one from its own event.
            mouseX_ = event.motion.x;
            mouseY_ = event.motion.y;
            buttons_ = ButtonsFromSdlState(event.motion.state);
            WindowEvent e;
            e.kind = EventKind::MouseMove;
            e.x = mouseX_;
            e.y = mouseY_;
            e.shift = Shift();
            out.push_back(e);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button, out);
            break;
        case SDL_MOUSEWHEEL: {
            // A flipped wheel reports its movement with the opposite sign, so it is negated to
            // give one direction for both settings. A y of 2 gives a delta of 240, and a flipped y
            // of 1 gives -120. Purely horizontal scrolling has y = 0 and produces no event.
            int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches == 0) break;
            WindowEvent e;
            e.kind = EventKind::MouseWheel;
            e.wheelDelta = notches * 120;
            e.x = mouseX_;
            e.y = mouseY_;
            e.shift = Shift();
            out.push_back(e);
            break;
        }
        case SDL_WINDOWEVENT:
            TranslateWindow(event.window, out);
            break;
        case SDL_QUIT: {
            WindowEvent e;
            e.kind = EventKind::Close;
            out.push_back(e);
            break;
        }
        default:
            break;
    }
}

void SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& key, std::deque<WindowEvent>& out) {
    // Every key event carries the modifier state, so the state never goes stale.
    modifiers_ = ModifiersFromSdl(key.keysym.mod);
    // The modifiers were stored above even if this key has no code, so later text and mouse events
    // still see the right state.
    uint16_t vk = VirtualKeyFromSdl(key.keysym.sym, key.keysym.mod);
    if (vk == 0) return;
    WindowEvent e;
    e.kind = key.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
    e.key = vk;
    e.shift = Shift();
    out.push_back(e);
    if (key.type != SDL_KEYDOWN) return;
    // The character follows its KeyDown in the queue, and a key release makes none. Pressing Enter
    // queues KeyDown and then a Char event with the key's own code, while Ctrl+Enter gives
    // character 10.
    if (int c = ControlCharacter(vk, modifiers_)) {
        WindowEvent ch;
        ch.kind = EventKind::Char;
        ch.text = std::string(1, static_cast<char>(c));
        ch.shift = Shift();
        out.push_back(ch);
    }
}

void SdlEventTranslator::TranslateText(const char* utf8, std::deque<WindowEvent>& out) {
    // With Ctrl or Alt held a key makes a command, not text (Ctrl+letters come as control characters).
    if (modifiers_ & (kCtrl | kAlt)) return;
    // One text event can hold several characters, as when an input method commits a whole phrase.
    // Each becomes its own Char event whose text is one or two GBK bytes.
    for (std::string& c : Utf8ToGbkCharacters(utf8)) {
        // TranslateKey makes the control characters from key presses, so letting them through here
        // could deliver them twice. The size test keeps two-byte GBK characters out of this check.
        if (c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7F)) continue;
        WindowEvent e;
        e.kind = EventKind::Char;
        e.text = std::move(c);
        e.shift = Shift();
        out.push_back(std::move(e));
    }
}

// Updates the held buttons before building the shift state, so a MouseDown includes the button
// just pressed and a MouseUp no longer includes the one released.
void SdlEventTranslator::TranslateButton(const SDL_MouseButtonEvent& b, std::deque<WindowEvent>& out) {
    MouseButton button;
    ShiftState bit;
    if (!ButtonFromSdl(b.button, button, bit)) return;
    mouseX_ = b.x;
    mouseY_ = b.y;
    WindowEvent e;
    e.button = button;
    e.x = b.x;
    e.y = b.y;
    if (b.type == SDL_MOUSEBUTTONDOWN) {
        buttons_ |= bit;
        // Every second click of a run of quick clicks is a double click.
        bool isDouble = b.clicks >= 2 && b.clicks % 2 == 0;
        // A left double click queues DoubleClick first and then a MouseDown marked kDouble. With
        // clicks counting 1, 2, 3, 4 this happens at 2 and 4. Other buttons get the kDouble mark
        // on their MouseDown but no DoubleClick event.
        if (isDouble && button == MouseButton::Left) {
            WindowEvent dbl = e;
            dbl.kind = EventKind::DoubleClick;
            dbl.shift = Shift();
            out.push_back(dbl);
        }
        e.kind = EventKind::MouseDown;
        e.shift = static_cast<ShiftState>(Shift() | (isDouble ? kDouble : 0));
    } else {
        buttons_ &= static_cast<ShiftState>(~bit);
        e.kind = EventKind::MouseUp;
        e.shift = Shift();
    }
    out.push_back(e);
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& w, std::deque<WindowEvent>& out) {
    WindowEvent e;
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: e.kind = EventKind::Close; break;
        case SDL_WINDOWEVENT_MINIMIZED: e.kind = EventKind::SysCommand; e.command = kSysMinimise; break;
        case SDL_WINDOWEVENT_MAXIMIZED: e.kind = EventKind::SysCommand; e.command = kSysMaximise; break;
        case SDL_WINDOWEVENT_RESTORED: e.kind = EventKind::SysCommand; e.command = kSysRestore; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: e.kind = EventKind::FocusGained; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window is in front are never seen here.
            modifiers_ = 0;
            e.kind = EventKind::FocusLost;
            break;
        // Returning here keeps changes such as moves and exposures from queuing an event whose
        // kind was never set.
        default: return;
    }
    out.push_back(e);
}

}  // namespace vq::window
