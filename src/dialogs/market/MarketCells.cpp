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
    const int32_t count = StackCount(item);
    TItemCell cell{ItemPicture(item.Std.Picture()), grid.AbsoluteX(rect.Left), grid.AbsoluteY(rect.Top),
                   grid.ColWidth, grid.RowHeight, item.Std.GlowFlag() == 1, "",
                   count > 1 && item.Std.StackLimit() != 0 ? count : 0};
    cell.pictureDx = -1;
    cell.pictureDy = 1;
    return cell;
}

void ShowWindowItemHint(const TFrmDlg& form, const engine::TEngDWindow& window, const std::string& tail,
                        bool alwaysUsable) {
    TDrawScreen* screen = charwin::Screen();
    if (!window.Hovered || !screen) return;
    std::array<std::string, 4> lines;
    bool usable = false;
    form.BuildItemDescription(1, lines, usable);
    if (lines[0].empty()) return;
    screen->ShowItemHintBox(Input.MouseX + kHintOffset, Input.MouseY + kHintOffset, JoinItemHint(lines) + tail, 0,
                            false, alwaysUsable || usable, {}, {});
}

}  // namespace vq
