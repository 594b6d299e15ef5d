// Attacking a creature: the special hits the server's skill flags unlock, the range tests they need,
// and the approach to a creature out of reach. Also doors and the follow-up hit.
#include <cstdlib>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainItems.h"
#include "core/ClMainInput.h"
#include "core/ProtocolIds.h"
#include "platform/sys/Clock.h"
#include "world/MShare.h"
#include "world/MShareItems.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr uint8_t kHeavyWeaponKind = 6;
// In cells, tested on each axis separately: 4 away keeps the walk mode as it was, 5 away runs.
constexpr int32_t kApproachRunBeyond = 4;
constexpr int32_t kLongHitMagic = 12;

// The special hit an adjacent attack uses, by the skill flags (the first rule that matches), or 0.
uint16_t SpecialHit(TPlayerInput& input, TfrmMain& form, const TActor& player, int32_t dir) {
    // Fire and power hits are used up by clearing their flags here, so the caller must be ready to
    // queue the result. The other flags stay set. With 6 MP and the FIR, WID and CRS flags, fire
    // is passed over for want of 7 and the wide hit wins, because it is tested before the cross
    // hit.
    const int32_t mp = player.Abil.MP;
    if (HitFlags.HitFlagFIR && mp >= 7) {
        HitFlags.HitFlagFIR = 0;
        return reqid::kActFireHit;
    }
    if (HitFlags.HitFlagPWR) {
        HitFlags.HitFlagPWR = 0;
        return reqid::kActPowerHit;
    }
    if (HitFlags.HitFlagWID && mp >= 3) return reqid::kActWideHit;
    if (HitFlags.HitFlagCRS && mp >= 6) return reqid::kActCrossHit;
    // Knowing the magic is enough by itself; the range test matters only for a player without it.
    if (HitFlags.HitFlagLNG && player.Job == 0 &&
        (input.TargetInSwordLongAttackRange(dir) || form.ItemsArea().GetMagicByID(kLongHitMagic))) {
        return reqid::kActLongHit;
    }
    if (HitFlags.HitFlagCK2 && mp >= 5) return reqid::kActCk2Hit;
    return 0;
}

bool LivingActor(const TActor* actor) { return actor && !actor->Dead; }

}  // namespace

// Called for the click and again by the timer while the target stands. Each call either tries a
// hit from an adjacent cell or sets a walk target to get closer, so approach and attack follow
// from repeated calls.
void TPlayerInput::AttackTarget(TActor* actor) {
    TActor* player = Actors.PlayerActor;
    if (!actor || !player) return;
    // Kept as an id and not as a pointer, so SendFollowUpHit can look the actor up again after it
    // may have left the scene.
    lastAttackedId_ = static_cast<int32_t>(actor->RecogId);
    const TClientItem& weapon = ItemTables.EquipSlots[1];
    uint16_t ident = !weapon.IsEmpty() && weapon.Std.Kind() == kHeavyWeaponKind ? reqid::kActHeavyHit : reqid::kActHit;
    const int32_t dir = DirectionToward(player->CellX, player->CellY, actor->CellX, actor->CellY);
    const int32_t dx = std::abs(player->CellX - actor->CellX);
    const int32_t dy = std::abs(player->CellY - actor->CellY);
    const uint32_t now = sys::TickMs();

    if (dx <= 1 && dy <= 1 && !actor->Dead) {
        if (CanStartAction() && CanSendAction() && AttackIntervalPassed()) {
            // Asked only once the timing tests have passed; otherwise a one-time flag would be
            // spent on a hit that is never queued.
            if (const uint16_t special = SpecialHit(*this, form_, *player, dir); special != 0) ident = special;
            // Takes precedence over both the plain and the special hit.
            if (HitFlags.HitFlagCK111) ident = reqid::kActCk111Hit;
            QueueOwnAction(ident, player->CellX, player->CellY, dir);
            Input.LastAttackTick.Mark(now);
        }
        // Marked for a hit that came too early as well, so the wait before walking starts in
        // either case.
        Input.LastAttackTryTick.Mark(now);
        return;
    }
    if (dx > kApproachRunBeyond || dy > kApproachRunBeyond || actor->Dead) {
        Input.WalkMode = WalkModeKind::Run;
    } else if (HitFlags.HitFlagDAILY && player->Abil.MP >= 10 &&
               TargetOnLongLine(player->CellX, player->CellY, actor->CellX, actor->CellY) && CanStartAction() &&
               CanSendAction() && AttackIntervalPassed()) {
        // Cleared on use, so the timer's next call does not charge again on the same flag.
        HitFlags.HitFlagDAILY = 0;
        QueueOwnAction(reqid::kActChargeHit, player->CellX, player->CellY, dir);
        Input.LastAttackTick.Mark(now);
        Input.LastAttackTryTick.Mark(now);
    }
    // Set after a charge too. Since dir points from the player to the actor, this cell lies on the
    // player's side of it.
    const Cell beside = CellBehind(actor->CellX, actor->CellY, dir);
    Walk.WalkTargetX = beside.x;
    Walk.WalkTargetY = beside.y;
}

