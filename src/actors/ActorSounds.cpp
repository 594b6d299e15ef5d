// A creature's sounds: the sound numbers of its current action (footsteps by the ground, weapon,
// struck, hit and spell sounds), the sounds at the start of an action and at given frames.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <random>
#include <span>
#include <string_view>

#include "actors/Actor.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"
#include "world/MapUnit.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Has to match the value in ActorKinds.h, which this file does not include directly.
constexpr uint8_t kNpcRace = 50;
constexpr uint8_t kRaceWithOwnDieSound = 108;
constexpr int32_t kOwnDieSound = 1925;
// Dress codes 6 and 7 both give 3, one for each sex.
constexpr int32_t kArmourDress = 3;  // dress code div 2

bool IsHumanRace(uint8_t race) { return race == 0 || race == 1 || race == 150; }

bool OneOf(int32_t value, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// ---- Footsteps by the ground under the player ----

enum class Ground : uint8_t { Key, Middle, Front };
// Every25 takes the first value of a range and each 25th after it. EvenBlocksOf25 cuts the range
// into blocks of 25 and takes the first, third, fifth and so on.
enum class Pick : uint8_t { All, Every25, EvenBlocksOf25 };
struct GroundRange {
    int32_t first;
    int32_t last;
    Pick pick = Pick::All;
    // With Every25, the range from 3826 holds 3826, 3851 and 3876 but not 3827. With
    // EvenBlocksOf25, the range from 826 holds 826 to 850, skips 851 to 875 and holds 876 to 900.
    bool Holds(int32_t v) const {
        if (v < first || v > last) return false;
        if (pick == Pick::Every25) return (v - first) % 25 == 0;
        if (pick == Pick::EvenBlocksOf25) return ((v - first) / 25) % 2 == 0;
        return true;
    }
};
struct GroundRule {
    Ground ground;
    int32_t sound;
    std::initializer_list<GroundRange> ranges;
};
// Applied in order from sound 1; a later matching rule replaces the sound of an earlier one.
const GroundRule kGroundRules[] = {
    {Ground::Key, 13, {{251, 255}, {1006, 1010}, {1051, 1055}, {1061, 1065}, {1451, 1455}, {1651, 1655}}},
    {Ground::Key,
     9,
     {{331, 350}, {451, 455}, {551, 555}, {751, 755}, {951, 955}, {1251, 1255}, {1401, 1425}, {1456, 1475},
      {1501, 1525}, {1551, 1575}}},
    {Ground::Key,
     5,
     {{606, 610}, {651, 655}, {661, 665}, {2001, 2050}, {2401, 2425}, {3026, 3050}, {4626, 4650}, {4676, 4679}}},
    {Ground::Key, 29, {{1801, 1825}}},
    {Ground::Key, 21, {{1826, 1925}, {2151, 2175}, {3076, 3100}, {3326, 3350}, {3376, 3400}}},
    {Ground::Key, 25, {{2076, 2100}, {2126, 2150}}},
    {Ground::Key,
     17,
     {{3231, 3232}, {3247, 3247}, {3278, 3278}, {3781, 3800}, {3826, 4435, Pick::Every25}}},
    {Ground::Key, 5, {{826, 1350, Pick::EvenBlocksOf25}}},
    {Ground::Key, 21, {{1376, 1800, Pick::EvenBlocksOf25}}},
    {Ground::Key, 17, {{1386, 1387}, {1392, 1393}}},
    {Ground::Middle, 1, {{1, 116}}},
    {Ground::Middle, 9, {{121, 125}}},
    {Ground::Front, 5, {{222, 290}, {584, 659}, {1184, 1207}, {7164, 7296}, {7405, 7415}}},
    {Ground::Front, 17, {{3126, 3268}, {3758, 3949}, {6031, 7000}}},
    {Ground::Front, 25, {{3317, 3590}}},
};
// Each ground has four sounds in a row: two for walking and two for running. MoveStep plays
// FootstepSound and then FootstepSound + 1, so ground 5 walks with 5 and 6 and runs with 7 and 8.
constexpr int32_t kRunFootstepStep = 2;

int32_t FootstepOfCell(const TMapCell& cell) {
    // The order must follow the Ground enum, whose value is the index. Adding 10000 per area keeps
    // other areas out of the Key ranges, which end at 4679: background 300 in area 1 gives 10300
    // and matches none. The mask drops the top bit of the middle value.
    const int32_t values[] = {cell.BackgroundImage() + 10000 * cell.Area, cell.Middle & 0x7FFF, cell.FrontImage()};
    int32_t sound = 1;
    for (const GroundRule& rule : kGroundRules) {
        const int32_t v = values[static_cast<size_t>(rule.ground)];
        // There is no break after a match, because later rules refine earlier ones: key 1386 first
        // gets 21 from the blocks starting at 1376 and then 17 from its own small range.
        if (std::any_of(rule.ranges.begin(), rule.ranges.end(), [&](const GroundRange& r) { return r.Holds(v); })) {
            sound = rule.sound;
        }
    }
    return sound;
}

// ---- Weapons ----

struct CodeSound {
    std::initializer_list<int32_t> codes;
    int32_t sound;
};
// The swing of a human's weapon by weapon code; any code not listed swings with 57.
const CodeSound kWeaponSwings[] = {
    {{1}, 51},         {{2, 5, 9, 13, 14, 22}, 52}, {{3, 7, 11}, 54}, {{4, 10, 15, 16, 17, 23}, 53},
    {{6, 20}, 50},     {{8, 12, 18, 21}, 56},      {{24}, 55},        {{100, 109}, 170},
    {{101, 102}, 171}, {{103, 104}, 172},           {{105, 106}, 173}, {{107}, 174},
    {{108}, 175},
};
constexpr int32_t kPlainSwing = 57;
// The struck sound of a weapon (the attacker's weapon code div 2) on a human and on other creatures;
// codes not listed sound 70, code 0 and codes above 18 sound 73.
const CodeSound kHumanStruck[] = {{{3, 7, 11}, 71}, {{8, 12, 18}, 72}};
const CodeSound kCreatureStruck[] = {{{7}, 73}, {{3, 11}, 71}, {{8, 12, 18}, 72}};
constexpr int32_t kPlainStruck = 70;
constexpr int32_t kHeavyStruck = 73;
// The hit sound of a human attacker's weapon (code div 4, up to 24); other codes keep the sound.
const CodeSound kWeaponHits[] = {{{1, 8, 12, 18, 21}, 61}, {{2, 5, 9, 13, 14, 22}, 62}, {{3, 7, 11}, 64},
                                 {{4, 10, 15, 16, 17, 23}, 63}, {{6, 20}, 60}, {{24}, 65}};

// The first entry that lists the code wins. The fallback lets each caller decide what an unlisted
// code means: a fixed sound, or the sound already set.
int32_t SoundOfCode(int32_t code, std::span<const CodeSound> table, int32_t fallback) {
    for (const CodeSound& entry : table) {
        if (OneOf(code, entry.codes)) return entry.sound;
    }
    return fallback;
}

// Takes the weapon code already divided by 2. Weapon code 22 gives 11 and sound 71 from either
// table, code 8 gives 4 and the plain 70, and codes 0 and 1 both give 0 and the heavy 73.
int32_t StruckByWeapon(int32_t w, std::span<const CodeSound> table) {
    if (w == 0 || w > 18) return kHeavyStruck;
    return SoundOfCode(w, table, kPlainStruck);
}

// Decides whether SelectSounds picks a new swing; for other actions WeaponSound keeps its last
// value.
bool IsHumanAttack(int32_t action) {
    return OneOf(action, {8, 14, 15, 16, 18, 19, 24, 25, 26, 57, 58, 59, 68, 71, 6023, 20064, 20096, 65069});
}
bool IsMoveForFootsteps(int32_t action) { return OneOf(action, {9, 11, 13, 5, 6, 7, 6012}); }

// ---- Spells ----

constexpr int32_t kNone = -1;
// kNone stands for no sound. The rows that name wav files have kNone as their start number, and
// that is what makes PlayActionStartSound turn to the file.
struct SpellSounds {
    std::initializer_list<int32_t> magic;
    int32_t start, hit, flight;
    std::string_view startWav, targetWav;
};
// Only spells that depart from the 10000 + 10 × id numbering of SelectSpellSounds need a row here.
const SpellSounds kSpellSounds[] = {
    {{41}, 10430, kNone, kNone, {}, {}},
    {{44}, 10390, 10391, 10392, {}, {}},
    {{45}, 10350, kNone, 10352, {}, {}},
    {{48}, 10370, kNone, 0, {}, {}},
    {{50}, 10360, kNone, 0, {}, {}},
    {{59, 94}, 10480, kNone, 10482, {}, {}},
    {{62}, 10520, kNone, 10522, {}, {}},
    {{63}, 10530, kNone, 10532, {}, {}},
    {{64}, 10540, kNone, 10542, {}, {}},
    {{65}, 10550, kNone, 10552, {}, {}},
    {{66}, 10310, 10311, 10312, {}, {}},
    {{72}, 10410, kNone, kNone, {}, {}},
    {{77}, kNone, kNone, kNone, "wav\\cboFs1_start.wav", "wav\\cboFs1_target.wav"},
    {{78}, kNone, kNone, kNone, "wav\\cboDs1_start.wav", "wav\\cboDs1_target.wav"},
    {{80}, kNone, kNone, kNone, "wav\\cboFs2_start.wav", "wav\\cboFs2_target.wav"},
    {{81}, kNone, kNone, kNone, "wav\\cboDs2_start.wav", "wav\\cboDs2_target.wav"},
    {{83}, kNone, kNone, kNone, "wav\\cboFs3_start.wav", "wav\\cboFs3_target.wav"},
    {{84}, kNone, kNone, kNone, "wav\\cboDs3_start.wav", "wav\\cboDs3_target.wav"},
    {{86}, kNone, kNone, kNone, "wav\\cboFs4_start.wav", {}},
    {{87}, kNone, kNone, kNone, "wav\\cboDs4_start.wav", "wav\\cboDs4_target.wav"},
    {{91}, 10110, 10111, 10112, {}, {}},
    {{92}, 10580, 10581, 10582, {}, {}},
    {{93}, 10060, 10061, 10062, {}, {}},
};

// ---- Sounds at frame 2 of a human's attacks ----

struct FrameSound {
    std::initializer_list<int32_t> actions;
    // When set, PlayFrameSound plays WeaponSound ahead of the entry's own sound; both can sound on
    // the same frame.
    bool weapon;        // the weapon's swing first
    int32_t male;       // a sound number (kNone: none)
    int32_t female;
    std::string_view maleWav;
    std::string_view femaleWav;
};
// PlayFrameSound stops at the first row that lists the action, so an action should stand in one
// row only.
const FrameSound kHumanFrameSounds[] = {
    {{8, 25, 58}, true, 137, 137, {}, {}},
    {{14, 15, 16, 6023, 65069}, true, kNone, kNone, {}, {}},
    {{18}, true, 130, 131, {}, {}},
    {{19, 66, 67}, true, 132, 132, {}, {}},
    {{24}, true, 133, 133, {}, {}},
    {{57}, true, 142, 142, {}, {}},
    {{26, 59}, false, kNone, kNone, "wav\\longsword-hit.wav", "wav\\longsword-hit.wav"},
    {{60, 64}, false, kNone, kNone, "wav\\cboZs1_start_m.wav", "wav\\cboZs1_start_w.wav"},
    {{61}, false, kNone, kNone, "wav\\cboZs2_start.wav", "wav\\cboZs2_start.wav"},
    {{62}, false, kNone, kNone, "wav\\cboZs7_start.wav", "wav\\cboZs7_start.wav"},
    {{63, 65}, false, kNone, kNone, "wav\\cboZs4_start.wav", "wav\\cboZs4_start.wav"},
    {{68}, false, 10605, 10605, {}, {}},
    {{71}, false, 10705, 10705, {}, {}},
    {{20064}, false, kNone, kNone, "wav\\M56-0.wav", "wav\\M56-3.wav"},
};
constexpr int32_t kHumanSoundFrame = 2;
constexpr int32_t kIdleSoundFrame = 1;
constexpr int32_t kAttackSoundFrame = 3;
constexpr uint16_t kDeathSoundAppearance = 80;
constexpr int32_t kDeathSoundFrame = 2;

// Returns whether there was a number to play. PlayFrameSound relies on this to decide if the
// action has had its sound.
bool Play(int32_t number) {
    if (number < 0) return false;
    engine::PlaySound(number);
    return true;
}

// One chance in eight.
bool OneInEight() {
    // The generator is seeded from the clock on the first call only and then carries on its
    // sequence.
    static std::minstd_rand generator(sys::TickMs());
    return generator() % 8 == 0;
}

}  // namespace

