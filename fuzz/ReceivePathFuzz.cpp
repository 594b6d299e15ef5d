// Whole server frames through the main form's receive path: the socket's read event, the receive
// timer that cuts the frames, the decoder and the arm of every identifier, at the login gate, at the
// selection gate and in play with a player actor. Each input is one fresh connection at its stage.
// The input is a stage byte and a list of pieces: messages built from fuzzed header fields and bodies
// (so the identifiers reach their arms), action replies and raw text; the pieces arrive in a few reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FuzzClient.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "platform/text/Gbk.h"
#include "world/GameState.h"
#include "world/MShare.h"

using namespace vq;

namespace {

struct World : fuzz::FuzzClient {
    // The player of the play stage; the play screen does not make actors yet.
    TActor player;

    World() : FuzzClient("vq-receive-fuzz-") {}
};

World& TheWorld() {
    static World* world = new World();  // lives for the whole run
    return *world;
}

constexpr ConnectionStage kStages[] = {ConnectionStage::LoginGate, ConnectionStage::SelectionGate,
                                       ConnectionStage::GameGate};

std::string MessageFrame(FuzzedDataProvider& input) {
    const uint16_t ident = input.ConsumeIntegral<uint16_t>();
    const int32_t recog = input.ConsumeIntegral<int32_t>();
    const int32_t param = input.ConsumeIntegral<int32_t>();
    const int32_t tag = input.ConsumeIntegral<int32_t>();
    const int32_t series = input.ConsumeIntegral<int32_t>();
    const int32_t session = input.ConsumeIntegral<int32_t>();
    const std::string body = fuzz::FuzzedBody(input, 2000);
    return "#" + EncodeHeader(BuildHeader(ident, recog, param, tag, series, session)) + body + "!";
}

// The pieces of one input, cut into reads where the input says.
std::vector<std::string> Reads(FuzzedDataProvider& input) {
    std::vector<std::string> reads(1);
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0: reads.back() += MessageFrame(input); break;
            case 1: reads.back() += "#+" + input.ConsumeRandomLengthString(16) + "!"; break;
            case 2: reads.back() += input.ConsumeRandomLengthString(200); break;
            default: reads.emplace_back(); break;
        }
    }
    return reads;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& world = TheWorld();
    fuzz::FuzzMainForm& form = *world.form;
    FuzzedDataProvider input(data, size);

    // A fresh connection at the input's stage: its connect event empties the receive buffers.
    ResetGameState();
    form.ResetForSelection();
    Conn.ConnStage = kStages[input.ConsumeIntegralInRange<size_t>(0, std::size(kStages) - 1)];
    form.CSocket.OnConnect(form.CSocket.Socket());
    Actors.PlayerActor = Conn.ConnStage == ConnectionStage::GameGate ? &world.player : nullptr;

    for (const std::string& read : Reads(input)) {
        form.toRead = read;
        form.CSocket.OnRead(form.CSocket.Socket());
        // The receive timer runs every millisecond; a held map change lets go after five seconds.
        for (int turn = 0; turn < 8 && form.PendingReceiveText() > 0; ++turn) {
            world.clock.Advance(turn < 4 ? 1 : 5000);
            world.application.ProcessMessages();
        }
    }
    return 0;
}
