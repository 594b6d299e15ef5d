/*
 * Does the arithmetic of the eight-way map grid, with a few small lookups and text helpers. One
 * step table serves both ways: a direction indexes it to move a cell, and the signs of a cell
 * difference are searched in it to find a direction. Directions outside 0..7 never reach the
 * table, as DirectionStep turns them into a zero step. The transforming ids live in the shared
 * World, not here.
 */
#include "world/Directions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "world/MSharePlay.h"

namespace vq {

namespace {

// The index is the direction, so the order is fixed: opposite steps lie four apart, which
// BackDirection relies on (6 gives 10 mod 8 = 2).
constexpr std::array<CellStep, 8> kSteps = {{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// The direction of a unit step (hx, vy); (0, 0) counts as down.
int32_t DirectionOfStep(int32_t hx, int32_t vy) {
    for (int32_t dir = 0; dir < 8; ++dir) {
        if (kSteps[dir].dx == hx && kSteps[dir].dy == vy) return dir;
    }
    return 4;
}

void StepTimes(int32_t dir, int32_t& x, int32_t& y, int32_t times) {
    const CellStep step = DirectionStep(dir);
    x += step.dx * times;
    y += step.dy * times;
}

struct SlotKinds {
    int32_t slot;
    std::initializer_list<int32_t> kinds;
};

// Each kind stands in one row and so answers one slot: 24 and 26 give 6, 22 and 23 give 7, and no
// kind gives 5 or 8.
const SlotKinds kEquipSlots[] = {
    {0, {10, 11}}, {1, {5, 6}},    {2, {30}},      {3, {19, 20, 21}}, {4, {15}},       {6, {24, 26}}, {7, {22, 23}},
    {9, {2, 25}},  {10, {54, 64}}, {11, {52, 62}}, {12, {7, 53, 63}}, {13, {16}},      {14, {29}},    {20, {3, 41, 42}},
};

}  // namespace

bool IsDirection(int32_t dir) { return dir >= 0 && dir < 8; }

CellStep DirectionStep(int32_t dir) { return IsDirection(dir) ? kSteps[dir] : CellStep{0, 0}; }

void StepInDirection(int32_t dir, int32_t& x, int32_t& y) { StepTimes(dir, x, y, 1); }
void StepTwoInDirection(int32_t dir, int32_t& x, int32_t& y) { StepTimes(dir, x, y, 2); }
void StepThreeInDirection(int32_t dir, int32_t& x, int32_t& y) { StepTimes(dir, x, y, 3); }

Cell CellInFront(int32_t x, int32_t y, int32_t dir) {
    const CellStep step = DirectionStep(dir);
    return {x + step.dx, y + step.dy};
}

Cell CellBehind(int32_t x, int32_t y, int32_t dir) {
    const CellStep step = DirectionStep(dir);
    return {x - step.dx, y - step.dy};
}

int32_t BackDirection(int32_t dir) { return IsDirection(dir) ? (dir + 4) % 8 : 0; }
int32_t DirectionBefore(int32_t dir) { return dir <= 0 ? 7 : dir - 1; }
int32_t DirectionAfter(int32_t dir) { return dir + 1 > 7 ? 0 : dir + 1; }

int32_t DirectionToward(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int32_t hx = Sign(x2 - x1);
    // A target at most one column off but over two rows away counts as vertical: from (10,10) to
    // (11,15) the step (1,1) becomes (0,1), direction 4. This rule and the next cannot both apply,
    // so only equal cells give (0,0).
    if (std::abs(y1 - y2) > 2 && std::abs(x1 - x2) <= 1) hx = 0;
    int32_t vy = Sign(y2 - y1);
    if (std::abs(x1 - x2) > 2 && (y1 == y2 || y1 == y2 + 1)) vy = 0;
    return DirectionOfStep(hx, vy);
}

int32_t AngleDirection8(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    if (dx == 0) return dy >= 0 ? 4 : 0;
    if (dy == 0) return dx > 0 ? 2 : 6;
    const double r = std::fabs(dy) / std::fabs(dx);
    // Slopes above 2.5 are vertical and those below a third horizontal; between them lies the
    // diagonal, so dx 10, dy -5 has 0.5 and gives 1.
    if (r > 2.5) return dy < 0 ? 0 : 4;
    // At exactly one third only the down-left quadrant counts as horizontal.
    const bool horizontal = r < 1.0 / 3.0 || (r == 1.0 / 3.0 && dx < 0 && dy > 0);
    if (horizontal) return dx > 0 ? 2 : 6;
    if (dx > 0) return dy < 0 ? 1 : 3;
    return dy > 0 ? 5 : 7;
}

int32_t AngleDirection16(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    if (dx == 0) return dy >= 0 ? 8 : 0;
    if (dy == 0) return dx >= 0 ? 4 : 12;
    const double r = std::fabs(dy) / std::fabs(dx);
    int32_t turns = 0;
    // Each bound passed is one sixteenth turn away from the horizontal, 0 to 4 in all: dx 10, dy
    // 10 passes two and gives 4 + 2 = 6.
    for (double bound : {1.0 / 4.0, 1.0 / 1.9, 1.4, 4.0}) turns += r > bound;
    // From the horizontal of the quadrant, turn toward its vertical.
    const int32_t horizontal = dx > 0 ? 4 : 12;
    const bool towardClockwise = (dx > 0) == (dy > 0);
    // The modulo folds a steep line to the upper left, 12 + 4 = 16, back to 0.
    return ((towardClockwise ? horizontal + turns : horizontal - turns) + 16) % 16;
}

int32_t CellDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return std::max(std::abs(x1 - x2), std::abs(y1 - y2));
}

int32_t EquipSlotForKind(int32_t kind) {
    for (const SlotKinds& entry : kEquipSlots) {
        if (std::find(entry.kinds.begin(), entry.kinds.end(), kind) != entry.kinds.end()) return entry.slot;
    }
    return -1;
}

void AddTransformingId(int32_t id) {
    std::vector<int32_t>& ids = World.TransformingIds;
    if (ids.size() >= WorldState::kMaxTransformingIds) {
        ReportBadInput(BadInput::TransformingIdsFull, "AddTransformingId: list full, id dropped");
        return;
    }
    ids.push_back(id);
}

void RemoveTransformingId(int32_t id) {
    std::vector<int32_t>& ids = World.TransformingIds;
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

bool IsTransformingId(int32_t id) {
    const std::vector<int32_t>& ids = World.TransformingIds;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string GroupDigits(int64_t number) {
    // Negating as unsigned also works for the lowest int64_t, whose magnitude has no signed form.
    const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    const std::string digits = std::to_string(magnitude);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // With 1234567 the comma falls before index 3, where four digits remain: 123,4567.
        if (i > 0 && (digits.size() - i) % 4 == 0) grouped += ',';
        grouped += digits[i];
    }
    return number < 0 ? "-" + grouped : grouped;
}

std::string PadWithSpaces(std::string_view text, int32_t width) {
    std::string padded(text);
    do {
        // One blank is added before the width is tested, and the width counts bytes: "abc" with
        // width 3 becomes four bytes long.
        padded += ' ';
    } while (static_cast<int64_t>(padded.size()) < width);
    return padded;
}

}  // namespace vq
