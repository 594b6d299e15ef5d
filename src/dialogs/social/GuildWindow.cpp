/*
 * Turns guild page texts and the chat log into one list of text lines, and draws that list from a
 * scroll offset. A page button sends a guarded request through QueryPage; ShowHomePage or
 * ShowMemberList later rebuilds GuildShownLines from the answer, and painting only reads the
 * result. GuildChatPage decides whether the list shows the chat log, with the page it replaced
 * kept in GuildSavedLines. The manager flag in GroupGuild is set while the home page is parsed and
 * then decides which buttons show and how ranks are headed, so it must be set before the dialog
 * opens. Storage panes share the window and are hidden whenever a text page is chosen.
 */
#include "dialogs/social/GuildWindow.h"

#include <algorithm>
#include <array>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainChat.h"
#include "core/ClMainGroupGuild.h"
#include "core/GuildLog.h"
#include "core/HUtil32.h"
#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/TextColours.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/TickGuard.h"
#include "dialogs/social/GuildStorageWindow.h"
#include "engine/EngVorn3QIL.h"
#include "platform/sys/CalendarTime.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/Directions.h"
#include "world/DrawScrn.h"
#include "world/MShareCharacter.h"
#include "world/MShare.h"
#include "world/MShareGroupGuild.h"
#include "world/MSharePlay.h"
#include "world/MShareTables.h"

namespace vq {
namespace {

using charwin::DrawPicture;
using charwin::DrawPlainText;

using argb::kWhite;
constexpr uint32_t kLineGrey = argb::kSilver, kStarGold = 0xFFFFC000, kPointsGreen = 0xFF00B050;
constexpr uint32_t kQueryLockMs = 3000;
constexpr int kStarsRight = 480, kTopRowY = 35, kPageX = 31, kPageY = 64, kLineHeight = 14, kPageHeight = 317;
// The page draws lines while their offset is at most 317 pixels: 22 * 14 = 308 fits and 23 * 14 =
// 322 does not, so up to 23 lines show. Scrolling down stops by the separate limit of 12, not by
// that height.
constexpr int32_t kLinesPerScroll = 3, kLinesKeptInView = 12;
// Pending guild names are packed five to a line of 18-byte columns.
constexpr size_t kPackedLineMax = 80;
constexpr int32_t kNameColumn = 18;

const std::string& Blank() {
    static const std::string blank = " ";
    return blank;
}
std::string HeadingText(const std::string& gbkTitle) { return "\x07" + gbkTitle; }
// A line as drawn: a heading's mark is not a character the font shows.
std::string DrawnText(const std::string& text) { return text.starts_with('\x07') ? text.substr(1) : text; }

// The page being built: shown lines and the pending line of packed names.
struct PageBuilder {
    // Held by reference, so the list must outlive the builder. Add and AddHeading write to it at
    // once while packed names wait in pending; call FlushPending first or those names end up below
    // the new line.
    std::vector<TGuildLine>& lines;
    std::string pending;

