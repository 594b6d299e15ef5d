#pragma once
// What the chat windows draw alike: a name in the glyph font, and the hint box they hide when the mouse
// leaves what they describe.
#include <cstdint>
#include <string>

namespace vq::chat {

// GBK text in the normal glyph font, with a black outline when asked.
void DrawGlyphText(const std::string& gbk, int x, int y, uint32_t color, bool outline);
// Hides the hint box of the main form's screen layer.
void HideHintBox();

}  // namespace vq::chat
