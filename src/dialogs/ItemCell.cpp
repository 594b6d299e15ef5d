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

constexpr int32_t kGlowFirst = 260;  // Data\Prguse2, + the glow frame

}  // namespace

void DrawItemCell(const TItemCell& cell) {
    if (engine::TEngEIImages* picture = cell.picture)
        charwin::DrawPicture(picture, cell.left + (cell.width - picture->Width) / 2 + cell.pictureDx,
                             cell.top + (cell.height - picture->Height) / 2 + cell.pictureDy);
    if (cell.glow)
        charwin::DrawPicture(LibSlot::Prguse2, kGlowFirst + ItemAnim.ItemGlowFrame, cell.left + kCellGlowX,
                             cell.top + kCellGlowY, charwin::kAdd);
    if (const std::optional<TItemOverlay> overlay = FindItemOverlay(cell.effectName, cell.effectFields))
        DrawItemOverlayAt(*overlay, cell.left + cell.effectX + overlay->x, cell.top + cell.effectY + overlay->y);
    if (cell.count == 0 || !ImageDraw) return;
    const std::u16string count = engine::WideFromGbk(std::to_string(cell.count));
    const int32_t x = cell.countCentred ? cell.countX - ImageDraw->MeasureWidth(count) / 2 : cell.countX;
    ImageDraw->DrawFontText(count, cell.left + x, cell.top + cell.countY, false, 0, false, cell.countColor, false, 0);
}

}  // namespace vq
