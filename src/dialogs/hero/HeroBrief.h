#pragma once
// The portrait and job name of a stored hero, as the retrieval, assessment and training windows show
// them, and the drawing helpers they share.
#include <cstdint>
#include <string>

namespace vq {

struct THeroListEntry;

namespace herobrief {

// Picture of the second interface library: 502 warrior, 506 wizard, 504 taoist (0 for any other job),
// one more for sex 1.
int32_t PortraitPicture(uint8_t job, uint8_t sex);
// "战士", "法师", "道士"; empty for any other job.
std::string JobName(uint8_t job);
// Draws the hero's portrait at (x, y) on the screen.
void DrawPortrait(const THeroListEntry& hero, int32_t x, int32_t y);
// Cached text in the 9-point "宋体" font, GDI colour, and the same centred on x.
void DrawCachedName(const std::string& gbk, int32_t x, int32_t y, uint32_t gdiColor);
void DrawCachedCentred(const std::string& gbk, int32_t centreX, int32_t y, uint32_t gdiColor);
inline constexpr uint32_t kGold = 0x0040BBF1, kSkyBlue = 0x00F0CAA6;  // GDI colours

}  // namespace herobrief
}  // namespace vq
