// Whole server frames through the main form's receive path: the socket's read event, the receive
// timer that cuts the frames, the decoder and the arm of every identifier, at the login gate, at the
// selection gate and in play with a player actor. Each input is one fresh connection at its stage.
// The input is a stage byte and a list of pieces: messages built from fuzzed header fields and bodies
// (so the identifiers reach their arms), action replies and raw text; the pieces arrive in a few reads.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "actors/Actor.h"
#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "dialogs/FState.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/fs/GamePath.h"
#include "platform/os/OpenUrl.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "world/GameState.h"
#include "world/MShare.h"

using namespace vq;

namespace {

// The main form with its game socket replaced: reads hand over the fuzzed text, requests and
// hand-offs go nowhere.
class FuzzMainForm : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    std::string toRead;

protected:
    bool SocketConnected() override { return true; }
    void SocketWriteText(const std::string&) override {}
    std::string SocketReadText(TCustomWinSocket&) override { return std::exchange(toRead, {}); }
    void OpenGameSocket(const std::string&, int32_t) override {}
};

// A game folder with the one file the form needs; the debug log goes to /dev/null.
std::filesystem::path MakeGameFolder() {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("vq-receive-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Vq");
    tools::StdItemNumbers numbers{};
    const std::string line = tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n";
    if (std::FILE* file = std::fopen((folder / "Vq" / "StdItem.txt").c_str(), "wb")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
    std::error_code error;
    std::filesystem::create_symlink("/dev/null", folder / "!FAQQ9Log.ui", error);
    return folder;
}

struct World {
    sys::ManualClock clock{5000};
    sys::ScopedClock clockScope{clock};
    app::Application application;
    TFrmDlg dialogs;
    std::unique_ptr<FuzzMainForm> form;
    // The player of the play stage; the play screen does not make actors yet.
    TActor player;

    World() {
        fs::SetGameFolder(MakeGameFolder().string());
        dialogs.MessageBoxAnswerer = [](const std::string&, int) { return mrOk; };
        // Web addresses the server names are handed to no browser here.
        os::SetProgramStarter([](const std::vector<std::string>&) { return true; });
        FrmDlg = &dialogs;
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form = std::make_unique<FuzzMainForm>(std::move(setup));
        form->FormCreate();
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
    std::string body;
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: body = EncodeBodyText(input.ConsumeRandomLengthString(2000)); break;
        case 1: {
            const std::string bytes = input.ConsumeRandomLengthString(2000);
            body = EncodeBodyBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            break;
        }
        default: body = input.ConsumeRandomLengthString(2000); break;  // as received, maybe not encoded
    }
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
    FuzzMainForm& form = *world.form;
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