    void Add(const std::string& text) { lines.push_back({text, false}); }
    // A heading between two blank lines.
    void AddHeading(const std::string& gbkTitle) {
        Add(Blank());
        lines.push_back({HeadingText(gbkTitle), true});
        Add(Blank());
    }
    void FlushPending() {
        if (!pending.empty()) Add(pending);
        pending.clear();
    }
    // The size is tested before the name is added. With 18-byte columns, four names make 72 bytes,
    // so a fifth still joins and gives 90; the sixth finds 90 > 80 and starts a new line. The last
    // line stays pending until someone flushes it.
    void Pack(const std::string& name) {
        if (pending.size() > kPackedLineMax) FlushPending();
        pending += PadWithSpaces(name, kNameColumn);
    }
};

// The fields of a text, cut at any of the dividers; empty fields are skipped.
std::vector<std::string> FieldsOf(const std::string& text, std::string_view dividers) {
    // Since empty fields are dropped, an index into the result counts only non-empty fields, and
    // callers may read the first character of each one without a length check.
    std::vector<std::string> fields;
    std::string field, rest = text;
    while (!rest.empty()) {
        SplitNextField(rest, dividers, field, rest);
        if (!field.empty()) fields.push_back(field);
    }
    return fields;
}

}  // namespace

TGuildWindow::TGuildWindow(TFrmDlg& form) : TDialogWindow(form), Now(sys::LocalCalendarNow) {}

void TGuildWindow::PlaceControls() {
    TFrmDlg& f = form_;
    // clang-format off
    ApplyPlaces({
        {f.DGuildDlg, 0, 0},
        {f.DGDHome, 20, 30},
        {f.DGDList, 84, 30},
        {f.DGDChat, 148, 30},
        {f.DGDAddMem, 20, 390},
        {f.DGDDelMem, 84, 390},
        {f.DGDEditNotice, 148, 390},
        {f.DGDEditGrade, 212, 390},
        {f.DGDAlly, 276, 390},
        {f.DGDBreakAlly, 340, 390},
        {f.DGDWar, 404, 390},
        {f.DGDCancelWar, 468, 390},
        {f.DGDUp, 540, 90, 24, 24},
        {f.DGDDown, 540, 350, 24, 24},
        {f.DGDClose, 550, 8},
        {f.DGDRecord, 276, 30},
    });
    // clang-format on
}

void TGuildWindow::AddPictures(std::vector<ImageRow>& rows) const {
    using enum DialogLib;
    const TFrmDlg& f = form_;
    AddRows(rows, {
        ImageOf(f.DGuildDlg, F, 52).IfPresent(),
        ImageOf(f.DGDClose, S, 109),
    });
}

// The handlers capture this, so the window object must live as long as the controls can still call
// them.
void TGuildWindow::Bind() {
    TFrmDlg& f = form_;
    engine::TEngDWindow* window = f.DGuildDlg;
    window->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DGuildDlgDirectPaint(); };
    // The hit test needs coordinates relative to the window, while the hint box is placed on the
    // screen, so both pairs are passed on.
    window->OnMouseMove = [this, window](engine::TEngDConTrol*, engine::ShiftState, int x, int y) {
        DGuildDlgMouseMove(x - window->Left, y - window->Top, x, y);
    };
    const std::pair<engine::TEngDButton*, void (TGuildWindow::*)()> clicks[] = {
        {f.DGDHome, &TGuildWindow::DGDHomeClick},         {f.DGDList, &TGuildWindow::DGDListClick},
        {f.DGDChat, &TGuildWindow::DGDChatClick},         {f.DGDAddMem, &TGuildWindow::DGDAddMemClick},
        {f.DGDDelMem, &TGuildWindow::DGDDelMemClick},     {f.DGDAlly, &TGuildWindow::DGDAllyClick},
        {f.DGDBreakAlly, &TGuildWindow::DGDBreakAllyClick}, {f.DGDUp, &TGuildWindow::DGDUpClick},
        {f.DGDDown, &TGuildWindow::DGDDownClick},         {f.DGDClose, &TGuildWindow::DGDCloseClick},
        {f.DGDRecord, &TGuildWindow::DGDRecordClick},
    };
    // The method pointer is copied into the lambda because the table is local and is gone once
    // Bind returns.
    for (const auto& [button, click] : clicks)
        button->OnClick = [this, handler = click](engine::TEngDConTrol*, int, int) { (this->*handler)(); };
    // The page and management buttons, with what each does as the caption of the plain face they show
    // without a picture.
    f.UsePressedFace({
        {f.DGDHome, u8"主页"},     {f.DGDList, u8"成员"},      {f.DGDChat, u8"聊天"},  {f.DGDAddMem, u8"加入"},
        {f.DGDDelMem, u8"开除"},   {f.DGDEditNotice, u8"公告"}, {f.DGDEditGrade, u8"职位"}, {f.DGDAlly, u8"结盟"},
        {f.DGDBreakAlly, u8"解盟"}, {f.DGDWar, u8"宣战"},       {f.DGDCancelWar, u8"停战"},
    });
    f.DGDStroage->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        DGDStroageDirectPaint(sender, GbkText(u8"行会仓库"));
    };
    f.DGDRecord->OnDirectPaint = [this](engine::TEngDConTrol* sender, int32_t) {
        DGDStroageDirectPaint(sender, GbkText(u8"行会日志"));
    };
}

void TGuildWindow::ResetForPlay() {
    Close();
    GuildName.clear();
    GuildShownLines.clear();
    GuildSavedLines.clear();
    GuildNoticeLines.clear();
    GuildGradeLines.clear();
    GuildTopLine = 0;
}

// Dropping the chat flag matters as much as hiding: while it is set, ChatLogChanged would go on
// replacing the shown lines.
void TGuildWindow::Close() {
    form_.DGuildDlg->SetVisible(false);
    GuildChatPage = false;
}

std::vector<engine::TEngDButton*> TGuildWindow::ManagementButtons() const {
    const TFrmDlg& f = form_;
    return {f.DGDAddMem, f.DGDDelMem, f.DGDEditNotice, f.DGDEditGrade, f.DGDAlly,
            f.DGDBreakAlly, f.DGDWar, f.DGDCancelWar, f.DGDRecord};
}

