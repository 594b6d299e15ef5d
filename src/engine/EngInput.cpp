// The engine's input state. The engine runs in its host's window and has no window procedure of its
// own, so nothing feeds this state: it is cleared at the start and after every frame, and only the
// held-key test and the cursor move reach the live window.
#include <array>
#include <cmath>
#include <utility>

#include "engine/EngImpl.h"
#include "platform/window/HostWindow.h"

namespace vq::engine {

namespace {

constexpr uint8_t kWentDownBit = 1;
constexpr uint8_t kWentUpBit = 2;

// The table is built once, on the first call, and shared after that; its index is the Windows
// virtual-key code.
const std::array<std::string, 256>& KeyLabels() {
    static const std::array<std::string, 256> labels = [] {
        std::array<std::string, 256> t;
        // Codes given no label below keep "?", the same answer Input_KeyLabel gives for a code
        // outside the table.
        t.fill("?");
        const std::pair<int, const char*> named[] = {
            {1, "Left Mouse Button"}, {2, "Right Mouse Button"}, {4, "Middle Mouse Button"}, {8, "Backspace"},
            {9, "Tab"}, {13, "Enter"}, {16, "Shift"}, {17, "Ctrl"}, {18, "Alt"}, {19, "Pause"}, {20, "Caps Lock"},
            {27, "Escape"}, {32, "Space"}, {33, "Page Up"}, {34, "Page Down"}, {35, "End"}, {36, "Home"},
            {37, "Left Arrow"}, {38, "Up Arrow"}, {39, "Right Arrow"}, {40, "Down Arrow"}, {45, "Insert"},
            {46, "Delete"}, {91, "Left Win"}, {92, "Right Win"}, {93, "Application"}, {106, "Multiply"},
            {107, "Add"}, {109, "Subtract"}, {110, "Decimal"}, {111, "Divide"}, {144, "Num Lock"},
            {145, "Scroll Lock"}, {186, "Semicolon"}, {187, "Equals"}, {188, "Comma"}, {189, "Minus"},
            {190, "Period"}, {191, "Slash"}, {192, "Grave"}, {219, "Left bracket"}, {220, "Backslash"},
            {221, "Right bracket"}, {222, "Apostrophe"},
        };
        for (const auto& [code, label] : named) t[code] = label;
        // Digits sit at 48 to 57 and keypad digits at 96 to 105, so i = 7 fills entry 55 with "7"
        // and entry 103 with "NumPad 7".
        for (int i = 0; i < 10; ++i) {
            t[48 + i] = std::string(1, char('0' + i));
            t[96 + i] = "NumPad " + std::to_string(i);
        }
        for (int i = 0; i < 26; ++i) t[65 + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 12; ++i) t[112 + i] = "F" + std::to_string(i + 1);
        return t;
    }();
    return labels;
}

}  // namespace

// Takes the cursor's place from the window once; with no window the stored position stays as it
// was.
void TEngImpl::InputStart() {
    if (engineWindow_) {
        int x = 0, y = 0;
        engineWindow_->CursorPos(x, y);
        mouseX_ = float(x);
        mouseY_ = float(y);
    }
    keyStates_.fill(0);
}

// Drops per-frame state only: the mouse position and mouseOver_ carry over to the next frame.
void TEngImpl::ClearFrameInput() {
    keyStates_.fill(0);
    inputQueue_.clear();
    lastKey_ = lastChar_ = wheelDelta_ = 0;
}

void TEngImpl::Input_MousePos(float& x, float& y) {
    x = mouseX_;
    y = mouseY_;
}

void TEngImpl::Input_MoveMouse(float x, float y) {
    // lrint rounds to the nearest pixel where a plain cast would cut toward zero: 10.6 goes to 11,
    // not 10.
    if (engineWindow_) engineWindow_->MoveCursor(int(std::lrint(x)), int(std::lrint(y)));
}

int32_t TEngImpl::Input_WheelDelta() { return wheelDelta_; }
bool TEngImpl::Input_MouseInWindow() { return mouseOver_; }

bool TEngImpl::Input_WentDown(int32_t key) {
    // The range test comes first because a negative key cast to size_t would index far past the
    // table.
    return key >= 0 && key < int32_t(keyStates_.size()) && (keyStates_[size_t(key)] & kWentDownBit);
}

bool TEngImpl::Input_WentUp(int32_t key) {
    return key >= 0 && key < int32_t(keyStates_.size()) && (keyStates_[size_t(key)] & kWentUpBit);
}

// Asks the window at the time of the call, so the answer does not depend on keyStates_; without a
// window no key is held.
bool TEngImpl::Input_IsHeld(int32_t key) { return engineWindow_ && engineWindow_->KeyHeld(key); }

// Codes outside the table have no name.
std::string TEngImpl::Input_KeyLabel(int32_t key) {
    return key >= 0 && key < 256 ? KeyLabels()[size_t(key)] : "?";
}

int32_t TEngImpl::Input_LastKey() { return lastKey_; }
int32_t TEngImpl::Input_LastChar() { return lastChar_; }

// Hands out events oldest first and removes each one; on false the caller's event is left
// untouched.
bool TEngImpl::Input_NextEvent(TEngInputEvent& event) {
    if (inputQueue_.empty()) return false;
    event = inputQueue_.front();
    inputQueue_.pop_front();
    return true;
}

}  // namespace vq::engine
