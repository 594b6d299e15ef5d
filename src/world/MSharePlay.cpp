/*
 * Stateless arithmetic for run frames, the minimap's column scale and rounded proportions.
 */
#include "world/MSharePlay.h"

#include "core/HUtil32.h"

namespace vq {

bool RemapActionFrames(int32_t& first, int32_t& last) {
    constexpr int32_t kFirstRunFrame = 205;
    constexpr int32_t kRunFrameStep = 8;
    constexpr int32_t kRunDirections = 8;
    const int32_t offset = first - kFirstRunFrame;
    // The sign test is needed because offset -8 would pass the other two. First frame 213 (offset
    // 8) becomes 608; 269 (offset 64) is refused.
    if (offset < 0 || offset % kRunFrameStep != 0 || offset / kRunFrameStep >= kRunDirections) return false;
    first += 395;
    last += 399;
    return true;
}

// Division truncates: map column 1 goes to 1 and comes back as 0.
Cell MiniMapToMapCell(int32_t x, int32_t y) { return {x * 32 / 48, y}; }
Cell MapCellToMiniMap(int32_t x, int32_t y) { return {x * 48 / 32, y}; }

int32_t ScaleRounded(int32_t a, int32_t b, int32_t c) {
    if (a == 0) return 0;
    const int64_t product = static_cast<int64_t>(b) * c;
    return RoundWithin(static_cast<double>(product) / a, INT32_MIN, INT32_MAX);
}

}  // namespace vq
