// The screen layer's texts over the picture: system lines, the scrolling top line, centre messages
// and countdowns.
#include <algorithm>
#include <string>

#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareFeature.h"

namespace vq {

namespace {

// Opaque red as ARGB: the top byte FF is the alpha, as DrawOutlined's colours need.
constexpr uint32_t kSystemLineColor = 0xFFFF0000u;
constexpr uint32_t kSystemLineLifeMs = 5000;
// Serves twice: as the lines' distance from the right edge and as the lowest line's height above
// the bottom edge. Changing it moves the block both ways.
constexpr int32_t kSystemLineRight = 150;
constexpr int32_t kLineStep = 16;
constexpr uint32_t kScrollStepMs = 25;
constexpr int32_t kScrollStartX = 800;
constexpr int32_t kScrollY = 3;
constexpr uint32_t kCenterMessageLifeMs = 10000;
constexpr int32_t kCenterMessageBand = 337;
constexpr int32_t kCountdownX = 10;
constexpr int32_t kCountdownBottom = 150;
constexpr int32_t kCountdownStep = 13;
constexpr uint32_t kFeatureCountdownStepMs = 1000;
constexpr int32_t kFeatureCountdownBottom = 200;
constexpr uint32_t kFeatureCountdownColor = 0xFFFFFF00u;

// An outlined line of GBK text with font 0; colours are ARGB, the outline black when 0.
void DrawOutlined(const std::string& text, int32_t x, int32_t y, uint32_t color, uint32_t outline = 0) {
    ImageDraw->DrawFontText(engine::WideFromGbk(text), x, y, false, outline, true, color, false, 0);
}

int32_t TextWidth(const std::string& text) { return ImageDraw->MeasureWidth(engine::WideFromGbk(text)); }

// The countdown's name with its first "%s" replaced by the time text; any other mark of the name is
// drawn as it stands.
std::string FillCountdownName(const std::string& name, const std::string& time) {
    std::string text = name;
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, time);
    // The bar is looked for after the time has gone in, and everything up to and including the
    // first one is dropped. A name "1|Left %s" is thus drawn as "Left " and the time.
    const size_t bar = text.find('|');
    return bar == std::string::npos ? text : text.substr(bar + 1);
}

// The server's countdown (message 6067): a second off every 1000 ms, gone at 0; drawn centred above
// the belt.
void DrawFeatureCountdown() {
    TFeatureState& f = Feature;
    if (!f.CountdownShown) return;
    const uint32_t steps = (sys::TickMs() - f.CountdownTick) / kFeatureCountdownStepMs;
    // The cap keeps a long gap between frames from taking the count below 0; a negative count is
    // treated as 0 here and ends below.
    const int32_t taken = static_cast<int32_t>(std::min<uint32_t>(steps, uint32_t(std::max(f.CountdownSeconds, 0))));
    f.CountdownSeconds -= taken;
    // The tick moves on by the whole seconds taken, not to the present, so the remainder carries
    // over. After 2300 ms two seconds go and 300 ms count towards the next; setting it to now
    // would make the countdown run slow.
    f.CountdownTick += uint32_t(taken) * kFeatureCountdownStepMs;
    if (f.CountdownSeconds <= 0) {
        f.CountdownShown = false;
        return;
    }
    const std::string text = CountdownTimeText(f.CountdownSeconds);
    DrawOutlined(text, (Screen.ScreenWidth - TextWidth(text)) / 2, Screen.ScreenHeight - kFeatureCountdownBottom,
                 kFeatureCountdownColor);
}

}  // namespace

// Hours and minutes show as "00" while they are zero in the first two forms, but other numbers are
// not padded. 3725 seconds give 1 hour, 2 minutes, 5 seconds; 90061 give 1 day, 1 hour, 1 minute,
// 1 second.
std::string CountdownTimeText(int32_t seconds) {
    const std::string hour = GbkText(u8"小时"), minute = GbkText(u8"分"), second = GbkText(u8"秒");
    const auto n = [](int32_t v) { return std::to_string(v); };
    const int32_t s = seconds % 60, m = seconds % 3600 / 60, h = seconds / 3600;
    if (seconds < 60) return "00" + hour + "00" + minute + n(seconds) + second;
    if (seconds < 3600) return "00" + hour + n(seconds / 60) + minute + n(s) + second;
    if (h < 24) return n(h) + hour + n(m) + minute + n(s) + second;
    return n(seconds / 86400) + GbkText(u8"天") + n(h % 24) + hour + n(m) + minute + n(s) + second;
}

