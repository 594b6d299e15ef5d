// The fire dragon with its breath and fire rain, and the dragon statue that shoots; both are drawn
// from the dragon library and face direction 0.
#include <array>
#include <random>

#include "actors/ActorKinds.h"
#include "actors/ActorPictures.h"
#include "actors/MonActorArcher.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// The fire dragon's actions: body frames from 0, and the breath layer's frames from 0 (none: unchanged).
struct DragonFrames {
    int32_t action;
    int32_t last;
    int32_t frameMs;
    int32_t breathLast;
    bool casts;
};
constexpr int32_t kNoBreath = -1;
constexpr DragonFrames kFireDragonFrames[] = {
    {kActHit, 19, 150, 19, true},         // fire rain
    {kActRise, 9, 300, kNoBreath, false},
    {kActCast, 5, 150, 4, true},          // breath
    {kActStruck, 9, 300, kNoBreath, false},
};
// The breath variant of each direction the dragon is told (kKeepVariant: the previous one stays).
constexpr int8_t kKeepVariant = -1;
constexpr std::array<int8_t, 8> kBreathVariantOfDir = {kKeepVariant, kKeepVariant, kKeepVariant, 0, 0, 1, 2, 2};
// Pictures of the dragon library: the fire rain's body and layer, the breath's (ten per variant).
constexpr int32_t kRainBodyFirst = 40;
constexpr int32_t kRainLayerFirst = 60;
constexpr int32_t kBreathBodyFirst = 10;
constexpr int32_t kBreathLayerFirst = 90;
// The breath's spell at its second frame; the sounds of the dragon.
constexpr int32_t kBreathFrameIndex = 1;
constexpr int32_t kBreathSpell = 102;
constexpr int32_t kDragonSound = 8201;
constexpr int32_t kRainSound = 8202;
constexpr int32_t kDropSound = 8206;
// A fire drop: its spell, and where it lands relative to the dragon's cell by a random choice of four.
constexpr int32_t kDropSpell = 80;
constexpr uint8_t kDropKind = 17;
struct DropShift {
    int32_t dx, dy;
};
constexpr DropShift kDropShifts[] = {{-2, 1}, {0, 0}, {0, 1}, {-2, 0}};
constexpr int32_t kDropSpread = 8;

// The statue's actions play ten frames; its shot at the fifth.
constexpr int32_t kStatueLast = 9;
constexpr int32_t kStatueFrameMs = 100;
constexpr int32_t kStatueEffectFirst = 310;
constexpr int32_t kStatueShotFrame = 4;
constexpr int32_t kStatueSpell = 74;
constexpr uint8_t kStatueKind = 7;
constexpr int32_t kStatueSound = 8222;

constexpr std::initializer_list<int32_t> kDragonMoves = {kActWalk, kActStepBack, kActRun};

int32_t RandomBelow(int32_t n) {
    static std::minstd_rand generator(sys::TickMs());
    return static_cast<int32_t>(generator() % static_cast<uint32_t>(n));
}

engine::TEngZvImages* DragonLibrary() { return ImageLibrary(LibSlot::Dragon); }

}  // namespace

// ---- The fire dragon ----

void TFireDragon::CalcActorFrame() {
    Guarded("TFireDragon.CalcActorFrame", [&] {
        Casting = false;
        if (Dir < kBreathVariantOfDir.size() && kBreathVariantOfDir[Dir] != kKeepVariant) {
            BreathVariant = static_cast<uint8_t>(kBreathVariantOfDir[Dir]);
        }
        Dir = 0;
        if (!BeginFrames()) return;
        for (const DragonFrames& row : kFireDragonFrames) {
            if (row.action != Action) continue;
            const uint32_t now = sys::TickMs();
            if (Action == kActRise) ClearShift();
            StartFrame = 0;
            EndFrame = row.last;
            FrameTime = row.frameMs;
            FrameTick = now;
            if (row.breathLast != kNoBreath) {
                EffectLayerOn = true;
                EffectStartFrame = EffectFrame = 0;
                EffectEndFrame = row.breathLast;
                EffectFrameTime = row.frameMs;
                EffectFrameTick = now;
            }
            if (row.casts) {
                SpellFrame = 0;
                Casting = true;
                FightStanceTick = now;
                ClearShift();
            }
        }
    });
}

