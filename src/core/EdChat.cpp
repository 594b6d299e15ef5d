/*
 * Turns key presses in a one-line edit into sent chat lines, recalled history or board scrolling.
 * EdChatKeyDown does the work and reaches the rest of the game through NativeHooks, where a hook
 * that is not set turns its action off. NativeInput holds what outlives a key press: the history
 * with its index, the shown flag and the tick of the last key. FormShow and FormHide switch the
 * timer with the form, and the timer hides the form once that tick is too old.
 */
#include "core/EdChat.h"

#include <iterator>

#include "core/NativeForms.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"

namespace vq {

TForm4* Form4 = nullptr;

std::string ChatLineWithPrefix(const std::string& text, int channel) {
    // An empty text returns before the prefix is added, so Enter on an empty line cannot send a
    // lone "!".
    if (text.empty() || text[0] == '/' || text[0] == '@' || text[0] == '!') return text;
    // The prefix of channels 0 to 3; other channels have none.
    static constexpr const char* kPrefixes[] = {"", "!", "!!", "!~"};
    return channel >= 0 && channel < static_cast<int>(std::size(kPrefixes)) ? kPrefixes[channel] + text : text;
}

int PagedTopLine(int top, int lineCount, int step, bool down) {
    if (!down) return top <= step ? 0 : top - step;
    const int last = lineCount - 1;
    // The last line may become the top one, but nothing beyond it: top 45 plus step 9 over 50
    // lines gives 49, not 54. With no lines at all, last is -1 and the return below lifts it to 0.
    const int next = top + step < last ? top + step : last;
    return next < 0 ? 0 : next;
}

TForm4::TForm4(forms::FormManager& manager) : Form(manager), EdChat(Add<forms::Edit>()) {
    Form4 = this;
    FormCreate();
}

TForm4::~TForm4() {
    if (Form4 == this) Form4 = nullptr;
}

void TForm4::FormCreate() {
    SetBorderStyle(forms::BorderStyle::None);
    SetStayOnTop(true);
    // The line ends before the bar's hero column, whose lowest button (副将) starts at x 584.
    SetBounds(231, 573, kChatLineWidth, 18);
    EdChat.SetBounds(0, 0, kChatLineWidth, 18);
    EdChat.SetBordered(false);
    EdChat.SetColor(forms::kSilver);
    EdChat.SetFontColor(forms::kBlack);
    EdChat.SetFont(GbkText(u8"宋体"), 12);
    EdChat.SetMaxLength(70);
    EdChat.OnKeyDown = [this](uint16_t& key, window::ShiftState shift) { EdChatKeyDown(key, shift); };
    EdChat.OnKeyPress = [this](std::string& c) { EdChatKeyPress(c); };
    OnShow = [this] { FormShow(); };
    OnHide = [this] { FormHide(); };
    tmr1_.SetOnTimer([this] { tmr1Timer(); });
}

void TForm4::FormShow() {
    NativeInput.NativeInputShown = 1;
    // Starts at the newest entry. An empty history wraps to 255, which ShowHistoryLine's bound
    // check turns into no change of the text.
    NativeInput.ChatHistoryIndex = static_cast<uint8_t>(NativeInput.ChatHistory.size() - 1);
    tmr1_.SetEnabled(true);
}

void TForm4::FormHide() {
    NativeInput.NativeInputShown = 0;
    tmr1_.SetEnabled(false);
}

void TForm4::tmr1Timer() {
    if (!Visible()) return;
    if (sys::TickMs() - NativeInput.ChatLineTick > kIdleHideMs) Hide();
}

void TForm4::EdChatKeyPress(std::string& character) {
    NativeInput.ChatLineTick = sys::TickMs();
    // EdChatKeyDown acts on Enter and Escape; their characters are emptied here so that they do
    // not count as typed text.
    if (character == "\r" || character == "\x1b") character.clear();
    if (NativeHooks.hideWhisperPicker) NativeHooks.hideWhisperPicker();
}

void TForm4::EdChatKeyDown(uint16_t& key, window::ShiftState shift) {
    NativeInput.ChatLineTick = sys::TickMs();
    switch (key) {
        case window::kVkReturn: {
            const int channel = NativeHooks.chatChannel ? NativeHooks.chatChannel() : 0;
            const std::string line = ChatLineWithPrefix(EdChat.Text(), channel);
            if (!line.empty() && NativeHooks.sendChatLine) NativeHooks.sendChatLine(line);
            EdChat.SetText("");
            Hide();
            break;
        }
        case window::kVkEscape: Hide(); break;
        case window::kVkUp:
            // Shown first and moved afterwards, so the first Up after FormShow gives the last
            // entry and not the one before it.
            ShowHistoryLine();
            if (NativeInput.ChatHistoryIndex > 0) --NativeInput.ChatHistoryIndex;
            break;
        case window::kVkDown:
            ShowHistoryLine();
            if (size_t(NativeInput.ChatHistoryIndex) + 1 < NativeInput.ChatHistory.size()) {
                ++NativeInput.ChatHistoryIndex;
            }
            break;
        case window::kVkPageUp: PageChatBoard(false); break;
        case window::kVkPageDown: PageChatBoard(true); break;
        default:
            // F1 to F12, both ends included.
            if (key >= window::kVkF1 && key <= window::kVkF1 + 11 && NativeHooks.mainKeyDown) {
                NativeHooks.mainKeyDown(key, shift);
            }
            return;
    }
    // Reached for the keys handled above. The default branch returns earlier and leaves its key as
    // it came, so ordinary typing goes on.
    key = 0;
}

void TForm4::ShowHistoryLine() {
    const std::vector<std::string>& history = NativeInput.ChatHistory;
    if (NativeInput.ChatHistoryIndex < history.size()) EdChat.SetText(history[NativeInput.ChatHistoryIndex]);
}

void TForm4::PageChatBoard(bool down) {
    const ChatBoardPager& board = NativeHooks.chatBoard;
    if (!board.topLine || !board.lineCount) return;
    const bool full = board.fullShown && board.fullShown();
    // A reference: the assignment below moves the board itself, and the item rectangles are reset
    // after it because they belong to the old position.
    int& top = board.topLine(full);
    top = PagedTopLine(top, board.lineCount(full), full ? 20 : 9, down);
    if (board.resetChatItemRects) board.resetChatItemRects();
}

}  // namespace vq
