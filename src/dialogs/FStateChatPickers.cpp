// The small chat windows over the bottom bar: the emote window with its grid and six quick-emote
// places, the whisper picker with the last whisper partners, and the chat-channel picker with the
// button that opens it.
#include <array>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/EdChat.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareWorld.h"

namespace vq {
namespace {

using argb::kBlack;
using argb::kRed;
using argb::kWhite;
using argb::kYellow;

// Emotes: picture 307 + e of the skin library; the grid of 8 x 5 cells of 25 pixels.
constexpr int kFirstEmotePicture = 307;
// The 40 cells pair one to one with the 40 entries of EmoteNames. An emote's number is row * 8 +
// column, so row 2, column 3 is emote 19 and picture 326; changing the column count renumbers the
// cells and breaks the match with names and pictures.
constexpr int kEmoteColumns = 8, kEmoteRows = 5, kEmoteCell = 25;
// The quick-emote places along the window's foot.
constexpr int kQuickEmoteX = 51, kQuickEmoteStep = 37, kQuickEmoteY = 190;

// The whisper picker: names from the newest up, and the area a click picks from.
constexpr int kWhisperNameX = 22, kWhisperNameY = 151, kWhisperLine = 14;
// Offsets from the window's corner, bounds exclusive. At 14 pixels a line the height between them
// gives rows 0 to 10 to a click.
constexpr int kWhisperPickLeft = 18, kWhisperPickRight = 100, kWhisperPickTop = 19, kWhisperPickBottom = 165;

// The channel picker closes itself after this long.
constexpr uint32_t kChannelPickerMs = 10000;
constexpr int kChannelNameX = 8, kChannelNameY = 4;
// Its rows in screen pixels, bounds exclusive, by channel; the columns likewise.
struct Band {
    int low, high;
};
// These bounds are compared with the click as it comes, without the window's Left and Top, so they
// must be changed together with the window's place.
constexpr Band kChannelColumns{190, 228};
// The index is the value stored in ChatChannel and also the index into ChannelNames, so both
// tables must keep the same order. The gaps belong to no channel: y 460 picks channel 1, y 448
// picks nothing.
constexpr std::array<Band, 6> kChannelRows{{{428, 444}, {452, 468}, {478, 491}, {503, 516}, {528, 543}, {552, 566}}};

// The names are converted to GBK once, at the first call, and the reference stays valid from then
// on.
const std::array<std::string, 6>& ChannelNames() {
    static const std::array<std::string, 6> names{GbkText(u8"普通"), GbkText(u8"区域"), GbkText(u8"组队"),
                                                  GbkText(u8"行会"), GbkText(u8"联盟"), GbkText(u8"门派")};
    return names;
}

// Null when the library is missing or the emote is negative, so a place holding a negative number
// simply draws nothing. Emote 5 gives picture 312.
engine::TEngEIImages* EmotePicture(int32_t emote) {
    engine::TEngZvImages* skin = ImageLibrary(LibSlot::VGamePlan);
    return skin && emote >= 0 ? skin->ImageAt(kFirstEmotePicture + emote) : nullptr;
}

void DrawText(const std::string& gbk, int x, int y, uint32_t color, bool outline) {
    ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, outline ? kBlack : 0, outline, color, false, 0);
}

// Draws the window's bound picture at its place.
void DrawBoundPicture(const engine::TEngDConTrol* control) {
    // Handlers that call this first get the window's picture underneath what they draw afterwards.
    if (!ImageDraw || !control->ImageLibrary) return;
    ImageDraw->DrawImage(control->ImageLibrary->ImageAt(control->ImageIndex), control->AbsoluteX(control->Left),
                         control->AbsoluteY(control->Top), 2, 255);
}

void HidePickerHint() {
    if (frmMain) frmMain->DrawScreen().HideHintBox();
}

// An empty part is found in any text, so an empty name would count as contained.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    return text::UpperCaseAscii(text).find(text::UpperCaseAscii(part)) != std::string::npos;
}

std::string ChatLineText() { return Form4 ? Form4->EdChat.Text() : std::string(); }

}  // namespace

