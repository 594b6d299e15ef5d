/*
 * Paints single rows of the magic lists: PaintRow puts each element where the caller's Layout
 * says, while PaintSkillRow has fixed places. Both read level and training from the magic record,
 * and painting can change that record, since a level out of range is written back as 0.
 */
#include "dialogs/MagicRows.h"

#include "core/HUtil32.h"
#include "dialogs/FStateCharDraw.h"
#include "engine/DrawEIImages.h"
#include "world/MShare.h"
#include "world/MShareMagic.h"

namespace vq::magicrows {
namespace {

using charwin::DrawPicture;
using charwin::DrawText;

constexpr uint8_t kLastLevel = 4;
// The liquor skill's bar is drawn below this level.
constexpr uint8_t kBarLevels = 100;
constexpr int32_t kLevelFrame = 112, kTrainingFrame = 111, kBarPicture = 577, kBarFillPicture = 578;

// The places of one row.
struct Row {
    int x, y, r;
    int X(const Spot& spot) const { return x + spot.x; }
    // Only y depends on the row: a spot with y 20 and step 37, in row 2 of a list at y 52, stands
    // at 52 + 20 + 74 = 146.
    int Y(const Spot& spot) const { return y + spot.y + spot.step * r; }
};

void PaintBar(const Row& row, const Layout& layout, const Bar& bar) {
    DrawPicture(LibSlot::Prguse2, kBarPicture, row.X(layout.bar), row.Y(layout.bar));
    engine::TEngEIImages* fill = charwin::Picture(LibSlot::Prguse2, kBarFillPicture);
    // The fill is cut to this width, not stretched, so it is uncovered from the left. If the
    // picture is missing the width is 0 and the empty bar remains.
    const int32_t width = fill ? BarFillWidth(fill->Width, bar) : 0;
    if (width > 0 && ImageDraw)
        ImageDraw->DrawImageRect(fill, row.X(layout.barFill), row.Y(layout.barFill), {0, 0, width, fill->Height},
                                 charwin::kBlend, 255);
}

}  // namespace

void KeepLevelInRange(TClientMagic& magic) {
    if (magic.Level() > kLastLevel) magic.SetLevel(0);
}

int32_t BarFillWidth(int32_t pictureWidth, const Bar& bar) {
    return BarFill(bar.progress, bar.goal, pictureWidth);
}

void PaintRow(TClientMagic& magic, int x, int y, int r, const Layout& layout, const std::string& name, uint32_t color,
              const Bar& bar) {
    const Row row{x, y, r};
    // This magic returns before KeepLevelInRange, which would turn any level above 4 into 0; its
    // level may run higher, and from 100 on the bar is left out.
    if (magic.MagicId() == charwin::kBarMagicId) {
        DrawPicture(LibSlot::Prguse, kLevelFrame, row.X(layout.barFrame), row.Y(layout.barFrame));
        if (magic.Level() < kBarLevels) PaintBar(row, layout, bar);
        DrawText(row.X(layout.name), row.Y(layout.name), color, name);
        DrawText(row.X(layout.barLevel), row.Y(layout.barLevel), charwin::kSilver, std::to_string(magic.Level()));
        return;
    }
    // Must come before the level and goal are drawn, because both are read from the stored level.
    KeepLevelInRange(magic);
    DrawPicture(LibSlot::Prguse, kLevelFrame, row.X(layout.levelFrame), row.Y(layout.levelFrame));
    DrawPicture(LibSlot::Prguse, kTrainingFrame, row.X(layout.trainingFrame), row.Y(layout.trainingFrame));
    DrawText(row.X(layout.name), row.Y(layout.name), color, name);
    DrawText(row.X(layout.level), row.Y(layout.level), color, std::to_string(magic.Level()));
    if (const std::string goal = charwin::TrainingText(magic); !goal.empty())
        DrawText(row.X(layout.goal), row.Y(layout.goal), color, goal);
}

void PaintSkillRow(TClientMagic& magic, int x, int y, int r) {
    constexpr int kStep = 37;
    const int top = y + kStep * r;
    // Icons use every second picture: icon 7 is picture 14.
    DrawPicture(LibSlot::MagIcon, magic.Icon() * 2, x + 8, top + 7);
    DrawPicture(LibSlot::Prguse, kLevelFrame, x + 48, top + 23);
    if (magic.MagicId() != charwin::kBarMagicId) DrawPicture(LibSlot::Prguse, kTrainingFrame, x + 74, top + 23);
    // Here the range applies to every magic, kBarMagicId included, unlike in PaintRow.
    KeepLevelInRange(magic);
    DrawText(x + 48, top + 8, charwin::kSilver, magic.Name());
    DrawText(x + 64, top + 23, charwin::kSilver, std::to_string(magic.Level()));
    if (const std::string goal = charwin::TrainingText(magic); !goal.empty())
        DrawText(x + 94, top + 23, charwin::kSilver, goal);
}

}  // namespace vq::magicrows