void TGuildWindow::HideStorage() { form_.GuildStorage().HidePanes(); }

// The saved lines go too, because leaving the chat page copies them back and would bring the old
// page up under the storage.
void TGuildWindow::ClearLines() {
    GuildShownLines.clear();
    GuildSavedLines.clear();
}

// Field 0 is the guild name, field 2 the rank code, and the page's lines start at field 3. Rank
// "1" makes the player a manager, and "2" gives only the add-member button. A text with fewer
// fields yields empty values and an empty page.
void TGuildWindow::ShowHomePage(const std::string& text) {
    const std::vector<std::string> fields = FieldsOf(text, "\r");
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    GuildName = field(0);
    const std::string rankCode = field(2);
    GroupGuild.GuildManager = rankCode == "1";
    GuildShownLines.clear();
    GuildNoticeLines.clear();
    PageBuilder page{GuildShownLines, {}};
    // The section is 0 before the first marker, 1 in the notice, 2 for hostile guilds, 3 for
    // allied guilds and 4 for items. Only 2 and 3 hold names that are packed into columns; other
    // lines stand alone.
    int section = 0;
    for (size_t i = 3; i < fields.size(); ++i) {
        const std::string& line = fields[i];
        if (line == "<Notice>") {
            page.lines.push_back({HeadingText(GbkText(u8"公告")), true});
            page.Add(Blank());
            section = 1;
        } else if (line == "<KillGuilds>") {
            page.AddHeading(GbkText(u8"敌对行会"));
            page.pending.clear();  // names still pending are not shown under the hostile guilds
            section = 2;
        } else if (line == "<AllyGuilds>" || line == "<GuildItem>") {
            // Names still pending belong to the section that ends here, so they are written out
            // before the next heading.
            page.FlushPending();
            page.AddHeading(GbkText(line == "<AllyGuilds>" ? u8"联盟行会" : u8"可捐献物品列表"));
            section = line == "<AllyGuilds>" ? 3 : 4;
        } else {
            // The raw line is stored before the title check, so a notice line such as "<Rules>" is
            // kept unchanged here as well as being shown as a heading.
            if (section == 1) GuildNoticeLines.push_back(line);
            std::string rest;
            const std::string title = line.starts_with("<") ? ExtractBetween(line, "<", ">", rest) : std::string();
            if (!title.empty()) page.AddHeading(title);
            else if (section == 2 || section == 3) page.Pack(line);
            else page.Add(line);
        }
    }
    page.FlushPending();
    OpenGuildDialog();
    // This has to follow OpenGuildDialog, which sets every management button from the manager flag
    // and would hide this one again for rank "2".
    if (rankCode == "2") form_.DGDAddMem->Visible = true;
}

void TGuildWindow::ShowMemberList(const std::string& text) {
    GuildShownLines.clear();
    GuildGradeLines.clear();
    PageBuilder page{GuildShownLines, {}};
    std::string rank = "0";
    for (const std::string& field : FieldsOf(text, "/")) {
        if (field[0] == '#') {
            rank = std::to_string(StrToIntSafe(field.substr(1), 0));
        } else if (field[0] == '*') {
            const std::string title = "<" + field.substr(1) + ">";
            page.FlushPending();
            page.Add(Blank());
            const bool manager = GroupGuild.GuildManager;
            // This heading has no leading mark character; the flag alone makes it white, and
            // DrawnText passes the text through unchanged.
            page.lines.push_back({manager ? PadWithSpaces("(" + rank + ")", 3) + title : title, true});
            GuildGradeLines.push_back("#" + rank + " " + title);
        } else {
            page.Pack(field);
            GuildGradeLines.push_back(field);
        }
    }
    page.FlushPending();
}

// Does nothing unless the chat page is showing, so callers must set GuildChatPage first. The list
// is rebuilt from the whole log, and the scroll offset stays where the reader left it.
void TGuildWindow::ChatLogChanged() {
    if (!GuildChatPage) return;
    GuildShownLines.clear();
    for (const std::string& line : GuildChatLog) GuildShownLines.push_back({line, false});
}

void TGuildWindow::OpenGuildDialog() {
    form_.DGuildDlg->SetVisible(true);
    HideStorage();
    for (engine::TEngDButton* button : ManagementButtons()) button->Visible = GroupGuild.GuildManager;
    GuildTopLine = 0;
}

