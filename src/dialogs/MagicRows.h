#pragma once
// What the player's and the hero's magic lists share: one row of a magic with its level and training
// frames, name, level and training goal, or for the liquor skill (magic 68) its frame, bar and level.
// Each list passes its places: the rows stand a step apart, and a few places of the liquor row use a
// step of their own.
#include <cstdint>
#include <string>

namespace vq {
class TClientMagic;
}

namespace vq::magicrows {

// A place of a row's element: (x, y + step × row) from the list's corner.
struct Spot {
    int x, y, step;
};
struct Layout {
    Spot levelFrame, trainingFrame, name, level, goal;  // an ordinary magic
    Spot barFrame, bar, barFill, barLevel;              // the liquor skill
};
// The liquor skill's training: its progress and goal.
struct Bar {
    int32_t progress, goal;
};

// A level above 4 is kept as 0 in the record: such a level shows as 0 with level 0's training goal.
void KeepLevelInRange(TClientMagic& magic);
// Paints row r of a magic at the list's corner (x, y), its name and texts in `color` (the liquor
// skill's level always in silver). An ordinary magic's level is kept in range first.
void PaintRow(TClientMagic& magic, int x, int y, int r, const Layout& layout, const std::string& name, uint32_t color,
              const Bar& bar);
// Row r of an inner-force skill list, from the list's corner (x, y): icon, level and training frames
// (no training frame for magic 68), name, level and training goal, in silver; the level kept in range.
void PaintSkillRow(TClientMagic& magic, int x, int y, int r);
// The width of the bar's fill: the picture's width × progress / goal, to the nearest pixel (halves to
// even), within 0 and the picture's width; 0 without progress or goal.
int32_t BarFillWidth(int32_t pictureWidth, const Bar& bar);

}  // namespace vq::magicrows
