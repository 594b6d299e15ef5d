// The monster classes' shared frame rules, frame step and layer drawing.
#include "actors/MonActor.h"

#include <algorithm>
#include <cmath>

#include "actors/ActorPictures.h"
#include "core/DebugLog.h"
#include "engine/DrawEIImages.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq {

namespace {

constexpr uint8_t kOpaque = 255;
constexpr uint32_t kReloadMs = 60000;
constexpr uint32_t kIdleAfterActionMs = 200;
constexpr uint32_t kIdleFrameMs = 500;

}  // namespace

engine::TEngZvImages* MonsterLibrary(int32_t n) { return MonsterLibraries[n - 1]; }

void TMonPicture::Fetch(engine::TEngZvImages* library, int32_t index, std::string_view libraryName) {
    Surface = FetchActorPicture(library, index, X, Y, libraryName);
}

const TActorActionTable* TMonActor::BeginFrames() {
    // -1 lies outside any frame range, so the next MonsterFrameStep moves to StartFrame, sees a
    // changed frame and loads the new pictures.
    CurrentFrame = -1;
    BodyBase = AppearanceFrameOffset(Appearance);
    ActionTable = ActionTableForRace(Race, Appearance);
    return ActionTable;
}

void TMonActor::TakeEntry(const TActionFrames& entry, int32_t dir) {
    StartFrame = entry.First(dir);
    EndFrame = entry.Last(dir);
    FrameTime = entry.FrameTime;
    FrameTick = sys::TickMs();
}

void TMonActor::TakeStill(int32_t frame, int32_t frameTime) {
    StartFrame = EndFrame = frame;
    FrameTime = frameTime;
    FrameTick = sys::TickMs();
}

bool TMonActor::TakeStruckOrDying(const TActorActionTable& table) {
    switch (Action) {
        case kActStruck:
            TakeEntry(table[ActStruck], Dir);
            // Must follow TakeEntry, which has just set the table's own frame time; a struck
            // creature uses its personal one.
            FrameTime = StruckFrameTime;
            return true;
        case kActDieAtEnd:
            TakeLastFrame(table[ActDie], Dir);
            return true;
        case kActDie:
            TakeEntry(table[ActDie], Dir);
            return true;
        default:
            return false;
    }
}

void TMonActor::TakeTurn(const TActorActionTable& table) {
    TakeEntry(table[ActStand], 0);
    IdleFrameCount = table[ActStand].Frames;
    ClearShift();
}

void TMonActor::TakeHit(const TActorActionTable& table, int32_t dir) {
    TakeEntry(table[ActAttack], dir);
    FightStanceTick = sys::TickMs();
    ClearShift();
}

void TMonActor::TakeWalk(const TActorActionTable& table, bool backwards) {
    const TActionFrames& walk = table[ActWalk];
    TakeEntry(walk, Dir);
    StepTicks = walk.StepTicks;
    MoveSteps = 1;
    // A multi-move covers several cells at once: the creature takes its end cell right away, and
    // the step offset below is worked out over MoveSteps cells.
    if (Action == kActMultiMove) {
        MoveSteps = MultiMoveSteps;
        CellX = MultiMoveX;
        CellY = MultiMoveY;
    }
    // Walking backwards changes only the direction of the shift. The frames were taken for Dir
    // above, so the creature keeps facing forward.
    ComputeStepOffset(backwards ? BackDirection(Dir) : Dir, MoveSteps, 0, walk.Frames);
}

int32_t TMonActor::IdleOf(const TActionFrames& stand, int32_t dir) {
    IdleFrameCount = stand.Frames;
    // The idle frame may come from an entry with more frames: frame 5 of a four-frame stand falls
    // back to the first. IdleFrame itself is not changed.
    const int32_t idle = IdleFrame >= 0 && IdleFrame < stand.Frames ? IdleFrame : 0;
    return stand.First(dir) + idle;
}

int32_t TMonActor::StandardIdleFrame(const TActorActionTable& table) {
    // The corpse picture has no direction, while the last dying frame is taken by Dir.
    if (Dead) return CorpseShown ? table[ActDeath].Start : table[ActDie].Last(Dir);
    return IdleOf(table[ActStand], Dir);
}

