// One 800 × 600 play frame over a generated map with creatures of four picture layers each, 30
// blended effects and the creatures' names: the screen layer's whole frame (stepping and drawing)
// on our engine, side by side with the same frame's draw list replayed through SDL2's software
// renderer. Arguments: creatures on screen, creatures off screen (standing far above the view, never
// drawn: at rest out of view they skip the steps that change nothing, and no later pass of the frame
// looks at them). The frame budget is 31 ms;
// the target is at most 20% of it on one core at 100 on screen, and 10,000 off screen adding at
// most 0.3 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "engine/DrawEIImages.h"
#include "engine/EngVorn3QIL.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/MapFileWriter.h"
#include "platform/fs/GamePath.h"
#include "world/DrawScrn.h"
#include "world/GameState.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace {

using namespace vq;
using namespace vq::bench;

constexpr int kEffects = 30, kMapSide = 200, kPlayerCell = 100;
// Off-screen creatures stand in the map's rows above this one, far from the drawn rows.
constexpr int kOffScreenRows = 60;
constexpr double kFrameBudgetMs = 31;

// A picture of width × height with a soft, partly transparent body, in a hue of its own.
tools::FixturePicture Picture(int width, int height, uint32_t hue, bool opaque) {
    tools::FixturePicture p{width, height, 0, 0, std::vector<uint32_t>(size_t(width) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = !opaque && (x < width / 6 || x >= width - width / 6 || (x + y) % 9 == 0);
            const uint32_t a = edge ? 0 : (x * 3 + y) % 5 == 0 ? 128 : 255;
            p.argb[size_t(y) * width + x] = (a << 24) | ((hue + uint32_t(x * 3)) & 0xFF) << 16 |
                                            (((hue >> 8) + uint32_t(y * 2)) & 0xFF) << 8 | (hue >> 16 & 0xFF);
        }
    return p;
}

void WriteLibrary(const std::filesystem::path& folder, const std::string& path,
                  const std::vector<tools::FixturePicture>& pictures) {
    tools::FixturePictures list;
    for (const auto& p : pictures) list.emplace_back(p);
    tools::WriteLibraryFiles((folder / path).string(),
                             tools::BuildPlainLibrary(list, tools::DemoPalette(), {.bytesPerPixel = 4}));
}

// A creature drawn as four picture layers (body, hair, weapon, effect) at its cell.
class LayeredActor : public TActor {
public:
    explicit LayeredActor(engine::TEngZvImages* library) : library_(library) {}
    void DrawChr(int32_t x, int32_t y, bool /*redraw*/, bool /*rowPass*/) override {
        for (int layer = 0; layer < 4; ++layer) {
            ImageDraw->DrawImage(library_->ImageAt(layer), x - 8 + layer * 2, y - 64, layer == 3 ? 100 : 2, 255);
        }
    }

private:
    engine::TEngZvImages* library_;
};

// A blended 128 × 128 effect standing at a screen point.
class GlowEffect : public TMagicEff {
public:
    GlowEffect(engine::TEngZvImages* library, int32_t x, int32_t y)
        : TMagicEff(0, 0, x, y, x, y, 0, true, 0), library_(library), x_(x), y_(y) {}
    bool Update() override { return true; }
    void DrawEff() override { ImageDraw->DrawImage(library_->ImageAt(4), x_ - 64, y_ - 64, 100, 255); }

private:
    engine::TEngZvImages* library_;
    int32_t x_, y_;
};

// The play screen, its map and libraries in a temporary game folder.
class PlayFrame {
public:
    PlayFrame(int onScreen, int offScreen) {
        char pattern[] = "/tmp/vq-playbench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder_ = pattern;
        fs::SetGameFolder(folder_.string());
        engine_ = StartEngine(window_, false);
        if (!engine_) return;
        engine::TEngZvImages::ForgetPowerOfTwoRule();
        StartImageDraw();
        WriteFolder();
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        OpenNumberedLibraries();
        OpenObjectLibraries();
        figures_.FileName = "Data\\Figures.qil";
        figures_.OpenLibrary();
        Map = std::make_unique<TMap>();
        Map->SwitchMap("bench", kPlayerCell, kPlayerCell);
        Populate(onScreen, offScreen);
        screen_.SetScenes({nullptr, nullptr, nullptr, nullptr, &scene_});
        screen_.SwitchScene(kScenePlay);
        ready_ = true;
    }
    ~PlayFrame() {
        scene_.ClearActors();
        figures_.CloseLibrary();
        FreeImageLibraries();
        Map.reset();
        ImageDraw.reset();
        ResetGameState();
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    bool Ready() const { return ready_; }

    int Frame() {
        engine_->Gfx_BeginScene(nullptr);
        engine_->Gfx_ClearTarget(0xFF000000);
        screen_.DrawCurrentScene();
        engine_->Gfx_FinishScene();
        return 1;
    }
    engine::IEng& Engine() { return *engine_; }

private:
    void WriteFolder() {
        WriteLibrary(folder_, "Data/Tiles.qil", {Picture(96, 64, 0x305030, true), Picture(96, 64, 0x406040, true)});
        WriteLibrary(folder_, "Data/SmTiles.qil", {Picture(48, 32, 0x605020, false)});
        WriteLibrary(folder_, "Data/Objects.qil", {Picture(48, 96, 0x804090, false), Picture(48, 32, 0x404080, false)});
        WriteLibrary(folder_, "Data/Figures.qil",
                     {Picture(64, 96, 0xC08060, false), Picture(48, 48, 0x202020, false), Picture(64, 96, 0x808090, false),
                      Picture(80, 96, 0x2060C0, false), Picture(128, 128, 0x40A0F0, false)});
        tools::MapFixture map(kMapSide, kMapSide);
        for (int x = 0; x < kMapSide; ++x)
            for (int y = 0; y < kMapSide; ++y) {
                map.Tiles(x, y, uint16_t(1 + (x / 2 + y / 2) % 2), (x + y) % 3 == 0 ? 1 : 0);
                if ((x * 7 + y * 3) % 11 == 0) map.Object(x, y, 1, 0);
                else if ((x + y * 5) % 13 == 0) map.Object(x, y, 2, 0);
            }
        tools::WriteMapFile((folder_ / "Map/bench.map").string(), map);
    }

    void Populate(int onScreen, int offScreen) {
        for (int i = 0; i < onScreen + offScreen; ++i) {
            auto actor = std::make_unique<LayeredActor>(&figures_);
            actor->RecogId = uint32_t(i + 1);
            if (i < onScreen) {
                actor->CellX = actor->DisplayX = kPlayerCell - 8 + i % 17;
                actor->CellY = actor->DisplayY = kPlayerCell - 8 + i / 17 * 3 + i % 3;
            } else {
                const int at = i - onScreen;
                actor->CellX = actor->DisplayX = at % kMapSide;
                actor->CellY = actor->DisplayY = at / kMapSide % kOffScreenRows;
            }
            actor->Race = i == 0 ? 0 : 20;
            actor->UserName = "Mon" + std::to_string(i);
            actor->Scene = &scene_;
            scene_.ActorList.push_back(std::move(actor));
        }
        Actors.PlayerActor = scene_.ActorList[0].get();
        Actors.PlayerActor->CellX = Actors.PlayerActor->DisplayX = kPlayerCell;
        Actors.PlayerActor->CellY = Actors.PlayerActor->DisplayY = kPlayerCell;
        Actors.PlayerActor->Option.ShowMonName = 1;
        for (int i = 0; i < kEffects; ++i) {
            scene_.AddMagicEffect(std::make_unique<GlowEffect>(&figures_, 40 + i % 10 * 80, 80 + i / 10 * 160));
        }
    }

    std::filesystem::path folder_;
    NullWindow window_;
    engine::Ref<engine::IEng> engine_;
    engine::TEngZvImages figures_;
    TPlayScene scene_;
    TDrawScreen screen_;
    bool ready_ = false;
};

// The frame's quads, replayed through SDL2's software renderer with the same pictures.
class SdlReplay {
public:
    SdlReplay() {
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = frame_ ? SDL_CreateSoftwareRenderer(frame_) : nullptr;
    }
    ~SdlReplay() {
        for (auto& [texture, sdl] : textures_) SDL_DestroyTexture(sdl);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(frame_);
    }
    bool Ready() const { return renderer_ != nullptr; }

    // Keeps a quad of the engine's frame, with its picture copied into an SDL texture.
    void Record(engine::IEng& eng, const engine::TEngQuad& quad) {
        SDL_Texture* texture = quad.tex ? TextureOf(eng, quad.tex) : nullptr;
        Quad q{texture, {}};
        for (int i = 0; i < 4; ++i) {
            const auto& v = quad.v[i];
            q.v[size_t(i)] = {{v.x, v.y},
                              {uint8_t(v.color >> 16), uint8_t(v.color >> 8), uint8_t(v.color), uint8_t(v.color >> 24)},
                              {v.tx, v.ty}};
        }
        if (texture) SDL_SetTextureBlendMode(texture, quad.blend == 100 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        quads_.push_back(q);
    }
    size_t Quads() const { return quads_.size(); }

    int Frame() {
        static const int indices[6] = {0, 1, 2, 2, 3, 0};
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0xFF);
        SDL_RenderClear(renderer_);
        for (const Quad& q : quads_) SDL_RenderGeometry(renderer_, q.texture, q.v.data(), 4, indices, 6);
        SDL_RenderPresent(renderer_);
        return 1;
    }

private:
    struct Quad {
        SDL_Texture* texture;
        std::array<SDL_Vertex, 4> v;
    };

    SDL_Texture* TextureOf(engine::IEng& eng, engine::ITexture* tex) {
        auto found = textures_.find(tex);
        if (found != textures_.end()) return found->second;
        const int w = eng.Texture_Width(tex, false), h = eng.Texture_Height(tex, false);
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (const uint32_t* pixels = eng.Texture_LockRect(tex, true, 0, 0, 0, 0)) {
            SDL_UpdateTexture(texture, nullptr, pixels, w * 4);
            eng.Texture_UnlockRect(tex);
        }
        textures_[tex] = texture;
        return texture;
    }

    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<engine::ITexture*, SDL_Texture*> textures_;
    std::vector<Quad> quads_;
};

void PlayFrameVersusSdlReplay(benchmark::State& state) {
    PlayFrame play(int(state.range(0)), int(state.range(1)));
    SdlReplay replay;
    if (!play.Ready() || !replay.Ready()) {
        state.SkipWithError("engine or SDL software renderer unavailable");
        return;
    }
    play.Frame();  // decodes every picture once
    engine::QuadObserver = [&](const engine::TEngQuad& quad) { replay.Record(play.Engine(), quad); };
    play.Frame();
    engine::QuadObserver = nullptr;
    const double ratio = SideBySide(state, "sdl", [&] { return play.Frame(); }, [&] { return replay.Frame(); });
    if (ratio > 0) {
        const double oursMs = state.counters["ours ms"].value;
        state.counters["sdl ms"] = oursMs * ratio;
        state.counters["quads"] = double(replay.Quads());
        state.counters["budget %"] = 100 * oursMs / kFrameBudgetMs;
    }
}
BENCHMARK(PlayFrameVersusSdlReplay)
    ->ArgNames({"on", "off"})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({100, 10000})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
