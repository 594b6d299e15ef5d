// One frame of the NPC say window on our engine: a normal say text, a hostile one of 29,980 bytes of
// short links ("<x/@y>" over and over) and a hostile single line of 29,990 bytes, each drawn into an
// 800 × 600 frame (clear, the window's text, finish). An empty frame is the peer: "text ms" is a
// frame's time less the empty frame's. The target is a hostile text's frame under 2 ms on one core.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "BenchSupport.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/npc/MerchantWindow.h"
#include "engine/DrawEIImages.h"
#include "platform/fs/GamePath.h"
#include "platform/window/HeadlessWindow.h"
#include "world/GameState.h"
#include "world/MShare.h"

namespace {

using namespace vq;
using namespace vq::bench;

constexpr double kTargetMs = 2;

std::string Repeated(const std::string& piece, size_t bytes) {
    std::string text;
    while (text.size() + piece.size() <= bytes) text += piece;
    return text;
}

const std::string kNormal = "Welcome, traveller. What brings you here?\\\\<Buy/@buy>  <Sell/@sell>  <Repair/@repair>\\"
                            "<Leave/@exit>";
const std::string kLinks = Repeated("<x/@y>", 29980);
const std::string kLine = std::string(29990, 'a');

// The engine, the main form (palette colours) and the dialog form in a temporary game folder.
class SayFrame {
public:
    SayFrame() {
        char pattern[] = "/tmp/vq-saybench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder_ = pattern;
        fs::SetGameFolder(folder_.string());
        engine_ = StartEngine(window_, false);
        if (!engine_) return;
        StartImageDraw();
        FrmDlg = &dialogs_;
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form_ = std::make_unique<TfrmMain>(std::move(setup));
        ready_ = true;
    }
    ~SayFrame() {
        form_.reset();
        FrmDlg = nullptr;
        ImageDraw.reset();
        ResetGameState();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool Ready() const { return ready_; }

    void Say(const std::string& text) { dialogs_.MerchantDlg().Open(0, 0, 0, text); }

    int Frame(bool withText) {
        engine_->Gfx_BeginScene(nullptr);
        engine_->Gfx_ClearTarget(0xFF000000);
        if (withText) dialogs_.MerchantDlg().DMerchantDlgDirectPaint();
        engine_->Gfx_FinishScene();
        return 1;
    }

private:
    std::filesystem::path folder_;
    NullWindow window_;
    engine::Ref<engine::IEng> engine_;
    TFrmDlg dialogs_;
    std::unique_ptr<TfrmMain> form_;
    bool ready_ = false;
};

void SayWindowFrame(benchmark::State& state, const std::string& text) {
    SayFrame frame;
    if (!frame.Ready()) {
        state.SkipWithError("engine unavailable");
        return;
    }
    frame.Say(text);
    frame.Frame(true);  // the text arrives and its glyphs are made once
    const double ratio = SideBySide(state, "empty", [&] { return frame.Frame(true); }, [&] { return frame.Frame(false); });
    if (ratio > 0) {
        const double oursMs = state.counters["ours ms"].value;
        const double textMs = oursMs - oursMs * ratio;
        state.counters["text ms"] = textMs;
        state.counters["target %"] = 100 * oursMs / kTargetMs;
    }
}

BENCHMARK_CAPTURE(SayWindowFrame, normal, kNormal)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(SayWindowFrame, links29980, kLinks)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK_CAPTURE(SayWindowFrame, line29990, kLine)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