void TDrawScreen::DrawSystemLines() {
    if (!InPlay() || !ImageDraw) return;
    const auto n = static_cast<int32_t>(SystemLines.size());
    for (int32_t i = 0; i < n; ++i) {
        // The last line stays at one height and older ones are pushed up: with three lines they
        // lie 182, 166 and 150 above the bottom edge.
        const int32_t y = Screen.ScreenHeight - kSystemLineRight - kLineStep * (n - 1) + kLineStep * i;
        DrawOutlined(SystemLines[size_t(i)].Text, Screen.ScreenWidth - kSystemLineRight, y, kSystemLineColor);
    }
    // Only the front line is tested, so the list must run from oldest to newest, and at most one
    // line leaves per frame. It is removed after drawing and so is still seen in the frame that
    // drops it.
    if (!SystemLines.empty() && sys::TickMs() - SystemLines.front().Tick >= kSystemLineLifeMs) {
        SystemLines.erase(SystemLines.begin());
    }
}

void TDrawScreen::DrawScrollingLine() {
    if (!InPlay() || ScrollingLines.empty() || !ImageDraw) return;
    // This test must come before the index is used below. Clearing also puts the index back to 0,
    // so lines queued later start from the first again.
    if (ScrollIndex >= ScrollingLines.size()) {
        ScrollingLines.clear();
        ScrollIndex = 0;
        return;
    }
    // ScrollX plus the width is the text's right end: a text 120 wide has gone by at -121. The
    // next one then starts from the right.
    if (TextWidth(ScrollingLines[ScrollIndex].Text) + ScrollX < 0) {
        ScrollX = kScrollStartX;
        // The queue empties at the next frame once the last text has gone by.
        if (++ScrollIndex >= ScrollingLines.size()) return;
    }
    const TScrollingLine& line = ScrollingLines[ScrollIndex];
    DrawOutlined(line.Text, ScrollX, kScrollY, Palette(line.TextColor), Palette(line.OutlineColor));
    const uint32_t now = sys::TickMs();
    // The line moves one pixel at most per drawn frame, however late the frame is, because the
    // tick is set to now and the excess is dropped.
    if (now - ScrollTick > kScrollStepMs) {
        --ScrollX;
        ScrollTick = now;
    }
}

void TDrawScreen::DrawCenterMessages() {
    if (CenterMessages.empty() || !PlayIsCurrent() || !ImageDraw) return;
    const auto n = static_cast<int32_t>(CenterMessages.size());
    for (int32_t i = 0; i < n; ++i) {
        const TCenterMessage& message = CenterMessages[size_t(i)];
        const int32_t x = Screen.ScreenWidth / 2 - TextWidth(message.Text) / 2;
        // The block grows upwards from a fixed lower end. On a screen 600 high the base is 131, so
        // two messages lie at 95 and 111.
        const int32_t y = (Screen.ScreenHeight - kCenterMessageBand) / 2 + kLineStep * i - kLineStep * n - 4;
        DrawOutlined(message.Text, x, y, Palette(message.TextColor), Palette(message.OutlineColor));
    }
    const uint32_t now = sys::TickMs();
    // Erasing waits until the loop is over, since the loop counts on n and on references into the
    // list. Unlike the system lines, all expired messages go at once.
    std::erase_if(CenterMessages, [now](const TCenterMessage& m) { return now - m.Tick > kCenterMessageLifeMs; });
}

void TDrawScreen::DrawCountdowns() {
    if (!PlayIsCurrent() || !ImageDraw) return;
    int32_t k = 0;
    for (const auto& countdown : Countdowns) {
        const std::string text = FillCountdownName(countdown->Name, CountdownTimeText(countdown->Seconds));
        // The first countdown is the lowest and each further one lies 13 higher. Seconds is only
        // read here; the feature countdown below takes its own seconds off as it is drawn.
        DrawOutlined(text, kCountdownX, Screen.ScreenHeight - kCountdownBottom - kCountdownStep * k, countdown->Color);
        ++k;
    }
    DrawFeatureCountdown();
}

}  // namespace vq
