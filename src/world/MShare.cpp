#include "world/MShare.h"

#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"

namespace vq {

std::unique_ptr<engine::TEiImageDraw> ImageDraw;
std::unique_ptr<TMap> Map;

void DrawAnsiText(int32_t x, int32_t y, uint32_t color, uint32_t boxOrOutlineColor, const std::string& text,
                  uint8_t fontKind, bool outline) {
    // An empty text has no box either: the box alone would show as a stray line.
    if (!ImageDraw || text.empty()) return;
    ImageDraw->DrawFontText(engine::WideFromGbk(text), x - 1, y, true, boxOrOutlineColor, outline, color, false,
                            fontKind);
}

void BindDialogControls() {}

}  // namespace vq