// Spell 20 has no row and gets 10200, 10201 and 10202. The wav names are cleared first because the
// numbered path never sets them and would otherwise keep those of an earlier spell.
void TActor::SelectSpellSounds() {
    const int32_t m = CurSpell.MagicId;
    SpellStartSound = SpellHitSound = SpellFlightSound = kNone;
    SpellStartWav.clear();
    SpellTargetWav.clear();
    for (const SpellSounds& spell : kSpellSounds) {
        if (!OneOf(m, spell.magic)) continue;
        SpellStartSound = spell.start;
        SpellHitSound = spell.hit;
        SpellFlightSound = spell.flight;
        SpellStartWav = spell.startWav;
        SpellTargetWav = spell.targetWav;
        return;
    }
    const int32_t base = 10 * m + 10000;
    SpellStartSound = base;
    SpellHitSound = base + 1;
    SpellFlightSound = base + 2;
}

// Fills in the numbers that PlayActionStartSound and PlayFrameSound play later; nothing sounds
// here. The attacker is looked up only while the creature is being struck and may be null if it is
// not in the scene. Sounds whose conditions fail keep their earlier values.
void TActor::SelectSounds() {
    const TActor* attacker = Action == kActStruck && Scene ? Scene->FindActorById(AttackerId) : nullptr;
    const bool humanAttacker = attacker && IsHumanRace(attacker->Race);
    if (IsHumanRace(Race)) {
        if (IsPlayer() && IsMoveForFootsteps(Action)) {
            // Dividing and multiplying by 2 rounds down to an even cell, so cell 135, 87 reads the
            // ground of 134, 86. Without a map the footstep is the plain sound 1.
            FootstepSound = Map ? FootstepOfCell(Map->CellAt(CellX / 2 * 2, CellY / 2 * 2)) : 1;
            if (Action == kActRun || Action == kActRunThree) FootstepSound += kRunFootstepStep;
        }
        StruckSound = Sex == 0 ? 138 : 139;
        DieSound = Sex == 0 ? 144 : 145;
        if (IsHumanAttack(Action)) {
            WeaponSound = SoundOfCode(WeaponCode, kWeaponSwings, kPlainSwing);
        }
        // The weapon's struck sound is chosen only when StruckBy is below 1, so other values leave
        // StruckWeaponSound alone.
        if (StruckBy < 1 && humanAttacker) {
            StruckWeaponSound = StruckByWeapon(attacker->WeaponCode / 2, kHumanStruck);
            // A victim in armour dress sounds 80..83.
            if (DressCode / 2 == kArmourDress) StruckWeaponSound += 10;
        }
        if (Casting && CurSpell.MagicId > 0) SelectSpellSounds();
    } else if (Race != kNpcRace) {
        if (StruckBy < 1 && attacker) StruckWeaponSound = StruckByWeapon(attacker->WeaponCode / 2, kCreatureStruck);
        // Each appearance owns ten numbers from 200 up: appearance 12 starts at 320, so it screams
        // with 320, attacks with 322 and dies with 325.
        const int32_t base = Appearance * 10 + 200;
        ScreamSound = base;
        IdleSound = base + 1;
        AttackSound = base + 2;
        WeaponSound = base + 3;
        StruckSound = base + 4;
        DieSound = Race == kRaceWithOwnDieSound ? kOwnDieSound : base + 5;
        DeathSound = base + 6;
    }
    // Stands outside the race branches, so a human attacker's weapon sets HitSound on NPCs as
    // well. Weapon code 28 gives 7 and sound 64, while codes 0 to 3 give 0, which is not listed,
    // and HitSound stays as it was.
    if (humanAttacker) {
        const int32_t w = attacker->WeaponCode / 4;
        if (w <= 24) HitSound = SoundOfCode(w, kWeaponHits, HitSound);
    }
}

