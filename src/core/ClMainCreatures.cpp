// The creature messages of the main switch that move or act: most go through the play screen to the
// creature they concern, which takes them as actions one at a time. The messages that set a
// creature's values are in ClMainCreaturesValues.cpp.
#include "core/ClMainWorld.h"

#include <algorithm>
#include <string>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/MessageRecords.h"
#include "core/ProtocolIds.h"
#include "world/BadInput.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

enum class CreatureRoute : uint8_t {
    Pass,          // to the play screen with the creature record
    MultiMove,     // the same, with the jump values kept on the known creature
    PassNotOwn,    // the same, not for the player's own creature
    Turn,          // the same, with two overlay codes and a third value
    Refused,       // the player's last action was refused; the creature turns in place
    Appear,        // created when unknown, then to the play screen; not for the player's own
    CellOnly,      // to the play screen with the cell alone
    CellNotOwn,    // the same, not for the player's own creature
    Leave,         // the creature leaves the view; not for the player's own
    QueueNotOwn,   // queued on the known creature, not for the player's own
    Queue,         // queued on the known creature, the player's own too
    Death,         // queued on the known creature, else passed on as a death at its last frame
};

// After some moves a name text may follow the creature record.
enum class NameUpdate : uint8_t { None, Plain, WithLevel };

struct CreatureArm {
    uint16_t first;
    uint16_t last;
    CreatureRoute route;
    NameUpdate name = NameUpdate::None;
    uint16_t queued = 0;  // the action queued, when not the message's own
};

constexpr CreatureArm kCreatureArms[] = {
    {msgid::kRideRun, msgid::kRideRun, CreatureRoute::PassNotOwn},
    {msgid::kRush, msgid::kRushSecond, CreatureRoute::Pass},
    {msgid::kKindHit, msgid::kKindHit, CreatureRoute::QueueNotOwn},
    {msgid::kStepBack, msgid::kStepBack, CreatureRoute::Pass, NameUpdate::Plain},
    {msgid::kTurn, msgid::kTurn, CreatureRoute::Turn, NameUpdate::WithLevel},
    {msgid::kWalk, msgid::kWalk, CreatureRoute::PassNotOwn},
    {msgid::kSit, msgid::kSit, CreatureRoute::QueueNotOwn},
    {msgid::kRun, msgid::kRun, CreatureRoute::PassNotOwn},
    {msgid::kHit, msgid::kHeavyHit, CreatureRoute::QueueNotOwn},
    {msgid::kPowerHit, msgid::kLongHit, CreatureRoute::QueueNotOwn},
    {msgid::kMonsterAction, msgid::kMonsterAction, CreatureRoute::CellOnly},
    {msgid::kWideHit, msgid::kMonsterAttack, CreatureRoute::QueueNotOwn},
    {msgid::kMonsterShow, msgid::kMonsterShow, CreatureRoute::Pass},
    {msgid::kActionRefusedTurn, msgid::kActionRefusedTurn, CreatureRoute::Refused},
    {msgid::kDisappear, msgid::kDisappearSecond, CreatureRoute::Leave},
    {msgid::kDeath, msgid::kDeath, CreatureRoute::Death},
    {msgid::kCorpse, msgid::kCorpse, CreatureRoute::Pass},
    {msgid::kDie, msgid::kDie, CreatureRoute::Death},
    {msgid::kSkillHitFirst, msgid::kSkillHitLast, CreatureRoute::QueueNotOwn},
    {msgid::kSkillHitExtra, msgid::kSkillHitExtra, CreatureRoute::QueueNotOwn},
    {msgid::kSitAlike, msgid::kSitAlike, CreatureRoute::QueueNotOwn, NameUpdate::None, msgid::kSit},
    {msgid::kVanish, msgid::kVanish, CreatureRoute::CellNotOwn},
    {msgid::kAppear, msgid::kAppear, CreatureRoute::Appear, NameUpdate::Plain},
    {msgid::kDisappearThird, msgid::kDisappearThird, CreatureRoute::Leave},
    {msgid::kVanishSecond, msgid::kVanishSecond, CreatureRoute::CellNotOwn},
    {msgid::kAppearSecond, msgid::kAppearSecond, CreatureRoute::Appear, NameUpdate::Plain},
    {msgid::kMultiCellMove, msgid::kMultiCellMove, CreatureRoute::MultiMove, NameUpdate::Plain},
    {msgid::kHeavyHitSecond, msgid::kHeavyHitSecond, CreatureRoute::QueueNotOwn},
    {msgid::kHitAsOwn, msgid::kHitAsOwn, CreatureRoute::Queue, NameUpdate::None, msgid::kHit},
    {msgid::kAttackAsOwn, msgid::kAttackAsOwn, CreatureRoute::Queue},
    {msgid::kWalkSecond, msgid::kWalkSecond, CreatureRoute::PassNotOwn},
};

