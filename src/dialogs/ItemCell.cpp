/*
 * Draws one item cell in layers: the picture, then glow, flash and effect animation, and the stack
 * count last so that it stays on top. For glow, flash and effect, the look says whether the window
 * wants the layer and the cell whether its item has it, and both must agree. The glow and flash
 * frames are read from the shared ItemAnim, so cells painted at the same step move together.
 */
#include "dialogs/ItemCell.h"

#include <optional>

#include "dialogs/FStateCharDraw.h"
#include "dialogs/FStateCharOverlay.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "engine/GfxFont.h"
#include "world/MShare.h"
#include "world/MShareCharacter.h"

namespace vq {
namespace {

constexpr int32_t kGlowFirst = 260;   // Data\Prguse2, + the glow frame
constexpr int32_t kFlashFirst = 640;  // Data\Prguse, + the eight-step flash frame
constexpr int32_t kFlashingFirst = 1680, kFlashingLast = 1686;

void DrawCount(const TItemCell& cell, const TCellLook& look) {
    if (cell.count == 0 || !ImageDraw) return;
    const std::u16string count = engine::WideFromGbk(std::to_string(cell.count));
    // Centring takes half the text's width off countX: with countX 19, a 12 px text starts at 13.
    const int32_t x = look.countCentred ? look.countX - ImageDraw->MeasureWidth(count) / 2 : look.countX;
    ImageDraw->DrawFontText(count, cell.left + x, cell.top + look.countY, false, 0, false, look.countColor, false, 0);
}

}  // namespace

void DrawItemCell(const TItemCell& cell, const TCellLook& look) {
    // A 30 px picture in a 36 px cell starts 3 px in, before pictureDx is added; a picture larger
    // than the cell overhangs it on both sides.
    if (engine::TEngEIImages* picture = cell.picture)
        charwin::DrawPicture(picture, cell.left + (cell.width - picture->Width) / 2 + look.pictureDx,
                             cell.top + (cell.height - picture->Height) / 2 + look.pictureDy);
    if (look.glow && cell.glow)
        charwin::DrawPicture(LibSlot::Prguse2, kGlowFirst + ItemAnim.ItemGlowFrame, cell.left + kCellGlowX,
                             cell.top + kCellGlowY, charwin::kAdd);
    if (look.flash && cell.pictureNumber >= kFlashingFirst && cell.pictureNumber <= kFlashingLast)
        charwin::DrawPicture(LibSlot::Prguse, kFlashFirst + ItemAnim.ItemFlash8, cell.left + kCellEffectX,
                             cell.top + kCellEffectY, charwin::kAdd);
    if (look.effect)
        if (const std::optional<TItemOverlay> overlay = FindItemOverlay(cell.effectName, look.effectFields))
            DrawItemOverlayAt(*overlay, cell.left + look.effectX + overlay->x, cell.top + look.effectY + overlay->y);
    DrawCount(cell, look);
}

}  // namespace vq