// Starts the sound cycle of an action. Action must already be set, because SelectSounds chooses by
// it and the switch plays what it chose. SoundsPending arms PlayFrameSound, which clears it after
// its first sound.
void TActor::PlayActionStartSound() {
    SoundsPending = true;
    SelectSounds();
    switch (Action) {
        case kActHit:
        case msgid::kMonsterAction:
        case msgid::kMonsterValues:
        case msgid::kMonsterFourValues:
        case kActMonsterAttack:
        case kActComboFollowUp:
            Play(AttackSound);
            break;
        case kActSpell:
            // The wav file is the substitute for a missing number, so a spell never plays both
            // from its table row.
            if (SpellStartSound == kNone) {
                if (!SpellStartWav.empty()) engine::MyPlaySound(SpellStartWav);
            } else {
                Play(SpellStartSound);
            }
            // These four tests are independent of the start sound and of each other, so a cast can
            // add its extra sound on top.
            if (CurSpell.EffectNum == 91) engine::MyPlaySound("wav\\hero-shield.wav");
            if (CurSpell.MagicId == 60) engine::PHHitSound(1);
            if (CurSpell.MagicId == 61) engine::PHHitSound(2);
            if (CurSpell.EffectNum == 51) engine::MyPlaySound("wav\\M58-0.wav");
            break;
        case msgid::kMonsterAppear:
        case kActRevive:
            Play(ScreamSound);
            break;
        case kActStruck:
            // The three sounds go out together: the attacker's weapon, its impact on the victim
            // and the victim's cry. Play skips any that is negative.
            Play(HitSound);
            Play(StruckWeaponSound);
            Play(StruckSound);
            break;
        case kActDie:
            Play(DieSound);
            break;
        default:
            break;
    }
}

