/*
 * Shows the list of accepted quests beside the description of one, and turns clicks on their links
 * into NPC dialog choices. Each paint rebuilds MissionLinks while it draws the rows, so presses
 * and clicks are tested against what was last on the screen; the description keeps its links in
 * MissionDesc. Mouse down remembers the pressed command for highlighting, mouse up forgets it, and
 * the click opens or closes a quest and sends its command. The texts live in Merchant, and
 * MissionTextSlot there records which text was asked for last.
 */
#include "core/ClMainNpc.h"
#include "dialogs/quest/QuestWindow.h"

#include <string_view>

#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TickGuard.h"
#include "engine/DrawEIImages.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq {
namespace {

constexpr int32_t kListLeft = 65, kPaneTop = 75, kRowStep = 20, kLinkDepth = 14;
constexpr int32_t kDetailIndent = 18, kArrowGap = 2, kArrowLinkReach = 16;
constexpr int32_t kClosedArrow = 155, kOpenArrow = 156;
constexpr uint32_t kCaptionColor = 0xFFCEB684, kHeadingColor = 0xFF210C00;
constexpr int32_t kHeadingY = 48, kListHeadingX = 105, kDescHeadingX = 294;
constexpr int32_t kDescLeft = 230, kDescWidth = 215;
constexpr uint32_t kLinkLockMs = 1000;
constexpr int32_t kLinkSound = 105;
constexpr uint8_t kListSlot = 255;
constexpr size_t kDetailSlots = 5;

// The lines of a quest text: the pieces between runs of "\".
std::vector<std::string_view> QuestLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t next = text::GbkFind(text, '\\', at);
        const size_t end = next == std::string_view::npos ? text.size() : next;
        // Empty pieces are dropped: "a", two backslashes and "b" give the two lines "a" and "b".
        // Line numbers therefore count only lines with content.
        if (end > at) lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The next "<caption/command>" tag of a line, the text before it dropped; false when the line holds
// no complete tag.
bool NextTag(std::string_view& line, std::string& caption, std::string& command) {
    const size_t lt = text::GbkFind(line, '<');
    if (lt == std::string_view::npos) return false;
    const size_t gt = text::GbkFind(line, '>', lt + 1);
    if (gt == std::string_view::npos) return false;
    // From "x<Go/@go>y" the caption is "Go" and the command "@go"; the line then holds "y", ready
    // for the next call. On failure the line is left as it was.
    SplitNextField(line.substr(lt + 1, gt - lt - 1), "/", caption, command);
    line.remove_prefix(gt + 1);
    return true;
}

}  // namespace

void TQuestWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DWinMission, Centred(604), Centred(504)},
        {f.DbtMissClose, 576, 8, 24, 24},
    });
    // clang-format on
}

void TQuestWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DWinMission, G, 147),
    });
}

void TQuestWindow::Bind() {
    engine::TEngDWindow* win = form_.DWinMission;
    win->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinMissionDirectPaint(); };
    win->OnMouseDown = [this, win](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int x, int y) {
        // The position goes through the same conversion that the handlers apply to the window's
        // Left and Top, so that their subtraction gives a point relative to the window.
        DWinMissionMouseDown(win->AbsoluteX(x), win->AbsoluteY(y));
    };
    win->OnMouseUp = [this](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState, int, int) {
        DWinMissionMouseUp();
    };
    win->OnClick = [this, win](engine::TEngDConTrol*, int x, int y) {
        DWinMissionClick(win->AbsoluteX(x), win->AbsoluteY(y));
    };
    win->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int, int) { DWinMissionMouseMove(); };
    form_.DbtMissClose->OnClick = [this](engine::TEngDConTrol*, int, int) { DbtMissCloseClick(); };
}

// This resets the window's own view state; the quest texts in Merchant are not touched here.
void TQuestWindow::ResetForPlay() {
    form_.DWinMission->SetVisible(false);
    MissionExpanded = {};
    MissionLinks.clear();
    MissionDesc.Clear();
    PressedLinkCommand.clear();
}

bool TQuestWindow::Shown() const { return form_.DWinMission->Visible; }

void TQuestWindow::ClearQuestTexts() {
    Merchant.MissionDescText.clear();
    for (std::string& text : Merchant.MissionDetailTexts) text.clear();
    // Only the first five quests have a detail text, so only their open marks are reset; the list
    // text and the marks of later quests stay.
    for (size_t i = 0; i < kDetailSlots; ++i) MissionExpanded[i] = 0;
}

