// Creature messages from a hostile gate: a stream of messages handed to the play screen, each
// followed by every creature taking its queued messages as actions. Ids in view stay unique and every
// queue stays within its bound.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "platform/bytes/LittleEndian.h"
#include "world/MShare.h"
#include "world/GameState.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace {

class SmallMap : public vq::IMapCells {
public:
    bool OnMap(int32_t x, int32_t y) const override { return x >= 0 && y >= 0 && x < 64 && y < 64; }
    bool CanMove(int32_t x, int32_t y) const override { return OnMap(x, y) && (x + y) % 7 != 0; }
    void SwitchMap(const std::string&, int32_t, int32_t) override {}
};

// The idents the client core hands to the play screen, and own moves and spell replies.
constexpr uint16_t kIdents[] = {5,   6,   7,    9,    10,   11,   13,   21,   27,   29,   32,   33,    41,    50,   51,
                                634, 657, 800,  801,  806,  807,  5001, 5004, 6012, 6061, 20110, 20157, 3011, 3013, 17,
                                31,  638, 639,  6023, 6024, 3005, 3017, 8,    14,   34};
constexpr size_t kRecordSize = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vq;
    ResetGameState();
    Actors.PlayerActor = nullptr;
    Actors.CompanionActor = nullptr;
    SmallMap map;
    TPlayScene scene;
    scene.UseMap(&map);
    for (size_t at = 0; at + kRecordSize <= size;) {
        bytes::ByteReader r(data + at, size - at);
        const uint16_t ident = kIdents[r.U8(0) % std::size(kIdents)];
        const int32_t id = r.U8(1) % 8;
        const int32_t x = r.I16(2), y = r.I16(4);
        const int32_t dir = r.I32(6), feature = r.I32(10), state = r.I32(14), extra = r.I32(18);
        const size_t textLength = std::min<size_t>(r.U8(22) % 32, size - at - kRecordSize);
        const std::string text(reinterpret_cast<const char*>(data + at + kRecordSize), textLength);
        const bool endActions = r.U8(23) & 1;
        at += kRecordSize + textLength;

        if (ident == 17 || ident == 6024 || ident == 3005 || ident == 3017) {
            if (TActor* actor = scene.FindActorById(id)) {
                auto spell = std::make_unique<TSpellInfo>();
                spell->EffectNum = extra;
                actor->QueueMsg(ident, x, y, dir, feature, state, text, extra, std::move(spell));
            }
        } else {
            scene.SendMsg(ident, id, x, y, dir, feature, state, text, extra);
        }
        // A creature that starts dying moves in the list: walk a copy of it.
        std::vector<TActor*> actors;
        std::set<uint32_t> ids;
        for (const auto& actor : scene.ActorList) {
            if (!ids.insert(actor->RecogId).second) __builtin_trap();
            actors.push_back(actor.get());
        }
        for (TActor* actor : actors) {
            if (endActions) actor->EndAction();
            actor->ApplyMagicFireMsgs();
            actor->HandleQueuedMsgs();
            if (actor->QueuedMsgCount() > TActor::kMaxQueuedMsgs) __builtin_trap();
            if (actor->Dir > 7) __builtin_trap();
        }
    }
    scene.ClearActors();
    ResetGameState();
    return 0;
}
