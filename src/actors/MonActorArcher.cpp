// The skeleton archer's dying layer, the guards' attack effects and spells, the angel's own pictures
// and the stone monster's glow.
#include "actors/MonActorArcher.h"

#include <algorithm>

#include "actors/ActorKinds.h"
#include "actors/ActorPictures.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The archer's dying layer; the guard race that has none.
constexpr int32_t kDeathLayerLibrary = 20;
constexpr int32_t kDeathLayerFirst = 1600;
constexpr uint8_t kNoDeathLayerRace = 72;

constexpr int32_t kNone = -1;

// A guard's pictures: the death layer (first picture, pictures per direction) and, while its effect
// layer runs, the attack's pictures (ten per direction) for the plain attack and the spell actions.
struct GuardLook {
    uint8_t race;
    int32_t deathLibrary, deathFirst, deathPerDir;
    int32_t effectLibrary, hitFirst, castFirst;
};
constexpr GuardLook kGuardLooks[] = {
    {70, 21, 2320, 0, 21, 2230, kNone},
    {71, 21, 2870, 10, 21, 2780, 2960},
    {72, 0, kNone, 0, 21, 3490, kNone},
    {78, 22, 3120, 20, 22, 3440, kNone},
};

// A guard's spell at the fifth frame of action 23, and its sound.
struct GuardSpell {
    uint8_t race;
    int32_t fireCode, effect;
    bool atOwnCell;  // the guard's own cell and id are the target
    uint8_t kind;
    bool ready;
    int32_t sound;
};
constexpr GuardSpell kGuardSpells[] = {
    {70, 0, 8, false, 7, false, 10112},   {81, 0, 8, false, 7, false, 10112},  {71, 1, 1, false, 1, true, 10012},
    {72, 11, 32, false, 13, false, 2276}, {78, 11, 37, true, 13, false, 2396},
};
constexpr int32_t kGuardSpellFrameIndex = 4;
// The guard race whose spell shows the effect layer too.
constexpr uint8_t kCastEffectRace = 71;

template <typename Row, size_t N>
const Row* RowOfRace(const Row (&rows)[N], uint8_t race) {
    for (const Row& row : rows) {
        if (row.race == race) return &row;
    }
    return nullptr;
}

// The angel's body and wing pictures, at these distances from the frame.
constexpr int32_t kAngelBodyFirst = 1280;
constexpr int32_t kAngelWingFirst = 920;

// The stone monster's layers: the glow while it idles or attacks, the dying layer.
constexpr int32_t kStoneLibrary = 22;
constexpr uint8_t kFirstStoneRace = 75;
constexpr int32_t kIdleGlowMs = 300;
constexpr int32_t kAttackGlowLast = 25;
constexpr int32_t kAttackGlowMs = 150;
constexpr int32_t kStoneDeathLast = 19;
constexpr int32_t kStoneDeathMs = 80;
struct StoneLook {
    uint8_t race;
    int32_t deathFirst, idleGlowFirst, attackGlowFirst;
};
constexpr StoneLook kStoneLooks[] = {{75, 2530, 2490, 2500}, {77, 2660, 2620, 2630}};

}  // namespace

// ---- The skeleton archer ----

void TSkeletonArcherMon::CalcActorFrame() {
    TSkeletonOma::CalcActorFrame();
    if (Action == kActDie && Race != kNoDeathLayerRace) DeathEffectOn = true;
}

void TSkeletonArcherMon::LoadSurface() {
    TSkeletonOma::LoadSurface();
    // The layer plays along with the dying frames.
    if (DeathEffectOn) FetchMonster(Death, kDeathLayerLibrary, kDeathLayerFirst + CurrentFrame - StartFrame);
}

void TSkeletonArcherMon::MonsterActionEnded() {
    EffectLayerOn = false;
    DeathEffectOn = false;
}

void TSkeletonArcherMon::DrawEff(int32_t x, int32_t y) {
    Guarded("TSkeletonArcherMon.DrawEff", [&] {
        if (DeathEffectOn) DrawLayer(Death, x, y);
    });
}

// ---- The guards ----

void TBanyaGuardMon::StartEffectLayer() {
    EffectLayerOn = true;
    EffectStartFrame = EffectFrame = StartFrame;
    EffectEndFrame = EndFrame;
    EffectFrameTick = sys::TickMs();
    EffectFrameTime = FrameTime;
}

void TBanyaGuardMon::CalcActorFrame() {
    if (Action != kActHit && Action != kActCast) {
        TSkeletonArcherMon::CalcActorFrame();
        return;
    }
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    if (Action == kActHit) {
        TakeHit(*table, Dir);
        StartEffectLayer();
        return;
    }
    TakeEntry((*table)[ActSpecial], Dir);
    SpellFrame = 0;
    Casting = true;
    FightStanceTick = sys::TickMs();
    ClearShift();
    if (Race == kCastEffectRace) StartEffectLayer();
}

void TBanyaGuardMon::LoadSurface() {
    TSkeletonArcherMon::LoadSurface();
    const GuardLook* look = RowOfRace(kGuardLooks, Race);
    if (!look) return;
    if (DeathEffectOn) {
        if (look->deathFirst != kNone) {
            FetchMonster(Death, look->deathLibrary,
                         look->deathFirst + look->deathPerDir * Dir + CurrentFrame - StartFrame);
        }
        return;
    }
    if (!EffectLayerOn) return;
    int32_t first = kNone;
    if (Action == kActHit) first = look->hitFirst;
    if (Action == kActShoot || Action == kActCast) first = look->castFirst;
    if (first != kNone) FetchMonster(GuardEffect, look->effectLibrary, first + 10 * Dir + EffectFrame - EffectStartFrame);
}

