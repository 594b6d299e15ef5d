/*
 * Runs a modal text editor over a copy of the guild window's notice or rank lines. An edit button
 * sets the mode and title, then OpenEditor copies the lines and handles messages until the window
 * is hidden. Meanwhile clicks and keys change MemoLines and the caret, which the paint handler
 * reads. The mode decides which stored lines a reload brings back, and how OK joins the text and
 * where it sends it. MemoLines must hold at least one line and the caret must stay inside it,
 * because the key handlers index it without checking.
 */
#include "dialogs/social/GuildEditorWindow.h"

#include <algorithm>

#include "core/ClMain.h"
#include "core/ClMainGroupGuild.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/social/GuildWindow.h"
#include "engine/EngVorn3QIL.h"
#include "platform/app/Application.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/VirtualKey.h"
#include "world/MShare.h"

namespace vq {
namespace {

using charwin::DrawPlainText;

constexpr uint32_t kTitleGrey = 0xFFC0C0C0, kTextWhite = 0xFFFFFFFF;
// The text area inside the window and its line height.
constexpr int kMemoX = 28, kMemoY = 83, kMemoWidth = 554, kMemoHeight = 210, kMemoLineHeight = 14;
constexpr size_t kNoticeLimit = 4000, kRankLimit = 5000;
constexpr uint8_t kNoticeMode = 1, kRankMode = 2;

// The byte where the character before `column` starts.
size_t PreviousCharStart(const std::string& line, size_t column) {
    // Walks from the line's start, since a GBK trail byte can look like a lead byte and stepping
    // backwards would be ambiguous. For "A" and one double-byte character, column 3 visits 0, 1, 3
    // and returns 1. Column 0 returns 0; `column` must not exceed the line's length.
    size_t at = 0, previous = 0;
    while (at < column) {
        previous = at;
        at += text::IsGbkLeadByte(static_cast<uint8_t>(line[at])) && at + 1 < line.size() ? 2 : 1;
    }
    return previous;
}
// The byte after the character at `column`.
size_t NextCharEnd(const std::string& line, size_t column) {
    // The result never passes the line's end: a lead byte standing last counts as one byte.
    if (column >= line.size()) return line.size();
    return column + (text::IsGbkLeadByte(static_cast<uint8_t>(line[column])) && column + 1 < line.size() ? 2 : 1);
}

// The start of the character that holds byte `column` (the line's end when past it).
size_t CharStartAt(const std::string& line, size_t column) {
    // With "A" and one double-byte character, column 2 falls inside the second character and gives
    // 1.
    size_t at = 0;
    while (at < line.size() && NextCharEnd(line, at) <= column) at = NextCharEnd(line, at);
    return at;
}

}  // namespace

void TGuildEditorWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DGuildEditNotice, 654, 54},
        {f.DGEClose, 320, 8},
        {f.DGEOk, 250, 300},
    });
    // clang-format on
}

void TGuildEditorWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DGuildEditNotice, P, 204),
        ImageOf(f.DGuildEditNotice, S, 181),
        ImageOf(f.DGEClose, S, 109),
    });
}

void TGuildEditorWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* window = f.DGuildEditNotice;
    f.DGDEditNotice->OnClick = [this](engine::TEngDConTrol*, int, int) { DGDEditNoticeClick(); };
    f.DGDEditGrade->OnClick = [this](engine::TEngDConTrol*, int, int) { DGDEditGradeClick(); };
    window->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DGuildEditNoticeDirectPaint(); };
    // The click arrives in the coordinates of the window's parent, so Left and Top are taken off
    // first.
    window->OnClick = [this, window](engine::TEngDConTrol*, int x, int y) {
        DGuildEditNoticeClick(x - window->Left, y - window->Top);
    };
    window->OnKeyPress = [this](engine::TEngDConTrol*, char& key) { MemoKeyPress(key); };
    window->OnKeyDown = [this](engine::TEngDConTrol*, uint16_t& key, engine::ShiftState) { MemoKeyDown(key); };
    f.DGEOk->OnClick = [this](engine::TEngDConTrol*, int, int) { DGEOkClick(); };
    f.DGEClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DGECloseClick(); };
}

void TGuildEditorWindow::ResetForPlay() { Close(); }

// Hiding the window is also what ends the loop in OpenEditor.
void TGuildEditorWindow::Close() { form_.DGuildEditNotice->SetVisible(false); }

void TGuildEditorWindow::DGDEditNoticeClick() {
    GuildEditorMode = kNoticeMode;
    GuildEditorTitle = GbkText(u8"[修改行会公告内容]");
    OpenEditor(form_.Guild().GuildNoticeLines);
}