// The windows must exist before this runs, since their pointers are used unchecked, and the
// handlers keep `this`, so the dialog has to outlive their use.
void TFrmDlg::BindChatPickers() {
    AutoCRY->OnClick = [this](engine::TEngDConTrol*, int, int) { AutoCRYClick(); };
    // Closing has to bring back the edits that AutoCRYClick hid on opening; otherwise the chat
    // line would stay hidden.
    DWSensClose->OnClick = [this](engine::TEngDConTrol*, int, int) {
        DWSens->SetVisible(false);
        RestoreHiddenEdits();
    };
    DWSens->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWSensDirectPaint(); };
    DWSens->OnMouseMove = [](engine::TEngDConTrol*, engine::ShiftState, int, int) { HidePickerHint(); };
    DFaceGrid->ColCount = kEmoteColumns;
    DFaceGrid->RowCount = kEmoteRows;
    DFaceGrid->ColWidth = DFaceGrid->RowHeight = kEmoteCell;
    DFaceGrid->OnGridSelect = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        SelectedEmote = row * kEmoteColumns + col;
    };
    DFaceGrid->OnGridPaint = [this](engine::TEngDConTrol*, int col, int row, const engine::TEngIntRect& rect,
                                    engine::TGridDrawState, int32_t) { DFaceGridPaint(col, row, rect); };
    DFaceGrid->OnGridMouseMove = [this](engine::TEngDConTrol*, int col, int row, engine::ShiftState) {
        DFaceGridMouseMove(col, row);
    };
    RefuseCRY->OnClick = [this](engine::TEngDConTrol*, int, int) { RefuseCRYClick(); };
    RefuseCRY->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { RefuseCRYDirectPaint(); };
    DWinChatMode->OnClick = [this](engine::TEngDConTrol*, int x, int y) { DWinChatModeClick(x, y); };
    DWinChatMode->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinChatModeDirectPaint(); };
    DwinWisper->OnClick = [this](engine::TEngDConTrol*, int x, int y) { DwinWisperClick(x, y); };
    DwinWisper->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DwinWisperDirectPaint(); };
}

void TFrmDlg::AutoCRYClick() {
    HidePickerHint();
    DWSens->SetVisible(!DWSens->Visible);
    // Visible is read after the toggle, so it tells the new state: edits are hidden while the
    // emote window is open and come back when it closes.
    if (DWSens->Visible) HideVisibleEdits();
    else RestoreHiddenEdits();
}

void TFrmDlg::DWSensDirectPaint() {
    if (!Actors.PlayerActor || !ImageDraw) return;
    DrawBoundPicture(DWSens);
    if (!frmMain) return;
    const int left = DWSens->AbsoluteX(DWSens->Left), top = DWSens->AbsoluteY(DWSens->Top);
    for (int i = 0; i < int(frmMain->EmoteSlots.size()); ++i) {
        if (engine::TEngEIImages* picture = EmotePicture(frmMain->EmoteSlots[size_t(i)])) {
            // Places are 37 pixels apart, and the second group of three gets 1, 2 and 3 pixels
            // more: place 2 stands at 51 + 74 = 125, place 3 at 51 + 111 + 1 = 163, place 5 at 51
            // + 185 + 3 = 239.
            const int x = left + kQuickEmoteX + kQuickEmoteStep * i + (i / 3) * (i % 3 + 1);
            ImageDraw->DrawImage(picture, x, top + kQuickEmoteY, 2, 255);
        }
    }
}

void TFrmDlg::DFaceGridPaint(int col, int row, const engine::TEngIntRect& rect) {
    // Called for a cell at a time; a cell other than the selected one leaves at once, so at most
    // one emote is drawn over the grid.
    if (!ImageDraw || row * kEmoteColumns + col != SelectedEmote) return;
    if (engine::TEngEIImages* picture = EmotePicture(SelectedEmote))
        ImageDraw->DrawImage(picture, DFaceGrid->AbsoluteX(rect.Left) + 1, DFaceGrid->AbsoluteY(rect.Top) + 2, 2, 255);
}