int32_t TMonActor::HurriedTime(int32_t time) const {
    // A frame time of 100 ms becomes 67 and one of 50 becomes 33.
    return Hurry ? static_cast<int32_t>(std::nearbyint(time * 2 / 3.0)) : time;
}

// Advances the effect layer, the body and the idle cycle, each on its own tick, then loads the
// pictures at most once. Moving actions leave before anything is touched, because another step
// plays them.
void TMonActor::MonsterFrameStep(const FrameStepRules& rules) {
    if (std::find(rules.movingActions.begin(), rules.movingActions.end(), Action) != rules.movingActions.end()) {
        return;
    }
    UpdateHurry();
    PlayFrameSound(CurrentFrame - StartFrame);
    FrameChanged(CurrentFrame - StartFrame);
    const uint32_t now = sys::TickMs();
    if (rules.stepsEffectLayer && EffectLayerOn) {
        // Clamping at 0 matters because a negative time cast to unsigned would be huge and the
        // layer would hardly ever step.
        if (now - EffectFrameTick > static_cast<uint32_t>(std::max(HurriedTime(EffectFrameTime), 0))) {
            if (EffectFrame < EffectEndFrame) {
                ++EffectFrame;
                EffectFrameTick = now;
            } else {
                EffectLayerOn = false;
                EffectLayerEnded();
            }
        }
    }
    if (rules.stepsEffectLayer) EffectLayerChecked();
    const int32_t before = CurrentFrame;
    if (Action != 0) {
        // Brings in a fresh action's -1, or a frame left from another range, before the time test.
        // With the time already up, the same pass also steps on to the second frame.
        if (CurrentFrame < StartFrame || CurrentFrame > EndFrame) CurrentFrame = StartFrame;
        if (now - FrameTick > static_cast<uint32_t>(std::max(HurriedTime(FrameTime), 0))) {
            if (CurrentFrame < EndFrame) {
                ++CurrentFrame;
                FrameTick = now;
            } else {
                // The last frame is held for its full time before the action ends. Action is
                // cleared before both hooks run, so a class that tests it in BodyFrameStepped does
                // not fire again on this closing step.
                Action = 0;
                MonsterActionEnded();
            }
            BodyFrameStepped();
        }
        // Holding the idle cycle at its start during an action gives the first idle frame its full
        // time afterwards.
        IdleFrame = 0;
        IdleTick = now;
    }
    // Idling waits until 200 ms after ActionEndTick, so actions that follow closely do not flash
    // an idle pose between them.
    if (Action == 0 && now - ActionEndTick > kIdleAfterActionMs) {
        if (now - IdleTick > kIdleFrameMs) {
            IdleTick = now;
            // With four idle frames the count runs 0, 1, 2, 3 and back to 0; a count of 0 or 1
            // stays at 0.
            if (++IdleFrame >= IdleFrameCount) IdleFrame = 0;
        }
        ResetMotion();
    }
    // A running effect layer steps on its own time.
    if (Action == 0 && !(rules.stepsEffectLayer && EffectLayerOn)) RestUntilDue(now, kIdleFrameMs, true);
    // Comparing with the frame at the start of the pass covers the body and the idle cycle with a
    // single load. It also restarts the minute that ReloadWhenStale measures.
    if (CurrentFrame != before) {
        LastFrameChange = now;
        LoadSurface();
    }
}

void TMonActor::ReloadWhenStale() {
    const uint32_t now = sys::TickMs();
    if (now - LastFrameChange > kReloadMs) {
        // Setting the tick here limits a still creature to one reload a minute instead of one at
        // each draw.
        LastFrameChange = now;
        LoadSurface();
    }
}

void TMonActor::DrawLayer(const TMonPicture& picture, int32_t x, int32_t y, int32_t mode) const {
    if (!picture.Surface || !ImageDraw) return;
    ImageDraw->DrawImage(picture.Surface, x + picture.X + ShiftX, y + picture.Y + ShiftY, mode, kOpaque);
}

void TMonActor::LogFailure(std::string_view label) { WriteDebugLog(label); }

}  // namespace vq
