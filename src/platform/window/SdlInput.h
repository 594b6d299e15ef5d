#pragma once
// Turns SDL's events into the window events the program reads: SDL keys into virtual-key codes with
// the shift state, text input into GBK characters, window changes into system commands.
#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/window/WindowEvent.h"

namespace vq::window {

// The virtual-key code of an SDL key; 0 for a key the program has no code for. `mod` matters only for
// the keypad: with Num Lock off its keys are the navigation keys, as on the keyboards the program
// was made for.
uint16_t VirtualKeyFromSdl(SDL_Keycode key, uint16_t mod);

// Keeps the state SDL's events do not all carry (modifier keys, held buttons, last mouse position)
// and translates one SDL event into zero or more window events.
class SdlEventTranslator {
public:
    void Translate(const SDL_Event& event, std::deque<WindowEvent>& out);

private:
    ShiftState Shift() const { return static_cast<ShiftState>(modifiers_ | buttons_); }
    void TranslateKey(const SDL_KeyboardEvent& key, std::deque<WindowEvent>& out);
    void TranslateText(const char* utf8, std::deque<WindowEvent>& out);
    void TranslateButton(const SDL_MouseButtonEvent& button, std::deque<WindowEvent>& out);
    void TranslateWindow(const SDL_WindowEvent& window, std::deque<WindowEvent>& out);

    ShiftState modifiers_ = 0;  // kShift, kAlt, kCtrl
    ShiftState buttons_ = 0;    // kLeftButton, kRightButton, kMiddleButton
    int mouseX_ = 0;
    int mouseY_ = 0;
};

}  // namespace vq::window