// Plays the sound tied to a frame of the running action, at most once for each
// PlayActionStartSound. Humans have theirs at frame index 2, other creatures at an index that
// depends on the action, and NPCs have none.
void TActor::PlayFrameSound(int32_t frameIndex) {
    if (!SoundsPending) return;
    bool played = false;
    if (IsHumanRace(Race)) {
        if (frameIndex != kHumanSoundFrame) return;
        for (const FrameSound& entry : kHumanFrameSounds) {
            if (!OneOf(Action, entry.actions)) continue;
            // Using |= instead of || matters: Play must run for both the swing and the entry's own
            // sound, even when the first has already played.
            if (entry.weapon) played |= Play(WeaponSound);
            played |= Play(Sex == 0 ? entry.male : entry.female);
            const std::string_view wav = Sex == 0 ? entry.maleWav : entry.femaleWav;
            if (!wav.empty()) {
                engine::MyPlaySound(wav);
                played = true;
            }
            break;
        }
    } else if (Race != kNpcRace) {
        if ((Action == kActWalk || Action == kActTurn) && frameIndex == kIdleSoundFrame) {
            // A failed draw leaves SoundsPending set, so the next pass over this frame gets
            // another one-in-eight chance.
            if (OneInEight()) played = Play(IdleSound);
        } else if (Action == kActHit && frameIndex == kAttackSoundFrame && AttackSound >= 0) {
            played = Play(WeaponSound);
        } else if (Appearance == kDeathSoundAppearance && Action == kActDie && frameIndex == kDeathSoundFrame) {
            played = Play(DeathSound);
        }
    }
    // Cleared only after something played; a frame that brought no sound leaves the later frames
    // their chance.
    if (played) SoundsPending = false;
}

}  // namespace vq
