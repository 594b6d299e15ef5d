// The casting spiders: their casts, the effect bound to them and the spell each cast fires, chosen by
// race, appearance and action.
#include <cstdint>
#include <memory>

#include "actors/MagicEff.h"
#include "actors/MonActorGas.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr int32_t kAnyAppearance = -1;
constexpr int32_t kNoSound = -1;

// A cast's bound effect: ten pictures of the library from `first`, 60 ms each, blended, with a sound.
struct ObjectEffect {
    uint8_t race;
    int32_t appearance;
    int32_t action;
    LibSlot library;
    int32_t first;
    int32_t sound;
};
constexpr int32_t kObjectEffectFrames = 10;
constexpr int32_t kObjectEffectFrameMs = 60;
constexpr int32_t kObjectEffectFrame = 1;  // the cast's effect frame that brings it
constexpr ObjectEffect kObjectEffects[] = {
    {92, kAnyAppearance, kActCast, LibSlot::Magic, 3840, 10330},
    {92, kAnyAppearance, kActCastSecond, LibSlot::Magic, 1790, 10290},
    {94, 252, kActCast, LibSlot::Magic, 3840, 10330},
    {94, 252, kActCastSecond, LibSlot::Magic, 600, 10060},
    {94, 253, kActCast, LibSlot::Magic2, 130, 10450},
    {94, 253, kActCastSecond, LibSlot::Magic, 600, 10060},
    {94, 254, kActCast, LibSlot::Magic2, 400, 10390},
    {94, 254, kActCastSecond, LibSlot::Magic, 200, 10020},
};

// A cast's spell, fired at the target right after the body steps to frame index 1.
struct CastSpell {
    uint8_t race;
    int32_t appearance;
    int32_t action;
    int32_t effect;
    uint8_t kind;
    int32_t sound;
};
constexpr int32_t kSpellFrameIndex = 1;
constexpr int32_t kSpellFireCode = 111;
constexpr CastSpell kCastSpells[] = {
    {92, kAnyAppearance, kActCast, 31, 2, 10332},
    {92, kAnyAppearance, kActCastSecond, 27, 2, 10292},
    {93, kAnyAppearance, kActCast, 102, 2, kNoSound},
    {94, 252, kActCast, 31, 2, 10332},
    {94, 252, kActCastSecond, 4, 2, 10062},
    {94, 253, kActCastSecond, 4, 2, 10062},
    {94, 253, kActCast, 34, 2, kNoSound},
    {94, 254, kActCast, 39, 1, 10391},
    {94, 254, kActCastSecond, 2, 2, 10022},
};

template <typename Row, size_t N>
const Row* FindRow(const Row (&table)[N], const TActor& spider) {
    for (const Row& row : table) {
        if (row.race == spider.Race && row.action == spider.Action &&
            (row.appearance == kAnyAppearance || row.appearance == spider.Appearance)) {
            return &row;
        }
    }
    return nullptr;
}

// The cast's effect layer: three frames at the pace of the attack entry.
constexpr int32_t kCastEffectLastFrame = 2;
// The entry-6 cast's effect layer runs eleven frames.
constexpr int32_t kLongCastEffectLastFrame = 10;

}  // namespace

void TGasSpider::CalcActorFrame() {
    if (Action != kActCast && Action != kActCastSecond) {
        TGasKuDeGi::CalcActorFrame();
        return;
    }
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    TakeHit(*table, Dir);
    EffectLayerOn = true;
    EffectOver(0, kCastEffectLastFrame, (*table)[ActAttack].FrameTime);
    SpellFrame = 0;
    ObjectEffectPending = true;
}

void TGasSpider::Run() { FamilyFrameStep(false); }

void TGasSpider::BodyFrameStepped() {
    if (BodyIndex() != kSpellFrameIndex || !Scene) return;
    const CastSpell* spell = FindRow(kCastSpells, *this);
    if (!spell) return;
    bool hitSound = false;
    Scene->NewMagic(this, kSpellFireCode, spell->effect, CellX, CellY, AttackTargetX, AttackTargetY, AttackTargetId,
                    spell->kind, true, 0, hitSound);
    if (spell->sound != kNoSound) engine::PlaySound(spell->sound);
}

void TGasSpider::AddObjectEffect() {
    const ObjectEffect* row = FindRow(kObjectEffects, *this);
    if (!row) return;
    Effect.Clear();
    // One bound effect a cast: the pictures may be fetched more than once while the frame lasts.
    if (EffectFrame != kObjectEffectFrame || !ObjectEffectPending || !Scene) return;
    ObjectEffectPending = false;
    Scene->AddMagicEffect(std::make_unique<TObjectEffects>(this, ImageLibrary(row->library), row->first,
                                                           kObjectEffectFrames, kObjectEffectFrameMs, true));
    engine::PlaySound(row->sound);
}

void TGasSpider::LoadSurface() {
    TGasKuDeGi::LoadSurface();
    AddObjectEffect();
}

void TYanLeiWangSpider::CalcActorFrame() {
    if (Action != kActCast) {
        TGasKuDeGi::CalcActorFrame();
        return;
    }
    const TActorActionTable* table = BeginFrames();
    if (!table) return;
    const TActionFrames& cast = (*table)[ActSpecial];
    TakeEntry(cast, Dir);
    FightStanceTick = sys::TickMs();
    ClearShift();
    EffectLayerOn = true;
    EffectOver(0, kLongCastEffectLastFrame, cast.FrameTime);
    SpellFrame = 0;
}

}  // namespace vq