void TGuildEditorWindow::DGDEditGradeClick() {
    GuildEditorMode = kRankMode;
    GuildEditorTitle = GbkText(u8"[修改行会成员的等级和职位。 # 警告 : 不能增加行会成员/删除行会成员]");
    // An empty notice may be edited, but ranks only rearrange members already listed, so without a
    // loaded list the editor stays shut.
    if (form_.Guild().GuildGradeLines.empty()) {
        form_.MessageBox().Show(GbkText(u8"请先打开成员列表。"), mbOK);
        return;
    }
    OpenEditor(form_.Guild().GuildGradeLines);
}

void TGuildEditorWindow::OpenEditor(const std::vector<std::string>& lines) {
    engine::TEngDWindow* window = form_.DGuildEditNotice;
    // Centres the window by its picture's size: 624 pixels wide on a 1024 screen gives Left 200.
    // Without a picture it stays where it was.
    if (window->ImageLibrary) {
        if (engine::TEngEIImages* picture = window->ImageLibrary->ImageAt(window->ImageIndex)) {
            window->Left = (Screen.ScreenWidth - picture->Width) / 2;
            window->Top = (Screen.ScreenHeight - picture->Height) / 2;
        }
    }
    form_.HideVisibleEdits();
    MemoLines = lines;
    // An empty text still needs one line for the caret to stand on.
    if (MemoLines.empty()) MemoLines.emplace_back();
    CaretLine = CaretColumn = 0;
    window->OpenModal();
    app::Application* application = app::Application::Current();
    // The button handlers run inside ProcessMessages and hide the window, which this test then
    // sees. Without a ModalFrame hook the short sleep keeps the loop from spinning.
    while (window->Visible) {
        if (ModalFrame) ModalFrame();
        else sys::SleepMs(1);
        if (application) application->ProcessMessages();
        // When the program is ending, the hidden edits are not brought back.
        if (application && application->Terminated()) return;
    }
    form_.RestoreHiddenEdits();
}

void TGuildEditorWindow::LoadStoredLines() {
    const TGuildWindow& guild = form_.Guild();
    MemoLines = GuildEditorMode == kRankMode ? guild.GuildGradeLines : guild.GuildNoticeLines;
    if (MemoLines.empty()) MemoLines.emplace_back();
    CaretLine = CaretColumn = 0;
}

void TGuildEditorWindow::DGuildEditNoticeDirectPaint() {
    const engine::TEngDWindow* window = form_.DGuildEditNotice;
    const int L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    DrawControlPicture(*window);
    DrawPlainText(L + 31, T + 278, kTitleGrey, GuildEditorTitle);
    // The lines around the caret that fit the text area, and the caret after its character.
    const size_t rows = kMemoHeight / kMemoLineHeight;
    const size_t first = CaretLine >= rows ? CaretLine - rows + 1 : 0;
    for (size_t i = first; i < MemoLines.size() && i < first + rows; ++i) {
        const int y = T + kMemoY + static_cast<int>(i - first) * kMemoLineHeight;
        DrawPlainText(L + kMemoX, y, kTextWhite, MemoLines[i]);
        if (i == CaretLine) {
            const int x = L + kMemoX + charwin::TextWidth(MemoLines[i].substr(0, CaretColumn));
            DrawPlainText(x, y, kTextWhite, "|");
        }
    }
}

void TGuildEditorWindow::DGuildEditNoticeClick(int x, int y) {
    const bool inText = x >= kMemoX && x < kMemoX + kMemoWidth && y >= kMemoY && y < kMemoY + kMemoHeight;
    if (!inText) {
        LoadStoredLines();
        return;
    }
    CaretLine = std::min(static_cast<size_t>((y - kMemoY) / kMemoLineHeight), MemoLines.size() - 1);
    const std::string& line = MemoLines[CaretLine];
    CaretColumn = 0;
    // The caret passes a character only when its right edge is at or left of x. With characters 6
    // pixels wide, a click 10 pixels into the text stops at column 1.
    while (CaretColumn < line.size() &&
           kMemoX + charwin::TextWidth(line.substr(0, NextCharEnd(line, CaretColumn))) <= x)
        CaretColumn = NextCharEnd(line, CaretColumn);
}

void TGuildEditorWindow::MemoKeyPress(char key) {
    // Without the cast, GBK bytes from 0x80 up could be negative where char is signed, and would
    // be dropped as control codes.
    const auto byte = static_cast<uint8_t>(key);
    if (byte < 0x20 || byte == 0x7F) return;
    // A double-byte character comes in as two calls, so between them the caret stands after a lone
    // lead byte.
    MemoLines[CaretLine].insert(CaretColumn, 1, key);
    ++CaretColumn;
}