void TQuestWindow::DWinMissionDirectPaint() {
    const engine::TEngDWindow* win = form_.DWinMission;
    const int32_t left = win->AbsoluteX(win->Left), top = win->AbsoluteY(win->Top);
    // The sheet is opaque: whatever lies under it would read as part of its texts.
    if (win->ImageLibrary) charwin::DrawPicture(win->ImageLibrary->ImageAt(win->ImageIndex), left, top);
    canvas_->Text(left + kListHeadingX, top + kHeadingY, GbkText(u8"已接任务"), kHeadingColor);
    canvas_->Text(left + kDescHeadingX, top + kHeadingY, GbkText(u8"任务说明"), kHeadingColor);
    PaintQuestList(left, top);
    PaintDescription(left, top);
}

// The quest rows: each tag of a quest line an arrow and its caption; an open quest's detail lines
// below it, each tag a row. At most kMaxQuestRows quest lines start a row.
void TQuestWindow::PaintQuestList(int32_t left, int32_t top) {
    // Old areas must go before drawing, or clicks would still hit rows that have moved or closed.
    MissionLinks.clear();
    // y and the link areas are relative to the window; left and top are added only for drawing.
    int32_t y = kPaneTop, rows = 0;
    const std::vector<std::string_view> lines = QuestLines(Merchant.MissionListText);
    const auto drawCaption = [&](int32_t x, const std::string& caption, const std::string& command) {
        // A command without a leading "@" leaves its caption undrawn and adds no width, though its
        // arrow and row remain.
        if (!command.starts_with('@')) return 0;
        // The match is by command, not by position, so links sharing a command look pressed
        // together. A pressed caption shifts one pixel right and down.
        if (command == PressedLinkCommand) {
            canvas_->LinkText(left + x + 1, top + y + 1, caption, kNpcLinkPressedColor, false);
        } else {
            canvas_->Text(left + x, top + y, caption, kCaptionColor);
        }
        return canvas_->TextWidth(caption);
    };
    // Detail rows count too, but the limit is tested only between quest lines, so the details of
    // an open quest are not cut off halfway.
    for (size_t i = 0; i < lines.size() && rows < int32_t(kMaxQuestRows); ++i) {
        std::string_view line = lines[i];
        std::string caption, command;
        int32_t cx = 0;
        while (NextTag(line, caption, command)) {
            if (caption.empty()) continue;
            const bool open = i < kMaxQuestRows && MissionExpanded[i] != 0;
            const int32_t arrow = open ? kOpenArrow : kClosedArrow;
            canvas_->DrawPicture(kArrowLibrary, arrow, left + kListLeft + cx, top + y);
            // With an arrow 12 wide, cx becomes 14 and the caption starts at 79. The link area
            // reaches back 16, to 63, so a click on the arrow counts as one on the caption.
            if (const auto size = canvas_->Picture(kArrowLibrary, arrow)) cx += size->width + kArrowGap;
            const int32_t x = kListLeft + cx;
            // The line number becomes the link's tag, by which the click handler finds the quest
            // to open or close.
            if (!command.empty())
                MissionLinks.push_back({int32_t(i), x - kArrowLinkReach, y, x + canvas_->TextWidth(caption), y + kLinkDepth, command});
            // cx is kept while y moves on, so a second tag in the same quest line stands one row
            // lower and further to the right.
            cx += drawCaption(x, caption, command);
            ++rows;
            y += kRowStep;
            // Quests from the sixth on can be marked open but have no detail text; this check
            // keeps the index below within the five slots.
            if (!open || i >= kDetailSlots) continue;
            for (std::string_view detail : QuestLines(Merchant.MissionDetailTexts[i])) {
                int32_t dx = kDetailIndent;
                std::string dCaption, dCommand;
                while (NextTag(detail, dCaption, dCommand)) {
                    if (dCaption.empty()) continue;
                    const int32_t at = kListLeft + dx;
                    // All detail links share one tag, as a click on them sends a command and has
                    // no quest line to toggle.
                    if (!dCommand.empty())
                        MissionLinks.push_back({kDetailLinkTag, at, y, at + canvas_->TextWidth(dCaption), y + kLinkDepth, dCommand});
                    dx += drawCaption(at, dCaption, dCommand);
                    ++rows;
                    y += kRowStep;
                }
            }
        }
    }
}

