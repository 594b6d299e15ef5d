// The killing herb and its kin, and the bee queen.
#include "actors/MonActorPlants.h"

#include "actors/ActorKinds.h"
#include "platform/sys/Clock.h"

namespace vq {

namespace {

// The burst starts once the attack has passed this frame index.
constexpr int32_t kBurstAfterFrame = 4;

}  // namespace

// Struck and dying actions are taken by TakeStruckOrDying before the switch, so the cases cover
// just what it declines. An action without a case takes no frames here.
void TKillingHerb::CalcActorFrame() {
    Casting = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    if (TakeStruckOrDying(t)) return;
    switch (Action) {
        case kActTurn:
            TakeTurn(t);
            break;
        case kActHit:
            TakeHit(t, Dir);
            break;
        // Rising plays the walk entry and sinking the death entry, both with direction 0, so Dir
        // has no say in which pictures appear.
        case kActRise:
            TakeEntry(t[ActWalk], 0);
            StepTicks = t[ActWalk].StepTicks;
            MoveSteps = 1;
            ClearShift();
            break;
        case kActSink:
            TakeEntry(t[ActDeath], 0);
            DeleteAfterAction = true;
            break;
        default:
            break;
    }
}

int32_t TKillingHerb::GetIdleFrame(bool /*fightStance*/) {
    if (!ActionTable) return 0;
    const TActorActionTable& t = *ActionTable;
    // A dead herb goes through the standard idle frame; a living one idles on the direction 0
    // frames of the stand entry.
    if (Dead) return StandardIdleFrame(t);
    return IdleOf(t[ActStand], 0);
}

void TBigHeartMon::CalcActorFrame() {
    Dir = 0;
    TKillingHerb::CalcActorFrame();
}

void TSpiderHouseMon::CalcActorFrame() {
    Dir = 0;
    TKillingHerb::CalcActorFrame();
}

void TCentipedeKingMon::CalcActorFrame() {
    // Sinking is handed on before Dir is cleared, so the facing it had is kept.
    if (Action == kActSink) {
        TKillingHerb::CalcActorFrame();
        return;
    }
    Dir = 0;
    if (Action != kActHit) {
        TKillingHerb::CalcActorFrame();
        return;
    }
    Casting = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    TakeEntry((*table)[ActSpecial], 0);
    // The attack just arms the burst with effect frames 0 to 9. Run turns the layer on later, when
    // the body has moved far enough.
    EffectPending = true;
    EffectFrame = 0;
    EffectStartFrame = 0;
    EffectEndFrame = kBurstFrames - 1;
    EffectFrameTime = kBurstFrameMs;
    ClearShift();
}

void TCentipedeKingMon::Run() {
    // During a move nothing below runs: no burst step, no TActor::Run and no Wake.
    if (InList(Action, {kActWalk, kActStepBack, kActMultiMove, kActRunThree, kActRun})) return;
    const uint32_t now = sys::TickMs();
    // With StartFrame 100 the burst starts once CurrentFrame is 105. Clearing the flag makes it
    // start once an attack.
    if (EffectPending && CurrentFrame - StartFrame > kBurstAfterFrame) {
        EffectPending = false;
        EffectLayerOn = true;
        EffectFrameTick = now;
        EffectFrame = 0;
        LoadBurstPicture();
    }
    // The unsigned difference stays right when the tick counter wraps. Each picture stands for
    // more than 62 ms, and after frame 9 the layer goes off.
    if (EffectLayerOn && now - EffectFrameTick > static_cast<uint32_t>(EffectFrameTime)) {
        EffectFrameTick = now;
        if (EffectFrame < EffectEndFrame) {
            ++EffectFrame;
            LoadBurstPicture();
        } else {
            EffectLayerOn = false;
        }
    }
    TActor::Run();
    // Its burst steps on its own time: stepped every frame.
    Wake();
}

// Effect frames 0 to 9 give pictures 100 to 109. With the layer off Burst is left as it was, and
// DrawEff checks the same flag before drawing it.
void TCentipedeKingMon::LoadBurstPicture() {
    if (!EffectLayerOn) return;
    Burst.Fetch(MonsterLibrary(kBurstLibrary), kBurstFirstPicture + EffectFrame - EffectStartFrame, "Data\\Mon15");
}

void TCentipedeKingMon::LoadSurface() {
    TActor::LoadSurface();
    LoadBurstPicture();
}

void TCentipedeKingMon::DrawEff(int32_t x, int32_t y) {
    Guarded("TCentipedeKingMon.DrawEff", [&] {
        if (EffectLayerOn) DrawLayer(Burst, x, y);
    });
}

void TBeeQueen::CalcActorFrame() {
    Casting = false;
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActorActionTable& t = *table;
    switch (Action) {
        case kActTurn:
            TakeTurn(t);
            break;
        case kActHit:
            TakeHit(t, 0);
            break;
        case kActStruck:
            TakeEntry(t[ActStruck], 0);
            // Set after TakeEntry, so the struck pace holds instead of the table's.
            FrameTime = StruckFrameTime;
            break;
        case kActDieAtEnd:
            TakeLastFrame(t[ActDie], 0);
            break;
        case kActDie:
            TakeEntry(t[ActDie], 0);
            break;
        default:
            break;
    }
}

int32_t TBeeQueen::GetIdleFrame(bool /*fightStance*/) {
    if (!ActionTable) return 0;
    const TActorActionTable& t = *ActionTable;
    // The same frame kActDieAtEnd takes, so the corpse does not change picture when it goes idle.
    if (Dead) return t[ActDie].Last(0);
    return IdleOf(t[ActStand], 0);
}

}  // namespace vq
