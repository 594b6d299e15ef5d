// A human's animation steps: its counters and the 1102 overlay, the frames of actions in place with
// the spell's hold and fire and the attack effects' follow-ups, the idle animation, and the earth
// effect of digging.
#include "actors/HumActor.h"

#include <algorithm>
#include <memory>

#include "actors/ActorKinds.h"
#include "actors/MagicEff.h"
#include "core/ClMain.h"
#include "core/ClMainWorld.h"
#include "core/ClMainInput.h"
#include "core/ProtocolIds.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/ClEvent.h"
#include "world/ImageLibraries.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint32_t kAnimStepMs = 120;
constexpr int32_t kMaxAnimCounter = 100000;
constexpr uint32_t kIdleAfterActionMs = 200;
constexpr uint32_t kIdleFrameMs = 500;
constexpr int32_t kSlowIdleFrame = -10;
constexpr uint32_t kShortSpellWaitMs = 500;
constexpr int32_t kShortWaitSpell = 60;
constexpr int32_t kFollowUpSound = 10606;

// Moves: the move step plays them. The combo move (61) and action 20110 play in place and end with
// their frames.
bool SteppedElsewhere(int32_t action) {
    return InList(action, {msgid::kRideRun, msgid::kRush, msgid::kRushSecond, msgid::kStepBack, msgid::kWalk,
                           msgid::kRun, msgid::kMultiCellMove});
}

// The effect an attack effect starts on its creature one frame before the attack ends.
struct FollowUpEffect {
    int32_t effectType;
    int32_t humanEffect;
};
constexpr FollowUpEffect kFollowUpEffects[] = {{7, 2}, {8, 1}, {10, 3}, {12, 6}, {15, 19}, {17, 16}};

// Spells whose effect the caster does not start itself.
bool FiresNoEffect(int32_t effect) { return effect == 115 || effect == 125; }

// The earth effect of a dig: three pictures of the Effect library at the creature's cell.
constexpr int32_t kDigFrameIndex = 5;
constexpr int32_t kEarthFrames = 3;
constexpr int32_t kEarthFrameTime = 80;
constexpr int32_t kEarthSound = 91;
constexpr int32_t kDigEventKind = 3;

}  // namespace

THumActor::THumActor() {
    FrameTime = kStartFrameTime;
    EffectCounterTick = sys::TickMs();
    EffectBase = 0;
}

void THumActor::StartOverlayEffect() {
    OverlayEffectOn = true;
    OverlayFrame = 0;
    OverlayEffectTick = sys::TickMs();
}

int32_t THumActor::GetLightLevel() const {
    return (Casting || EffectRunning) && CastLight > LightLevel ? CastLight : LightLevel;
}

void THumActor::StepOverlays(uint32_t now) {
    if (now - AnimTick > kAnimStepMs) {
        AnimTick = now;
        if (++AnimCounter > kMaxAnimCounter) AnimCounter = 0;
        ++StruckFlash;
    }
    if (OverlayEffectOn && now - OverlayEffectTick > kAnimStepMs) {
        OverlayEffectTick = now;
        if (++OverlayFrame >= kOverlayFrames) {
            OverlayEffectOn = false;
            OverlayFrame = 0;
        }
    }
}

void THumActor::StepCastingFrame(uint32_t now) {
    const uint32_t wait = CurSpell.EffectNum == kShortWaitSpell ? kShortSpellWaitMs : kSpellWaitMs;
    const bool timedOut = now - SpellTick > wait;
    if (timedOut) CurSpell.FireCode = 0;
    if (SpellFrame == SpellFrameCount - 2 || timedOut) {
        // The last-but-one spell frame waits for the fire message (or the end of the wait).
        if (CurSpell.FireCode == -1 && !timedOut) return;
        ++CurrentFrame;
    } else if (CurrentFrame < EndFrame - 1) {
        // The body holds its last-but-one frame while the spell's own frames go on.
        ++CurrentFrame;
    }
    ++SpellFrame;
    FrameTick = now;
}

void THumActor::StepActionFrame(uint32_t now) {
    if (CurrentFrame < EndFrame) {
        if (Casting) {
            StepCastingFrame(now);
        } else {
            ++CurrentFrame;
            FrameTick = now;
        }
    } else {
        if (OwnActionMayEnd()) {
            Action = 0;
            Casting = false;
        }
        EffectRunning = false;
    }
    if (EffectRunning && CurrentFrame == EndFrame - 1 && frmMain) {
        for (const FollowUpEffect& follow : kFollowUpEffects) {
            if (follow.effectType == EffectType) frmMain->WorldArea().SetHumanEffect(*this, follow.humanEffect);
        }
    }
    if (Casting && SpellFrame == SpellFrameCount - 1) {
        if (CurSpell.FireCode > 0 && !FiresNoEffect(CurSpell.EffectNum)) {
            FireSpellAtFireFrame();
            if (IsPlayer()) Guards.LastSpellTick.Mark(now);
        }
        CurSpell.FireCode = 0;
    }
}

void THumActor::Run() {
    const uint32_t now = sys::TickMs();
    StepOverlays(now);
    if (SteppedElsewhere(Action)) return;
    UpdateHurry();
    PlayFrameSound(CurrentFrame - StartFrame);
    FrameChanged(CurrentFrame - StartFrame);
    const int32_t before = CurrentFrame;
    if (Action != 0) {
        if (CurrentFrame < StartFrame || CurrentFrame > EndFrame) CurrentFrame = StartFrame;
        if (Job == 3 && Action == kSevenFrameHit && WeaponCode > 100) {
            int32_t first = CurrentFrame, last = EndFrame;
            if (RemapActionFrames(first, last)) {
                CurrentFrame = first;
                EndFrame = last;
                if (IsPlayer() && frmMain) frmMain->PlayerInput().SendFollowUpHit();
                engine::PlaySound(kFollowUpSound);
            }
        }
        if (now - FrameTick > static_cast<uint32_t>(std::max(FrameWait(), 0))) StepActionFrame(now);
        IdleFrame = IsHumanRace(Race) ? 0 : kSlowIdleFrame;
        IdleTick = now;
    } else if (now - ActionEndTick > kIdleAfterActionMs) {
        StepIdle(now, kIdleFrameMs);
    }
    if (CurrentFrame != before) {
        LastFrameChange = now;
        LoadSurface();
    }
}

void THumActor::FrameChanged(int32_t frameIndex) {
    if (Action != msgid::kDig || frameIndex != kDigFrameIndex || !EarthEffectPending) return;
    EarthEffectPending = false;
    if (Scene) {
        auto effect = std::make_unique<TMapEffect>(8 * Dir, kEarthFrames, CellX, CellY);
        effect->Library = ImageLibrary(LibSlot::Effect);
        effect->FrameTime = kEarthFrameTime;
        Scene->AddMagicEffect(std::move(effect));
    }
    engine::PlaySound(kEarthSound);
    if (TClEvent* event = EventManager.FindAt(CellX, CellY, kDigEventKind)) ++event->Level;
}

}  // namespace vq
