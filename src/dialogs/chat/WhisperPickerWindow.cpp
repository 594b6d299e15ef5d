/*
 * Lists the names in Chat.WhisperNames and turns a click on one into the start of a whisper in the
 * chat line. The vector runs from oldest to newest, so painting and clicking both count rows from
 * its end, with row 0 at the bottom. The two must agree on that count and on the row height, or a
 * click would pick another name than the one under the mouse. Nothing is sent from here; only the
 * chat line's text changes.
 */
#include "dialogs/chat/WhisperPickerWindow.h"

#include <string>
#include <vector>

#include "core/EdChat.h"
#include "dialogs/ControlPicture.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "dialogs/chat/ChatDrawing.h"
#include "platform/text/Gbk.h"
#include "world/MShareWorld.h"

namespace vq {
namespace {

// The names from the newest up, and the area a click picks from.
constexpr int kWhisperNameX = 22, kWhisperNameY = 151, kWhisperLine = 14;
// Offsets from the window's corner, the bounds themselves excluded. The bottom is the newest
// name's y plus one line, 151 + 14 = 165, so these values change together.
constexpr int kWhisperPickLeft = 18, kWhisperPickRight = 100, kWhisperPickTop = 19, kWhisperPickBottom = 165;

// A plain substring search: with "/Annabel" typed, a listed "Anna" matches too.
bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    return text::UpperCaseAscii(text).find(text::UpperCaseAscii(part)) != std::string::npos;
}

std::string ChatLineText() { return Form4 ? Form4->EdChat.Text() : std::string(); }

}  // namespace

void TWhisperPickerWindow::PlaceControls() { ApplyPlace({form_.DwinWisper, 176, 385}); }

void TWhisperPickerWindow::AddPictures(std::vector<ImageRow>& rows) const {
    AddRows(rows, {ImageOf(form_.DwinWisper, DialogLib::S, 2)});
}

void TWhisperPickerWindow::Bind() {
    engine::TEngDWindow& picker = *form_.DwinWisper;
    picker.OnClick = [this](engine::TEngDConTrol*, int x, int y) { DwinWisperClick(x, y); };
    picker.OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DwinWisperDirectPaint(); };
}

void TWhisperPickerWindow::Show() { form_.DwinWisper->SetVisible(true); }

void TWhisperPickerWindow::DwinWisperDirectPaint() {
    const engine::TEngDWindow& picker = *form_.DwinWisper;
    DrawControlPicture(picker);
    const std::vector<std::string>& names = Chat.WhisperNames;
    if (names.empty()) return;
    const int left = picker.AbsoluteX(picker.Left), top = picker.AbsoluteY(picker.Top);
    const std::string typed = ChatLineText();
    for (size_t k = 0; k < names.size(); ++k) {
        // With three names, row 0 takes index 2 at y 151 and row 2 takes index 0 at y 123.
        const std::string& name = names[names.size() - 1 - k];
        chat::DrawGlyphText(name, left + kWhisperNameX, top + kWhisperNameY - kWhisperLine * int(k),
                            ContainsIgnoringCase(typed, name) ? argb::kRed : argb::kYellow, false);
    }
}

void TWhisperPickerWindow::DwinWisperClick(int x, int y) {
    const engine::TEngDWindow& picker = *form_.DwinWisper;
    const int left = picker.AbsoluteX(picker.Left), top = picker.AbsoluteY(picker.Top);
    if (x <= left + kWhisperPickLeft || x >= left + kWhisperPickRight || y <= top + kWhisperPickTop ||
        y >= top + kWhisperPickBottom)
        return;
    // Counted up from the bottom bound: 20 pixels above it gives 20 / 14 = 1, the second newest
    // name. The bounds check keeps the difference positive, so the cast cannot wrap.
    const size_t k = size_t((top + kWhisperPickBottom - y) / kWhisperLine);
    const std::vector<std::string>& names = Chat.WhisperNames;
    if (k >= names.size() || !Form4) return;
    const std::string text = "/" + names[names.size() - 1 - k] + " ";
    Form4->EdChat.SetText(text);
    Form4->EdChat.Select(text.size(), 0);
}

}  // namespace vq
