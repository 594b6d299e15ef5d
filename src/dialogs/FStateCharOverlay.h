#pragma once
// Item overlays of the character window: the animation lines of ItemEffectList, "name/first
// picture/count/x/y/library", and their drawing.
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

// The first line that belongs to the item (its start equals the name, letter case ignored), when it
// has pictures to show and all its five number fields are numbers; only the first belonging line counts.
std::optional<TItemOverlay> FindItemOverlay(const std::string& itemName);
// The overlay's current picture with its own offsets added to (x, y), or at (x, y) itself; light-adding.
void DrawItemOverlayXY(const TItemOverlay& overlay, int32_t x, int32_t y);
void DrawItemOverlayAt(const TItemOverlay& overlay, int32_t x, int32_t y);

}  // namespace vq
