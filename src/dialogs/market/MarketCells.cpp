/*
 * Supplies what item windows share: the drawing data of one grid cell, and the hint box for the
 * item under the mouse.
 */
#include "dialogs/market/MarketCells.h"

#include <array>

#include "dialogs/FState.h"
#include "dialogs/FStateCharDraw.h"
#include "dialogs/bag/ItemBagWindow.h"
#include "dialogs/bag/ItemDescription.h"
#include "engine/EngVorn3WinCtl.h"
#include "world/DrawScrn.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"

namespace vq {
namespace {

constexpr int32_t kHintOffset = 10;

}  // namespace

TItemCell GridItemCell(const engine::TEngDGrid& grid, const engine::TEngIntRect& rect, const TClientItem& item) {
    // A count is passed on only for more than one piece and a nonzero stack limit: 5 pieces with
    // limit 0 give 0. The glow also needs a loaded picture.
    const int32_t count = StackCount(item);
    engine::TEngEIImages* picture = ItemPicture(item.Std.Picture());
    return {picture,
            grid.AbsoluteX(rect.Left),
            grid.AbsoluteY(rect.Top),
            grid.ColWidth,
            grid.RowHeight,
            picture && item.Std.GlowFlag() == 1,
            item.Std.Name(),
            count > 1 && item.Std.StackLimit() != 0 ? count : 0,
            item.Std.Picture()};
}

void ShowWindowItemHint(const TFrmDlg& form, const engine::TEngDWindow& window, const std::string& tail,
                        bool alwaysUsable) {
    TDrawScreen* screen = charwin::Screen();
    // Painters can call this on every paint, as it does nothing unless the mouse is over the
    // window.
    if (!window.Hovered || !screen) return;
    std::array<std::string, 4> lines;
    bool usable = false;
    form.BuildItemDescription(1, lines, usable);
    // An empty first line means no item to describe, so the tail isn't shown alone either.
    if (lines[0].empty()) return;
    screen->ShowItemHintBox(Input.MouseX + kHintOffset, Input.MouseY + kHintOffset, JoinItemHint(lines) + tail, 0,
                            false, alwaysUsable || usable, {}, {});
}

}  // namespace vq
