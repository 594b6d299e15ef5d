/*
 * A click on RefuseCRY toggles the picker and, on opening, stamps the tick that the picker's own
 * paint handler compares with the clock, so the timeout is checked only when the picker is
 * painted. A click on the picker turns screen coordinates into a row index, stores it in
 * ChatChannel and closes the picker. The button's paint handler reads that index back to draw the
 * name.
 */
#include "dialogs/chat/ChannelPickerWindow.h"

#include <array>
#include <string>

#include "dialogs/ControlPicture.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/chat/ChatDrawing.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"

namespace vq {
namespace {

constexpr uint32_t kChannelPickerMs = 10000;
constexpr int kChannelNameX = 8, kChannelNameY = 4;
// The picker's rows in screen pixels, bounds exclusive, by channel; the columns likewise.
struct Band {
    int low, high;
};
constexpr Band kChannelColumns{190, 228};
// The position in this table is the channel number, so its order must match ChannelNames. A y on a
// bound or in a gap, such as 444 to 452, belongs to no row.
constexpr std::array<Band, 6> kChannelRows{{{428, 444}, {452, 468}, {478, 491}, {503, 516}, {528, 543}, {552, 566}}};

const std::array<std::string, 6>& ChannelNames() {
    // Converted to GBK once, on the first call, since the button's paint handler asks for the
    // names on every paint.
    static const std::array<std::string, 6> names{GbkText(u8"普通"), GbkText(u8"区域"), GbkText(u8"组队"),
                                                  GbkText(u8"行会"), GbkText(u8"联盟"), GbkText(u8"门派")};
    return names;
}

}  // namespace

void TChannelPickerWindow::PlaceControls() { ApplyPlace({form_.DWinChatMode, 187, 425}); }

void TChannelPickerWindow::AddPictures(std::vector<ImageRow>& rows) const {
    AddRows(rows, {ImageOf(form_.DWinChatMode, DialogLib::S, 4)});
}

void TChannelPickerWindow::Bind() {
    TFrmDlg& f = form_;
    f.RefuseCRY->OnClick = [this](engine::TEngDConTrol*, int, int) { RefuseCRYClick(); };
    f.RefuseCRY->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { RefuseCRYDirectPaint(); };
    f.DWinChatMode->OnClick = [this](engine::TEngDConTrol*, int x, int y) { DWinChatModeClick(x, y); };
    f.DWinChatMode->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinChatModeDirectPaint(); };
}

void TChannelPickerWindow::RefuseCRYClick() {
    engine::TEngDWindow& picker = *form_.DWinChatMode;
    picker.SetVisible(!picker.Visible);
    if (picker.Visible) openedTick_ = sys::TickMs();
}

void TChannelPickerWindow::RefuseCRYDirectPaint() {
    const engine::TEngDButton& button = *form_.RefuseCRY;
    // ChatChannel is public; a number past the last name draws nothing instead of reading beyond
    // the array.
    if (ChatChannel >= ChannelNames().size()) return;
    chat::DrawGlyphText(ChannelNames()[ChatChannel], button.AbsoluteX(button.Left) + kChannelNameX,
                        button.AbsoluteY(button.Top) + kChannelNameY, argb::kWhite, true);
}

void TChannelPickerWindow::DWinChatModeDirectPaint() {
    DrawControlPicture(*form_.DWinChatMode);
    if (sys::TickMs() - openedTick_ > kChannelPickerMs) form_.DWinChatMode->SetVisible(false);
}

void TChannelPickerWindow::DWinChatModeClick(int x, int y) {
    // A click at (200, 510) lies in the columns and between 503 and 516, so it picks channel 3. A
    // click that hits no row keeps the old channel, yet still closes the picker.
    if (x > kChannelColumns.low && x < kChannelColumns.high) {
        for (size_t channel = 0; channel < kChannelRows.size(); ++channel)
            if (y > kChannelRows[channel].low && y < kChannelRows[channel].high) ChatChannel = uint8_t(channel);
    }
    form_.DWinChatMode->SetVisible(false);
}

}  // namespace vq
