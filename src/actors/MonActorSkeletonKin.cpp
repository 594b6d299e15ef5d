// The skeleton family's kin with effects of their own: a dying effect, the hole left by digging out,
// the elf's slash, the spider's death burst and the statues that wake.
#include <memory>

#include "actors/ActorKinds.h"
#include "actors/MagicEff.h"
#include "actors/MonActorSkeleton.h"
#include "platform/sys/Clock.h"
#include "world/ClEvent.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr int32_t kDyingEffectLibrary = 3;
constexpr int32_t kDyingEffectFirst = 2860;

// The hole: a ground event of this kind, added at this frame index of digging out.
constexpr int32_t kHoleEventKind = 1;
constexpr int32_t kHoleFrameIndex = 6;

// The slash: five pictures by direction at the attack's sixth frame.
constexpr int32_t kSlashFrameIndex = 5;
constexpr int32_t kSlashLibrary = 18;
constexpr int32_t kSlashFirst = 821;
constexpr int32_t kSlashFrames = 5;
constexpr int32_t kSlashFrameMs = 100;

// The spider's burst where it dies.
constexpr int32_t kBurstLibrary = 12;
constexpr int32_t kBurstFirst = 1420;
constexpr int32_t kBurstFrames = 20;

// The statues: the king's attack effect, nine pictures by direction; races whose stone form and
// waking have no direction.
constexpr uint8_t kKingRace = 49;
constexpr int32_t kKingEffectLibrary = 7;
constexpr int32_t kKingEffectFirst = 1680;
constexpr int32_t kKingEffectLast = 8;
bool StoneWithoutDirection(uint8_t race) { return race == 48 || race == kKingRace; }
constexpr uint8_t kStoneByDirectionRace = 47;

}  // namespace

void THuSuABi::LoadSurface() {
    TSkeletonOma::LoadSurface();
    if (EffectLayerOn) {
        FetchMonster(Effect, kDyingEffectLibrary, kDyingEffectFirst + CurrentFrame - StartFrame);
    }
}

void TZombiDigOut::FrameChanged(int32_t frameIndex) {
    if (Action != kActRise || frameIndex != kHoleFrameIndex) return;
    // One hole: the list takes no second event of id 0 while one lies there.
    auto hole = std::make_unique<TClEvent>(0, CellX, CellY, kHoleEventKind);
    hole->ImageParam = Dir;
    EventManager.AddUnique(std::move(hole));
}

void TWarriorElfMonster::FrameChanged(int32_t frameIndex) {
    if (Action != kActHit) return;
    if (frameIndex == kSlashFrameIndex && frameIndex != LastFrameIndex && Scene) {
        auto slash = std::make_unique<TMapEffect>(kSlashFirst + 10 * Dir, kSlashFrames, CellX, CellY);
        slash->Library = MonsterLibrary(kSlashLibrary);
        slash->FrameTime = kSlashFrameMs;
        Scene->AddMagicEffect(std::move(slash));
    }
    LastFrameIndex = frameIndex;
}

void TFlyingSpider::CalcActorFrame() {
    TSkeletonOma::CalcActorFrame();
    if (Action != kActDie || !Scene) return;
    auto burst = std::make_unique<TNormalDrawEffect>(CellX, CellY, MonsterLibrary(kBurstLibrary), kBurstFirst,
                                                     kBurstFrames, FrameTime, true);
    burst->Caster = Actors.PlayerActor;
    Scene->AddMagicEffect(std::move(burst));
}

// ---- The statues ----

void TSculptureMon::CalcActorFrame() {
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    EffectLayerOn = false;
    const TActionFrames& stone = t[ActDeath];
    switch (Action) {
        case kActStepBack:
        case kActMultiMove: TakeWalk(t, true); break;
        case kActWalk: TakeWalk(t, false); break;
        case kActTurn:
            if (InStoneForm()) {
                TakeStill(Race == kStoneByDirectionRace ? stone.First(Dir) : stone.Start, stone.FrameTime);
                IdleFrameCount = stone.Frames;
            } else {
                TakeEntry(t[ActStand], Dir);
                IdleFrameCount = t[ActStand].Frames;
            }
            ClearShift();
            break;
        case kActHit:
            TakeEntry(t[ActAttack], Dir);
            if (Race == kKingRace) {
                EffectLayerOn = true;
                KingEffectDir = Dir;
                EffectFrame = EffectStartFrame = 0;
                EffectEndFrame = kKingEffectLast;
                EffectFrameTick = sys::TickMs();
                EffectFrameTime = FrameTime;
            }
            break;
        case kActRise:
            TakeEntry(stone, StoneWithoutDirection(Race) ? 0 : Dir);
            ClearShift();
            break;
        default: TakeStruckOrDying(t); break;
    }
}

int32_t TSculptureMon::GetIdleFrame(bool /*fightStance*/) {
    if (!ActionTable) return 0;
    const TActorActionTable& t = *ActionTable;
    if (Dead) return t[ActDie].Last(Dir);
    if (!InStoneForm()) return StandardIdleFrame(t);
    if (Race == kStoneByDirectionRace) return t[ActDeath].First(Dir);
    return StoneWithoutDirection(Race) ? t[ActDeath].Start : 0;
}

void TSculptureMon::Run() {
    if (InList(Action, kMovingActions)) return;
    const uint32_t now = sys::TickMs();
    if (EffectLayerOn && now - EffectFrameTick > static_cast<uint32_t>(EffectFrameTime)) {
        EffectFrameTick = now;
        if (EffectFrame < EffectEndFrame) {
            ++EffectFrame;
            // The effect runs past the body's frames: its picture follows its own frame.
            LoadKingEffect();
        } else {
            EffectLayerOn = false;
        }
    }
    TSkeletonOma::Run();
}

void TSculptureMon::LoadKingEffect() {
    if (!StoneWithoutDirection(Race) || !EffectLayerOn) return;
    FetchMonster(KingEffect, kKingEffectLibrary, kKingEffectFirst + 10 * KingEffectDir + EffectFrame - EffectStartFrame);
}

void TSculptureMon::LoadSurface() {
    TSkeletonOma::LoadSurface();
    LoadKingEffect();
}

void TSculptureMon::DrawEff(int32_t x, int32_t y) {
    Guarded("TSculptureMon.DrawEff", [&] {
        if (EffectLayerOn) DrawLayer(KingEffect, x, y);
    });
}

}  // namespace vq