void TFireDragon::LoadSurface() {
    Guarded("TFireDragon.LoadSurface", [&] {
        engine::TEngZvImages* dragon = DragonLibrary();
        if (!dragon) return;
        int32_t body = AppearanceFrameOffset(Appearance);
        if (Action == kActHit) body = kRainBodyFirst;
        if (Action == kActCast) body = kBreathBodyFirst + 10 * BreathVariant;
        BodySurface = FetchActorPicture(dragon, body + CurrentFrame, BodyPX, BodyPY, "Data\\Dragon");
        if (!EffectLayerOn) return;
        if (Action == kActHit) Breath.Fetch(dragon, kRainLayerFirst + EffectFrame, "Data\\Dragon");
        if (Action == kActCast) Breath.Fetch(dragon, kBreathLayerFirst + 10 * BreathVariant + EffectFrame, "Data\\Dragon");
    });
}

void TFireDragon::Run() {
    Guarded("TFireDragon.Run", [&] {
        if (InList(Action, kDragonMoves)) return;
        if (SoundsPending) {
            engine::PlaySound(kDragonSound);
            SoundsPending = false;
        }
        // The dragon idles on the first idle frame.
        IdleFrame = 0;
        IdleTick = sys::TickMs();
        MonsterFrameStep({kDragonMoves, true});
    });
    // Its sound and idle frame are set every step: stepped every frame.
    Wake();
}

void TFireDragon::BodyFrameStepped() {
    if (Action == kActCast && CurrentFrame - StartFrame == kBreathFrameIndex && Scene) {
        bool sound = false;
        Scene->NewMagic(this, kBreathSpell, kBreathSpell, CellX, CellY, AttackTargetX, AttackTargetY, AttackTargetId, 1,
                        true, kSpellExtra, sound);
    }
    if (Action == kActHit) {
        AttackEff();
        engine::PlaySound(kRainSound);
    }
}

void TFireDragon::AttackEff() {
    Guarded("TFireDragon.AttackEff", [&] {
        if (Dead) return;
        const DropShift& shift = kDropShifts[RandomBelow(std::size(kDropShifts))];
        const int32_t left = RandomBelow(kDropSpread);
        const int32_t down = RandomBelow(kDropSpread);
        if (Scene) {
            bool sound = false;
            Scene->NewMagic(this, kDropSpell, kDropSpell, CellX, CellY, CellX - left + shift.dx, CellY + down + shift.dy,
                            0, kDropKind, false, kSpellExtra, sound);
        }
        engine::PlaySound(kDropSound);
    });
}

void TFireDragon::DrawEff(int32_t x, int32_t y) {
    TSkeletonArcherMon::DrawEff(x, y);
    Guarded("TFireDragon.DrawEff", [&] {
        if (EffectLayerOn) DrawLayer(Breath, x, y);
    });
}

// ---- The dragon statue ----

void TDragonStatue::CalcActorFrame() {
    Dir = 0;
    if (!BeginFrames()) return;
    if (Action != kActRise && Action != kActCast) return;
    if (Action == kActRise) ClearShift();
    const uint32_t now = sys::TickMs();
    StartFrame = 0;
    EndFrame = kStatueLast;
    FrameTime = kStatueFrameMs;
    FrameTick = now;
    if (Action == kActCast) {
        EffectLayerOn = true;
        EffectStartFrame = EffectFrame = 0;
        EffectEndFrame = kStatueLast;
        EffectFrameTime = kStatueFrameMs;
        EffectFrameTick = now;
    }
}

void TDragonStatue::LoadSurface() {
    engine::TEngZvImages* dragon = DragonLibrary();
    if (dragon) {
        BodySurface = FetchActorPicture(dragon, AppearanceFrameOffset(Appearance) + CurrentFrame, BodyPX, BodyPY,
                                        "Data\\Dragon");
    }
    if (EffectLayerOn) Effect.Fetch(dragon, EffectFrame + kStatueEffectFirst, "Data\\Dragon");
}

void TDragonStatue::Run() {
    Dir = 0;
    MonsterFrameStep({kDragonMoves, true});
    // It faces one way whatever it is told: stepped every frame.
    Wake();
}

void TDragonStatue::BodyFrameStepped() {
    if (Action != kActCast || CurrentFrame != kStatueShotFrame) return;
    if (Scene) {
        bool sound = false;
        Scene->NewMagic(this, kStatueSpell, kStatueSpell, CellX, CellY, AttackTargetX, AttackTargetY, 0, kStatueKind,
                        false, kSpellExtra, sound);
    }
    engine::PlaySound(kStatueSound);
}

void TDragonStatue::DrawEff(int32_t x, int32_t y) {
    TSkeletonArcherMon::DrawEff(x, y);
    Guarded("TDragonStatue.DrawEff", [&] {
        if (EffectLayerOn) DrawLayer(Effect, x, y);
    });
}

}  // namespace vq
