// The creature messages of the main switch: most go through the play screen to the creature they
// concern, which takes them as actions one at a time. Creature messages whose handling is not built
// yet are logged like unknown ones.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "platform/bytes/LittleEndian.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The 20-byte creature record at the start of a body: feature, state and three values.
struct CreatureRecord {
    int32_t feature = 0;
    int32_t state = 0;
    int32_t valueA = 0;
    int32_t valueB = 0;
    int32_t valueC = 0;
};
constexpr size_t kCreatureRecordSize = 20;
constexpr size_t kCreatureRecordCode = 27;  // its encoded length; a name text may follow

CreatureRecord ReadCreatureRecord(const std::string& body) {
    std::array<uint8_t, kCreatureRecordSize> bytes{};
    DecodeBodyBytes(std::string_view(body).substr(0, std::min(body.size(), kCreatureRecordCode)), bytes);
    bytes::ByteReader r(bytes);
    return {r.I32(0), r.I32(4), r.I32(8), r.I32(12), r.I32(16)};
}

enum class CreatureRoute : uint8_t {
    Pass,          // to the play screen with the creature record
    PassNotOwn,    // the same, not for the player's own creature
    Turn,          // the same, with two overlay codes and a third value
    Refused,       // the player's last action was refused; the creature turns in place
    Appear,        // created when unknown, then to the play screen; not for the player's own
    CellOnly,      // to the play screen with the cell alone
    CellNotOwn,    // the same, not for the player's own creature
    Leave,         // the creature leaves the view; not for the player's own
    QueueNotOwn,   // queued on the known creature, not for the player's own
    Sit,           // queued as sitting on the known creature, not for the player's own
    Death,         // queued on the known creature, else passed on as a death at its last frame
};

struct CreatureArm {
    uint16_t first;
    uint16_t last;
    CreatureRoute route;
};

constexpr CreatureArm kCreatureArms[] = {
    {5, 5, CreatureRoute::PassNotOwn},     {6, 7, CreatureRoute::Pass},          {8, 8, CreatureRoute::QueueNotOwn},
    {9, 9, CreatureRoute::Pass},           {10, 10, CreatureRoute::Turn},        {11, 11, CreatureRoute::PassNotOwn},
    {12, 12, CreatureRoute::Sit},          {13, 13, CreatureRoute::PassNotOwn},  {14, 16, CreatureRoute::QueueNotOwn},
    {18, 19, CreatureRoute::QueueNotOwn},  {21, 21, CreatureRoute::CellOnly},    {24, 26, CreatureRoute::QueueNotOwn},
    {27, 27, CreatureRoute::Pass},         {28, 28, CreatureRoute::Refused},     {29, 30, CreatureRoute::Leave},
    {32, 32, CreatureRoute::Death},        {33, 33, CreatureRoute::Pass},        {34, 34, CreatureRoute::Death},
    {57, 68, CreatureRoute::QueueNotOwn},  {71, 71, CreatureRoute::QueueNotOwn}, {637, 637, CreatureRoute::Sit},
    {800, 800, CreatureRoute::CellNotOwn}, {801, 801, CreatureRoute::Appear},    {803, 803, CreatureRoute::Leave},
    {806, 806, CreatureRoute::CellNotOwn}, {807, 807, CreatureRoute::Appear},    {20064, 20064, CreatureRoute::QueueNotOwn},
    {20110, 20110, CreatureRoute::PassNotOwn},
};

const CreatureArm* FindCreatureArm(uint16_t ident) {
    for (const CreatureArm& arm : kCreatureArms) {
        if (ident >= arm.first && ident <= arm.last) return &arm;
    }
    return nullptr;
}

constexpr uint16_t kLeaveView = 29;
constexpr uint16_t kLoadingDone = 81;
constexpr uint16_t kDieAtEnd = 32;
constexpr uint16_t kDig = 15;

}  // namespace

void TfrmMain::ClientCreatureMessage(const TMessageHeader& msg, const std::string& body) {
    const CreatureArm* arm = FindCreatureArm(msg.Ident);
    if (!arm) {
        LogUnhandledMessage(msg);
        return;
    }
    const bool own = PlayerActor && PlayerActor->RecogId == static_cast<uint32_t>(msg.Recog);
    TPlayScene& scene = *playScene_;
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
        case CreatureRoute::PassNotOwn:
            if (!own) pass(msg.Ident, msg.Series, record.feature, record.state);
            break;
        case CreatureRoute::Turn:
            pass(msg.Ident, msg.Series, record.feature, record.state,
                 std::to_string(record.valueA) + "/" + std::to_string(record.valueB), record.valueC);
            break;
        case CreatureRoute::Refused:
            ActionRefused();
            pass(kActTurn, msg.Series, record.feature, record.state);
            break;
        case CreatureRoute::Appear:
            if (own) break;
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
            if (!own) pass(kLeaveView, 0, 0, 0);
            break;
        case CreatureRoute::QueueNotOwn:
        case CreatureRoute::Sit:
            if (own || !found) break;
            found->QueueMsg(arm->route == CreatureRoute::Sit ? 12 : msg.Ident, msg.Param, msg.Tag, msg.Series, 0, 0,
                            {}, 0);
            if (msg.Ident == kDig && !body.empty()) found->DigFlag = 1;
            break;
        case CreatureRoute::Death:
            if (!found) {
                pass(kDieAtEnd, msg.Series, record.feature, record.state);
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
}

void TfrmMain::ClientEnterPlay(const TMessageHeader& msg, const std::string& body) {
    const CreatureRecord record = ReadCreatureRecord(body);
    playScene_->SendMsg(kEnterPlayMessage, msg.Recog, msg.Param, msg.Tag, msg.Series, record.feature, record.state,
                        {}, 0);
    drawScreen_->SwitchScene(kScenePlay);
    SendRequest(kLoadingDone, 0, 0, 0, 0);
    GateChangePending = false;
}

}  // namespace vq
