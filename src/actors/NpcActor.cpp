// An NPC's frames by its appearance: the first frame of each appearance, the stand and act frames, the
// effect layer and its timed end, appearance 81's special animation, and the head mark.
#include "actors/NpcActor.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "actors/ActorFrames.h"
#include "actors/ActorKinds.h"
#include "core/ProtocolIds.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"

namespace vq {

namespace {

// Appearances first..last begin at base + step × (appearance - first).
struct AppearanceFrames {
    uint16_t first;
    uint16_t last;
    int32_t base;
    int32_t step;
};
// The ranges do not overlap, and the lookup takes the first that fits. Step 0 gives a whole range
// the same base: 42 and 43 both begin at 2580. The bases of 48 and 50 count in another library,
// which LoadSurface picks.
constexpr AppearanceFrames kAppearanceFrames[] = {
    {0, 22, 0, 60},        {23, 23, 1380, 0},     {24, 25, 1470, 60},    {26, 26, 1620, 0},
    {27, 27, 1650, 0},     {28, 31, 1740, 60},    {32, 32, 1950, 0},     {33, 41, 2040, 60},
    {42, 43, 2580, 0},     {44, 47, 2640, 0},     {48, 48, 0, 0},        {49, 49, 2760, 0},
    {50, 50, 30, 0},       {51, 51, 4060, 0},     {52, 52, 4120, 0},     {53, 53, 4180, 0},
    {54, 59, 4490, 10},    {60, 60, 4240, 0},     {61, 61, 4770, 0},     {62, 62, 3180, 0},
    {63, 63, 4810, 0},     {64, 64, 4560, 0},     {65, 65, 3360, 0},     {66, 66, 3380, 0},
    {70, 75, 3780, 10},    {80, 80, 3840, 0},     {81, 81, 3900, 0},     {82, 82, 3960, 0},
    {83, 83, 3980, 0},     {84, 84, 4000, 0},     {90, 92, 3750, 10},    {101, 120, 0, 70},
};

// Still NPCs: one set of frames for every direction.
bool IsStill(uint16_t a) {
    return AppearanceBetween(a, 54, 62) || AppearanceBetween(a, 64, 66) || AppearanceBetween(a, 70, 75) ||
           AppearanceBetween(a, 82, 84) || AppearanceBetween(a, 90, 92);
}
// NPCs without an effect layer while standing.
bool HasNoStandLayer(uint16_t a) {
    return AppearanceBetween(a, 54, 60) || a == 62 || a == 64 || AppearanceBetween(a, 82, 84);
}
// LoadSurface drops the body picture of these appearances, so any frame range of theirs only keeps
// the action going.
bool IsEffectOnly(uint16_t a) { return AppearanceBetween(a, 42, 47); }

constexpr uint16_t kTimedLayerLook = 52;
constexpr uint16_t kLoopingLook = 51;
constexpr uint32_t kTimedLayerMs = 23000;
constexpr int32_t kTimedLayerFirstSound = 146;
// These are picture numbers in the library itself, not offsets from BodyBase: 4250 to 4329 is 80
// frames.
constexpr int32_t kSpecialFirst = 4250;
constexpr int32_t kSpecialLast = 4329;
constexpr int32_t kSpecialFrameTime = 80;
constexpr int32_t kExtraFromFrame = 4297;

}  // namespace

// Appearance 35 falls in 33..41 and gives 2040 + 60 × 2 = 2160. An appearance outside the ranges,
// such as 67, gives 0, the same base as appearance 0.
int32_t NpcAppearanceFrameOffset(uint16_t appearance) {
    for (const AppearanceFrames& frames : kAppearanceFrames) {
        if (AppearanceBetween(appearance, frames.first, frames.last)) {
            return frames.base + frames.step * (appearance - frames.first);
        }
    }
    return 0;
}

// Hiding leaves the old range in place, as DrawChr looks at MarkOn first. Showing a mark again
// begins at its first picture.
void TNpcActor::SetHeadMark(int32_t series, int32_t first, int32_t count) {
    MarkOn = series != kMarkOff;
    if (!MarkOn) return;
    MarkStart = first;
    MarkCount = count;
    MarkFrame = 0;
}

// EndFrame is the last frame shown, not one past it: 4 frames from 8 run 8..11. Frames are counted
// from BodyBase, which LoadSurface adds.
void TNpcActor::StandFrames(int32_t first, const TActionFrames& stand, uint32_t now) {
    StartFrame = first;
    EndFrame = first + stand.Frames - 1;
    FrameTime = stand.FrameTime;
    FrameTick = now;
    IdleFrameCount = stand.Frames;
    ComputeStepOffset(Dir, 0, 0, 1);
}

// Both ends are shown, and both count from BodyBase. A call while a layer runs restarts it at its
// first frame.
void TNpcActor::StartEffectLayer(int32_t first, int32_t last, int32_t frameTime, uint32_t now) {
    EffectLayerOn = true;
    EffectStartFrame = EffectFrame = first;
    EffectEndFrame = last;
    EffectFrameTick = now;
    EffectFrameTime = frameTime;
}

void TNpcActor::CalcActorFrame() {
    Casting = false;
    // A negative frame means that none is chosen yet, and LoadSurface then shows no body. It stays
    // so when the appearance has no action table.
    CurrentFrame = -1;
    BodyBase = NpcAppearanceFrameOffset(Appearance);
    ActionTable = ActionTableForRace(Race, Appearance);
    if (!ActionTable) return;
    // The directions fold onto three, so 4 and 7 both become 1. This must come before the frame
    // ranges, which are picked by Dir.
    Dir %= kNpcDirections;
    const uint32_t now = sys::TickMs();
    switch (Action) {
        case msgid::kTurn:
            // A turn or hit must not replace the frame range of the running special animation. Run
            // clears the flag before it queues the turn that ends it.
            if (!SpecialAnim) CalcStandFrames(now);
            break;
        case msgid::kHit:
            if (!SpecialAnim) CalcActFrames(now);
            break;
        // Only the effect layer starts here, and the body's frame range stays as it was.
        // StepEffectLayer ends the layer once FxTimed and FxStartTick say its time is over.
        case msgid::kMonsterAppear:
            if (Appearance != kTimedLayerLook) break;
            FxTimed = true;
            FxStartTick = now;
            {
                // Seeding from the tick picks one of seven sounds, 146 to 152.
                std::minstd_rand random(now);
                engine::PlaySound(kTimedLayerFirstSound + static_cast<int32_t>(random() % 7));
            }
            StartEffectLayer(60, 71, 100, now);
            break;
        case msgid::kWalkSecond:
            if (Appearance != kSpecialLook) break;
            StartFrame = kSpecialFirst;
            EndFrame = kSpecialLast;
            CurrentFrame = -1;
            FrameTime = kSpecialFrameTime;
            FrameTick = now;
            SpecialAnim = true;
            break;
        default:
            break;
    }
}

void TNpcActor::CalcStandFrames(uint32_t now) {
    const TActionFrames& stand = (*ActionTable)[ActStand];
    if (IsStill(Appearance)) {
        StandFrames(stand.Start, stand, now);
        // Of the still NPCs, 61, 65, 66, 70..75 and 90..92 keep a layer. The others have it
        // switched off here, which also stops one left from before.
        EffectLayerOn = !HasNoStandLayer(Appearance);
        if (!EffectLayerOn) return;
        if (Appearance == 61) {
            StartEffectLayer(stand.Start + 20, stand.Start + 39, stand.FrameTime, now);
        } else {
            // Four frames follow: 65 and 66 take stand.Start + 180 to 183, the rest stand.Start +
            // 4 to 7.
            const int32_t first = stand.Start + (Appearance == 65 || Appearance == 66 ? 180 : 4);
            StartEffectLayer(first, first + 3, 600, now);
        }
        return;
    }
    StandFrames(stand.First(Dir), stand, now);
    // A running layer is left alone, or each turn would throw its loop back to the first frame.
    // The ten frames begin at the EffectStartFrame the actor already holds.
    if ((Appearance == 33 || Appearance == 34) && !EffectLayerOn) {
        StartEffectLayer(EffectStartFrame, EffectStartFrame + 9, 300, now);
    } else if (IsEffectOnly(Appearance)) {
        // The stand action ends at its first frame step: these NPCs are their effect layer alone.
        StartFrame = 20;
        EndFrame = 10;
        StartEffectLayer(0, 19, 100, now);
    } else if (Appearance == kLoopingLook) {
        StartEffectLayer(60, 67, 500, now);
    }
}

void TNpcActor::CalcActFrames(uint32_t now) {
    const TActionFrames& stand = (*ActionTable)[ActStand];
    const TActionFrames& attack = (*ActionTable)[ActAttack];
    const bool turning = Appearance == 33 || Appearance == 34 || Appearance == kTimedLayerLook;
    // These appearances have no act frames of their own, so a hit plays the stand frames again.
    // FrameTime is not set here and keeps its earlier value.
    if (turning || (IsStill(Appearance) && !AppearanceBetween(Appearance, 82, 84))) {
        StartFrame = turning ? stand.First(Dir) : stand.Start;
        EndFrame = StartFrame + stand.Frames - 1;
        FrameTick = now;
        IdleFrameCount = stand.Frames;
        return;
    }
    StartFrame = attack.First(Dir);
    EndFrame = StartFrame + attack.Frames - 1;
    FrameTime = attack.FrameTime;
    FrameTick = now;
    if (Appearance == kLoopingLook) StartEffectLayer(60, 67, 500, now);
    // These three act without direction, so their range replaces the one just taken by Dir and
    // must be set after it. They keep the attack's FrameTime.
    if (AppearanceBetween(Appearance, 82, 84)) {
        StartFrame = attack.Start;
        EndFrame = StartFrame + stand.Frames;
    }
}

int32_t TNpcActor::GetIdleFrame(bool /*fightStance*/) {
    // The table is looked up afresh, so the result does not depend on CalcActorFrame having run.
    const TActorActionTable* table = ActionTableForRace(Race, Appearance);
    if (!table) return 0;
    Dir %= kNpcDirections;
    const TActionFrames& stand = (*table)[ActStand];
    // An IdleFrame outside the stand frames falls back to the first: with 4 frames, 3 is kept and
    // 4 becomes 0.
    const int32_t idle = IdleFrame >= 0 && IdleFrame < stand.Frames ? IdleFrame : 0;
    return (IsStill(Appearance) ? stand.Start : stand.First(Dir)) + idle;
}

void TNpcActor::Run() {
    TActor::Run();
    // Its special animation and effect layer step on their own time: stepped every frame.
    Wake();
    if (Appearance == kSpecialLook && SpecialAnim) {
        // Once set at frame 4297, the flag holds until the animation ends, so the second picture
        // stays for all the later frames.
        if (!ExtraShown && CurrentFrame == kExtraFromFrame) ExtraShown = true;
        if (CurrentFrame >= EndFrame) {
            // The flag has to fall before the turn is handled, because CalcActorFrame ignores
            // turns while it is set. That turn brings the stand frames back.
            SpecialAnim = false;
            ExtraShown = false;
            QueueMsg(msgid::kTurn, CellX, CellY, Dir, Feature, State, {}, 0);
        }
    }
    const uint32_t now = sys::TickMs();
    const int32_t before = EffectFrame;
    if (EffectLayerOn) StepEffectLayer(now);
    // Pictures are fetched only when the layer's frame really moved. Setting LastFrameChange also
    // puts off the timed reload in DrawChr.
    if (EffectFrame != before) {
        LastFrameChange = now;
        LoadSurface();
    }
}

void TNpcActor::StepEffectLayer(uint32_t now) {
    // While casting, the layer runs three times as fast: a frame time of 100 waits 33 ms, one of
    // 500 waits 167 ms.
    const int32_t wait = Casting ? static_cast<int32_t>(std::nearbyint(EffectFrameTime / 3.0)) : EffectFrameTime;
    // A negative wait would turn into a huge unsigned number and freeze the layer, hence the floor
    // of 0. The unsigned difference stays right when the tick counter wraps. A late call steps one
    // frame and does not catch up.
    if (now - EffectFrameTick <= static_cast<uint32_t>(std::max(wait, 0))) return;
    EffectFrameTick = now;
    if (EffectFrame < EffectEndFrame) {
        ++EffectFrame;
        return;
    }
    // The time is looked at only after the last frame, so the loop is never cut short. If 23
    // seconds pass at frame 65 of 60..71, the layer still plays to 71 before it goes off.
    if (FxTimed && now - FxStartTick > kTimedLayerMs) {
        EffectLayerOn = false;
        FxTimed = false;
    }
    EffectFrame = EffectStartFrame;
}

}  // namespace vq
