// The hints of the mouse over the play screen: the names of the items lying on a cell, and the text of
// a timed status mark over its icon at the top right.
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "engine/DrawEIImages.h"
#include "engine/GfxFont.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MShareWorld.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The status icons: two rows of up to eight, 34 pixels apart, leftward from x 672; the newest mark is
// the rightmost icon of the first row.
constexpr int32_t kBuffIconsRight = 672;
constexpr int32_t kBuffIconStep = 34;
constexpr int32_t kBuffIconsPerRow = 8;
constexpr int32_t kBuffIconsLeftEdge = 410;
constexpr int32_t kBuffFirstRowTop = 5;
constexpr int32_t kBuffFirstRowBottom = 30;  // exclusive
constexpr int32_t kBuffSecondRowTop = 44;
constexpr int32_t kBuffSecondRowBottom = 68;  // inclusive
constexpr uint32_t kBuffHintColor = static_cast<uint32_t>(-528500);

int32_t TextWidth(const std::string& gbk) { return ImageDraw ? ImageDraw->MeasureWidth(engine::WideFromGbk(gbk)) : 0; }

}  // namespace

void TPlayerInput::ShowGroundItemHint(const TDropItem& item, const std::string& names) {
    int32_t x = 0, y = 0;
    Scene()->CellToScreen(item.x, item.y, x, y);
    form_.DrawScreen().ShowHintBox(x - TextWidth(item.name) / 2 - 2, y - 8, names, form_.PaletteColor(item.nameColor), true);
}

void TPlayerInput::ShowBuffHint(int32_t x, int32_t y) {
    const std::vector<TBuff>& buffs = WorldInfo.BuffList;
    const int32_t count = static_cast<int32_t>(buffs.size());
    // The icon's place from the right, from 1.
    const int32_t n = (kBuffIconsRight - x) / kBuffIconStep + 1;
    int32_t index = -1;
    if (count > 0 && x > (kBuffIconsPerRow - n) * kBuffIconStep + kBuffIconsLeftEdge && x < kBuffIconsRight) {
        if (y >= kBuffFirstRowTop && y < kBuffFirstRowBottom) {
            index = count - n;
        } else if (y >= kBuffSecondRowTop && y <= kBuffSecondRowBottom && count > kBuffIconsPerRow) {
            index = count - n - kBuffIconsPerRow;
        }
    }
    if (index < 0 || index >= count) {
        form_.DrawScreen().HideHintBox();
        return;
    }
    form_.DrawScreen().ShowHintBox(x + 15, y + 20, buffs[static_cast<size_t>(index)].Text, kBuffHintColor, false);
}

}  // namespace vq
