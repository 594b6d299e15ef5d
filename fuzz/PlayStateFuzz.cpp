// Whole server frames reaching a client in play: each input starts from a fresh connection at the game gate
// that has entered a map (51), made its player (50) and seen a few creatures, a spell effect, a ground item
// and a ground event, shows stacks in the bag and the hero's bag, waits for a merge and the hero's quick
// move, and shows the bottom bar, a group member's bars and the bars over the creatures' heads at small
// maxima (1 of 1 hit point, experience and weight; a creature at 1 of 2); then the fuzzed frames arrive in
// a few reads, each read followed by the timers and a drawn frame, so that the handlers and the drawing run
// on the values in the state they have during play. The identifiers come mostly from the play messages and
// the routed ones, the header fields and bodies from the input; a header field is often an extreme value
// (the 32-bit limits, -1, 0, 1), which every identifier must bear. Some frames name the shown stacks at
// such counts, some give the player or the creature of its group figures at such values.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FuzzClient.h"
#include "FuzzFigures.h"
#include "FuzzStacks.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ProtocolIds.h"
#include "core/RoutedMessages.h"
#include "platform/text/Gbk.h"
#include "world/GameState.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

using namespace vq;

namespace {

using fuzz::Frame;

struct World : fuzz::FuzzClient {
    World() : FuzzClient("vq-play-fuzz-") {
        // The engine draws every frame, so the drawing code runs on the values the handlers stored.
        form->FormShow();
        fuzz::OpenFigureLibraries(dialogs);
    }
};

World& TheWorld() {
    static World* world = new World();  // lives for the whole run
    return *world;
}

std::string Record(std::initializer_list<int32_t> values) {
    std::string bytes;
    for (int32_t v : values) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    return EncodeBodyBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// The client in play: map, player, three creatures (one a wall), a spell in flight, a ground item and
// a ground event.
std::string PlayOpening() {
    using namespace msgid;
    return Frame(kNewMap, 0, 20, 20, 0, 0, EncodeBodyText("0")) +
           Frame(kEnterPlay, 1, 20, 20, 4, 0, Record({0, 0, 1, 0})) +
           Frame(kTurn, 2, 22, 20, 2, 0, Record({0, 0, 0, 0, 0})) +
           Frame(kTurn, 3, 18, 21, 6, 0, Record({1, 0, 0, 0, 0})) +
           Frame(kTurn, 4, 21, 23, 0, 0, Record({98, 0, 0, 0, 0})) +
           Frame(kSpell, 2, 20, 20, 1, 0, EncodeBodyText("1")) +
           Frame(kGroundItemShow, 5, 21, 20, 3, 0, EncodeBodyText("Axe/7")) +
           Frame(kEventShow, 6, 1, 19, 19, 0, Record({0}));
}

// The identifiers of play that most frames use; the rest is any 16-bit value.
constexpr uint16_t kPlayIdents[] = {
    5,    6,    7,    8,    9,    10,   11,   13,   14,   17,   20,   21,   22,   23,   27,   29,   30,
    31,   32,   33,   34,   35,   36,   37,   38,   39,   40,   41,   42,   43,   44,   45,   50,   51,
    52,   53,   54,   55,   633,  634,  610,  611,  638,  639,  657,  800,  801,  804,  805,  806,  807,
    1103, 1104, 3005, 3011, 3013, 3017, 5001, 5004, 6012, 6023, 6024, 6029, 6061, 20018, 20110, 20157};
constexpr int32_t kExtremes[] = {INT32_MIN, INT32_MAX, -1, 0, 1};

uint16_t FuzzedIdent(FuzzedDataProvider& input) {
    static const std::vector<uint16_t> routed = RoutedMessageIdents();
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: return kPlayIdents[input.ConsumeIntegralInRange<size_t>(0, std::size(kPlayIdents) - 1)];
        case 1: return routed[input.ConsumeIntegralInRange<size_t>(0, routed.size() - 1)];
        default: return input.ConsumeIntegral<uint16_t>();
    }
}

int32_t FuzzedField(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? kExtremes[input.ConsumeIntegralInRange<size_t>(0, std::size(kExtremes) - 1)]
                               : input.ConsumeIntegral<int32_t>();
}

std::string FuzzedFrame(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
        case 1: return fuzz::StackCountFrame(input);
        case 2: return fuzz::FigureFrame(input);
        default: break;
    }
    const uint16_t ident = FuzzedIdent(input);
    const int32_t recog = input.ConsumeBool() ? input.ConsumeIntegralInRange(0, 6) : FuzzedField(input);
    const int32_t param = FuzzedField(input);
    const int32_t tag = FuzzedField(input);
    const int32_t series = FuzzedField(input);
    const int32_t session = FuzzedField(input);
    const std::string body = fuzz::FuzzedBody(input, 400);
    return Frame(ident, recog, param, tag, series, session, body);
}

// One read is handed over, then the timers run and frames are drawn for a while.
void Deliver(World& world, const std::string& read, int frames) {
    world.form->toRead = read;
    world.form->CSocket.OnRead(world.form->CSocket.Socket());
    for (int turn = 0; turn < frames; ++turn) {
        world.clock.Advance(turn < 4 ? 1 : 120);
        world.application.ProcessMessages();
        world.form->RenderFrame();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = TheWorld();
    fuzz::FuzzMainForm& form = *world.form;
    FuzzedDataProvider input(data, size);

    ResetGameState();
    form.ResetForSelection();
    Conn.ConnStage = ConnectionStage::GameGate;
    form.CSocket.OnConnect(form.CSocket.Socket());
    Deliver(world, PlayOpening() + fuzz::FigureOpening() + fuzz::StackOpening(), 4);
    fuzz::ShowFigures(world.dialogs);
    fuzz::StackRequestsInFlight(form, world.dialogs);

    std::string read;
    while (input.remaining_bytes() > 0) {
        if (const int piece = input.ConsumeIntegralInRange(0, 7); piece <= 1) {
            Deliver(world, std::exchange(read, {}), 6);
            // The player merges and quick-moves again, at the counts the stacks show now.
            if (piece == 1) fuzz::StackRequestsInFlight(form, world.dialogs);
        } else {
            read += FuzzedFrame(input);
        }
    }
    Deliver(world, read, 6);
    form.PlayScene().ClearActors();
    return 0;
}
