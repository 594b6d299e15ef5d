// Filling an 800 × 600 frame three times over with 48 × 32 alpha-blended pictures: the engine on
// the software device against SDL2's software renderer drawing the same pictures, as rectangle
// copies and as the same textured quads (geometry with vertex colours). The side-by-side run also
// checks our frame against one computed here with every channel rounded exactly.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "BenchSupport.h"

namespace {

using namespace vq::engine;
using namespace vq::bench;

constexpr int kWidth = kFrameWidth, kHeight = kFrameHeight, kPicW = 48, kPicH = 32, kLayers = 3;
constexpr uint32_t kClearColor = 0xFF203040;

// A picture with opaque, transparent and half-transparent parts, as sprites have.
uint32_t PicturePixel(int x, int y) {
    uint32_t a = (x + y) % 7 == 0 ? 0 : (x * 5 + y * 3) % 4 == 0 ? 255 : uint32_t(x * 255 / kPicW);
    return (a << 24) | (uint32_t(x * 5) << 16) | (uint32_t(y * 7) << 8) | 0x40;
}

// Layer positions: each layer covers the frame, shifted against the others.
template <class Draw>
int DrawLayers(Draw draw) {
    int quads = 0;
    for (int layer = 0; layer < kLayers; ++layer)
        for (int y = -layer * 11; y < kHeight; y += kPicH)
            for (int x = -layer * 17; x < kWidth; x += kPicW) {
                draw(x, y);
                ++quads;
            }
    return quads;
}

void Report(benchmark::State& state, int64_t quads) {
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["quads/s"] = benchmark::Counter(double(quads), benchmark::Counter::kIsRate);
}

uint32_t Tint(bool tint) { return tint ? 0xFFC08040 : 0xFFFFFFFF; }

// The engine started on a window that shows nothing, with one picture to draw.
class EngineScene {
public:
    EngineScene(bool linear, bool tint) : diffuse_(Tint(tint)) {
        engine_ = StartEngine(window_, linear);
        if (engine_) picture_ = MakePicture(*engine_, kPicW, kPicH, PicturePixel);
    }
    bool Ready() const { return picture_ != nullptr; }
    const uint32_t* LastFrame() const { return window_.last; }

    // One frame: clear, three layers of pictures, present. Answers the quads drawn.
    int Frame() {
        engine_->Gfx_BeginScene(nullptr);
        engine_->Gfx_ClearTarget(kClearColor);
        int quads = DrawLayers([&](int x, int y) {
            float fx = float(x), fy = float(y);
            const TEngQuad q = {{{fx, fy, 0, diffuse_, 0, 0},
                                 {fx + kPicW, fy, 0, diffuse_, 1, 0},
                                 {fx + kPicW, fy + kPicH, 0, diffuse_, 1, 1},
                                 {fx, fy + kPicH, 0, diffuse_, 0, 1}},
                                picture_.get(),
                                kModeBlend};
            engine_->Gfx_Quad(q);
        });
        engine_->Gfx_FinishScene();
        return quads;
    }

private:
    NullWindow window_;
    uint32_t diffuse_;
    Ref<IEng> engine_;
    Ref<ITexture> picture_;
};

// SDL2's software renderer over an 800 x 600 surface, with the same picture as a texture.
class SdlScene {
public:
    explicit SdlScene(bool tint) : tint_(tint) {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, kPicW, kPicH, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = frame_ && pic ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
        if (renderer_) {
            for (int y = 0; y < kPicH; ++y)
                for (int x = 0; x < kPicW; ++x)
                    static_cast<uint32_t*>(pic->pixels)[y * pic->pitch / 4 + x] = PicturePixel(x, y);
            texture_ = SDL_CreateTextureFromSurface(renderer_, pic);
        }
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(pic);
    }
    ~SdlScene() {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(frame_);
    }
    bool Ready() const { return texture_ != nullptr; }

    // One frame of rectangle copies.
    int CopyFrame() {
        Clear();
        int quads = DrawLayers([&](int x, int y) {
            const SDL_Rect dst = {x, y, kPicW, kPicH};
            SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        });
        SDL_RenderPresent(renderer_);
        return quads;
    }

