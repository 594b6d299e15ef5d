// A creature's moves: the frame advance of a move on each move tick and the pixel shift that slides
// the creature from its origin cell to its destination.
#include <algorithm>

#include "actors/Actor.h"
#include "core/HUtil32.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint32_t kRushPauseMs = 300;
constexpr uint32_t kStepBackPauseMs = 1000;
// The rush that returns ends this many frames before its last one.
constexpr int32_t kRushBackFramesLeft = 3;
constexpr int32_t kFirstFootstepFrame = 1;
constexpr int32_t kSecondFootstepFrame = 4;

bool IsForwardMove(int32_t action) {
    return action == kActWalk || action == kActRun || action == kActRunThree || action == kActRush ||
           action == kActRushBack || action == kActMultiMove;
}

// How the display cell and the shift follow a direction: dx, dy of the step, and the term added to
// the frames left before the rounding that picks the origin or the destination cell.
struct DirStep {
    int32_t dx;
    int32_t dy;
    int32_t bias;  // 1: + m, -1: - m, -2: - m4
};
constexpr DirStep kDirSteps[8] = {
    {0, -1, 0}, {1, -1, 1}, {1, 0, 0}, {1, 1, -1}, {0, 1, -2}, {-1, 1, -1}, {-1, 0, 0}, {-1, -1, 1},
};

}  // namespace

void TActor::ComputeStepOffset(int32_t dir, int32_t steps, int32_t cur, int32_t count) {
    DisplayX = CellX;
    DisplayY = CellY;
    if (!IsDirection(dir)) return;
    count = std::max(count, 1);
    cur = std::min(cur, count);
    const int32_t left = count - cur;
    const double x48 = 48.0 * steps / count;
    const double y32 = 32.0 * steps / count;
    const int32_t m = count >= 6 ? 2 : 0;
    const int32_t m4 = count >= 6 ? 1 : 0;
    const DirStep& d = kDirSteps[dir];
    const int32_t biasTerm = d.bias == 1 ? m : d.bias == -1 ? -m : d.bias == -2 ? -m4 : 0;
    const int32_t k = RoundHalfEven(static_cast<double>(left + biasTerm) / count) * steps;
    // Drawn from the origin cell while k is the step count, from the destination once it is 0.
    DisplayX = CellX - d.dx * k;
    DisplayY = CellY - d.dy * k;
    if (k != 0) {
        ShiftX = d.dx * RoundHalfEven(x48 * cur);
        ShiftY = d.dy * RoundHalfEven(y32 * cur);
    } else {
        ShiftX = -d.dx * RoundHalfEven(x48 * left);
        ShiftY = -d.dy * RoundHalfEven(y32 * left);
    }
}

void TActor::EndMove(uint32_t now) {
    Action = 0;
    ActionEnded = true;
    ActionEndTick = now;
}

bool TActor::MoveStep(int32_t /*counter*/) {
    const uint32_t now = sys::TickMs();
    const bool player = IsPlayer();
    if (player && Action != kActRush && Action != kActRushBack && Action != kActStepBack) {
        Guards.Overloaded = Abil.HandWeight > Abil.MaxHandWeight;
        if ((Action == kActWalk || Action == kActRun || Action == kActRunThree) && FootstepSound >= 0) {
            const int32_t index = CurrentFrame - StartFrame;
            if (index == kFirstFootstepFrame) engine::PlaySound(FootstepSound);
            if (index == kSecondFootstepFrame) engine::PlaySound(FootstepSound + 1);
        }
    }
    UpdateHurry();
    const int32_t before = CurrentFrame;
    if (IsForwardMove(Action)) {
        if (CurrentFrame < StartFrame || CurrentFrame > EndFrame) CurrentFrame = StartFrame - 1;
        if (CurrentFrame < EndFrame) {
            ++CurrentFrame;
            const bool rush = Action == kActRush || Action == kActRushBack;
            if (Hurry && !rush && CurrentFrame < EndFrame) ++CurrentFrame;
            ComputeStepOffset(Dir, MoveSteps, CurrentFrame - StartFrame + 1, EndFrame - StartFrame + 1);
        }
        if (Action == kActRushBack && CurrentFrame >= EndFrame - kRushBackFramesLeft) {
            CellX = DisplayX = ActionStartX;
            CellY = DisplayY = ActionStartY;
            ShiftX = ShiftY = 0;
            Action = 0;
            ActionEnded = true;
        } else if (CurrentFrame >= EndFrame && OwnActionMayEnd()) {
            if (player && Action == kActRush) {
                Guards.ActionPauseStart = now;
                Guards.ActionPauseTime = kRushPauseMs;
            }
            EndMove(now);
        }
    } else if (Action == kActStepBack) {
        if (CurrentFrame < StartFrame || CurrentFrame > EndFrame) CurrentFrame = EndFrame + 1;
        if (CurrentFrame > StartFrame) {
            --CurrentFrame;
            if (CurrentFrame > StartFrame) --CurrentFrame;
            ComputeStepOffset(BackDirection(Dir), MoveSteps, EndFrame - CurrentFrame + 1, EndFrame - StartFrame + 1);
        }
        if (CurrentFrame <= StartFrame) {
            EndMove(now);
            if (player) {
                Guards.ActionPauseStart = now;
                Guards.ActionPauseTime = kStepBackPauseMs;
            }
        }
    } else {
        return false;
    }
    if (CurrentFrame != before) {
        LastFrameChange = now;
        LoadSurface();
    }
    return true;
}

}  // namespace vq
