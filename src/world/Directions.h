#pragma once
// The eight map directions (0 up, then clockwise; y grows downward), cell steps and distances, the
// equipment slot of an item kind, the creatures waiting to be re-created after a transformation, and
// two number-to-text helpers.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq {

// A cell step of one direction; (0, 0) for a direction outside 0..7.
struct CellStep {
    int32_t dx;
    int32_t dy;
};
CellStep DirectionStep(int32_t dir);
bool IsDirection(int32_t dir);

// Moves the cell one, two or three steps in dir; a dir outside 0..7 leaves it unchanged.
void StepInDirection(int32_t dir, int32_t& x, int32_t& y);
void StepTwoInDirection(int32_t dir, int32_t& x, int32_t& y);
void StepThreeInDirection(int32_t dir, int32_t& x, int32_t& y);

struct Cell {
    int32_t x;
    int32_t y;
    friend bool operator==(const Cell&, const Cell&) = default;
};
Cell CellInFront(int32_t x, int32_t y, int32_t dir);
Cell CellBehind(int32_t x, int32_t y, int32_t dir);

// The opposite direction; 0 for a value outside 0..7.
int32_t BackDirection(int32_t dir);
// The neighbouring directions, counter-clockwise and clockwise (0 before is 7, 7 after is 0).
int32_t DirectionBefore(int32_t dir);
int32_t DirectionAfter(int32_t dir);

// The direction from one cell toward another by the cell rule (rows and columns that are nearly in
// line count as straight); equal cells give 4.
int32_t DirectionToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The direction from one point toward another by angle, in 8 or 16 steps clockwise from up.
int32_t AngleDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
int32_t AngleDirection16(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The larger of the column and row distances.
int32_t CellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The equipment slots, as the server numbers them.
enum EquipSlot : int32_t {
    kSlotDress = 0,
    kSlotWeapon = 1,
    kSlotLight = 2,
    kSlotNecklace = 3,
    kSlotHelmet = 4,
    kSlotArmRingLeft = 5,
    kSlotArmRingRight = 6,
    kSlotRingLeft = 7,
    kSlotRingRight = 8,
    kSlotAmulet = 9,
    kSlotBelt = 10,
    kSlotBoots = 11,
    kSlotCharm = 12,
    kSlotHeadExtra = 13,  // a second head item, put on through the helmet button
};

// The equipment slot an item of this kind is worn in; -1 for a kind that is not worn.
int32_t EquipSlotForKind(int32_t kind);

// The creatures the server announced as transforming: their re-creation waits until the play screen
// makes it (a bounded list; ids beyond the bound are not kept).
void AddTransformingId(int32_t id);
void RemoveTransformingId(int32_t id);
bool IsTransformingId(int32_t id);

// Decimal digits with "," before every group of four from the right ("12,3456"); a minus sign stays
// in front.
std::string GroupDigits(int64_t number);
// The text followed by blanks up to width characters, and always at least one blank.
std::string PadWithSpaces(std::string_view text, int32_t width);

}  // namespace vq