bool TPlayerInput::TargetOnLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t dx = std::abs(x1 - x2);
    const int32_t dy = std::abs(y1 - y2);
    // Straight lines reach up to 4 cells, diagonals 2 to 4. From 10,10 the cell 13,13 fits, while
    // 11,11 is too near and 13,12 is on no line.
    return (dx <= 4 && dy == 0) || (dx == 0 && dy <= 4) || (dx == dy && dx >= 2 && dx <= 4);
}

bool TPlayerInput::TargetInSwordLongAttackRange(int32_t dir) {
    const TActor* player = Actors.PlayerActor;
    if (!player || !Scene()) return false;
    const Cell first = CellInFront(player->CellX, player->CellY, dir);
    const Cell second = CellInFront(first.x, first.y, dir);
    // Only the second cell ahead is tested; what stands on the first does not matter.
    return LivingActor(Scene()->ActorAtCell(second.x, second.y));
}

// The creatures in front of the player in dir, and in the first neighbouring direction (dir + 1,
// dir + 2, dir - 1) that has one.
static bool TwoInFront(TPlayScene& scene, const TActor& player, int32_t dir, bool skipRace1) {
    auto inFront = [&](int32_t d) {
        const Cell c = CellInFront(player.CellX, player.CellY, d);
        return scene.ActorAtCell(c.x, c.y);
    };
    const TActor* first = inFront(dir);
    const TActor* second = nullptr;
    // Adding 7 steps one direction back without going below zero: from 0 it gives 7. The search
    // stops at the first side that holds an actor, dead or alive, so a corpse there makes the
    // answer false.
    for (const int32_t d : {(dir + 1) % 8, (dir + 2) % 8, (dir + 7) % 8}) {
        if ((second = inFront(d)) != nullptr) break;
    }
    if (!first || !second || first->Dead || second->Dead) return false;
    return !skipRace1 || (first->Race != 1 && second->Race != 1);
}

// Refuses when either of the two actors is of race 1, which CanCrossHit accepts.
bool TPlayerInput::CanWideHit(int32_t dir) {
    return Actors.PlayerActor && Scene() && TwoInFront(*Scene(), *Actors.PlayerActor, dir, true);
}

bool TPlayerInput::CanCrossHit(int32_t dir) {
    return Actors.PlayerActor && Scene() && TwoInFront(*Scene(), *Actors.PlayerActor, dir, false);
}

// True tells only that the request was sent; the door's state is not changed here. A door number
// below 1 means the cell has no door.
bool TPlayerInput::RequestDoorOpen(int32_t x, int32_t y) {
    if (!Map) return false;
    const int32_t door = Map->GetDoor(x, y);
    if (door < 1 || Map->IsDoorOpen(x, y)) return false;
    link_.SendRequest(reqid::kOpenDoor, door, x, y, 0);
    return true;
}

void TPlayerInput::SendFollowUpHit() {
    const TActor* player = Actors.PlayerActor;
    const TActor* target = Scene() ? Scene()->FindActorById(lastAttackedId_) : nullptr;
    if (!player || !target) return;
    // The direction comes from where both stand now, not from the earlier attack.
    link_.SendRequest(reqid::kFollowUpHit, DirectionToward(player->CellX, player->CellY, target->CellX, target->CellY), 0,
                0, 0);
}

}  // namespace vq
