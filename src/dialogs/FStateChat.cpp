// The enlarged chat window: its toggle (which moves the belt above it), its 21 lines with clickable
// item links, a press on a line to answer its sender, the hover over a link; the chat switches of the
// bottom bar, and the chat line's view of the chat windows.
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainChat.h"
#include "core/ClMainCraft.h"
#include "core/EdChat.h"
#include "core/HUtil32.h"
#include "core/NativeForms.h"
#include "dialogs/FState.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/ItemSlots.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareTables.h"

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
// Source indexes from this one on are bag slots.
constexpr int32_t kBagGridFirst = 6;
// The help button asks the server's add-star service for its help page.
constexpr int32_t kHelpSubCode = 31;
// The chat switches: pictures (+ 0 or 1 by the flag) in Data\Prguse3 and the places they move to.
constexpr int kPublicChatPicture = 280, kWhisperPicture = 284, kGuildChatPicture = 286;
constexpr int kSwitchLeft = 175, kWhisperSwitchTop = 160, kGuildSwitchTop = 180;
constexpr int kSwitchNoteColor = 219;
constexpr uint32_t kSwitchNoteBack = 0xFFFFFF;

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

void HideHint() {
    if (frmMain) frmMain->DrawScreen().HideHintBox();
}

}  // namespace

void OpenChatLineWith(const std::string& text) {
    NativeInput.ChatLineTick = sys::TickMs();
    if (!Form4) return;
    Form4->Show();
    Form4->EdChat.SetText(text);
    Form4->EdChat.Select(text.size(), 0);
}

std::string ExtractSenderName(const std::string& line) {
    std::string field, rest, name;
    SplitNextField(line, "(!*/)", field, rest);
    SplitNextField(field, " =:[", name, rest);
    return name;
}

void DrawChatLineText(int32_t x, int32_t y, const std::string& text, uint32_t foreground, uint32_t background) {
    static const std::string font = GbkText(u8"宋体");
    if (ImageDraw) {
        ImageDraw->DrawCachedText(x, y, foreground, background, background, text, 1, false, 0, TFrmDlg::kChatFontSize,
                                  font);
    }
}

void TFrmDlg::BindChatHandlers() {
    for (engine::TEngDButton* toggle : {DBotFriend, DBTalkclose, EngDButton4})
        toggle->OnClick = [this](engine::TEngDConTrol*, int, int) { DBotFriendClick(); };
    DTalkFull->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DTalkFullDirectPaint(); };
    DTalkFull->OnMouseDown = [this](engine::TEngDConTrol*, engine::MouseButton, engine::ShiftState shift, int x,
                                    int y) { DTalkFullMouseDown(shift, x, y); };
    DTalkFull->OnMouseMove = [this](engine::TEngDConTrol*, engine::ShiftState, int x, int y) { ChatLinkHover(x, y); };
    RefusePublicChat->OnClick = [this](engine::TEngDConTrol*, int, int) { RefusePublicChatClick(); };
    RefuseWHISPER->OnClick = [this](engine::TEngDConTrol*, int, int) { RefuseWHISPERClick(); };
    Refuseguild->OnClick = [this](engine::TEngDConTrol*, int, int) { RefuseguildClick(); };
    DSayRecord->OnClick = [](engine::TEngDConTrol*, int, int) {
        if (frmMain) frmMain->CraftArea().SendAddstarItem(kHelpSubCode);
    };
    BindChatPickers();
}

void TFrmDlg::DBotFriendClick() {
    HideHint();
    DTalkFull->SetVisible(!DTalkFull->Visible);
    DBeltDlg->Left = kBeltLeft;
    if (DTalkFull->Visible) {
        DBeltDlg->Top = DTalkFull->Top - DBeltDlg->Height + kBeltOverlap;
        if (BeltOptionsOn()) DBeltDlg->SetVisible(false);
    } else {
        if (BeltOptionsOn()) DBeltDlg->SetVisible(true);
        DBeltDlg->Top = kBeltTop;
    }
}