const CreatureArm* FindCreatureArm(uint16_t ident) {
    for (const CreatureArm& arm : kCreatureArms) {
        if (ident >= arm.first && ident <= arm.last) return &arm;
    }
    return nullptr;
}

}  // namespace

void TWorldArea::ClientCreatureMessage(const TMessageHeader& msg, const std::string& body) {
    const CreatureArm* arm = FindCreatureArm(msg.Ident);
    if (!arm) {
        if (!ClientCreatureValueMessage(msg, body)) form_.LogUnhandledMessage(msg);
        return;
    }
    const bool own = Actors.PlayerActor && Actors.PlayerActor->RecogId == static_cast<uint32_t>(msg.Recog);
    TPlayScene& scene = form_.PlayScene();
    // Every arm but a leave names the creature's cell: one off the map changes nothing.
    if (arm->route != CreatureRoute::Leave && !scene.AcceptsCell(msg.Param, msg.Tag)) {
        ReportBadInput(BadInput::CellOutsideMap, "Creature message for a cell outside the map dropped");
        return;
    }
    TActor* found = scene.FindActorById(msg.Recog);
    const CreatureRecord record = ReadCreatureRecord(body);
    auto pass = [&](uint16_t ident, int32_t dir, int32_t feature, int32_t state, const std::string& text = {},
                    int32_t extra = 0) {
        scene.SendMsg(ident, msg.Recog, msg.Param, msg.Tag, dir, feature, state, text, extra);
    };
    switch (arm->route) {
        case CreatureRoute::Pass:
            pass(msg.Ident, msg.Series, record.feature, record.state);
            break;
        case CreatureRoute::MultiMove:
            pass(msg.Ident, msg.Series, record.feature, record.state);
            // A creature the message brought into view slides too: it plays the move from its queue.
            if (TActor* mover = scene.FindActorById(msg.Recog)) {
                // A step count beyond the cell range is no move the map can hold.
                mover->MultiMoveSteps = std::clamp(msg.Session, 0, TPlayScene::kMaxCell);
                mover->MultiMoveX = static_cast<uint16_t>(msg.Param);
                mover->MultiMoveY = static_cast<uint16_t>(msg.Tag);
            }
            break;
        case CreatureRoute::PassNotOwn:
            if (!own) pass(msg.Ident, msg.Series, record.feature, record.state);
            break;
        case CreatureRoute::Turn:
            pass(msg.Ident, msg.Series, record.feature, record.state,
                 std::to_string(record.valueA) + "/" + std::to_string(record.valueB), record.valueC);
            break;
        case CreatureRoute::Refused:
            form_.PlayerInput().ActionRefused();
            pass(msgid::kTurn, msg.Series, record.feature, record.state);
            break;
        case CreatureRoute::Appear:
            // The player's own reappearance answers no request: a use waiting meanwhile keeps its record
            // until its own answer.
            if (!own)
                scene.CreateActorByRace(msg.Recog, static_cast<uint16_t>(msg.Param), static_cast<uint16_t>(msg.Tag),
                                        static_cast<uint8_t>(msg.Series), record.feature, record.state, 0, 0, 0);
            pass(msg.Ident, msg.Series, record.feature, record.state);
            break;
        case CreatureRoute::CellOnly:
            pass(msg.Ident, 0, 0, 0);
            break;
        case CreatureRoute::CellNotOwn:
            if (!own) pass(msg.Ident, 0, 0, 0);
            break;
        case CreatureRoute::Leave:
            if (!own) pass(msgid::kDisappear, 0, 0, 0);
            break;
        case CreatureRoute::QueueNotOwn:
        case CreatureRoute::Queue:
            if ((own && arm->route != CreatureRoute::Queue) || !found) break;
            found->QueueMsg(arm->queued != 0 ? arm->queued : msg.Ident, msg.Param, msg.Tag, msg.Series, 0, 0, {}, 0);
            if (msg.Ident == msgid::kDig && !body.empty()) found->DigFlag = 1;
            break;
        case CreatureRoute::Death:
            if (!found) {
                pass(msgid::kDeath, msg.Series, record.feature, record.state);
                break;
            }
            found->QueueMsg(msg.Ident, msg.Param, msg.Tag, msg.Series, record.feature, record.state, {}, 0);
            found->Abil.HP = 0;
            if (record.valueA > 0) {
                // A death with an overlay code shows that overlay from its first frame.
                found->DeathFxOn = true;
                found->Overlay1Code = record.valueA;
                found->Overlay1Frame = 0;
            }
            break;
    }
    if (arm->name != NameUpdate::None) UpdateCreatureName(msg, body, arm->name == NameUpdate::WithLevel);
}

}  // namespace vq
