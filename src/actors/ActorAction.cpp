// A creature's action as frames: the frame range and time of the current action, the idle frame, and
// the per-step animation of actions in place (with the spell's hold and fire).
#include <algorithm>
#include <initializer_list>

#include "actors/Actor.h"
#include "actors/ActorFrames.h"
#include "actors/ActorKinds.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// This value sits beside the named kAct codes in SteppedByMoveStep, so an action with it also
// makes Run return at once.
constexpr int32_t kComboMove = 60;
constexpr uint8_t kFacesUpOnlyRace = 62;
constexpr uint32_t kFightStanceMs = 4000;
constexpr uint32_t kIdleAfterActionMs = 200;
constexpr uint32_t kIdleFrameMs = 500;
// A negative start holds the first idle picture: GetIdleFrame shows frame 0 for an index below 0,
// and StepIdle needs ten steps of just over 500 ms to climb from -10 to 0.
constexpr int32_t kSlowIdleFrame = -10;
constexpr int32_t kDoubleSpellEffect = 51;

// The actions the move step plays; Run leaves them alone.
bool SteppedByMoveStep(int32_t action) {
    return InList(action, {kActRunThree, kActRush, kActRushBack, kActStepBack, kActWalk, kActRun, kActMultiMove,
                          kComboMove});
}

}  // namespace

// The player's own action ends only once its answer came, or was given up after its wait.
bool TActor::OwnActionMayEnd() const { return !IsPlayer() || !frmMain || frmMain->PlayerInput().CanSendAction(); }

// Sets the frame range and timing for Action, which Run then plays. CurrentFrame becomes -1,
// outside the range, so that Run snaps it to StartFrame. Without an action table it returns early,
// and the range of the earlier action stays.
void TActor::CalcActorFrame() {
    Casting = false;
    CurrentFrame = -1;
    BodyBase = AppearanceFrameOffset(Appearance);
    ActionTable = ActionTableForRace(Race, Appearance);
    // Must come before the switch, because the first and last frames are worked out from Dir.
    if (Race == kFacesUpOnlyRace) Dir = 0;
    if (!ActionTable) return;
    const TActorActionTable& table = *ActionTable;
    const uint32_t now = sys::TickMs();
    // With stampTick false, FrameTick keeps its old value, so time already passed counts towards
    // the first frame's wait.
    auto take = [&](const TActionFrames& e, bool stampTick = true) {
        StartFrame = e.First(Dir);
        EndFrame = e.Last(Dir);
        FrameTime = e.FrameTime;
        if (stampTick) FrameTick = now;
    };
    switch (Action) {
        case kActRush:
        case kActRushBack:
        case kActStepBack:
        case kActWalk:
        case kActMultiMove:
            take(table[ActWalk]);
            StepTicks = table[ActWalk].StepTicks;
            MoveSteps = 1;
            // The step count and the cell must be replaced before ComputeStepOffset below, which
            // is given MoveSteps.
            if (Action == kActMultiMove) {
                MoveSteps = MultiMoveSteps;
                CellX = MultiMoveX;
                CellY = MultiMoveY;
            }
            // A step back shifts the body opposite to Dir, while the frames taken above still face
            // Dir.
            ComputeStepOffset(Action == kActStepBack ? BackDirection(Dir) : Dir, MoveSteps, 0,
                              table[ActWalk].Frames);
            break;
        case kActTurn:
            take(table[ActStand]);
            IdleFrameCount = table[ActStand].Frames;
            ComputeStepOffset(Dir, 0, 0, 1);
            break;
        case kActHit:
            take(table[ActAttack]);
            FightStanceTick = now;
            ComputeStepOffset(Dir, 0, 0, 1);
            break;
        case kActStruck:
            take(table[ActStruck]);
            // Has to follow take, which has just written the table's own frame time.
            FrameTime = StruckFrameTime;
            break;
        case kActDieAtEnd:
            take(table[ActDie]);
            // Shrinks the range to the last frame of dying, so the fall is not played again.
            StartFrame = EndFrame;
            break;
        case kActCorpse:
            take(table[ActDeath]);
            // Replaces the range from take: the corpse frames start one picture further per
            // direction. With Start 100, Dir 3 and Frames 1, both ends are 103.
            StartFrame = table[ActDeath].Start + Dir;
            EndFrame = StartFrame + table[ActDeath].Frames - 1;
            break;
        case kActDie:
            take(table[ActDie]);
            break;
        case kActMonsterAttack:
            if ((AttackVariant & 0xFF) == 0) {
                take(table[ActStand], false);
            } else if ((AttackVariant & 0xFF) == 1) {
                take(table[ActAttack], false);
                FightStanceTick = now;
            }
            break;
        default:
            break;
    }
}

// Also refreshes IdleFrameCount, by which StepIdle wraps on its next call. An IdleFrame outside
// the stand frames shows the first one, but the field itself is left alone.
int32_t TActor::GetIdleFrame(bool /*fightStance*/) {
    if (!ActionTable) return 0;
    const TActorActionTable& table = *ActionTable;
    if (Dead) return CorpseShown ? table[ActDeath].Start : table[ActDie].Last(Dir);
    const TActionFrames& stand = table[ActStand];
    IdleFrameCount = stand.Frames;
    const int32_t idle = IdleFrame >= 0 && IdleFrame < stand.Frames ? IdleFrame : 0;
    return stand.First(Dir) + idle;
}

