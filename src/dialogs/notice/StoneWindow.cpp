/*
 * Paints a progress window from two shared values, WorldInfo.StoneWindowState as a percentage and
 * WorldInfo.StoneText. Each paint reads both afresh and draws the window's picture first, so that
 * the bar and the text land on top of it.
 */
#include "dialogs/notice/StoneWindow.h"

#include <string>

#include "dialogs/ControlPicture.h"
#include "dialogs/FState.h"
#include "dialogs/TextColours.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "world/MShareWorld.h"

namespace vq {
namespace {

// The bar's place in the window, the percentage's place on the screen and the text's in the window.
constexpr int kBarX = 17, kBarY = 29, kPercentX = 500, kPercentAbove = 12, kStoneTextX = 13, kStoneTextY = 13;
constexpr uint8_t kStoneFont = 1;

void DrawStoneText(const std::string& gbk, int x, int y, uint32_t color) {
    ImageDraw->DrawFontText(engine::WideFromGbk(gbk), x, y, false, 0, false, color, false, kStoneFont);
}

}  // namespace

void TStoneWindow::PlaceControls() { ApplyPlace({form_.DWinStone, FromMiddle(256), FromMiddle(12)}); }

void TStoneWindow::AddPictures(std::vector<ImageRow>& rows) const {
    rows.push_back(ImageOf(form_.DWinStone, DialogLib::G, 195));
}

void TStoneWindow::Bind() {
    form_.DWinStone->OnDirectPaint = [this](engine::TEngDConTrol*, int32_t) { DWinStoneDirectPaint(); };
}

void TStoneWindow::DWinStoneDirectPaint() const {
    if (!ImageDraw) return;
    const engine::TEngDWindow& w = *form_.DWinStone;
    DrawControlPicture(w);
    const int left = w.AbsoluteX(w.Left), top = w.AbsoluteY(w.Top);
    const int32_t percent = WorldInfo.StoneWindowState;
    // The bar is the picture just before the window's own, 194 for a window bound to 195; the test
    // on ImageIndex keeps the lookup from going to -1.
    engine::TEngEIImages* bar = w.ImageLibrary && w.ImageIndex > 0 ? w.ImageLibrary->ImageAt(w.ImageIndex - 1) : nullptr;
    if (bar) {
        engine::TEngIntRect source = bar->ClientRect;
        // Moving the source's right edge cuts the bar off instead of squeezing it: at 40 percent a
        // bar 200 wide shows its first 80 pixels. Multiplying first matters, as percent / 100
        // alone would be 0 below 100.
        source.Right = percent * source.Right / 100;
        ImageDraw->DrawImageRect(bar, left + kBarX, top + kBarY, source, 2, 255);
    }
    DrawStoneText(std::to_string(percent) + "%", kPercentX, top - kPercentAbove, argb::kRed);
    if (!WorldInfo.StoneText.empty())
        DrawStoneText(WorldInfo.StoneText, left + kStoneTextX, top + kStoneTextY, argb::kWhite);
}

}  // namespace vq