void TQuestWindow::PaintDescription(int32_t left, int32_t top) {
    // The text is set again only when it differs, so frames with an unchanged description skip
    // that work.
    if (MissionDesc.Text != Merchant.MissionDescText) MissionDesc.SetText(Merchant.MissionDescText);
    if (MissionDesc.Text.empty()) return;
    MissionDesc.PressedCommand = PressedLinkCommand;
    TNpcLayoutFrame frame{left, top, kDescWidth, Input.MouseX, Input.MouseY, sys::TickMs(), World.NpcTextGlyphFont()};
    frame.textLeft = kDescLeft;
    frame.textTop = kPaneTop;
    frame.lineHeight = kRowStep;
    frame.questPane = true;
    frame.clipWidth = Screen.ScreenWidth;
    frame.clipHeight = Screen.ScreenHeight;
    PaintNpcText(MissionDesc, frame, *canvas_);
}

void TQuestWindow::DWinMissionMouseDown(int32_t x, int32_t y) {
    // While the lock set by a link click runs, a press is ignored and highlights nothing.
    if (!LinkClickGuardTick.Open(sys::TickMs())) return;
    const engine::TEngDWindow* win = form_.DWinMission;
    const int32_t rx = x - win->AbsoluteX(win->Left), ry = y - win->AbsoluteY(win->Top);
    // Clearing first means that a press beside the links leaves nothing highlighted.
    PressedLinkCommand.clear();
    for (const TClickPoint& link : MissionLinks) {
        if (link.Holds(rx, ry)) {
            PressedLinkCommand = link.command;
            break;
        }
    }
    // The origin is passed as 0, 0 because rx and ry are already relative to the window. A hit in
    // the description takes precedence over one in the list.
    if (const TClickPoint* link = NpcLinkAt(MissionDesc, 0, 0, rx, ry)) PressedLinkCommand = link->command;
}

void TQuestWindow::DWinMissionMouseUp() { PressedLinkCommand.clear(); }

void TQuestWindow::DWinMissionClick(int32_t x, int32_t y) {
    const uint32_t now = sys::TickMs();
    if (!LinkClickGuardTick.Open(now)) return;
    const engine::TEngDWindow* win = form_.DWinMission;
    const int32_t rx = x - win->AbsoluteX(win->Left), ry = y - win->AbsoluteY(win->Top);
    // A command may open a message box, which runs frames: the commands are copied first.
    std::string listCommand, descCommand;
    for (const TClickPoint& link : MissionLinks) {
        if (!link.Holds(rx, ry)) continue;
        engine::PlaySound(kLinkSound);
        const size_t line = size_t(link.tag);
        // The flip comes before the test below, so that test sees the new state: going from 0 to 1
        // sends the command, while going from 1 to 0 only closes the quest.
        if (line < MissionExpanded.size()) MissionExpanded[line] ^= 1;
        if (link.tag == kDetailLinkTag) {
            // The slot is recorded before the command goes out at the end, so it is in place when
            // the answer arrives.
            Merchant.MissionTextSlot = kDetailLinkTag;
            listCommand = link.command;
        } else if (line < MissionExpanded.size() && MissionExpanded[line]) {
            Merchant.MissionTextSlot = static_cast<uint8_t>(line);
            listCommand = link.command;
        }
        // Clearing destroys the element that link refers to, so the command is copied above and
        // the loop must end right after. The next paint fills the list again.
        MissionLinks.clear();
        // For 1000 ms further presses and clicks on links are ignored, which keeps a double click
        // from opening a quest and closing it at once.
        LinkClickGuardTick.Lock(now, kLinkLockMs);
        break;
    }
    if (const TClickPoint* link = NpcLinkAt(MissionDesc, 0, 0, rx, ry)) {
        engine::PlaySound(kLinkSound);
        descCommand = link->command;
        LinkClickGuardTick.Lock(now, kLinkLockMs);
    }
    // The list's command goes first; an empty one, as after closing a quest, sends nothing.
    for (const std::string& command : {listCommand, descCommand})
        if (!command.empty() && frmMain) frmMain->NpcArea().SendNpcDialogChoice(Merchant.CurrentNpcId, command);
}

void TQuestWindow::DWinMissionMouseMove() {
    if (TDrawScreen* screen = charwin::Screen()) screen->HideHintBox();
}

void TQuestWindow::DbtMissCloseClick() {
    form_.DWinMission->SetVisible(false);
    // Closing sets the slot to 255, the value for the list, so that it no longer names a quest or
    // a detail link.
    Merchant.MissionTextSlot = kListSlot;
}

}  // namespace vq
