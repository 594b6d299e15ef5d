// The skeleton king with an effect on every action and its fire ball, and the red thunder zuma with its
// stone form and standing aura.
#include "actors/MonActorGas.h"

#include "actors/MagicEff.h"
#include "platform/sys/Clock.h"
#include "world/PlayScn.h"

namespace vq {

// ---- The skeleton king ----

namespace {

constexpr uint8_t kSkeletonKingRace = 63;
constexpr int32_t kKingLibrary = 20;
// Its strong attack (23) plays the attack entry's frames this far on.
constexpr int32_t kStrongAttackFrames = 80;
// The fire ball of its ranged attack (22) leaves at this frame index.
constexpr int32_t kFireBallIndex = 4;
constexpr uint8_t kFireBallMissile = 12;
constexpr int32_t kFireBallFrameMs = 40;
constexpr int32_t kFireBallPicture = 3573;

// The king's effect picture of an action: first + perDir × direction (the attack's direction for the
// attacks) + the effect frame index.
struct KingEffect {
    int32_t action;
    int32_t first;
    int32_t perDir;
    bool attackDir;
};
constexpr KingEffect kKingEffects[] = {
    {kActHit, 3140, 10, true},   {kActShoot, 3300, 10, true}, {kActCast, 3220, 10, true},
    {kActStruck, 3380, 2, false}, {kActDie, 3400, 4, false},
};
// Walking shows one still picture a direction, ten apart.
constexpr int32_t kKingWalkPicture = 3060;

}  // namespace

void TSkeletonKingMon::CalcActorFrame() {
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    const auto effectOverEntry = [&](const TActionFrames& entry) {
        EffectLayerOn = true;
        EffectOver(entry.Start, entry.Start + entry.Frames - 1, FrameTime);
    };
    switch (Action) {
        case kActWalk:
        case kActStepBack:
            TakeWalk(t, Action == kActStepBack);
            effectOverEntry(t[ActWalk]);
            break;
        case kActHit:
        case kActShoot:
        case kActCast:
            TakeEntry(Action == kActShoot ? t[ActSpecial] : t[ActAttack], Dir);
            if (Action == kActCast) {
                StartFrame += kStrongAttackFrames;
                EndFrame += kStrongAttackFrames;
            }
            FightStanceTick = sys::TickMs();
            ClearShift();
            EffectLayerOn = true;
            AttackDir = Dir;
            EffectOverBody();
            break;
        case kActStruck:
            TakeEntry(t[ActStruck], Dir);
            effectOverEntry(t[ActStruck]);
            break;
        case kActDie:
            TakeEntry(t[ActDie], Dir);
            effectOverEntry(t[ActDie]);
            break;
        default:
            TGasKuDeGi::CalcActorFrame();
            break;
    }
}

void TSkeletonKingMon::Run() { FamilyFrameStep(false); }

void TSkeletonKingMon::MonsterActionEnded() {
    EffectLayerOn = false;
    DeathEffectOn = false;
}

void TSkeletonKingMon::BodyFrameStepped() {
    if (Action != kActShoot || BodyIndex() != kFireBallIndex || !Scene) return;
    TMagicEff* ball = Scene->CreateMissile(this, CellX, CellY, AttackTargetX, AttackTargetY, AttackTargetId,
                                           kFireBallMissile);
    if (!ball) return;
    ball->Library = MonsterLibrary(kKingLibrary);
    ball->FrameTime = kFireBallFrameMs;
    // A thrown ball draws its flight from its fly picture.
    if (auto* thrown = dynamic_cast<TThrownEffect*>(ball)) thrown->FlyImage = kFireBallPicture;
}

void TSkeletonKingMon::LoadSurface() {
    TGasKuDeGi::LoadSurface();
    if (Race != kSkeletonKingRace || !EffectLayerOn) return;
    // The move step does not step the effect layer: a walk shows one still picture by direction. A
    // step back has no picture of its own, and an earlier action's picture would stand frozen.
    if (Action == kActWalk) {
        Effect.Fetch(MonsterLibrary(kKingLibrary), kKingWalkPicture + 10 * Dir, "Data\\Mon20");
        return;
    }
    if (Action == kActStepBack) {
        Effect.Clear();
        return;
    }
    for (const KingEffect& row : kKingEffects) {
        if (row.action != Action) continue;
        const int32_t dir = row.attackDir ? AttackDir : Dir;
        Effect.Fetch(MonsterLibrary(kKingLibrary), row.first + row.perDir * dir + EffectIndex(), "Data\\Mon20");
        return;
    }
}

// ---- The red thunder zuma ----

namespace {

constexpr int32_t kZumaLibrary = 24;
constexpr int32_t kZumaAuraPicture = 2270;
constexpr int32_t kZumaWalkPicture = 2350;
constexpr int32_t kZumaAttackPicture = 2430;
constexpr int32_t kZumaAuraLastFrame = 4;
constexpr int32_t kZumaEffectLastFrame = 6;
constexpr int32_t kZumaEffectFrameMs = 150;

}  // namespace

void TRedThunderZuma::CalcActorFrame() {
    AuraRunning = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    switch (Action) {
        case kActTurn:
            if (!Stone()) {
                TGasKuDeGi::CalcActorFrame();
                break;
            }
            TakeStill(t[ActDeath].First(Dir), t[ActDeath].FrameTime);
            IdleFrameCount = t[ActDeath].Frames;
            break;
        case kActHit:
            TakeEntry(t[ActAttack], Dir);
            EffectLayerOn = true;
            AttackDir = Dir;
            EffectOver(0, kZumaEffectLastFrame, FrameTime);
            break;
        case kActRise:
            TakeEntry(t[ActDeath], Dir);
            FightStanceTick = sys::TickMs();
            ClearShift();
            break;
        case kActCast:
            TakeEntry(t[ActSpecial], Dir);
            FightStanceTick = sys::TickMs();
            AttackDir = Dir;
            ClearShift();
            EffectLayerOn = true;
            EffectOver(0, kZumaEffectLastFrame, kZumaEffectFrameMs);
            SpellFrame = 0;
            break;
        default:
            TGasKuDeGi::CalcActorFrame();
            break;
    }
}

void TRedThunderZuma::RunAura() {
    // The aura starts again once the layer is free, and otherwise keeps running: the play screen asks
    // for the idle frame at every idle step, and starting anew each time would freeze its first picture.
    if (!AuraRunning || !EffectLayerOn) {
        AuraRunning = true;
        EffectLayerOn = true;
        EffectOver(0, kZumaAuraLastFrame, kZumaEffectFrameMs);
    }
    Effect.Fetch(MonsterLibrary(kZumaLibrary), kZumaAuraPicture + 10 * Dir + EffectFrame, "Data\\Mon24");
}

int32_t TRedThunderZuma::GetIdleFrame(bool fightStance) {
    if (!ActionTable) return 0;
    if (Stone()) return (*ActionTable)[ActDeath].First(Dir);
    const int32_t frame = TGasKuDeGi::GetIdleFrame(fightStance);
    RunAura();
    return frame;
}

void TRedThunderZuma::LoadSurface() {
    TGasKuDeGi::LoadSurface();
    if (Stone()) return;
    engine::TEngZvImages* library = MonsterLibrary(kZumaLibrary);
    if (Action == kActWalk) {
        EffectFrame = EffectStartFrame = 0;
        EffectEndFrame = kZumaEffectLastFrame;
        Effect.Fetch(library, kZumaWalkPicture + 10 * Dir, "Data\\Mon24");
    } else if (Action == kActHit) {
        Effect.Fetch(library, kZumaAttackPicture + 10 * AttackDir + EffectIndex(), "Data\\Mon24");
    }
}

}  // namespace vq
