#pragma once
// The frame layouts of the monster classes whose actions do not fit the standard monster block: the
// centipede king's attack in its own entry, the wall's still frames by damage level with its dying
// range, the fire dragon guard's still poses with its breath, and the skeleton family's longer actions.
#include "actors/ActorFrames.h"

namespace vq {

// Attacks in entry 6, without direction.
inline constexpr TActorActionTable kCentipedeKingLayout{{{
    {0, 4, 6, 200, 0}, {80, 6, 4, 160, 3}, {160, 6, 4, 100, 0}, {340, 10, 0, 80, 0}, {340, 6, 4, 80, 0},
    {340, 8, 2, 80, 0}, {160, 10, 0, 100, 0}, {240, 2, 0, 100, 0}, {260, 10, 0, 140, 0}, {340, 1, 0, 140, 0},
}}};
// A still frame per damage level 0..3 (3 broken); breaking and repairing play four frames.
inline constexpr TActorActionTable kWallLayout{{{
    {0, 1, 0, 200, 0}, {}, {}, {}, {}, {}, {}, {}, {0, 4, 0, 120, 0}, {},
}}};
// A still pose (the direction is added to its frame); the breath plays ten frames.
inline constexpr TActorActionTable kFireDragonGuardLayout{{{
    {0, 1, 0, 200, 0}, {}, {1, 10, 0, 100, 0}, {}, {}, {}, {}, {}, {}, {},
}}};
// The standard monster block with a special action in entry 6 by direction: the skeleton king's
// ranged attack, the red thunder zuma's and the yan lei wang spider's casts.
inline constexpr TActorActionTable kSpecialEntryLayout{{{
    {0, 4, 6, 200, 0}, {80, 6, 4, 160, 3}, {160, 6, 4, 100, 0}, {340, 10, 0, 80, 0}, {340, 6, 4, 80, 0},
    {340, 8, 2, 80, 0}, {420, 6, 4, 100, 0}, {240, 2, 0, 100, 0}, {260, 10, 0, 140, 0}, {340, 1, 0, 140, 0},
}}};

// The skeleton, statue and guard families: the standard monster block with ten frames a direction
// for digging out, waking and the stone form (entry 9, its first frame still the corpse), and for the
// guards' spell and the elf's sinking (entry 6).
inline constexpr TActorActionTable kSkeletonFamilyLayout{{{
    {0, 4, 6, 200, 0}, {80, 6, 4, 160, 3}, {160, 6, 4, 100, 0}, {340, 10, 0, 80, 0}, {340, 6, 4, 80, 0},
    {340, 8, 2, 80, 0}, {420, 10, 0, 100, 0}, {240, 2, 0, 100, 0}, {260, 10, 0, 140, 0}, {340, 10, 0, 120, 0},
}}};

}  // namespace vq