void TBanyaGuardMon::Run() { MonsterFrameStep({{kActWalk, kActStepBack, kActRun}, true}); }

void TBanyaGuardMon::BodyFrameStepped() {
    if (Action != kActCast || CurrentFrame - StartFrame != kGuardSpellFrameIndex) return;
    const GuardSpell* spell = RowOfRace(kGuardSpells, Race);
    if (!spell) return;
    if (Scene) {
        const int32_t tx = spell->atOwnCell ? CellX : AttackTargetX;
        const int32_t ty = spell->atOwnCell ? CellY : AttackTargetY;
        const int32_t id = spell->atOwnCell ? static_cast<int32_t>(RecogId) : AttackTargetId;
        bool sound = false;
        Scene->NewMagic(this, spell->fireCode, spell->effect, CellX, CellY, tx, ty, id, spell->kind, spell->ready,
                        kSpellExtra, sound);
    }
    engine::PlaySound(spell->sound);
}

void TBanyaGuardMon::DrawEff(int32_t x, int32_t y) {
    TSkeletonArcherMon::DrawEff(x, y);
    Guarded("TBanyaGuardMon.DrawEff", [&] {
        if (EffectLayerOn) DrawLayer(GuardEffect, x, y);
    });
}

// ---- The angel ----

void TAngel::LoadSurface() {
    engine::TEngZvImages* library = MonsterLibraryByAppearance(Appearance, UsesSecondMonsterSet(Appearance));
    if (!library) return;
    const int32_t frame = ReverseFrames ? StartFrame + EndFrame - CurrentFrame : CurrentFrame;
    BodySurface = FetchActorPicture(library, frame + kAngelBodyFirst, BodyPX, BodyPY, {});
    Wing.Fetch(library, frame + kAngelWingFirst, {});
}

void TAngel::DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) {
    if (Dir > 7) return;
    ReloadWhenStale();
    DrawLayer(Wing, x, y);
    DrawBody(x, y);
    DrawHpChangeWhenShown();
}

// ---- The stone monster ----

void TStoneMonster::StartLayer(int32_t last, int32_t frameMs) {
    EffectStartFrame = EffectFrame = StartFrame;
    EffectEndFrame = last;
    EffectFrameTick = sys::TickMs();
    EffectFrameTime = frameMs;
}

void TStoneMonster::CalcActorFrame() {
    Casting = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    Dir = 0;
    switch (Action) {
        case kActTurn:
            TakeEntry(t[ActStand], 0);
            IdleFrameCount = t[ActStand].Frames;
            // A glow still running goes on.
            if (!EffectLayerOn) {
                EffectLayerOn = true;
                StartLayer(EndFrame, kIdleGlowMs);
            }
            break;
        case kActHit:
            TakeEntry(t[ActAttack], 0);
            FightStanceTick = sys::TickMs();
            if (!EffectLayerOn) {
                EffectLayerOn = true;
                StartLayer(StartFrame + kAttackGlowLast, kAttackGlowMs);
            }
            break;
        case kActStruck: TakeEntry(t[ActStruck], 0); break;
        case kActDieAtEnd: TakeEntry(t[ActDie], 0); break;
        case kActDie:
            TakeEntry(t[ActDie], 0);
            DeathEffectOn = true;
            StartLayer(StartFrame + kStoneDeathLast, kStoneDeathMs);
            break;
        default: break;
    }
}

void TStoneMonster::LoadSurface() {
    TSkeletonArcherMon::LoadSurface();
    const StoneLook& look = kStoneLooks[Race == kFirstStoneRace ? 0 : 1];
    const int32_t e = EffectFrame - EffectStartFrame;
    if (DeathEffectOn) {
        FetchMonster(Death, kStoneLibrary, look.deathFirst + e);
    } else if (EffectLayerOn && (Action == kActTurn || Action == kActHit)) {
        FetchMonster(Glow, kStoneLibrary, (Action == kActTurn ? look.idleGlowFirst : look.attackGlowFirst) + e);
    }
}

void TStoneMonster::StepLayers() {
    if (!EffectLayerOn && !DeathEffectOn) return;
    const uint32_t now = sys::TickMs();
    if (now - EffectFrameTick <= static_cast<uint32_t>(std::max(HurriedTime(EffectFrameTime), 0))) return;
    EffectFrameTick = now;
    if (EffectFrame < EffectEndFrame) {
        ++EffectFrame;
    } else {
        EffectLayerOn = false;
        DeathEffectOn = false;
    }
}

void TStoneMonster::Run() {
    if (InList(Action, {kActWalk, kActStepBack, kActRun})) return;
    UpdateHurry();
    const int32_t effectBefore = EffectFrame;
    StepLayers();
    const int32_t bodyBefore = CurrentFrame;
    MonsterFrameStep({{kActWalk, kActStepBack, kActRun}, false});
    // Its layers step on their own time: stepped every frame.
    Wake();
    // The frame step loads the pictures when the body frame changed; a new layer frame needs them too.
    if (EffectFrame != effectBefore && CurrentFrame == bodyBefore) {
        LastFrameChange = sys::TickMs();
        LoadSurface();
    }
}

void TStoneMonster::DrawEff(int32_t x, int32_t y) {
    TSkeletonArcherMon::DrawEff(x, y);
    Guarded("TStoneMonster.DrawEff", [&] {
        if (EffectLayerOn) DrawLayer(Glow, x, y);
    });
}

}  // namespace vq
