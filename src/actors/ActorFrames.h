#pragma once
// Frame tables of the creatures: where each action's frames lie in a creature kind's image library,
// how long each frame shows and how many move ticks a step takes; the layout of each race, the human
// table, and the first frame of each monster appearance inside its library.
#include <array>
#include <cstddef>
#include <cstdint>

namespace vq {

// One action of a frame table. The frame of direction d and step n is Start + (Frames + Skip) × d + n.
struct TActionFrames {
    uint16_t Start = 0;
    uint16_t Frames = 0;
    uint16_t Skip = 0;
    uint16_t FrameTime = 0;  // ms per frame
    uint16_t StepTicks = 0;  // move ticks of a step (0 for actions in place)

    constexpr int32_t First(int32_t dir) const { return Start + (Frames + Skip) * dir; }
    constexpr int32_t Last(int32_t dir) const { return First(dir) + Frames - 1; }
};

// The entries of a creature kind's table.
enum ActEntry : size_t {
    ActStand,    // turn/stand and the idle animation
    ActWalk,     // the moves
    ActAttack,   // the plain attack
    ActAttack2,  // attack variants of the monster classes
    ActAttack3,
    ActSpare,
    ActSpecial,  // the kind's own actions
    ActStruck,
    ActDie,
    ActDeath,    // the corpse
    kActEntries,
};

struct TActorActionTable {
    std::array<TActionFrames, kActEntries> Entries{};
    constexpr const TActionFrames& operator[](ActEntry e) const { return Entries[e]; }
};

inline constexpr size_t kMonsterLayouts = 50;
extern const std::array<TActorActionTable, kMonsterLayouts> MonsterActionTables;

// The entries of the human table.
enum HumEntry : size_t {
    HumStand,
    HumWalk,
    HumRun,
    HumRushFirst,   // the first three run frames
    HumRushSecond,  // the last three run frames
    HumStance,      // the fight-stance idle frame
    HumCombo,
    HumHit,
    HumHeavyHit,
    HumHeaviestHit,
    HumSpare,
    HumSpell,
    HumSit,
    HumStruck,
    HumDie,
    HumSecondHit,  // the second attack form of job 3
    kHumEntries,
};
extern const std::array<TActionFrames, kHumEntries> HumanActionTable;

// The table of a race (NPCs, race 50, by appearance); nullptr for a race without one.
const TActorActionTable* ActionTableForRace(uint8_t race, uint16_t appearance);

// The first frame of a monster appearance inside its library.
int32_t AppearanceFrameOffset(uint16_t appearance);
// Whether the appearance's pictures come from the second monster library set.
bool UsesSecondMonsterSet(uint16_t appearance);

}  // namespace vq
