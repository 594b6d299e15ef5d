// A storm of 100,000 messages the client has no arm for, in play: each writes its six debug-log lines
// into the log of a temporary game folder. "per message" is a message's time; "paths resolved" counts
// the log's path resolutions in one storm (again for each file started anew past the log's bound).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "lib/GateCodec.h"
#include "platform/fs/GamePath.h"
#include "platform/window/HeadlessWindow.h"
#include "world/GameState.h"
#include "world/MShare.h"

namespace {

using namespace vq;

constexpr int kStormMessages = 100'000;
constexpr uint16_t kUnhandledIdent = 9999;

// The main form in play (a player actor) in a temporary game folder.
class PlayForm {
public:
    PlayForm() {
        char pattern[] = "/tmp/vq-stormbench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder_ = pattern;
        fs::SetGameFolder(folder_.string());
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form_ = std::make_unique<TfrmMain>(std::move(setup));
        Actors.PlayerActor = &player_;
    }
    ~PlayForm() {
        Actors.PlayerActor = nullptr;
        form_.reset();
        ResetGameState();
        fs::SetGameFolder(".");
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool Ready() const { return form_ != nullptr; }
    TfrmMain& Form() { return *form_; }

private:
    std::filesystem::path folder_;
    TActor player_;
    std::unique_ptr<TfrmMain> form_;
};

// The message as the decoder takes it: the frame without its "#" and "!".
std::string Payload(int32_t recog) {
    tools::GateHeader header;
    header.ident = kUnhandledIdent;
    header.recog = recog;
    const std::string frame = tools::GateServerFrame(header);
    return frame.substr(1, frame.size() - 2);
}

void UnhandledMessageStorm(benchmark::State& state) {
    PlayForm play;
    if (!play.Ready()) {
        state.SkipWithError("no temporary game folder");
        return;
    }
    std::vector<std::string> storm;
    for (int i = 0; i < kStormMessages; ++i) storm.push_back(Payload(i));
    uint64_t resolved = 0;
    for (auto _ : state) {
        const uint64_t before = fs::ResolvedPathCount();
        for (const std::string& message : storm) play.Form().DecodePacket(message);
        resolved = fs::ResolvedPathCount() - before;
    }
    state.counters["per message"] = benchmark::Counter(
        kStormMessages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["paths resolved"] = double(resolved);
}

BENCHMARK(UnhandledMessageStorm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
