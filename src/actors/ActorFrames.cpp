// The frame tables: the monster layouts by race, the human table, and the first frames of the monster
// appearances inside their libraries.
#include "actors/ActorFrames.h"

#include <algorithm>
#include <initializer_list>

#include "actors/ActorKinds.h"
#include "actors/MonActorFrames.h"

namespace vq {

namespace {

using F = TActionFrames;
// An all-zero entry has no frames: its First is 0 and its Last is -1 in each direction, so a loop
// from First to Last runs zero times.
constexpr F kNone{};

// The standard monster block: stand, walk, attack, three attack variants, struck, dying and corpse.
constexpr TActorActionTable kMonsterBlock{{{
    {0, 4, 6, 200, 0}, {80, 6, 4, 160, 3}, {160, 6, 4, 100, 0}, {340, 10, 0, 80, 0}, {340, 6, 4, 80, 0},
    {340, 8, 2, 80, 0}, kNone, {240, 2, 0, 100, 0}, {260, 10, 0, 140, 0}, {340, 1, 0, 140, 0},
}}};
// A creature of one picture per direction that walks and attacks in the same six frames.
constexpr TActorActionTable kBallBlock{{{
    {0, 1, 7, 200, 0}, {64, 6, 2, 120, 3}, {64, 6, 2, 150, 0}, kNone, kNone, kNone, kNone, {64, 6, 2, 100, 0},
    {0, 1, 7, 140, 0}, {0, 1, 7, 0, 0},
}}};
// NPCs: three directions of stand frames in blocks of ten, then the acting frames.
constexpr TActorActionTable kNpcBlock{{{
    {0, 4, 6, 200, 0}, kNone, {30, 10, 0, 150, 0}, kNone, kNone, kNone, kNone, {0, 1, 9, 0, 0}, kNone, kNone,
}}};
// Still NPCs: one set of frames for all directions.
constexpr TActorActionTable kNpcStillBlock{{{
    {0, 4, 0, 200, 0}, kNone, {0, 4, 0, 200, 0}, kNone, kNone, kNone, kNone, {0, 1, 9, 0, 0}, kNone, kNone,
}}};
// Still NPCs that act in their own frames after the stand frames.
constexpr TActorActionTable kNpcStillActing{{{
    {0, 4, 6, 200, 0}, kNone, {10, 6, 4, 150, 0}, kNone, kNone, kNone, kNone, {0, 1, 9, 0, 0}, kNone, kNone,
}}};
// With no skip the directions follow without a gap: direction 3 runs from frame 30 to frame 39.
constexpr F kTen60{0, 10, 0, 60, 0};
constexpr TActorActionTable kNpcTenFrames{{{
    kTen60, {0, 10, 0, 60, 3}, kTen60, kNone, kNone, kNone, kTen60, kTen60, kTen60, kTen60,
}}};
// Only ActStand is given. The nine entries left out are value-initialised and so equal kNone.
constexpr TActorActionTable kNpcEffectOnly{{{{0, 20, 0, 100, 0}}}};
// The walk and corpse entries carry a frame time but zero frames. ActAttack and ActSpecial
// overlap: both step 8 frames per direction, so direction 1 of the attack (56 + 8) starts at 64,
// where direction 0 of the special action starts.
constexpr TActorActionTable kCastleGate{{{
    {0, 1, 7, 200, 0}, {0, 0, 0, 160, 0}, {56, 6, 2, 500, 0}, kNone, kNone, kNone, {64, 6, 2, 500, 0},
    {0, 4, 4, 100, 0}, {24, 10, 0, 120, 0}, {0, 0, 0, 150, 0},
}}};

struct LayoutBlock {
    size_t layout;
    const TActorActionTable* table;
};
// The layouts that differ from the standard monster block.
constexpr LayoutBlock kOwnLayouts[] = {
    {0, &kBallBlock},         {16, &kCastleGate},     {25, &kNpcBlock},         {26, &kNpcBlock},
    {27, &kNpcBlock},         {31, &kNpcBlock},       {36, &kNpcEffectOnly},    {39, &kNpcTenFrames},
    {40, &kNpcStillBlock},    {41, &kNpcStillBlock},  {43, &kNpcStillBlock},    {44, &kNpcStillBlock},
    {45, &kNpcStillActing},
    // monster classes with layouts of their own
    {15, &kCentipedeKingLayout}, {17, &kWallLayout}, {48, &kFireDragonGuardLayout},
    // the skeleton family: races 14, 17, 18, 23; 41, 42; 47; 48, 49; 55; the guards 70..72 (with 60, 61);
    // 78; 81
    {5, &kSkeletonFamilyLayout}, {10, &kSkeletonFamilyLayout}, {12, &kSkeletonFamilyLayout},
    {13, &kSkeletonFamilyLayout}, {19, &kSkeletonFamilyLayout}, {23, &kSkeletonFamilyLayout},
    {30, &kSkeletonFamilyLayout}, {33, &kSkeletonFamilyLayout},
    {24, &kSpecialEntryLayout}, {38, &kSpecialEntryLayout}, {46, &kSpecialEntryLayout},
};

// Fills all layouts with the standard block and then overwrites those listed in kOwnLayouts, so
// layout 1 stays standard while layout 16 becomes the castle gate. The fill has to come first or
// it would wipe the listed ones. A layout number must stay below kMonsterLayouts.
constexpr std::array<TActorActionTable, kMonsterLayouts> BuildLayouts() {
    std::array<TActorActionTable, kMonsterLayouts> layouts{};
    layouts.fill(kMonsterBlock);
    for (const LayoutBlock& own : kOwnLayouts) layouts[own.layout] = *own.table;
    return layouts;
}

// Both ends are included, and as bytes they reach no further than 255. Races, NPC appearances,
// appearance groups and the second-set appearances all use this type.
struct CodeRange {
    uint8_t first;
    uint8_t last;
};
// A layout and the codes (races, or NPC appearances) that use it.
struct CodeLayout {
    // Signed, so that the index built from these rows can hold -1 for a code without a layout.
    int8_t layout;
    std::initializer_list<CodeRange> codes;
};
// A race absent from these rows has no table. The NPC race 50 is left out because
// ActionTableForRace handles it before it looks here, and no layout number is shared with
// kNpcLayouts.
const CodeLayout kRaceLayouts[] = {
    {0, {{9, 9}}},
    {1, {{10, 10}}},
    {2, {{11, 11}}},
    {3, {{12, 12}, {24, 24}}},
    {4, {{13, 13}}},
    {5, {{14, 14}, {17, 18}, {23, 23}}},
    {6, {{15, 15}, {22, 22}}},
    {7, {{16, 16}}},
    {8, {{30, 31}}},
    {9, {{19, 21}, {37, 37}, {40, 40}, {45, 45}, {52, 53}, {64, 69}, {73, 74}, {79, 79}, {92, 92}, {96, 97}}},
    {10, {{41, 42}}},
    {11, {{43, 43}}},
    {12, {{47, 47}}},
    {13, {{48, 49}}},
    {14, {{32, 32}}},
    {15, {{33, 33}}},
    {16, {{99, 99}}},
    {17, {{98, 98}}},
    {18, {{54, 54}}},
    {19, {{55, 55}}},
    {20, {{34, 34}, {90, 90}}},
    {21, {{35, 35}}},
    {22, {{36, 36}}},
    {23, {{60, 61}, {70, 72}}},
    {24, {{63, 63}}},
    {28, {{76, 76}}},
    {29, {{75, 75}, {77, 77}}},
    {30, {{78, 78}}},
    {32, {{80, 80}}},
    {33, {{81, 81}}},
    {34, {{83, 83}}},
    {35, {{84, 89}}},
    {37, {{56, 56}}},
    {38, {{91, 91}}},
    {42, {{62, 62}}},
    {46, {{93, 93}}},
    {47, {{94, 94}}},
    {48, {{95, 95}}},
    {49, {{102, 102}}},
};

// NPCs choose by appearance; any other appearance takes layout 25.
const CodeLayout kNpcLayouts[] = {
    {26, {{23, 23}}},
    {27, {{24, 25}, {27, 27}, {32, 32}}},
    {31, {{35, 41}, {48, 50}, {52, 52}}},
    {36, {{42, 47}}},
    {39, {{54, 58}}},
    {40, {{59, 59}, {64, 64}}},
    {41, {{61, 61}}},
    {43, {{63, 63}}},
    {44, {{60, 60}, {62, 62}, {65, 66}, {70, 75}, {90, 92}}},
    {45, {{82, 84}}},
};
constexpr int8_t kNpcDefaultLayout = 25;

// Spreads the ranges into one slot per code, so a lookup is a single array access. Codes in no
// range keep the fallback. If two rows named the same code, the later row would win. For example,
// the range 17 to 18 under layout 5 writes 5 into slots 17 and 18.
std::array<int8_t, 256> BuildLayoutIndex(const CodeLayout* first, const CodeLayout* last, int8_t fallback) {
    std::array<int8_t, 256> index{};
    index.fill(fallback);
    for (const CodeLayout* entry = first; entry != last; ++entry) {
        for (CodeRange range : entry->codes) {
            // The counter is an int because a uint8_t would wrap to 0 after 255, and a range
            // ending at 255 would never finish.
            for (int code = range.first; code <= range.last; ++code) index[size_t(code)] = entry->layout;
        }
    }
    return index;
}

}  // namespace

const std::array<TActorActionTable, kMonsterLayouts> MonsterActionTables = BuildLayouts();

// The rows must stay in HumEntry order. The two rush entries split the run: in direction 2 the run
// covers 144 to 149, the first half 144 to 146 and the second 147 to 149, which works because all
// three step 8 frames per direction. Over eight directions the entries before the last end below
// 600 (HumDie ends at 595), while HumSecondHit starts at 600.
const std::array<TActionFrames, kHumEntries> HumanActionTable{{
    {0, 4, 4, 200, 0},    {64, 6, 2, 45, 2},    {128, 6, 2, 60, 3},  {128, 3, 5, 120, 3}, {131, 3, 5, 120, 3},
    {192, 1, 0, 200, 0},  {80, 8, 2, 60, 0},    {200, 6, 2, 85, 0},  {264, 6, 2, 90, 0},  {328, 8, 0, 70, 0},
    {192, 6, 4, 70, 0},   {392, 6, 2, 60, 0},   {456, 2, 0, 300, 0}, {472, 3, 5, 10, 0},  {536, 4, 4, 120, 0},
    {600, 6, 2, 85, 0},
}};

// The result points into MonsterActionTables, so the caller must not free it. Race 14 gives layout
// 5, and race 50 with appearance 54 gives layout 39. Only a race other than 50 can give nullptr,
// so callers have to check for it.
const TActorActionTable* ActionTableForRace(uint8_t race, uint16_t appearance) {
    // Both indexes are built once, on the first call, and kept for the later ones.
    static const std::array<int8_t, 256> byRace =
        BuildLayoutIndex(std::begin(kRaceLayouts), std::end(kRaceLayouts), int8_t{-1});
    static const std::array<int8_t, 256> byAppearance =
        BuildLayoutIndex(std::begin(kNpcLayouts), std::end(kNpcLayouts), kNpcDefaultLayout);
    if (race == kNpcRace) {
        // An appearance has 16 bits but the index has 256 slots, so the bound is tested before the
        // access; appearance 300 takes the default layout.
        const int8_t layout = appearance < 256 ? byAppearance[appearance] : kNpcDefaultLayout;
        return &MonsterActionTables[size_t(layout)];
    }
    const int8_t layout = byRace[race];
    return layout < 0 ? nullptr : &MonsterActionTables[size_t(layout)];
}

namespace {

// The first frames of an appearance group (appearance div 10) by its last digit.
using GroupOffsets = std::array<int16_t, 10>;
struct GroupRow {
    uint8_t group;
    GroupOffsets offsets;
};
// Linear(360) gives 0, 360, 720 and so on up to 3240 for the last digit 9.
constexpr GroupOffsets Linear(int16_t step) {
    GroupOffsets row{};
    for (int u = 0; u < 10; ++u) row[size_t(u)] = int16_t(step * u);
    return row;
}
// Last digits 5 to 9 start at the same frames as 0 to 4: appearance 76 starts at 360, just as 71
// does.
constexpr GroupOffsets kRepeatAfter5{0, 360, 720, 1080, 1440, 0, 360, 720, 1080, 1440};
constexpr GroupRow kGroupRows[] = {
    {0, {0, 280, 560, 840, 1120, 0, 0, 350, 0, 0}},
    {1, {0, 0, 0, 460, 0, 920, 1150, 1380, 0, 0}},
    {4, {0, 600, 720, 1080, 1440, 1800, 2160, 2520, 0, 3240}},
    {5, {0, 430, 860, 1290, 0, 2150, 370, 800, 1230, 1660}},
    {6, {0, 440, 880, 1320, 350, 700, 2640, 3080, 3520, 3960}},
    {7, kRepeatAfter5},
    {8, {0, 360, 720, 1080, 0, 360, 720, 1080, 1440, 1800}},
    {10, {0, 360, 720, 1080, 1440, 1800, 0, 360, 720, 3240}},
    {12, kRepeatAfter5},
    {13, {0, 360, 440, 550, 0, 360, 720, 1080, 1440, 1800}},
    {15, {0, 360, 720, 1080, 1800, 0, 360, 720, 1080, 1440}},
    {16, {0, 360, 720, 1080, 1440, 1800, 2160, 0, 350, 710}},
    {17, {0, 350, 920, 1050, 1400, 1750, 2100, 2450, 2800, 3150}},
    {18, {0, 520, 950, 1574, 1934, 2294, 2654, 3014, 0, 0}},
    {19, {0, 370, 810, 1250, 1630, 2010, 2390, 0, 0, 0}},
    {20, {0, 360, 720, 1080, 1440, 1800, 2350, 3060, 0, 0}},
    {21, {0, 460, 820, 1180, 1540, 1900, 2440, 2570, 2700, 0}},
    {22, {0, 430, 1290, 1810, 0, 0, 0, 0, 0, 0}},
    {23, {0, 340, 680, 1180, 1770, 2610, 2950, 3290, 3750, 4100}},
    {24, {0, 510, 0, 0, 0, 0, 0, 0, 0, 0}},
    {25, {0, 510, 2070, 2740, 3780, 3820, 4170, 0, 0, 0}},
    {26, {0, 340, 680, 1190, 1930, 2100, 2440, 0, 0, 0}},
    {29, {0, 360, 720, 0, 0, 0, 0, 0, 0, 0}},
    {32, {0, 440, 820, 1360, 0, 0, 0, 0, 0, 0}},
    {35, {0, 30, 380, 0, 0, 0, 0, 0, 0, 0}},
    {63, {4030, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {80, {0, 80, 300, 301, 302, 320, 321, 322, 321, 0}},
    {90, {80, 168, 184, 200, 1770, 1780, 1790, 0, 0, 0}},
};
// Groups whose appearances follow each other 360 frames apart.
constexpr CodeRange kLinearGroups[] = {{2, 3},   {9, 9},   {11, 11}, {14, 14}, {27, 28}, {30, 31}, {33, 34},
                                       {36, 62}, {64, 79}, {81, 89}, {91, 99}};

constexpr size_t kGroups = 100;
// A group named in neither list would keep ten zeros. At present the two lists share no group and
// together cover 0 to 99, so the rows replace nothing; if a group were put in both, its row would
// win because it is written last.
constexpr std::array<GroupOffsets, kGroups> BuildGroupOffsets() {
    std::array<GroupOffsets, kGroups> groups{};
    for (CodeRange range : kLinearGroups) {
        for (int g = range.first; g <= range.last; ++g) groups[size_t(g)] = Linear(360);
    }
    for (const GroupRow& row : kGroupRows) groups[row.group] = row.offsets;
    return groups;
}
// Being constexpr, the table is computed by the compiler, and a group number outside it stops the
// build.
constexpr std::array<GroupOffsets, kGroups> kGroupOffsets = BuildGroupOffsets();

// These are single appearances, not groups of ten. The byte-sized ends cannot express values above
// 255, which is why UsesSecondMonsterSet tests 490 to 499 and 590 on its own.
constexpr CodeRange kSecondSetRanges[] = {{5, 5},     {7, 7},     {11, 11},   {13, 13},   {15, 17},
                                          {48, 48},   {54, 54},   {56, 60},   {64, 65},   {75, 79},
                                          {84, 89},   {106, 108}, {123, 129}, {134, 139}, {154, 159},
                                          {167, 169}};

}  // namespace

// Appearance 231 is group 23, digit 1, and starts at 340. From 1000 upward there is no group and
// the result is 0, which is also the ordinary offset of many known appearances, so 0 does not
// signal an error.
int32_t AppearanceFrameOffset(uint16_t appearance) {
    if (appearance >= kGroups * 10) return 0;
    return kGroupOffsets[appearance / 10][appearance % 10];
}

bool UsesSecondMonsterSet(uint16_t appearance) {
    if ((appearance >= 490 && appearance <= 499) || appearance == 590) return true;
    return std::any_of(std::begin(kSecondSetRanges), std::end(kSecondSetRanges),
                       [&](CodeRange r) { return appearance >= r.first && appearance <= r.last; });
}

}  // namespace vq
