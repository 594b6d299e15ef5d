// The gates of the player's own actions, the own-action requests and the per-frame step toward the
// walk target. Actions are predicted: the player's creature starts an action at once and the next
// frame sends it; the server's answer frees the next one.
#include <cstdlib>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/ProtocolIds.h"
#include "dialogs/FState.h"
#include "dialogs/NpcBound.h"
#include "dialogs/market/StallWindow.h"
#include "dialogs/npc/LostItemWindow.h"
#include "dialogs/trade/StorageWindow.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint32_t kActionAnswerWaitMs = 10000;
constexpr uint32_t kActionLockMs = 1000;
constexpr int32_t kActionForbiddenBit = 1 << 26;
constexpr int32_t kOverweightPenaltyMs = 1500;

int32_t PackCell(int32_t x, int32_t y) {
    return static_cast<int32_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

// A mount or a ride value lets the run step cover three cells.
bool RunsThreeCells(const TActor& player) { return player.MountCode != 0 || player.FeatureWord != 0; }

}  // namespace

bool TPlayerInput::CanSendAction() {
    if (!form_.ActionWaiting) return true;
    // An answer that never came is given up; this call still refuses.
    if (sys::TickMs() - ActionSentTick > kActionAnswerWaitMs) form_.ActionWaiting = 0;
    return false;
}

bool TPlayerInput::CanStartAction() {
    TActor* player = Actors.PlayerActor;
    if (Input.StallSetUp || !player || !player->IsAtRest()) return false;
    if ((player->State & kActionForbiddenBit) != 0) return false;
    return sys::TickMs() - Guards.ActionPauseStart > Guards.ActionPauseTime;
}

bool TPlayerInput::AttackIntervalPassed() {
    const TActor* player = Actors.PlayerActor;
    if (!player) return false;
    const int32_t levelBonus = std::min<int32_t>(370, player->Abil.Level * 14);
    const int32_t speed = static_cast<int8_t>(player->AttackSpeed);
    const int32_t bonus = std::min<int32_t>(700, levelBonus + speed * Input.AttackSpeedStep);
    int32_t interval = Input.AttackBaseInterval - bonus;
    if (Guards.Overloaded) interval += kOverweightPenaltyMs;
    if (interval < 0) interval = 0;
    const uint32_t now = sys::TickMs();
    if (AttackTick.Since(now) <= static_cast<uint32_t>(interval)) return false;
    AttackTick.Mark(now);
    return true;
}

bool TPlayerInput::ActionLockFree() {
    if (ActionLocked && sys::TickMs() - ActionLockTick > kActionLockMs) ActionLocked = 0;
    return !ActionLocked && !Conn.MapChangePending && !Conn.GateChangePending;
}

void TPlayerInput::ActionRefused() {
    Walk.WalkTargetX = -1;
    Walk.WalkTargetY = -1;
    ActionLocked = 1;
    ActionLockTick = sys::TickMs();
    if (Actors.PlayerActor) Actors.PlayerActor->RevertMove();
}

void TPlayerInput::SendActMsg(uint16_t ident, int32_t x, int32_t y, int32_t dir) {
    if (Input.StallSetUp) return;
    link_.SendRequest(ident, PackCell(x, y), 0, dir, 0);
    form_.ActionWaiting = 1;
    ActionSentTick = sys::TickMs();
}

void TPlayerInput::SendSpellMsg(uint16_t ident, int32_t x, int32_t y, int32_t magicId, int32_t targetId) {
    if (Input.StallSetUp) return;
    const auto id = static_cast<uint32_t>(targetId);
    link_.SendRequest(ident, PackCell(x, y), static_cast<int32_t>(id & 0xFFFF), magicId, static_cast<int32_t>(id >> 16));
    form_.ActionWaiting = 1;
    ActionSentTick = sys::TickMs();
}

TPlayScene* TPlayerInput::Scene() const { return form_.PlaySceneIfMade(); }

void TPlayerInput::QueueOwnAction(uint16_t ident, int32_t x, int32_t y, int32_t dir) {
    Actors.PlayerActor->QueueMsg(ident, x, y, dir, 0, 0, {}, 0);
}

void TPlayerInput::StepPlayInput() {
    CastPendingMagicKey();
    StepTowardTarget();
}

void TPlayerInput::TurnToward(int32_t dir) {
    TActor& player = *Actors.PlayerActor;
    if (player.Dir != dir) QueueOwnAction(reqid::kActTurn, player.CellX, player.CellY, dir);
}

