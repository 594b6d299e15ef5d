#pragma once
// Pieces the drawing benchmarks share: a window that keeps the presented frame, the engine started on
// it, and timing two pieces of work side by side in one run.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "engine/DrawEIImages.h"
#include "engine/EngImpl.h"
#include "platform/window/HostWindow.h"
#include "world/MShare.h"

namespace vq::bench {

constexpr int kFrameWidth = 800, kFrameHeight = 600;

// Shows nothing; keeps the last frame presented so a benchmark can check it.
class NullWindow final : public window::HostWindow {
public:
    void Present(const uint32_t* pixels, int, int) override { last = pixels; }
    int ClientWidth() const override { return kFrameWidth; }
    int ClientHeight() const override { return kFrameHeight; }
    void CursorPos(int& x, int& y) const override { x = y = 0; }
    void SetCaption(const std::string&) override {}
    const uint32_t* last = nullptr;
};

// The engine started on a NullWindow, without sound; nullptr when the start failed.
inline engine::Ref<engine::IEng> StartEngine(NullWindow& window, bool linear) {
    engine::Ref<engine::IEng> eng = engine::GetEngineInterface(engine::kEngineVersion);
    eng->System_PutWindow(engine::kStateHostWindow, &window);
    eng->System_PutBool(engine::kStateUseSound, false);
    if (!eng->System_Initiate()) return nullptr;
    eng->System_PutBool(engine::kStateTextureFilter, linear);
    return eng;
}

// The game's drawing object on the started engine, with its text font ("宋体", 12).
inline void StartImageDraw() {
    ImageDraw = std::make_unique<engine::TEiImageDraw>();
    ImageDraw->FontName = u"宋体";
    ImageDraw->FontSize = 12;
    ImageDraw->InitFonts();
}

// A 32-bit engine texture of width × height with pixel(x, y) as its texels.
template <class Pixel>
engine::Ref<engine::ITexture> MakePicture(engine::IEng& eng, int width, int height, Pixel pixel) {
    engine::Ref<engine::ITexture> picture = eng.Texture_New(width, height, 2);
    if (!picture) return nullptr;
    uint32_t* p = eng.Texture_LockRect(picture.get(), false, 0, 0, 0, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) p[y * width + x] = pixel(x, y);
    eng.Texture_UnlockRect(picture.get());
    return picture;
}

// Runs `ours` and `peer` alternately once per iteration. Each returns the units of work it did; the
// counters give each one's rate, ours/peer (above 1: ours does more per second) and our
// milliseconds per iteration. Processor time is counted, so that a busy machine taking the
// processor away does not count against either. Answers ours/peer (0 when nothing was timed).
template <class Ours, class Peer>
double SideBySide(benchmark::State& state, const char* peerName, Ours ours, Peer peer) {
    std::clock_t oursTime = 0, peerTime = 0;
    double oursUnits = 0, peerUnits = 0;
    for (auto _ : state) {
        std::clock_t t0 = std::clock();
        oursUnits += ours();
        std::clock_t t1 = std::clock();
        peerUnits += peer();
        peerTime += std::clock() - t1;
        oursTime += t1 - t0;
    }
    double oursSeconds = double(oursTime) / CLOCKS_PER_SEC, peerSeconds = double(peerTime) / CLOCKS_PER_SEC;
    if (oursSeconds <= 0 || peerSeconds <= 0) return 0;
    double oursRate = oursUnits / oursSeconds, peerRate = peerUnits / peerSeconds;
    state.counters["ours/s"] = oursRate;
    state.counters[std::string(peerName) + "/s"] = peerRate;
    state.counters[std::string("ours/") + peerName] = oursRate / peerRate;
    state.counters["ours ms"] = 1000 * oursSeconds / double(state.iterations());
    return oursRate / peerRate;
}

}  // namespace vq::bench
