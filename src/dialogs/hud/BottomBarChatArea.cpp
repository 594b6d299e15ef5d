// A press on the chat area of the bottom bar: an item from the bag dropped there goes back to the
// bag; a press on a chat row starts a whisper to the sender of the line that row shows.
#include "dialogs/hud/BottomBarWindow.h"

#include <algorithm>
#include <string>

#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {
namespace {

// The chat area on the screen (inclusive): x, and y counted up from the bottom of the drawing area.
constexpr int kAreaLeft = 208, kAreaRight = 582, kAreaTopUp = 130, kAreaBottomUp = 22;
// The rows inside the bar: x, and y below the bar's top; rows are kRowHeight pixels high.
constexpr int kRowsLeft = 192, kRowsRight = 566, kRowsTop = 22, kRowsBottom = 94, kRowHeight = 12;
// The bar shows at most this many pinned lines above the chat lines.
constexpr int32_t kPinnedRowsShown = 2;
// The line a chat row of the bar shows, as the bar paints it: the first pinned lines, then the chat
// lines from the board's top; nullptr for a row that shows nothing.
const std::string* ShownChatRow(const TDrawScreen& board, int32_t row) {
    if (row < 0 || row >= TDrawScreen::kSmallBoardLines) return nullptr;
    const int32_t pinned = int32_t(board.ChatPlainLines.size());
    if (row < std::min(pinned, kPinnedRowsShown)) return &board.ChatPlainLines[size_t(row)];
    const int32_t line = board.ChatTopSmall + row - pinned;
    if (line < 0 || line >= int32_t(board.ChatLines.size())) return nullptr;
    return &board.ChatLines[size_t(line)].Text;
}

}  // namespace

void TBottomBarWindow::DBottomMouseDown(engine::ShiftState shift, int x, int y) {
    const int h = Screen.ScreenHeight;
    if (x < kAreaLeft || x > kAreaRight || y < h - kAreaTopUp || y > h - kAreaBottomUp) return;
    if (form_.ReturnCarriedItemFromChat()) return;
    const int barTop = h - form_.DBottom->Height;
    if (x < kRowsLeft || x > kRowsRight || y < barTop + kRowsTop || y > barTop + kRowsBottom || !frmMain) return;
    const std::string* line = ShownChatRow(frmMain->DrawScreen(), (y - barTop - kRowsTop) / kRowHeight);
    if (!line) return;
    OpenChatLineWith("/" + ((shift & window::kCtrl) ? *line : ExtractSenderName(*line)) + " ");
}

}  // namespace vq