void TPlayerInput::WalkTowardTarget(int32_t dir) {
    TActor& player = *Actors.PlayerActor;
    if (!ActionLockFree() || MagicDelayPassed() <= 0) {
        Walk.WalkTargetX = -1;
        return;
    }
    const Cell next = CellInFront(player.CellX, player.CellY, dir);
    if (Scene()->IsCellFree(next.x, next.y)) {
        player.ReplaceQueuedMsg(reqid::kActWalk, next.x, next.y, dir, 0, 0, {}, 0);
        Input.LastStepTick.Mark(sys::TickMs());
        return;
    }
    // A closed door is asked open; a cell the map blocks (no creature there) is passed by a step to
    // either side.
    if (!RequestDoorOpen(next.x, next.y) && !Scene()->IsCellOccupied(next.x, next.y)) {
        for (const int32_t side : {DirectionBefore(dir), DirectionAfter(dir)}) {
            const Cell sideCell = CellInFront(player.CellX, player.CellY, side);
            if (Map && Map->CanMove(sideCell.x, sideCell.y)) {
                player.ReplaceQueuedMsg(reqid::kActWalk, sideCell.x, sideCell.y, side, 0, 0, {}, 0);
                Input.LastStepTick.Mark(sys::TickMs());
                return;
            }
        }
    }
    TurnToward(dir);
    Walk.WalkTargetX = -1;
}

void TPlayerInput::RunTowardTarget(int32_t dir) {
    TActor& player = *Actors.PlayerActor;
    const int32_t distance = CellDistance(player.CellX, player.CellY, Walk.WalkTargetX, Walk.WalkTargetY);
    const bool hpAllows = HpAllowsRun(player) > 0;
    if (RunsThreeCells(player) && distance >= 3 && hpAllows && ActionLockFree()) {
        int32_t x = player.CellX, y = player.CellY;
        StepThreeInDirection(dir, x, y);
        if (Scene()->CanRunThreeCells(player.CellX, player.CellY, x, y)) {
            player.ReplaceQueuedMsg(reqid::kActRideRun, x, y, dir, 0, 0, {}, 0);
            Input.LastStepTick.Mark(sys::TickMs());
        } else {
            Input.WalkMode = WalkModeKind::Walk;
            WalkTowardTarget(dir);
        }
        return;
    }
    if (distance >= 2 && hpAllows) {
        if (!ActionLockFree()) {
            Walk.WalkTargetX = -1;
            return;
        }
        int32_t x = player.CellX, y = player.CellY;
        StepTwoInDirection(dir, x, y);
        if (Scene()->CanRunTwoCells(player.CellX, player.CellY, x, y)) {
            player.ReplaceQueuedMsg(reqid::kActRun, x, y, dir, 0, 0, {}, 0);
            Input.LastStepTick.Mark(sys::TickMs());
        } else {
            Input.WalkMode = WalkModeKind::Walk;
            WalkTowardTarget(dir);
        }
        return;
    }
    // Too close to run, or too weak: face the target and walk one step.
    TurnToward(dir);
    Walk.WalkTargetX = -1;
    WalkTowardTarget(dir);
}

void TPlayerInput::StepTowardTarget() {
    TActor* player = Actors.PlayerActor;
    if (!player || Input.StallOpen || !Scene()) return;
    const bool onTarget = player->CellX == Walk.WalkTargetX && player->CellY == Walk.WalkTargetY;
    if (Walk.WalkTargetX >= 0 && CanStartAction() && CanSendAction() && !onTarget) {
        const int32_t dir = DirectionToward(player->CellX, player->CellY, Walk.WalkTargetX, Walk.WalkTargetY);
        if (Input.WalkMode == WalkModeKind::Run) {
            RunTowardTarget(dir);
        } else {
            WalkTowardTarget(dir);
        }
    }
    Walk.WalkTargetX = -1;

    TChrMsg& own = player->LastOwnMove;
    if (own.Ident > 0) {
        if (own.Ident == reqid::kActSpell) {
            SendSpellMsg(reqid::kActSpell, own.X, own.Y, own.Dir, own.State);
        } else {
            SendActMsg(static_cast<uint16_t>(own.Ident), own.X, own.Y, own.Dir);
        }
        own.Ident = 0;
    }

    if (Merchant.NpcCellX != -1 &&
        WalkedAwayFromNpc(Merchant.NpcCellX, Merchant.NpcCellY, player->CellX, player->CellY)) {
        if (Dialogs()) {
            Dialogs()->CloseNpcDialogs();
            Dialogs()->Storage().Close();
            Dialogs()->LostItems().Close();
            // Another player's stall on view goes; the own stall is not the NPC's and stays as it is.
            Dialogs()->StallWindow().EndOtherStall();
        }
        Merchant.NpcCellX = -1;
    }
}

}  // namespace vq