    // One frame of the same quads as two-triangle geometry with vertex colours, as the engine gets them.
    int GeometryFrame() {
        Clear();
        const SDL_Color c = tint_ ? SDL_Color{0xC0, 0x80, 0x40, 0xFF} : SDL_Color{0xFF, 0xFF, 0xFF, 0xFF};
        static const int indices[6] = {0, 1, 2, 2, 3, 0};
        int quads = DrawLayers([&](int x, int y) {
            float fx = float(x), fy = float(y);
            const SDL_Vertex v[4] = {{{fx, fy}, c, {0, 0}},
                                     {{fx + kPicW, fy}, c, {1, 0}},
                                     {{fx + kPicW, fy + kPicH}, c, {1, 1}},
                                     {{fx, fy + kPicH}, c, {0, 1}}};
            SDL_RenderGeometry(renderer_, texture_, v, 4, indices, 6);
        });
        SDL_RenderPresent(renderer_);
        return quads;
    }

private:
    void Clear() {
        SDL_SetRenderDrawColor(renderer_, 0x20, 0x30, 0x40, 0xFF);
        SDL_RenderClear(renderer_);
    }

    bool tint_;
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
};

void EngineFill(benchmark::State& state) {
    EngineScene scene(state.range(0) != 0, state.range(1) != 0);
    if (!scene.Ready()) {
        state.SkipWithError("engine start failed");
        return;
    }
    int64_t quads = 0;
    for (auto _ : state) quads += scene.Frame();
    Report(state, quads);
}
BENCHMARK(EngineFill)->ArgNames({"linear", "tint"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void SdlSoftwareFill(benchmark::State& state) {
    SdlScene scene(false);
    if (!scene.Ready()) {
        state.SkipWithError("SDL software renderer unavailable");
        return;
    }
    int64_t quads = 0;
    for (auto _ : state) quads += scene.CopyFrame();
    Report(state, quads);
}
BENCHMARK(SdlSoftwareFill)->Unit(benchmark::kMillisecond);

void SdlGeometryFill(benchmark::State& state) {
    SdlScene scene(state.range(0) != 0);
    if (!scene.Ready()) {
        state.SkipWithError("SDL software renderer unavailable");
        return;
    }
    int64_t quads = 0;
    for (auto _ : state) quads += scene.GeometryFrame();
    Report(state, quads);
}
BENCHMARK(SdlGeometryFill)->ArgNames({"tint"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The frame the engine should draw, every channel rounded exactly: the texel times the diffuse colour,
// dropped below alpha 1, then blended source alpha over inverse source alpha.
std::vector<uint32_t> ReferenceFrame(bool tint) {
    std::vector<uint32_t> frame(size_t(kWidth) * kHeight, kClearColor);
    const uint32_t diffuse = Tint(tint);
    auto channel = [](uint32_t c, int shift) { return (c >> shift) & 0xFF; };
    DrawLayers([&](int left, int top) {
        for (int y = std::max(0, top); y < std::min(kHeight, top + kPicH); ++y)
            for (int x = std::max(0, left); x < std::min(kWidth, left + kPicW); ++x) {
                uint32_t texel = PicturePixel(x - left, y - top), s = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    s |= (channel(texel, shift) * channel(diffuse, shift) + 127) / 255 << shift;
                uint32_t a = s >> 24, &d = frame[size_t(y) * kWidth + x], out = 0;
                if (a == 0) continue;
                for (int shift = 0; shift < 32; shift += 8)
                    out |= (channel(s, shift) * a + channel(d, shift) * (255 - a) + 127) / 255 << shift;
                d = out;
            }
    });
    return frame;
}

// Both in one run, frame for frame (unfiltered, as SDL's software geometry samples): quads per second
// of each, their ratio (above 1: ours is faster) and our milliseconds per frame.
void OursVersusSdlGeometry(benchmark::State& state) {
    bool tint = state.range(0) != 0;
    EngineScene ours(false, tint);
    SdlScene sdl(tint);
    if (!ours.Ready() || !sdl.Ready()) {
        state.SkipWithError("a renderer is unavailable");
        return;
    }
    ours.Frame();
    const std::vector<uint32_t> reference = ReferenceFrame(tint);
    if (!ours.LastFrame() || !std::equal(reference.begin(), reference.end(), ours.LastFrame())) {
        state.SkipWithError("our frame differs from the exactly rounded one");
        return;
    }
    state.counters["target"] = tint ? 3 : 2;
    SideBySide(state, "sdl", [&] { return ours.Frame(); }, [&] { return sdl.GeometryFrame(); });
}
BENCHMARK(OursVersusSdlGeometry)->ArgNames({"tint"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
