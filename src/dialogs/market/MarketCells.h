#pragma once
// What the stall and exchange windows share: the item of a cell of their grids (its picture, whether
// it glows, the count of a stack) and the hint of the item under the mouse while it is over the window.
#include <cstdint>
#include <string>

#include "dialogs/ItemCell.h"

namespace vq {

class TClientItem;
class TFrmDlg;
namespace engine {
class TEngDGrid;
class TEngDWindow;
struct TEngIntRect;
}

TItemCell GridItemCell(const engine::TEngDGrid& grid, const engine::TEngIntRect& rect, const TClientItem& item);
// While the mouse is over the window: the hint of Slots.HoverItem with `tail` after its lines, usable
// always or as its description says.
void ShowWindowItemHint(const TFrmDlg& form, const engine::TEngDWindow& window, const std::string& tail,
                        bool alwaysUsable);

}  // namespace vq
