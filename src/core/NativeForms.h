#pragma once
// What the native windows over the game picture share: the form manager they live in, the shared
// values other parts read and write (records kept as world/GameState.h says), and the game's side
// they call into (engine-drawn dialogs, the chat board, the chat sender), installed by those parts.
//
// The windows lie in drawing-area coordinates, so they follow the main window by construction: their
// places are fixed offsets in the drawing area or offsets from the engine-drawn dialog they cover.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Canvas.h"
#include "platform/window/WindowEvent.h"

namespace vq::forms {
class FormManager;
}

namespace vq {

// The manager of every native window (nullptr outside the program's run).
extern forms::FormManager* NativeFormManager;

// Overwrites a secret's bytes before emptying it.
void WipeText(std::string& secret);

// The native text input: whether one is shown, the chat line's last key and its history.
struct TNativeInputState {
    // Set while the chat line, the login fields, the message input or the guild-notice editor is shown.
    uint8_t NativeInputShown = 0;
    // Tick of the last key in the chat line.
    uint32_t ChatLineTick = 0;
    // Lines sent before (kept by the chat sender) and the line the arrow keys show next.
    std::vector<std::string> ChatHistory;
    uint8_t ChatHistoryIndex = 0;
    void Reset() { *this = {}; }
};
inline TNativeInputState NativeInput;

// A password change waiting to be sent: once more than the change window's delay has passed since
// its OK (PasswordChangeTick), when PendingAccount is not empty.
// Its reset wipes the texts.
struct TPasswordChangeState {
    uint32_t PasswordChangeTick = 0;
    std::string PendingAccount;
    std::string PendingOldPassword;
    std::string PendingNewPassword;
    std::string PendingNewPassword2;
    void Reset() {
        WipeText(PendingAccount);
        WipeText(PendingOldPassword);
        WipeText(PendingNewPassword);
        WipeText(PendingNewPassword2);
        *this = {};
    }
};
inline TPasswordChangeState PasswordChange;

// The chat board the paging keys of the chat line scroll: the normal board or the enlarged one.
struct ChatBoardPager {
    std::function<bool()> fullShown;                // the enlarged board is shown
    std::function<int&(bool full)> topLine;         // its first shown line
    std::function<int(bool full)> lineCount;        // its number of lines
    std::function<void()> resetChatItemRects;       // item links must be placed again
};

// The game's side of the native windows. A missing hook means the part is absent: nothing happens.
struct NativeFormHooks {
    std::function<int()> chatChannel;                              // 1, 2, 3 give a prefix
    std::function<void(const std::string&)> sendChatLine;
    std::function<void()> hideWhisperPicker;
    std::function<void(uint16_t key, window::ShiftState shift)> mainKeyDown;  // the game window's keys
    ChatBoardPager chatBoard;
    // Places of engine-drawn dialogs in the drawing area, while they are shown.
    std::function<std::optional<forms::Rect>()> msgDlg;            // the message box
    std::function<std::optional<forms::Rect>()> sellInput;         // the stall price input
    std::function<std::optional<forms::Rect>()> guildEditNotice;   // the guild-notice window
    std::function<std::optional<forms::Rect>()> createChr;         // the create-character window
    std::function<void()> msgDlgOkClick;                           // the message box's OK
    std::function<std::string()> guildName;                        // the player's guild
};

inline NativeFormHooks NativeHooks;

}  // namespace vq