void TGuildEditorWindow::MemoKeyDown(uint16_t key) {
    std::string& line = MemoLines[CaretLine];
    switch (key) {
        case window::kVkReturn:
            // The insertion may move the vector's storage and leave `line` dangling, so the next
            // step indexes MemoLines again. "abcd" with the caret at 2 becomes "ab" and "cd".
            MemoLines.insert(MemoLines.begin() + static_cast<std::ptrdiff_t>(CaretLine) + 1, line.substr(CaretColumn));
            MemoLines[CaretLine].resize(CaretColumn);
            ++CaretLine;
            CaretColumn = 0;
            break;
        case window::kVkBack:
            if (CaretColumn > 0) {
                const size_t start = PreviousCharStart(line, CaretColumn);
                line.erase(start, CaretColumn - start);
                CaretColumn = start;
            } else if (CaretLine > 0) {
                // The joining point is the previous line's old length, so it must be read before
                // the text is appended.
                CaretColumn = MemoLines[CaretLine - 1].size();
                MemoLines[CaretLine - 1] += line;
                MemoLines.erase(MemoLines.begin() + static_cast<std::ptrdiff_t>(CaretLine));
                --CaretLine;
            }
            break;
        case window::kVkDelete:
            if (CaretColumn < line.size()) {
                line.erase(CaretColumn, NextCharEnd(line, CaretColumn) - CaretColumn);
            } else if (CaretLine + 1 < MemoLines.size()) {
                // At a line's end, Delete pulls the next line up and the caret stays; on the last
                // line nothing happens.
                line += MemoLines[CaretLine + 1];
                MemoLines.erase(MemoLines.begin() + static_cast<std::ptrdiff_t>(CaretLine) + 1);
            }
            break;
        case window::kVkLeft:
            if (CaretColumn > 0) CaretColumn = PreviousCharStart(line, CaretColumn);
            break;
        case window::kVkRight:
            CaretColumn = NextCharEnd(line, CaretColumn);
            break;
        case window::kVkUp:
        case window::kVkDown:
            if (key == window::kVkUp && CaretLine > 0) --CaretLine;
            if (key == window::kVkDown && CaretLine + 1 < MemoLines.size()) ++CaretLine;
            // The byte column is kept, not the pixel position, then moved back to a character's
            // start or to the end of a shorter line.
            CaretColumn = CharStartAt(MemoLines[CaretLine], CaretColumn);
            break;
        case window::kVkHome:
            CaretColumn = 0;
            break;
        case window::kVkEnd:
            CaretColumn = line.size();
            break;
        default:
            break;
    }
}

// "a", "", "b" becomes "a\r \rb\r", while two empty lines give an empty string.
std::string TGuildEditorWindow::JoinNotice(const std::vector<std::string>& lines) {
    // The memo always holds a line: a notice without any text is sent as an empty body.
    if (std::all_of(lines.begin(), lines.end(), [](const std::string& line) { return line.empty(); })) return {};
    std::string text;
    for (const std::string& line : lines) text += (line.empty() ? " " : line) + "\r";
    return text;
}

// Unlike the notice, empty lines stay bare: a single empty line gives "\r".
std::string TGuildEditorWindow::JoinRanks(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r";
    return text;
}

void TGuildEditorWindow::SendJoined(std::string text, size_t limit, const char8_t* tooLong,
                                    void (TGroupGuildArea::*send)(const std::string&)) {
    // The limit counts bytes, carriage returns included. The text is a copy cut before the box
    // opens, so edits made meanwhile cannot change what is sent.
    if (text.size() > limit) {
        // Cut on a character boundary: a double-byte character is never sent half.
        text = text::GbkSafeCut(text, limit);
        form_.MessageBox().Show(GbkText(tooLong), mbOK);
    }
    if (frmMain) (frmMain->GroupGuildArea().*send)(text);
}

void TGuildEditorWindow::DGEOkClick() {
    if (GuildEditorMode == kNoticeMode)
        SendJoined(JoinNotice(MemoLines), kNoticeLimit, u8"公告内容超过限制大小，公告内容将被截短！",
                   &TGroupGuildArea::SendGuildNoticeUpdate);
    else if (GuildEditorMode == kRankMode)
        SendJoined(JoinRanks(MemoLines), kRankLimit, u8"内容超过限制大小，内容将被截短", &TGroupGuildArea::SendGuildGradeUpdate);
    // OK closes the same way as the close button, so DialogResult is mrCancel after sending too
    // and cannot tell the two apart.
    DGECloseClick();
}

void TGuildEditorWindow::DGECloseClick() {
    Close();
    form_.DGuildEditNotice->DialogResult = mrCancel;
}

}  // namespace vq
