// One full-screen picture drawn one to one in each common draw mode, side by side with a plain
// memory pass over the same frame (read the picture, read the frame, write the frame). "x pass" is
// the draw's time in passes: the cost of the blending beyond moving the memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BenchSupport.h"

namespace {

using namespace vq::engine;
using namespace vq::bench;

// A large sprite: an opaque body with a soft edge, transparent around it, a half-transparent band
// across it.
uint32_t SpritePixel(int x, int y) {
    double dx = (x - kFrameWidth / 2) / (kFrameWidth * 0.45), dy = (y - kFrameHeight / 2) / (kFrameHeight * 0.45);
    double edge = (1 - std::sqrt(dx * dx + dy * dy)) * 40;
    uint32_t a = edge <= 0 ? 0 : edge >= 1 ? 255 : uint32_t(edge * 255);
    if (a == 255 && y / 40 % 5 == 2) a = 128;
    return (a << 24) | (uint32_t(x * 7 % 256) << 16) | (uint32_t(y * 3 % 256) << 8) | uint32_t((x + y) % 256);
}

struct ModeCase {
    const char* label;
    int32_t mode;
    uint32_t diffuse;
    double target;  // at most this many passes
};

const ModeCase kCases[] = {
    {"mode 2", kModeBlend, 0xFFFFFFFF, 1.5},   {"mode 2 tinted", kModeBlend, 0xFFC08040, 3},
    {"mode 1", kModeAdd, 0xFFFFFFFF, 3},       {"mode 100", kModeAdditive, 0xFFFFFFFF, 3},
    {"mode 114", 114, 0xFFFFFFFF, 3},
};

void DrawModeVersusMemoryPass(benchmark::State& state) {
    const ModeCase& c = kCases[state.range(0)];
    state.SetLabel(c.label);
    NullWindow window;
    Ref<IEng> eng = StartEngine(window, false);
    Ref<ITexture> picture = eng ? MakePicture(*eng, kFrameWidth, kFrameHeight, SpritePixel) : nullptr;
    if (!picture) {
        state.SkipWithError("engine start failed");
        return;
    }
    const float w = kFrameWidth, h = kFrameHeight;
    const TEngQuad quad = {{{0, 0, 0, c.diffuse, 0, 0},
                            {w, 0, 0, c.diffuse, 1, 0},
                            {w, h, 0, c.diffuse, 1, 1},
                            {0, h, 0, c.diffuse, 0, 1}},
                           picture.get(),
                           c.mode};
    auto draw = [&] {
        eng->Gfx_BeginScene(nullptr);
        eng->Gfx_Quad(quad);
        eng->Gfx_FinishScene();
        return 1;
    };
    // The same amount of memory moved by the simplest loop that reads both and writes one.
    const size_t count = size_t(kFrameWidth) * kFrameHeight;
    std::vector<uint32_t> source(count), frame(count, 0xFF203040);
    for (size_t i = 0; i < count; ++i) source[i] = SpritePixel(int(i % kFrameWidth), int(i / kFrameWidth));
    auto pass = [&] {
        const uint32_t* s = source.data();
        uint32_t* d = frame.data();
        for (size_t i = 0; i < count; ++i) d[i] = s[i] + d[i];
        benchmark::ClobberMemory();
        return 1;
    };
    double ratio = SideBySide(state, "pass", draw, pass);
    if (ratio > 0) {
        state.counters["x pass"] = 1 / ratio;
        state.counters["target x"] = c.target;
    }
}
BENCHMARK(DrawModeVersusMemoryPass)
    ->ArgName("case")
    ->DenseRange(0, int(std::size(kCases)) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
