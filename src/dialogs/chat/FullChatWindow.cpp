#include "dialogs/chat/FullChatWindow.h"

#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/EdChat.h"
#include "core/HUtil32.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/FState.h"
#include "dialogs/chat/ChatDrawing.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

namespace vq {
namespace {

constexpr int kBeltLeft = 290, kBeltTop = 424;
// The belt window overlaps the enlarged chat by this much when it stands above it.
constexpr int kBeltOverlap = 6;
// Lines of the enlarged chat: origin inside the window, line height.
constexpr int kFullTextX = 13, kFullTextY = 18, kLineHeight = 12;
// The part of the screen where a press on the enlarged chat picks a line (x after kPressLeft up to
// kPressRight; y from H - kPressTopUp to H - kPressBottomUp).
constexpr int kPressLeft = 191, kPressRight = 566, kPressTopUp = 289, kPressBottomUp = 37;
constexpr uint32_t kLinkColor = 0xFFFF0000;

// Both belt options of the player are on.
bool BeltOptionsOn() {
    const TActor* player = Actors.PlayerActor;
    return player && player->Option.ShowSixItem && player->Option.ZnShowSixItem;
}

// A chat board line with its link cut out: the text before "^", the item name up to the next "|",
// and the serial number after it (none when that is not a decimal number).
struct LinkLine {
    std::string prefix, name;
    bool hasSerial = false;
    int32_t serial = 0;
};

bool ParseLinkLine(const std::string& line, LinkLine& link) {
    const size_t caret = line.find('^');
    if (caret == std::string::npos) return false;
    const size_t bar = line.find('|', caret + 1);
    if (bar == std::string::npos) return false;
    link.prefix = line.substr(0, caret);
    link.name = line.substr(caret + 1, bar - caret - 1);
    const std::string_view number = std::string_view(line).substr(bar + 1);
    const std::string_view digits = !number.empty() && number[0] == '-' ? number.substr(1) : number;
    link.hasSerial = !digits.empty() && IsAllDigits(digits);
    link.serial = link.hasSerial ? StrToIntSafe(number, 0) : 0;
    return true;
}

void SetLinkRect(int32_t serial, int32_t left, int32_t top, int32_t width) {
    for (TChatItem& link : ItemExtras.ChatItemLinks) {
        if (link.Item.Serial() != serial) continue;
        link.Left = left;
        link.Top = top;
        link.Right = left + width;
        link.Bottom = top + kLineHeight;
        return;
    }
}

// A board line's text in its colours (0x00BBGGRR), as cached text in the chat rows' font.
void DrawChatLineText(int32_t x, int32_t y, const std::string& text, uint32_t foreground, uint32_t background) {
    static const std::string font = GbkText(u8"宋体");
    ImageDraw->DrawCachedText(x, y, foreground, background, background, text, 1, false, 0, TFrmDlg::kChatFontSize,
                              font);
}

}  // namespace

void TFullChatWindow::PlaceControls() {
    TFrmDlg& f = form_;
    ApplyPlaces({
        {f.DTalkFull, 182, 293},
        {f.DBTalkclose, 410, 8},
    });
}

void TFullChatWindow::AddPictures(std::vector<ImageRow>& rows) const {
    AddRows(rows, {ImageOf(form_.DTalkFull, DialogLib::S, 1)});
}

void TFullChatWindow::Bind() {
    TFrmDlg& f = form_;
    // The belt window's close button closes the enlarged chat too.
    for (engine::TEngDButton* toggle : {f.DBotFriend, f.DBTalkclose, f.EngDButton4})
        toggle->OnClick = [this](engine::TEngDConTrol*, int, int) { DBotFriendClick(); };
    f.DTalkFull->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DTalkFullDirectPaint(); };
    f.DTalkFull->OnMouseDown = [this](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState shift, int x,
                                      int y) { DTalkFullMouseDown(shift, x, y); };
    f.DTalkFull->OnMouseMove = [&f](engine::TEngDConTrol*, engine::ShiftState, int x, int y) {
        f.ChatLinkHover(x, y);
    };
}

void TFullChatWindow::DBotFriendClick() {
    TFrmDlg& f = form_;
    chat::HideHintBox();
    f.DTalkFull->SetVisible(!f.DTalkFull->Visible);
    f.DBeltDlg->Left = kBeltLeft;
    if (f.DTalkFull->Visible) {
        f.DBeltDlg->Top = f.DTalkFull->Top - f.DBeltDlg->Height + kBeltOverlap;
        if (BeltOptionsOn()) f.DBeltDlg->SetVisible(false);
    } else {
        if (BeltOptionsOn()) f.DBeltDlg->SetVisible(true);
        f.DBeltDlg->Top = kBeltTop;
    }
}

void TFullChatWindow::DTalkFullDirectPaint() {
    const engine::TEngDWindow& window = *form_.DTalkFull;
    if (!ImageDraw) return;
    DrawControlPicture(window);
    if (!frmMain) return;
    const TDrawScreen& board = frmMain->DrawScreen();
    const int x0 = window.AbsoluteX(window.Left) + kFullTextX, y0 = window.AbsoluteY(window.Top) + kFullTextY;
    const size_t first = board.ChatTopLarge < 0 ? 0 : size_t(board.ChatTopLarge);
    for (size_t i = 0; i < size_t(TDrawScreen::kLargeBoardLines) && first + i < board.ChatLines.size(); ++i) {
        const TDrawScreen::TChatLine& line = board.ChatLines[first + i];
        const int y = y0 + kLineHeight * int(i);
        LinkLine link;
        if (!ParseLinkLine(line.Text, link)) {
            DrawChatLineText(x0, y, line.Text, line.Foreground, line.Background);
            continue;
        }
        DrawChatLineText(x0, y, link.prefix, line.Foreground, line.Background);
        const int w = ImageDraw->MeasureWidth(engine::WideFromGbk(link.prefix));
        const std::u16string name = engine::WideFromGbk(link.name);
        ImageDraw->DrawFontText(name, x0 + w, y, false, 0, false, kLinkColor, true, 0);
        if (link.hasSerial) SetLinkRect(link.serial, x0 + w, y, ImageDraw->MeasureWidth(name));
    }
}

void TFullChatWindow::DTalkFullMouseDown(window::ShiftState shift, int x, int y) {
    if (form_.ReturnCarriedItemFromChat()) return;
    const int h = Screen.ScreenHeight;
    if (x <= kPressLeft || x > kPressRight || y < h - kPressTopUp || y > h - kPressBottomUp || !frmMain) return;
    const TDrawScreen& board = frmMain->DrawScreen();
    const int64_t n = int64_t(board.ChatTopLarge) + (y - (h - kPressTopUp)) / kLineHeight;
    if (n < 0 || n >= int64_t(board.ChatLines.size())) {
        if (Form4) Form4->EdChat.SetText("");
        return;
    }
    const std::string& line = board.ChatLines[size_t(n)].Text;
    OpenChatLineWith((shift & window::kCtrl) ? line + " " : "/" + ExtractSenderName(line) + " ");
}

}  // namespace vq