// Picks the first level whose limit is not below the honour: 1000 gives one star and a claim limit
// of 100, 1001 gives two stars and 200. Painting and mouse moves both call this, so the daily
// claim limit in GroupGuild is rewritten each time.
TGuildWindow::Stars TGuildWindow::StarsFor(uint32_t honour) {
    struct Level {
        uint32_t upTo;
        int stars;
        int32_t dailyLimit;
    };
    constexpr Level kLevels[] = {{1000, 1, 100}, {3000, 2, 200}, {8000, 3, 500}, {15000, 4, 800}, {30000, 5, 1000}};
    // The search leaves out the last level, so when nothing matches it ends on that row instead of
    // past the table. An honour of 50000 therefore gets five stars and still reports 30000 as the
    // next limit.
    const Level* level = std::find_if(std::begin(kLevels), std::end(kLevels) - 1,
                                      [honour](const Level& l) { return honour <= l.upTo; });
    GroupGuild.GuildDailyClaimLimit = level->dailyLimit;
    Stars stars;
    for (int i = 0; i < level->stars; ++i) stars.text += GbkText(u8"☆");
    stars.nextLimit = level->upTo;
    return stars;
}

std::string TGuildWindow::StorageCapacityText() {
    return GbkText(u8"共") + std::to_string(GroupGuild.GuildStorageLastPage) + GbkText(u8"页");
}

void TGuildWindow::DGuildDlgDirectPaint() {
    const engine::TEngDWindow* window = form_.DGuildDlg;
    DrawControlPicture(*window);
    const int L = window->AbsoluteX(window->Left), T = window->AbsoluteY(window->Top);
    DrawPlainText(L + 320, T + kTopRowY, kWhite, GuildName);
    const Stars stars = StarsFor(GroupGuild.GuildHonour);
    // The stars are right-aligned at kStarsRight, so their left edge moves with the level; the
    // mouse test works out the same edge.
    DrawPlainText(L + kStarsRight - charwin::TextWidth(stars.text), T + kTopRowY, kStarGold, stars.text);
    const uint16_t points = Actors.PlayerActor ? Actors.PlayerActor->GuildContribution : 0;
    DrawPlainText(L + 490, T + kTopRowY, kPointsGreen, GbkText(u8"贡献:") + std::to_string(points));
    if (form_.DGDStroage1->Visible) {
        DrawPlainText(L + 30, T + 62, kWhite, GbkText(u8"行会仓库"));
        DrawPlainText(L + 220, T + 62, 0xFFA6A6A6,
                      GbkText(u8"右键取物品到背包，背包中左键拖物品进仓库，鼠标滚轮翻页"));
        if (GroupGuild.GuildManager) DrawPlainText(L + 120, T + 62, kStarGold, StorageCapacityText());
    }
    const uint32_t textColor = GuildChatPage && frmMain ? frmMain->PaletteColor(2) : kLineGrey;
    // Rows are placed by their distance from GuildTopLine, and the loop ends at the end of the
    // list or the bottom of the page, whichever comes first.
    for (int32_t i = std::max(GuildTopLine, 0);
         i < static_cast<int32_t>(GuildShownLines.size()) && (i - GuildTopLine) * kLineHeight <= kPageHeight; ++i) {
        const TGuildLine& line = GuildShownLines[static_cast<size_t>(i)];
        DrawPlainText(L + kPageX, T + kPageY + (i - GuildTopLine) * kLineHeight, line.heading ? kWhite : textColor,
                      DrawnText(line.text));
    }
}

void TGuildWindow::DGuildDlgMouseMove(int x, int y, int mouseX, int mouseY) {
    TDrawScreen* screen = charwin::Screen();
    // The old hint and both hover items are cleared on every move, before the position is tested,
    // so nothing stale remains once the mouse leaves the stars.
    if (screen) screen->HideHintBox();
    Slots.HoverItem = TClientItem{};
    Character.EquipHoverItem = TClientItem{};
    const TGroupGuildState& g = GroupGuild;
    const Stars stars = StarsFor(g.GuildHonour);
    const int left = kStarsRight - charwin::TextWidth(stars.text);
    if (!screen || x <= left || x >= kStarsRight || y <= kTopRowY || y >= kTopRowY + 12) return;
    const std::string hint = GbkText(u8"荣耀: ") + std::to_string(g.GuildHonour) + "/" +
                             std::to_string(stars.nextLimit) + GbkText(u8"\\成员: ") +
                             std::to_string(g.GuildMemberCount) + "/" + std::to_string(g.GuildMemberMax) +
                             GbkText(u8"\\(每月第一天当前荣\\耀值乘以0.7折算，\\重新计算行会等级)");
    screen->ShowHintBox(mouseX + 15, mouseY + 20, hint, argb::kLightYellow, false);
}