void TFrmDlg::DTalkFullDirectPaint() {
    if (!ImageDraw) return;
    const int left = DTalkFull->AbsoluteX(DTalkFull->Left), top = DTalkFull->AbsoluteY(DTalkFull->Top);
    if (DTalkFull->ImageLibrary)
        ImageDraw->DrawImage(DTalkFull->ImageLibrary->ImageAt(DTalkFull->ImageIndex), left, top, 2, 255);
    if (!frmMain) return;
    const TDrawScreen& board = frmMain->DrawScreen();
    const int x0 = left + kFullTextX, y0 = top + kFullTextY;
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

bool TFrmDlg::ReturnCarriedItemFromChat() {
    if (!ItemTables.CarriedItemActive) return false;
    // A bag item dropped on the chat goes back to the bag; belt, equipment and window items stay on the
    // mouse.
    TMovingItem& carried = ItemTables.CarriedItem;
    if (carried.Index < kBagGridFirst) return true;
    if (frmMain) frmMain->ChatArea().SendChatItem(carried.Item.Serial());
    ItemTables.CarriedItemActive = false;
    PutBagItem(carried.Item, -1);
    carried = TMovingItem{};
    return true;
}

void TFrmDlg::DTalkFullMouseDown(engine::ShiftState shift, int x, int y) {
    if (ReturnCarriedItemFromChat()) return;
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

void TFrmDlg::ChatLinkHover(int x, int y) {
    if (ItemTables.CarriedItemActive || ItemExtras.ChatItemLinks.empty()) return;
    for (const TChatItem& link : ItemExtras.ChatItemLinks) {
        if (x > link.Left && x < link.Right && y > link.Top && y < link.Bottom) {
            Slots.HoverItem = link.Item;
            return;
        }
    }
    Slots.HoverItem = TClientItem{};
    HideHint();
}

void TFrmDlg::RefusePublicChatClick() {
    PublicChatRefused = !PublicChatRefused;
    RefusePublicChat->UseLibraryImage(ImageLibrary(LibSlot::Prguse3), kPublicChatPicture + int(PublicChatRefused));
    if (!frmMain) return;
    const std::string note = PublicChatRefused ? GbkText(u8"[禁止接收公聊]") : GbkText(u8"[允许接收公聊]");
    frmMain->DrawScreen().AddChatLine(note, frmMain->PaletteColor(kSwitchNoteColor), kSwitchNoteBack);
}

void TFrmDlg::RefuseWHISPERClick() {
    FlipServerChatSwitch(RefuseWHISPER, WhispersRefused, kWhisperPicture, kWhisperSwitchTop, GbkText(u8"@拒绝私聊"));
}

void TFrmDlg::RefuseguildClick() {
    FlipServerChatSwitch(Refuseguild, GuildChatRefused, kGuildChatPicture, kGuildSwitchTop,
                         GbkText(u8"@拒绝行会聊天"));
}

// A switch the server keeps: it shows the state before the click, moves to its place, flips and asks
// the server.
void TFrmDlg::FlipServerChatSwitch(engine::TEngDButton* button, bool& refused, int picture, int top,
                                   const std::string& command) {
    button->UseLibraryImage(ImageLibrary(LibSlot::Prguse3), picture + int(refused));
    button->Left = kSwitchLeft;
    button->Top = top;
    refused = !refused;
    if (frmMain) frmMain->ChatArea().SendChatLine(command);
}

void TFrmDlg::BindChatLineHooks() {
    NativeHooks.chatChannel = [this] { return int(ChatChannel); };
    ChatBoardPager& board = NativeHooks.chatBoard;
    board.fullShown = [this] { return DTalkFull->Visible; };
    board.topLine = [this](bool full) -> int& {
        if (!frmMain) return detachedChatTop_;
        TDrawScreen& screen = frmMain->DrawScreen();
        return full ? screen.ChatTopLarge : screen.ChatTopSmall;
    };
    board.lineCount = [](bool) { return frmMain ? int(frmMain->DrawScreen().ChatLines.size()) : 0; };
    board.resetChatItemRects = [] { ResetChatItemRects(); };
}

void TFrmDlg::UnbindChatLineHooks() {
    NativeHooks.chatChannel = nullptr;
    NativeHooks.chatBoard = {};
}

}  // namespace vq