void TFrmDlg::DFaceGridMouseMove(int col, int row) {
    // A negative cell number turns into a huge size_t, so the single upper bound below rejects it
    // as well.
    const size_t emote = size_t(row * kEmoteColumns + col);
    if (!frmMain || emote >= EmoteNames.size()) return;
    const int x = DFaceGrid->AbsoluteX(DFaceGrid->Left) + col * kEmoteCell;
    // One row further down puts the hint under the cell instead of over it: for row 1 it stands 50
    // pixels below the grid's top.
    const int y = DFaceGrid->AbsoluteY(DFaceGrid->Top) + (row + 1) * kEmoteCell;
    frmMain->DrawScreen().ShowHintBox(x, y, EmoteNames[emote], kWhite, false);
}

void TFrmDlg::ShowWhisperPicker() { DwinWisper->SetVisible(true); }

void TFrmDlg::DwinWisperDirectPaint() {
    DrawBoundPicture(DwinWisper);
    const std::vector<std::string>& names = Chat.WhisperNames;
    if (!ImageDraw || names.empty()) return;
    const int left = DwinWisper->AbsoluteX(DwinWisper->Left), top = DwinWisper->AbsoluteY(DwinWisper->Top);
    const std::string typed = ChatLineText();
    for (size_t k = 0; k < names.size(); ++k) {
        // The newest name is at the list's end and is drawn lowest: k = 0 at top + 151, k = 1 at
        // top + 137. DwinWisperClick counts rows the same way, so the two must change together.
        const std::string& name = names[names.size() - 1 - k];
        DrawText(name, left + kWhisperNameX, top + kWhisperNameY - kWhisperLine * int(k),
                 ContainsIgnoringCase(typed, name) ? kRed : kYellow, false);
    }
}

void TFrmDlg::DwinWisperClick(int x, int y) {
    const int left = DwinWisper->AbsoluteX(DwinWisper->Left), top = DwinWisper->AbsoluteY(DwinWisper->Top);
    if (x <= left + kWhisperPickLeft || x >= left + kWhisperPickRight || y <= top + kWhisperPickTop ||
        y >= top + kWhisperPickBottom)
        return;
    // Rows are counted upwards from the area's bottom: a click at top + 140 gives 25 / 14 = 1, the
    // second newest name. The exclusive bounds above keep the difference positive before the cast.
    const size_t k = size_t((top + kWhisperPickBottom - y) / kWhisperLine);
    const std::vector<std::string>& names = Chat.WhisperNames;
    // A click above the last listed name picks nothing.
    if (k >= names.size() || !Form4) return;
    // The whole chat line is replaced, so text already typed is lost. The empty selection at the
    // end lets typing go on after the blank.
    const std::string text = "/" + names[names.size() - 1 - k] + " ";
    Form4->EdChat.SetText(text);
    Form4->EdChat.Select(text.size(), 0);
}

void TFrmDlg::RefuseCRYClick() {
    DWinChatMode->SetVisible(!DWinChatMode->Visible);
    // The time must be taken anew at each opening; with an old tick the first paint would close
    // the picker at once.
    if (DWinChatMode->Visible) channelPickerTick_ = sys::TickMs();
}

void TFrmDlg::RefuseCRYDirectPaint() {
    if (!ImageDraw || ChatChannel >= ChannelNames().size()) return;
    DrawText(ChannelNames()[ChatChannel], RefuseCRY->AbsoluteX(RefuseCRY->Left) + kChannelNameX,
             RefuseCRY->AbsoluteY(RefuseCRY->Top) + kChannelNameY, kWhite, true);
}

void TFrmDlg::DWinChatModeDirectPaint() {
    DrawBoundPicture(DWinChatMode);
    // The time limit is tested only while painting, which is enough because just a visible picker
    // needs closing.
    if (sys::TickMs() - channelPickerTick_ > kChannelPickerMs) DWinChatMode->SetVisible(false);
}

void TFrmDlg::DWinChatModeClick(int x, int y) {
    // The bounds themselves do not count, so x 191 to 227 picks. The bands do not overlap, so the
    // loop needs no break; a click beside them keeps the channel but still closes the picker.
    if (x > kChannelColumns.low && x < kChannelColumns.high) {
        for (size_t channel = 0; channel < kChannelRows.size(); ++channel)
            if (y > kChannelRows[channel].low && y < kChannelRows[channel].high) ChatChannel = uint8_t(channel);
    }
    DWinChatMode->SetVisible(false);
}

}  // namespace vq
