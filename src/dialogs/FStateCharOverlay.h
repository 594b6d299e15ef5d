#pragma once
// Item overlays: the animation lines of ItemEffectList and their drawing. A line's fields are cut at
// "/", the first being the item's name; five numbers follow at a place that depends on the reader:
// first picture, picture count, x offset, y offset, library (small id - 10).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vq {

struct TItemOverlay {
    int32_t first = 0;
    int32_t count = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t library = 0;  // small library id - 10
};

// Where a line's five numbers stand: right after the name for the equipment slots and the figures,
// from field 9 (the name being field 1) for the item grids.
enum class TOverlayFields : uint8_t { AfterName = 1, Grid = 8 };

// The first line that belongs to the item (its start equals the name, letter case ignored), when it
// has pictures to show (a count above 0) and its five number fields are all there and numbers; only
// the first belonging line counts.
std::optional<TItemOverlay> FindItemOverlay(const std::string& itemName,
                                            TOverlayFields fields = TOverlayFields::AfterName);
// The overlay's current picture with its own offsets added to (x, y), or at (x, y) itself; light-adding.
void DrawItemOverlayXY(const TItemOverlay& overlay, int32_t x, int32_t y);
void DrawItemOverlayAt(const TItemOverlay& overlay, int32_t x, int32_t y);

}  // namespace vq