void TActor::ResetMotion() {
    ReverseFrames = false;
    if (sys::TickMs() - FightStanceTick > kFightStanceMs) FightStance = false;
    CurrentFrame = GetIdleFrame(FightStance);
    ComputeStepOffset(Dir, 0, 1, 1);
}

// ResetMotion runs even when no step is due, so an expired fight stance and the step offset are
// settled on each call.
void TActor::StepIdle(uint32_t now, uint32_t interval) {
    if (now - IdleTick > interval) {
        IdleTick = now;
        ++IdleFrame;
        if (IdleFrame >= IdleFrameCount) IdleFrame = 0;
    }
    ResetMotion();
}

// Records from when (RestSince) and for how many ms (RestFor) nothing in the idle state falls due.
// With an interval of 500 and 480 ms gone, RestFor is 21, since the wait passes only at 501.
void TActor::RestUntilDue(uint32_t now, uint32_t interval, bool waitsAfterMove) {
    // The ms until a wait of `wait` ms that began `elapsed` ms ago has passed (it passes once
    // exceeded); 0 when it has.
    const auto left = [](uint32_t elapsed, uint32_t wait) { return elapsed <= wait ? wait + 1 - elapsed : 0; };
    RestSince = now;
    // Run takes no idle step during this wait, so the idle and stance timers are left out.
    if (waitsAfterMove && now - ActionEndTick <= kIdleAfterActionMs) {
        RestFor = left(now - ActionEndTick, kIdleAfterActionMs);
        return;
    }
    // The unsigned difference survives a wrap of the tick counter: now 5 and IdleTick 4294967290
    // give 11 ms.
    RestFor = left(now - IdleTick, interval);
    if (FightStance) RestFor = std::min(RestFor, left(now - FightStanceTick, kFightStanceMs));
}

void TActor::FireSpellAtFireFrame() {
    if (CurSpell.FireCode > 0 && Scene) {
        const bool hitSound = Scene->NewMagic(*this, CurSpell);
        if (hitSound) {
            if (SpellHitSound >= 0) engine::PlaySound(SpellHitSound);
        } else if (CurSpell.EffectNum == kDoubleSpellEffect) {
            engine::MyPlaySound("wav\\M58-3.wav");
        } else if (SpellFlightSound >= 0) {
            engine::PlaySound(SpellFlightSound);
        }
    }
    // Cleared even when nothing was fired. Run calls this on each step while the fire frame is
    // held, and the zero keeps the spell from firing again.
    CurSpell.FireCode = 0;
}

// The sound and frame hooks get the frame index before this step moves it. Right after
// CalcActorFrame that index is negative, because CurrentFrame is still -1.
void TActor::Run() {
    if (SteppedByMoveStep(Action)) return;
    UpdateHurry();
    PlayFrameSound(CurrentFrame - StartFrame);
    FrameChanged(CurrentFrame - StartFrame);
    const int32_t before = CurrentFrame;
    const uint32_t now = sys::TickMs();
    if (Action != 0) {
        if (CurrentFrame < StartFrame || CurrentFrame > EndFrame) CurrentFrame = StartFrame;
        // A negative wait is raised to 0 first, as the cast would turn it into a huge one.
        if (now - FrameTick > static_cast<uint32_t>(std::max(FrameWait(), 0))) {
            if (CurrentFrame < EndFrame) {
                // While a spell is held FrameTick stays untouched, so the question is asked again
                // on the next run.
                if (!Casting || SpellFrameMayAdvance(now)) {
                    ++CurrentFrame;
                    if (Casting) ++SpellFrame;
                    FrameTick = now;
                }
            } else {
                if (DeleteAfterAction) DeleteNow = true;
                // Until the player's answer is in, Action stays set and the last frame remains on
                // screen.
                if (OwnActionMayEnd()) {
                    // Runs while Action and Casting still hold their values, so the hook can read
                    // what is ending.
                    ActionEndedHook();
                    Action = 0;
                    Casting = false;
                }
            }
        }
        if (Casting && SpellFrame == SpellFrameCount - 1) FireSpellAtFireFrame();
        IdleFrame = InList(Appearance, {0, 1, 43}) ? kSlowIdleFrame : 0;
        // Restarted on each step of an action, so the idle interval counts from the action's last
        // step.
        IdleTick = now;
    } else if (Race == kNpcRace && Appearance >= 54 && Appearance <= 58) {
        // These appearances idle at their own FrameTime and skip the wait after an action.
        const uint32_t interval = static_cast<uint32_t>(std::max(FrameTime, 0));
        StepIdle(now, interval);
        RestUntilDue(now, interval, false);
    } else {
        if (now - ActionEndTick > kIdleAfterActionMs) StepIdle(now, kIdleFrameMs);
        RestUntilDue(now, kIdleFrameMs, true);
    }
    if (CurrentFrame != before) {
        // DrawChr reads this tick too: its timed reload counts from the last frame change.
        LastFrameChange = now;
        LoadSurface();
    }
}

}  // namespace vq
