// A human's frames: the frame range, time and extras of each action from the human frame table, the
// spells' own frames and lights, the idle frame, and the order of weapon and body per frame.
#include <algorithm>
#include <array>
#include <random>

#include "actors/ActorFrames.h"
#include "actors/ActorKinds.h"
#include "actors/HumActor.h"
#include "core/ClMain.h"
#include "core/ClMainWorld.h"
#include "core/ProtocolIds.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"

namespace vq {

namespace {

constexpr int32_t kTableTime = -1;  // the entry's own frame time
constexpr int32_t kHumanBlock = THumActor::kLookFrames;
// Pictures per hair block for job 3, used in place of kHumanBlock when TakeHairBase works out its
// base.
constexpr int32_t kJob3Block = 728;
constexpr int32_t kAssassinJob = 3;
constexpr int32_t kOwnHairJob = 4;  // from this job on the hair base stays as it was
constexpr int32_t kCastLight = 2;
constexpr int32_t kSlowCastRaceStart = 1500;  // races 1 and 150 start their spell wait this much earlier

// Offset shifts the human along its direction, OffsetBack along the opposite one, Reset asks for a
// shift of zero steps, and None leaves the shift as it was.
enum class Step : uint8_t { None, Offset, OffsetBack, Reset };

// One action played straight from an entry of the human table.
struct PlainAction {
    int32_t action;
    HumEntry entry;
    int32_t frameTime;  // kTableTime: the entry's
    int32_t moveSteps;  // 0: not a move
    Step step;
    // Set for strikes: raises the fight stance, restarts its clock and looks for an attack effect.
    bool stance;
};
// The first row with the action wins, and the search ends there. A row's step count must be above
// 0 for the move branch to run; for kMultiCellMove the 1 serves only that purpose, as the real
// count comes from MultiMoveSteps.
constexpr PlainAction kPlainActions[] = {
    {msgid::kRideRun, HumRun, kTableTime, 3, Step::Offset, false},
    {msgid::kRushSecond, HumRun, kTableTime, 1, Step::Offset, false},
    {msgid::kRun, HumRun, kTableTime, 2, Step::Offset, false},
    {msgid::kStepBack, HumWalk, kTableTime, 1, Step::OffsetBack, false},
    {msgid::kWalk, HumWalk, kTableTime, 1, Step::Offset, false},
    {msgid::kMultiCellMove, HumWalk, kTableTime, 1, Step::Offset, false},
    {msgid::kTurn, HumStand, kTableTime, 0, Step::Reset, false},
    // An NPC's special animation: a human stands through it.
    {msgid::kWalkSecond, HumStand, kTableTime, 0, Step::Reset, false},
    {msgid::kSit, HumSit, kTableTime, 0, Step::None, false},
    {msgid::kDig, HumHeavyHit, 90, 0, Step::Reset, true},
    {msgid::kHeavyHit, HumHeaviestHit, 70, 0, Step::Reset, true},
    {msgid::kHeavyHitSecond, HumHeaviestHit, 70, 0, Step::Reset, true},
    {msgid::kDie, HumDie, kTableTime, 0, Step::None, false},
};

// The attacks played from the hit entry (or job 3's second form), at 85 ms.
bool IsHitAction(int32_t action) {
    // The range leaves out kSevenFrameHit, which CalcActorFrame tests separately and
    // CalcAttackFrames gives its own frames and time.
    return InList(action, {msgid::kKindHit, msgid::kHit, msgid::kPowerHit, msgid::kLongHit, msgid::kWideHit,
                           msgid::kFireHit, msgid::kMonsterAttack, msgid::kSkillHitExtra, msgid::kAttackAsOwn}) ||
           (action >= msgid::kSkillHitFirst && action < THumActor::kSevenFrameHit);
}
constexpr int32_t kHitTime = 85;
constexpr int32_t kSevenFrameHitTime = 67;

// The effect layer an attack starts.
struct AttackEffect {
    int32_t action;
    int32_t kind;
};
// The kind on the right is what DrawAttackEffects turns into a picture base, after subtracting 1.
constexpr AttackEffect kAttackEffects[] = {
    {18, 1}, {19, 2}, {24, 3}, {8, 4}, {58, 9}, {25, 6}, {26, 7}, {59, 10}, {57, 8},
    {20096, 12}, {66, 18}, {67, 19}, {20064, 11},
};

// With no matching row nothing changes: EffectRunning keeps the false that CalcActorFrame gave it,
// so an old EffectType stays undrawn.
void StartAttackEffect(TActor& actor) {
    for (const AttackEffect& effect : kAttackEffects) {
        if (effect.action != actor.Action) continue;
        actor.EffectRunning = true;
        actor.CastLight = kCastLight;
        actor.EffectType = effect.kind;
    }
}

// Combo attacks with frames of their own: first + perDir × Dir, count frames.
struct ComboAttack {
    int32_t action;
    int32_t first;
    int32_t perDir;
    int32_t count;
    int32_t kind;
};
constexpr int32_t kComboTime = 60;
// Action 60 facing direction 3 plays 160 + 20 * 3 = 220 up to 234: 15 frames out of a stride of
// 20.
constexpr ComboAttack kComboAttacks[] = {
    {60, 160, 20, 15, 13}, {62, 320, 10, 6, 15}, {63, 560, 10, 10, 16}, {64, 400, 20, 13, 17}, {65, 400, 20, 13, 21},
};
constexpr int32_t kComboMove = 61;
constexpr int32_t kComboMoveTime = 1000;
constexpr int32_t kComboMoveKind = 14;
constexpr int32_t kComboSwing = 71;

// A spell's light, spell frames, own frames and sound by its effect number; 0 (or kKeep) keeps a value.
constexpr int32_t kKeep = -1;
struct SpellLook {
    int32_t effect;
    int32_t light;
    int32_t spellFrames;
    // Own frames: from an entry of the table (entry ≥ 0) at its time, or first + perDir × Dir over count.
    int32_t entry;
    int32_t frameTime;
    int32_t first;
    int32_t perDir;
    int32_t count;
    int32_t sound;        // 0: none
    int32_t femaleSound;  // 0: the same
};
constexpr int32_t kNoEntry = -1;
// A row with a table entry uses that entry's frames and the row's frameTime. A row with a count
// uses its own range at kSpellTime and ignores frameTime. With neither, the ordinary spell frames
// stay. Spell 103 facing direction 2 plays 1040 + 40 = 1080 up to 1092.
constexpr SpellLook kSpellLooks[] = {
    {22, 4, 10, kNoEntry, 0, 0, 0, 0, 0, 0},
    {26, 2, 20, kNoEntry, 0, 0, 0, 0, 0, 0},
    {43, 2, 20, kNoEntry, 0, 0, 0, 0, 0, 0},
    {52, kKeep, 9, kNoEntry, 0, 0, 0, 0, 0, 0},
    {60, 2, 2, HumHit, 85, 0, 0, 0, 0, 0},
    {66, kKeep, 16, kNoEntry, 0, 0, 0, 0, 0, 0},
    {91, kKeep, 10, kNoEntry, 0, 0, 0, 0, 0, 0},
    {100, kKeep, 6, kNoEntry, 0, 0, 0, 0, 0, 0},
    {101, kKeep, 6, kNoEntry, 0, 0, 0, 0, 0, 0},
    {103, kKeep, 13, kNoEntry, 0, 1040, 20, 13, 0, 0},
    {104, kKeep, 6, kNoEntry, 0, 1200, 10, 6, 0, 0},
    {106, kKeep, 6, kNoEntry, 0, 650, 10, 6, 0, 0},
    {107, kKeep, 12, kNoEntry, 0, 1440, 20, 12, 0, 0},
    {109, kKeep, 9, kNoEntry, 0, 1360, 10, 9, 0, 0},
    {110, kKeep, 12, kNoEntry, 0, 1600, 20, 12, 0, 0},
    {112, kKeep, 8, kNoEntry, 0, 800, 10, 8, 0, 0},
    {113, kKeep, 14, kNoEntry, 0, 1760, 20, 14, 0, 0},
    {114, kKeep, kKeep, kNoEntry, 0, 0, 0, 0, 10610, 0},
    {115, kKeep, kKeep, HumHeavyHit, 45, 0, 0, 0, 10625, 10626},
    {116, kKeep, kKeep, HumHit, 85, 0, 0, 0, 10635, 0},
    {117, 2, 10, kNoEntry, 0, 0, 0, 0, 10640, 0},
    {118, 4, 8, kNoEntry, 0, 0, 0, 0, 10650, 0},
    {119, kKeep, kKeep, kNoEntry, 0, 0, 0, 0, 10660, 0},
    {120, kKeep, kKeep, kNoEntry, 0, 0, 0, 0, 10675, 0},
    {121, kKeep, kKeep, kNoEntry, 0, 0, 0, 0, 10680, 0},
    {122, kKeep, kKeep, kNoEntry, 0, 0, 0, 0, 10690, 0},
    {124, kKeep, kKeep, kNoEntry, 0, 0, 0, 0, 10710, 0},
    {125, 2, 14, HumHeaviestHit, 70, 0, 0, 0, 10725, 10726},
};
// Used for any effect number without a row: light 2, ten spell frames, the ordinary casting frames
// and no sound from here.
constexpr SpellLook kOtherSpell{0, 2, 10, kNoEntry, 0, 0, 0, 0, 0, 0};
constexpr int32_t kHalvedTimeSpell = 26;
constexpr int32_t kSpellTime = 60;
constexpr int32_t kHumanEffectKind = 20;  // the effect the spells 103..113 start on the caster

// The reference points at constant data of this file, so the caller may keep it.
const SpellLook& SpellLookOf(int32_t effect) {
    for (const SpellLook& look : kSpellLooks) {
        if (look.effect == effect) return look;
    }
    return kOtherSpell;
}

// ---- Weapon order: the frames (per sex) whose weapon is drawn after the body ----
struct FrameRange {
    int16_t first;
    int16_t last;
};
// Both ends are included, and the same ranges serve both sexes. Frames outside them have the
// weapon behind the body.
constexpr FrameRange kWeaponInFront[] = {
    {8, 31},    {44, 47},   {52, 55},   {60, 63},   {72, 95},   {111, 111}, {119, 119}, {127, 127}, {136, 159},
    {162, 167}, {170, 172}, {175, 175}, {183, 183}, {191, 191}, {193, 195}, {200, 202}, {206, 210}, {216, 218},
    {224, 242}, {256, 259}, {262, 263}, {265, 266}, {270, 271}, {273, 274}, {278, 282}, {288, 290}, {293, 303},
    {305, 311}, {315, 317}, {321, 324}, {326, 329}, {331, 331}, {336, 337}, {344, 348}, {352, 353}, {356, 356},
    {360, 362}, {367, 367}, {369, 370}, {380, 382}, {384, 388}, {398, 399}, {406, 407}, {414, 416}, {421, 431},
    {433, 439}, {442, 443}, {446, 447}, {451, 451}, {454, 455}, {458, 458}, {460, 465}, {469, 469}, {475, 503},
    {507, 511}, {515, 519}, {523, 527}, {531, 535}, {538, 543}, {545, 567}, {571, 575}, {579, 583}, {587, 591},
    {595, 599},
};
constexpr int32_t kFemaleOnlyFrontFrame = 192;

// One block of kHumanBlock entries per sex, sex 0 first. A range must end inside its block: one
// that ran over in the first block would mark frames of the second sex.
constexpr std::array<uint8_t, 2 * kHumanBlock> BuildWeaponOrder() {
    std::array<uint8_t, 2 * kHumanBlock> table{};
    for (int sex = 0; sex < 2; ++sex) {
        for (const FrameRange& range : kWeaponInFront) {
            for (int frame = range.first; frame <= range.last; ++frame) table[size_t(sex * kHumanBlock + frame)] = 1;
        }
    }
    table[kHumanBlock + kFemaleOnlyFrontFrame] = 1;
    return table;
}
// Being constexpr, the table is filled at compile time, and an index past its end would stop the
// build.
constexpr std::array<uint8_t, 2 * kHumanBlock> kWeaponOrderTable = BuildWeaponOrder();

// Gives 0 to n - 1, so n must be above 0. The generator is seeded once, on the first call, and
// shared by all humans.
int32_t RandomBelow(int32_t n) {
    static std::minstd_rand generator(sys::TickMs());
    return static_cast<int32_t>(generator() % static_cast<uint32_t>(n));
}

}  // namespace

// Returns 1 for a weapon in front and 0 for one behind. A sex or frame outside the table also
// gives 0. Frame 192 gives 1 for sex 1 and 0 for sex 0.
uint8_t HumanWeaponOrder(uint8_t sex, int32_t frame) {
    if (sex > 1 || frame < 0 || frame >= kHumanBlock) return 0;
    return kWeaponOrderTable[size_t(sex * kHumanBlock + frame)];
}

// Finds the first picture of the hair, to which LoadLayerSurfaces adds the frame. A base of -1
// means no hair is drawn. When no special base applies, an unmounted human of job 4 or higher
// keeps the base it already had.
void THumActor::TakeHairBase() {
    if (!TakeSpecialHairBase() && Job < kOwnHairJob) {
        const int32_t hair = HairCode;
        if (Sex == 1) {
            if (Mounted()) {
                HairBase = kHumanBlock;
            } else if (hair == 41) {
                HairBase = -1;
            } else {
                // Codes above 5 are numbered from 40: 43 becomes block 3, the same block as code
                // 3. Code 41 has been taken out above as having no hair.
                HairBase = (hair > 5 ? hair - 40 : hair) * kHumanBlock;
            }
        } else if (Mounted()) {
            HairBase = 2 * kHumanBlock;
        } else if (hair == 40) {
            HairBase = -1;
        } else {
            // The style is limited to the last one there is. Style 0 gives a doubled value of 0
            // and so no hair; style 3 gives 6, which is block 6 for most jobs and block 3 of 728
            // pictures, 2184, for job 3 with Sex 0.
            const int32_t doubled = std::min(hair, HairStyleCount() - 1) * 2;
            if (doubled < 2) {
                HairBase = -1;
            } else if (Job == kAssassinJob) {
                HairBase = (doubled / 2 + Sex) * kJob3Block;
            } else {
                HairBase = (doubled + Sex) * kHumanBlock;
            }
        }
    }
    // Riding has the last word: it replaces the base for each job and also one set by
    // TakeSpecialHairBase.
    if (Mounted()) HairBase = (Sex == 1 ? 2 : 4) * kHumanBlock;
}

// Both ends belong to the range. The tick restarts the frame's time, while CurrentFrame is left
// alone: CalcActorFrame has already set it to -1.
void THumActor::TakeFrames(int32_t first, int32_t last, int32_t frameTime, uint32_t now) {
    StartFrame = first;
    EndFrame = last;
    FrameTime = frameTime;
    FrameTick = now;
}

// Turns the current Action into a frame range. Casting and the attack effect are switched off
// first, so only the branch for the new action can bring them back. An action that no branch knows
// keeps the old range, with CurrentFrame at -1.
void THumActor::CalcActorFrame() {
    Casting = false;
    EffectRunning = false;
    CurrentFrame = -1;
    DecodeHumanLooks();
    TakeHairBase();
    const uint32_t now = sys::TickMs();
    for (const PlainAction& plain : kPlainActions) {
        if (plain.action != Action) continue;
        const TActionFrames& e = HumanActionTable[plain.entry];
        TakeFrames(e.First(Dir), e.Last(Dir), plain.frameTime == kTableTime ? e.FrameTime : plain.frameTime, now);
        if (plain.stance) {
            FightStance = true;
            FightStanceTick = now;
            StartAttackEffect(*this);
        }
        if (plain.moveSteps > 0) {
            StepTicks = e.StepTicks;
            MoveSteps = plain.moveSteps;
            // The slide keeps the direction its message gave.
            if (Action == msgid::kMultiCellMove) {
                // These values replace the row's step count before the switch below, which reads
                // MoveSteps to work out the shift.
                MoveSteps = MultiMoveSteps;
                CellX = MultiMoveX;
                CellY = MultiMoveY;
            }
        }
        // A turned human goes on standing, so the idle count matches the four standing frames that
        // GetIdleFrame uses.
        if (Action == msgid::kTurn) IdleFrameCount = 4;
        switch (plain.step) {
            // The shift is computed for frame 0 of the action's e.Frames, so the move starts from
            // its first position at once.
            case Step::Offset: ComputeStepOffset(Dir, MoveSteps, 0, e.Frames); break;
            case Step::OffsetBack: ComputeStepOffset(BackDirection(Dir), MoveSteps, 0, e.Frames); break;
            case Step::Reset: ComputeStepOffset(Dir, 0, 0, 1); break;
            case Step::None: break;
        }
        return;
    }
    if (Action == msgid::kRush) {
        // The flag flips with each rush, so two rushes in a row play the first and the second half
        // of the movement in turn.
        const TActionFrames& e = HumanActionTable[RushHalf ? HumRushSecond : HumRushFirst];
        RushHalf = !RushHalf;
        TakeFrames(e.First(Dir), e.Last(Dir), e.FrameTime, now);
        StepTicks = e.StepTicks;
        MoveSteps = 1;
        ComputeStepOffset(Dir, MoveSteps, 0, e.Frames);
    } else if (IsHitAction(Action) || Action == kSevenFrameHit) {
        CalcAttackFrames(now);
    } else if (Action == msgid::kSpell) {
        CalcSpellFrames(now);
    } else if (Action == msgid::kStruck) {
        // The time per frame is taken from StruckFrameTime and not from the table entry. Setting
        // StruckFlash to 0 starts the shield's flash in DrawStateOverlays.
        const TActionFrames& e = HumanActionTable[HumStruck];
        TakeFrames(e.First(Dir), e.Last(Dir), StruckFrameTime, now);
        ComputeStepOffset(Dir, 0, 0, 1);
        StruckFlash = 0;
    }
}

// An ordinary hit range is set first and the combo cases then overwrite it, so the order of the
// blocks matters: a combo's frames, time and effect kind must come last.
void THumActor::CalcAttackFrames(uint32_t now) {
    FightStance = true;
    FightStanceTick = now;
    if (Action == kSevenFrameHit) {
        const TActionFrames& e = HumanActionTable[HumHit];
        // The last frame is included, so the range holds e.Frames + 1 frames, one more than the
        // entry's count.
        TakeFrames(e.First(Dir), e.First(Dir) + e.Frames, kSevenFrameHitTime, now);
        EffectRunning = true;
        // Picked up by DrawAttackEffects, which shows combo kinds for job 3 only.
        ComboFxKind = 1;
        return;
    }
    HumEntry entry = HumHit;
    // Job 3 plays its second form in about one hit out of five, with a weapon code above 100 or
    // with an empty hand on a plain hit. The random draw stands last, so it is made only when the
    // other conditions hold.
    const bool secondFormWeapon = WeaponCode > 100 || (WeaponCode == 0 && Action == msgid::kHit);
    if (Job == kAssassinJob && Action != kComboSwing && secondFormWeapon && RandomBelow(5) == 0) entry = HumSecondHit;
    const TActionFrames& e = HumanActionTable[entry];
    TakeFrames(e.First(Dir), e.Last(Dir), kHitTime, now);
    StartAttackEffect(*this);
    if (Action == kComboSwing) {
        EffectRunning = true;
        ComboFxKind = 2;
    }
    // The 85 ms hit range set above gives way to the combo's own frames at 60 ms.
    for (const ComboAttack& combo : kComboAttacks) {
        if (combo.action != Action) continue;
        const int32_t first = combo.first + combo.perDir * Dir;
        TakeFrames(first, first + combo.count - 1, kComboTime, now);
        EffectRunning = true;
        CastLight = kCastLight;
        EffectType = combo.kind;
    }
    if (Action == kComboMove) {
        const TActionFrames& combo = HumanActionTable[HumCombo];
        TakeFrames(combo.First(Dir), combo.Last(Dir), kComboMoveTime, now);
        EffectRunning = true;
        CastLight = kCastLight;
        EffectType = kComboMoveKind;
        // The own human gets no steps from here; another human takes the step count and the target
        // cell from the multi-cell fields.
        if (IsPlayer()) {
            MoveSteps = 0;
        } else {
            MoveSteps = MultiMoveSteps;
            CellX = MultiMoveX;
            CellY = MultiMoveY;
        }
    }
    // Attacks start without a shift from the cell, so a shift left by an earlier move does not
    // carry over.
    ComputeStepOffset(Dir, 0, 0, 1);
}

// The ordinary spell frames are set first and the spell's row then changes only what it names, so
// a row without frames of its own still has a valid range. Body frames and spell frames are
// separate: SpellFrame counts the pictures of the casting effect.
void THumActor::CalcSpellFrames(uint32_t now) {
    const TActionFrames& spell = HumanActionTable[HumSpell];
    TakeFrames(spell.First(Dir), spell.Last(Dir), kSpellTime, now);
    SpellFrame = 0;
    Casting = true;
    const int32_t effect = CurSpell.EffectNum;
    const SpellLook& look = SpellLookOf(effect);
    if (look.light != kKeep) CastLight = look.light;
    if (look.spellFrames != kKeep) SpellFrameCount = look.spellFrames;
    if (look.entry != kNoEntry) {
        const TActionFrames& e = HumanActionTable[static_cast<HumEntry>(look.entry)];
        TakeFrames(e.First(Dir), e.Last(Dir), look.frameTime, now);
    } else if (look.count > 0) {
        const int32_t first = look.first + look.perDir * Dir;
        TakeFrames(first, first + look.count - 1, kSpellTime, now);
    }
    // Comes after the ranges are chosen because each TakeFrames call sets FrameTime anew; for this
    // spell 60 ms become 30.
    if (effect == kHalvedTimeSpell) FrameTime /= 2;
    // The second sound is used for a Sex other than 0 and only if the row has one: spell 115 plays
    // 10625 for Sex 0 and 10626 otherwise.
    if (look.sound != 0) engine::PlaySound(Sex != 0 && look.femaleSound != 0 ? look.femaleSound : look.sound);
    SpellTick = Race == 1 || Race == 150 ? now - kSlowCastRaceStart : now;
    FightStance = true;
    FightStanceTick = now;
    ComputeStepOffset(Dir, 0, 0, 1);
    // The test covers the whole run of numbers, including 105, 108 and 111, which have no row in
    // kSpellLooks.
    if (effect >= 103 && effect <= 113 && frmMain) frmMain->WorldArea().SetHumanEffect(*this, kHumanEffectKind);
}

// The dead lie on the last frame of dying, and the fight stance holds its first frame. Otherwise
// four standing frames out of eight per direction are used: Dir 5 with IdleFrame 2 gives 42.
int32_t THumActor::GetIdleFrame(bool fightStance) {
    if (Dead) return HumanActionTable[HumDie].Last(Dir);
    if (fightStance) return HumanActionTable[HumStance].First(Dir);
    IdleFrameCount = 4;
    // An idle frame outside 0 to 3 falls back to 0, which keeps the result within the direction's
    // own frames.
    const int32_t idle = IdleFrame >= 0 && IdleFrame < 4 ? IdleFrame : 0;
    return Dir * 8 + idle;
}

}  // namespace vq
