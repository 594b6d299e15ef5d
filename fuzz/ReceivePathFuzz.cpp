// Whole server frames through the main form's receive path: the socket's read event, the receive
// timer that cuts the frames, the decoder and the arm of every identifier, at the login gate, at the
// selection gate and in play with a player actor. Each input is one fresh connection at its stage.
// The input is a stage byte and a list of pieces: messages built from fuzzed header fields and bodies
// (so the identifiers reach their arms), action replies, raw text, frames naming the stacks that play
// shows at counts often extreme, and frames giving figures often far beyond small maxima (in play the
// bag and the hero's bag show stacks and a merge and the hero's quick move wait, sent again after a read
// where the input says; the bottom bar, a group member's bars and the bar over its head show figures at
// small maxima, and a frame is drawn after each read); the pieces arrive in a few reads.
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
#include "FuzzFigures.h"
#include "FuzzStacks.h"
#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/ProtocolIds.h"
#include "platform/text/Gbk.h"
#include "world/GameState.h"
#include "world/MShare.h"

using namespace vq;

namespace {

struct World : fuzz::FuzzClient {
    // The player of the play stage; the play screen does not make actors yet.
    TActor player;

    World() : FuzzClient("vq-receive-fuzz-") {
        form->FormShow();
        fuzz::OpenFigureLibraries(dialogs);
    }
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
    return fuzz::Frame(ident, recog, param, tag, series, session, body);
}

// One read's text, and whether the player sends the stack requests again after it.
struct Read {
    std::string text;
    bool requests = false;
};

// The pieces of one input, cut into reads where the input says.
std::vector<Read> Reads(FuzzedDataProvider& input) {
    std::vector<Read> reads(1);
    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 6)) {
            case 0: reads.back().text += MessageFrame(input); break;
            case 1: reads.back().text += "#+" + input.ConsumeRandomLengthString(16) + "!"; break;
            case 2: reads.back().text += input.ConsumeRandomLengthString(200); break;
            case 3: reads.back().text += fuzz::StackCountFrame(input); break;
            case 4: reads.back().text += fuzz::FigureFrame(input); break;
            case 5: reads.back().requests = true; [[fallthrough]];
            default: reads.emplace_back(); break;
        }
    }
    return reads;
}

// The creature of the player's group, come into view.
std::string FigureCreature() {
    const std::string record(16, '\0');
    return fuzz::Frame(msgid::kMonsterAppear, fuzz::kFigureCreature, 22, 20, 2, 0,
                       EncodeBodyBytes(std::span(reinterpret_cast<const uint8_t*>(record.data()), record.size())));
}

// One read handed over; the receive timer runs every millisecond, a held map change lets go after five
// seconds.
void Receive(World& world, const std::string& read) {
    fuzz::FuzzMainForm& form = *world.form;
    form.toRead = read;
    form.CSocket.OnRead(form.CSocket.Socket());
    for (int turn = 0; turn < 8 && form.PendingReceiveText() > 0; ++turn) {
        world.clock.Advance(turn < 4 ? 1 : 5000);
        world.application.ProcessMessages();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = TheWorld();
    fuzz::FuzzMainForm& form = *world.form;
    FuzzedDataProvider input(data, size);

    // A fresh connection at the input's stage: its connect event empties the receive buffers.
    ResetGameState();
    form.ResetForSelection();
    Conn.ConnStage = kStages[input.ConsumeIntegralInRange<size_t>(0, std::size(kStages) - 1)];
    form.CSocket.OnConnect(form.CSocket.Socket());
    Actors.PlayerActor = Conn.ConnStage == ConnectionStage::GameGate ? &world.player : nullptr;

    if (Actors.PlayerActor) {
        // The player stands two cells from the creature of its group, which is drawn with its bar.
        world.player.CellX = world.player.DisplayX = 20;
        world.player.CellY = world.player.DisplayY = 20;
        form.EnterPlayScene();
        fuzz::ShowFigures(world.dialogs);
        Receive(world, FigureCreature() + fuzz::FigureOpening() + fuzz::StackOpening());
        fuzz::StackRequestsInFlight(form, world.dialogs);
    }
    for (const Read& read : Reads(input)) {
        Receive(world, read.text);
        if (Actors.PlayerActor) form.RenderFrame();
        if (read.requests && Actors.PlayerActor) fuzz::StackRequestsInFlight(form, world.dialogs);
    }
    return 0;
}
