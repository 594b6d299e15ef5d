// Message 716: one-off effects the server places on a cell, by kind. A kind with a guard interval is
// shown again only when more than that many milliseconds have passed since it was last shown.
#include "core/ClMainFeature.h"

#include <memory>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "core/ClMain.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MShareFeature.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Where a drawn effect takes its pictures from.
enum class Source : uint8_t { None, Magic, MonsterLibrary, LibraryId, AssassinMagic };

struct CellEffect {
    int32_t firstKind, lastKind;
    uint32_t guardMs;  // 0: shown every time
    Source source;
    int32_t library;   // monster library number or library id; for Source::Magic the effect number
    int32_t first;     // first picture; for Source::Magic the effect kind
    int32_t frames;
    int32_t frameMs;
    int32_t stepPerKind;  // added to first per kind above firstKind
    bool blend;
    int32_t sound;
};

constexpr int32_t kMagicFrameMs = 30;

constexpr CellEffect kCellEffects[] = {
    {1, 1, 720, Source::MonsterLibrary, 14, 410, 6, 120, 0, false, 0},
    {2, 2, 0, Source::Magic, 74, 7, 0, 0, 0, false, 8301},
    {3, 8, 600, Source::Magic, 80, 17, 0, 0, 0, false, 8301},
    {9, 9, 1750, Source::Magic, 92, 18, 0, 0, 0, false, 0},
    {10, 10, 1000, Source::Magic, 93, 18, 0, 0, 0, false, 0},
    {11, 11, 1000, Source::Magic, 91, 18, 0, 0, 0, false, 8302},
    {12, 12, 1200, Source::LibraryId, 37, 880, 10, 120, 0, true, 0},
    {13, 13, 2050, Source::LibraryId, 37, 830, 41, 50, 0, true, 0},
    {14, 14, 1200, Source::LibraryId, 37, 328, 10, 120, 0, true, 0},
    {15, 19, 1200, Source::LibraryId, 24, 4490, 10, 120, 10, true, 0},
    {28, 28, 0, Source::AssassinMagic, 0, 0, 4, 120, 0, true, 10595},
    {99, 99, 0, Source::AssassinMagic, 0, 390, 9, 80, 0, true, 10675},
};

const CellEffect* FindCellEffect(int32_t kind) {
    for (const CellEffect& e : kCellEffects)
        if (kind >= e.firstKind && kind <= e.lastKind) return &e;
    return nullptr;
}

engine::TEngZvImages* EffectLibrary(const CellEffect& e) {
    switch (e.source) {
        case Source::MonsterLibrary: return MonsterLibraries[e.library - 1];
        case Source::LibraryId: return engine::LibraryById(e.library);
        case Source::AssassinMagic: return ImageLibrary(LibSlot::MagicCk);
        default: return nullptr;
    }
}

// The guard of a kind: true (and the tick renewed) when it may show now.
bool GuardOpen(TFeatureState& feature, const CellEffect& e, int32_t kind, uint32_t now) {
    if (e.guardMs == 0) return true;
    if (feature.EffectGuardTicks[size_t(kind)].Since(now) <= e.guardMs) return false;
    feature.EffectGuardTicks[size_t(kind)].Mark(now);
    return true;
}

}  // namespace

void TFeatureArea::ShowCellEffect(int32_t kind, int32_t cellX, int32_t cellY) {
    const CellEffect* e = FindCellEffect(kind);
    TPlayScene* scene = form_.PlaySceneIfMade();
    if (!e || !scene) return;
    if (e->source == Source::Magic) {
        if (!GuardOpen(feature_, *e, kind, sys::TickMs())) return;
        bool soundFlag = false;
        scene->NewMagic(nullptr, e->library, e->library, cellX, cellY, cellX, cellY, 0, uint8_t(e->first), false,
                             kMagicFrameMs, soundFlag);
    } else {
        engine::TEngZvImages* library = EffectLibrary(*e);
        if (!library || !GuardOpen(feature_, *e, kind, sys::TickMs())) return;
        auto effect = std::make_unique<TNormalDrawEffect>(cellX, cellY, library, e->first + e->stepPerKind * (kind - e->firstKind),
                                                          e->frames, e->frameMs, e->blend);
        effect->Caster = actors_.PlayerActor;
        scene->AddMagicEffect(std::move(effect));
    }
    if (e->sound != 0) engine::PlaySound(e->sound);
}

}  // namespace vq
