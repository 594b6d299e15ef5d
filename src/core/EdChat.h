#pragma once
// The chat line: a one-line input over the bottom bar. Enter sends the line with the chat channel's
// prefix, the arrows recall the lines sent before, Page Up and Page Down scroll the chat board, the
// function keys act as on the game window, and the line hides itself after ten seconds without a key.
#include <cstdint>

#include "platform/app/Timer.h"
#include "platform/forms/Edit.h"
#include "platform/forms/Form.h"

namespace vq {

// The line that goes out for a typed text on a chat channel: texts that start with "/", "@" or "!"
// are sent unchanged; channel 1 adds "!", 2 "!!", 3 "!~", others nothing.
std::string ChatLineWithPrefix(const std::string& text, int channel);

// A chat board's top line after one page up or down by `step` lines over `lineCount` lines.
int PagedTopLine(int top, int lineCount, int step, bool down);

class TForm4 : public forms::Form {
public:
    static constexpr uint32_t kIdleHideMs = 10000;
    static constexpr int kChatLineWidth = 352;

    explicit TForm4(forms::FormManager& manager);
    ~TForm4() override;

    forms::Edit& EdChat;

    void FormCreate();
    void FormShow();
    void FormHide();
    void EdChatKeyDown(uint16_t& key, window::ShiftState shift);
    void EdChatKeyPress(std::string& character);
    void tmr1Timer();

private:
    void ShowHistoryLine();
    void PageChatBoard(bool down);

    app::Timer tmr1_{1, false};
};

extern TForm4* Form4;

}  // namespace vq
