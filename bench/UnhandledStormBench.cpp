// A storm of 100,000 messages the client has no arm for, in play: each writes its six debug-log lines
// into the log of a temporary game folder, in one opening of the file. Side by side with the peer
// "line by line": the same storm decoded outside play (so the client writes nothing) with its six
// lines each written in an opening of its own, as the log did before. "ours/line by line" above 1: ours
// is quicker ("ours/s": messages a second); "paths resolved" counts the log's path resolutions in one
// storm (again for each file started anew past the log's bound).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "actors/Actor.h"
#include "core/ClMain.h"
#include "core/DebugLog.h"
#include "lib/GateCodec.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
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
    const std::filesystem::path& Folder() const { return folder_; }
    // In play the client logs what it has no arm for; outside it, nothing.
    void SetInPlay(bool inPlay) { Actors.PlayerActor = inPlay ? &player_ : nullptr; }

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

// The log as it was written before: each line in an opening of the file of its own, the file started
// anew past the log's bound.
void AppendLineByItself(const std::string& path, const std::string& text) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    const std::string line = std::string(stamp) + " " + text + "\r\n";
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) return;
    if (std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) >= static_cast<long>(kDebugLogLimit)) {
        std::fclose(file);
        std::rename(path.c_str(), (path + ".old").c_str());
        file = std::fopen(path.c_str(), "ab");
        if (!file) return;
    }
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

void UnhandledMessageStorm(benchmark::State& state) {
    PlayForm play;
    if (!play.Ready()) {
        state.SkipWithError("no temporary game folder");
        return;
    }
    std::vector<std::string> storm;
    for (int i = 0; i < kStormMessages; ++i) storm.push_back(Payload(i));
    const std::string peerLog = (play.Folder() / "line-by-line.log").string();
    uint64_t resolved = 0;
    const double ratio = bench::SideBySide(
        state, "line by line",
        [&] {
            play.SetInPlay(true);
            const uint64_t before = fs::ResolvedPathCount();
            for (const std::string& message : storm) play.Form().DecodePacket(message);
            resolved = fs::ResolvedPathCount() - before;
            return double(kStormMessages);
        },
        [&] {
            play.SetInPlay(false);
            for (int i = 0; i < kStormMessages; ++i) {
                play.Form().DecodePacket(storm[size_t(i)]);
                for (const std::string& text : {GbkText(u8"未处理消息"), "Ident: " + std::to_string(kUnhandledIdent),
                                                "Recog: " + std::to_string(i), std::string("Param: 0"),
                                                std::string("Tag: 0"), std::string("Series: 0")})
                    AppendLineByItself(peerLog, text);
            }
            return double(kStormMessages);
        });
    if (ratio > 0) state.counters["paths resolved"] = double(resolved);
}

BENCHMARK(UnhandledMessageStorm)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
