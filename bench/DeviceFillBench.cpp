// Filling an 800 × 600 frame three times over with 48 × 32 alpha-blended pictures: the engine on
// the software device against SDL2's software renderer drawing the same pictures.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/EngImpl.h"
#include "platform/window/HostWindow.h"

namespace {

using namespace vq::engine;

constexpr int kWidth = 800, kHeight = 600, kPicW = 48, kPicH = 32, kLayers = 3;

class NullWindow final : public vq::window::HostWindow {
public:
    void Present(const uint32_t*, int, int) override {}
    int ClientWidth() const override { return kWidth; }
    int ClientHeight() const override { return kHeight; }
    void CursorPos(int& x, int& y) const override { x = y = 0; }
    void SetCaption(const std::string&) override {}
};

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

void EngineFill(benchmark::State& state) {
    NullWindow window;
    Ref<IEng> engine = GetEngineInterface(kEngineVersion);
    engine->System_PutWindow(kStateHostWindow, &window);
    engine->System_PutBool(kStateUseSound, false);
    if (!engine->System_Initiate()) {
        state.SkipWithError("engine start failed");
        return;
    }
    engine->System_PutBool(kStateTextureFilter, state.range(0) != 0);
    Ref<ITexture> picture = engine->Texture_New(kPicW, kPicH, 2);
    uint32_t* p = engine->Texture_LockRect(picture.get(), false, 0, 0, 0, 0);
    for (int y = 0; y < kPicH; ++y)
        for (int x = 0; x < kPicW; ++x) p[y * kPicW + x] = PicturePixel(x, y);
    engine->Texture_UnlockRect(picture.get());

    int64_t quads = 0;
    for (auto _ : state) {
        engine->Gfx_BeginScene(nullptr);
        engine->Gfx_ClearTarget(0xFF203040);
        quads += DrawLayers([&](int x, int y) {
            float fx = float(x), fy = float(y);
            const TEngQuad q = {{{fx, fy, 0, 0xFFFFFFFF, 0, 0},
                                 {fx + kPicW, fy, 0, 0xFFFFFFFF, 1, 0},
                                 {fx + kPicW, fy + kPicH, 0, 0xFFFFFFFF, 1, 1},
                                 {fx, fy + kPicH, 0, 0xFFFFFFFF, 0, 1}},
                                picture.get(),
                                kModeBlend};
            engine->Gfx_Quad(q);
        });
        engine->Gfx_FinishScene();
    }
    Report(state, quads);
}
BENCHMARK(EngineFill)->ArgName("linear")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SdlSoftwareFill(benchmark::State& state) {
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, kPicW, kPicH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = frame && pic ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    SDL_Texture* texture = nullptr;
    if (renderer) {
        for (int y = 0; y < kPicH; ++y)
            for (int x = 0; x < kPicW; ++x)
                static_cast<uint32_t*>(pic->pixels)[y * pic->pitch / 4 + x] = PicturePixel(x, y);
        texture = SDL_CreateTextureFromSurface(renderer, pic);
    }
    if (!texture) {
        state.SkipWithError("SDL software renderer unavailable");
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        int64_t quads = 0;
        for (auto _ : state) {
            SDL_SetRenderDrawColor(renderer, 0x20, 0x30, 0x40, 0xFF);
            SDL_RenderClear(renderer);
            quads += DrawLayers([&](int x, int y) {
                const SDL_Rect dst = {x, y, kPicW, kPicH};
                SDL_RenderCopy(renderer, texture, nullptr, &dst);
            });
            SDL_RenderPresent(renderer);
        }
        Report(state, quads);
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(pic);
    SDL_FreeSurface(frame);
}
BENCHMARK(SdlSoftwareFill)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