void TGuildWindow::DGDUpClick() {
    if (GuildTopLine > 0) GuildTopLine = std::max(0, GuildTopLine - kLinesPerScroll);
}

void TGuildWindow::DGDDownClick() {
    // With 40 lines the offset climbs in threes to 30: at 27, 27 + 12 = 39 is still below 40,
    // while 30 + 12 is not. At least 10 lines stay in view, and a page of 12 lines or fewer never
    // moves.
    if (GuildTopLine + kLinesKeptInView < static_cast<int32_t>(GuildShownLines.size())) GuildTopLine += kLinesPerScroll;
}

// When the guard refuses, no request goes out and the current page, chat flag and offset stay as
// they are, but the storage is still hidden. Otherwise the old lines remain on screen until the
// answer replaces them.
void TGuildWindow::QueryPage(void (TGroupGuildArea::*send)()) {
    if (Guards.RequestGuardTick.Take(sys::TickMs(), kQueryLockMs)) {
        if (frmMain) (frmMain->GroupGuildArea().*send)();
        GuildChatPage = false;
        GuildTopLine = 0;
    }
    HideStorage();
}

void TGuildWindow::DGDHomeClick() { QueryPage(&TGroupGuildArea::SendGuildHomePage); }
void TGuildWindow::DGDListClick() { QueryPage(&TGroupGuildArea::SendGuildMemberQuery); }

void TGuildWindow::DGDChatClick() {
    GuildChatPage = !GuildChatPage;
    if (GuildChatPage) {
        // Saving must come before ChatLogChanged, which empties the shown lines, and the flag must
        // already be set or that call returns without filling them.
        GuildSavedLines = GuildShownLines;
        ChatLogChanged();
    } else {
        GuildShownLines = GuildSavedLines;
    }
    GuildTopLine = 0;
    HideStorage();
}

void TGuildWindow::DGDCloseClick() { Close(); }

// The input is cleared first so that text from an earlier prompt cannot come back as this answer.
// Callers treat an empty result as nothing to send.
std::string TGuildWindow::AskName(const std::string& prompt) {
    form_.MessageBox().MsgDlgInput.clear();
    form_.MessageBox().Show(prompt, mbOK | mbInput);
    return form_.MessageBox().MsgDlgInput;
}

void TGuildWindow::DGDAddMemClick() {
    const std::string name = AskName(GbkText(u8"请输入想加入") + GuildName + GbkText(u8"的人物名称："));
    if (!name.empty() && frmMain) frmMain->GroupGuildArea().SendGuildMemberAdd(name);
}

void TGuildWindow::DGDDelMemClick() {
    const std::string name = AskName(GbkText(u8"请输入想要开除的人物名称："));
    if (!name.empty() && frmMain) frmMain->GroupGuildArea().SendGuildMemberRemove(name);
}

void TGuildWindow::DGDAllyClick() {
    const int answer = form_.MessageBox().Show(
        GbkText(u8"对方结盟行会必需在 [允许结盟]状态下。\\而且二个行会的管理者必须面对面。\\是否确认行会结盟？"),
        mbOK | mbCancel);
    // Alliances have no request of their own here: they are made and broken by sending a command
    // as a chat line.
    if (answer == mrOk && frmMain) frmMain->ChatArea().SendChatLine("@Alliance");
}

void TGuildWindow::DGDBreakAllyClick() {
    const std::string name = AskName(GbkText(u8"请输入您想取消结盟的行会的名字."));
    if (!name.empty() && frmMain) frmMain->ChatArea().SendChatLine("@CancelAlliance " + name);
}

void TGuildWindow::DGDRecordClick() {
    if (Form3) {
        const engine::TEngDWindow* window = form_.DGuildDlg;
        Form3->Show();
        // Both date pickers get the same moment, split from a single reading of Now, so the query
        // range starts out as today alone.
        const sys::CalendarFields now = sys::SplitCalendarTime(Now());
        const forms::DateTimeValue today{now.year, now.month, now.day, now.hour, now.minute, now.second};
        Form3->DateTimePicker5.SetValue(today);
        Form3->DateTimePicker6.SetValue(today);
        Form3->MoveTo(window->Left + 23, window->Top + 50);
    }
    if (frmMain) frmMain->GroupGuildArea().SendGuildSubRequest(0, 7);
}

void TGuildWindow::DGDStroageDirectPaint(engine::TEngDConTrol* sender, const std::string& caption) {
    // The cast is unchecked, so this painter may be bound only to controls that really are
    // TEngDButton objects.
    DrawCaptionButton(*sender, static_cast<engine::TEngDButton*>(sender)->Pressed, 9, 2, caption);
}

}  // namespace vq
