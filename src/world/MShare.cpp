#include "world/MShare.h"

#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"

namespace vq {

std::unique_ptr<engine::TEiImageDraw> ImageDraw;

void DrawAnsiText(int32_t x, int32_t y, uint32_t color, uint32_t boxOrOutlineColor, const std::string& text,
                  uint8_t fontKind, bool outline) {
    if (!ImageDraw) return;
    ImageDraw->DrawFontText(engine::WideFromGbk(text), x - 1, y, true, boxOrOutlineColor, outline, color, false,
                            fontKind);
}

void BindDialogControls() {}

}  // namespace vq
