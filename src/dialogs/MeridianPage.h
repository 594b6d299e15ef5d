#pragma once
// What the player's and the hero's meridian pages share: one meridian at a time on a figure, its five
// acupoints with their names, its state column and stage picture, the meridian tabs, the blinking
// marker on the next acupoint and the training button. Each page passes its own meridian levels (for
// meridian m, byte 2m the open acupoints and byte 2m + 1 the stage) and its chosen meridian.
#include <array>
#include <cstdint>
#include <string>

namespace vq::engine {
class TEngDConTrol;
class TEngDButton;
}

namespace vq::meridianpage {

using Levels = std::array<uint8_t, 8>;
inline constexpr size_t kMeridians = 4, kAcupoints = 5;
inline constexpr uint32_t kNameColor = 0xFF93F4F2;

// The page below its picture and tab names: figure (by sex), overlays, acupoint names, state column,
// stage picture and acupoints of meridian m, from the window's corner (L, T). Nothing for m above 3.
void PaintMeridian(int L, int T, const Levels& levels, size_t m, bool male, uint32_t color);
// The four characters of the state column (empty for a stage above 5).
std::array<std::string, 4> StateCharacters(uint8_t open, uint8_t stage);
// The picture numbers the page draws for a meridian, in order: figure, two overlays, the stage picture
// (when the stage is 0..5), the five acupoints (when the open count is 0..5).
std::array<int32_t, 9> MeridianPictures(const Levels& levels, size_t m, bool male);

// Places the five acupoint buttons (in acupoint order) at meridian m's acupoints.
void LayoutPoints(const std::array<engine::TEngDButton*, kAcupoints>& points, size_t m);
// A meridian tab (its Tag the meridian), lit for the chosen one.
void PaintTab(engine::TEngDConTrol* sender, size_t chosen);
// The marker on acupoint button sender (its Tag the acupoint) when it is the next to open; its blink
// is shared by both pages.
void PaintMarker(engine::TEngDConTrol* sender, const Levels& levels, size_t m);
// The training button with the chosen meridian's text.
void PaintTrainingButton(engine::TEngDConTrol* sender, size_t m);

// A double click on acupoint k of meridian m: the acupoint to ask for (1..5) when it is the next to
// open, else 0 with the notice to show (without the page's prefix).
struct PointAnswer {
    int32_t acupoint = 0;
    const char8_t* notice = nullptr;
};
PointAnswer DoubleClickPoint(const Levels& levels, size_t m, int32_t k);

// The meridian tabs 1..3 show once the meridian before has all its acupoints open.
inline bool TabShown(const Levels& levels, size_t m) { return m == 0 || levels[2 * (m - 1)] > 4; }

// The hint of acupoint button sender (its Tag the acupoint) of meridian m under the mouse at (x, y) in
// the button's parent: open, next (with the inner-force level it needs, red while innerLevel is
// below it) or not yet reachable.
void ShowPointHint(engine::TEngDConTrol* sender, int x, int y, const Levels& levels, size_t m, int innerLevel);

}  // namespace vq::meridianpage
