// Spells and effect animations of creatures: the spell queue of a caster, the spell targets a monster
// collects, the fire and failure of a spell, and the animations bound to a creature.
#include "core/ClMainWorld.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "core/ClMain.h"
#include "core/HUtil32.h"
#include "core/ProtocolIds.h"
#include "engine/EngVorn3QIL.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// What a kind of 6023 does with the targets collected so far.
constexpr int32_t kSpellTargetsFire = 10;
constexpr int32_t kSpellTargetsDrop = 11;
// The effect kind that no other kind interrupts while it runs.
constexpr int32_t kUninterruptedEffect = 18;

// One fixed animation of ShowObjectEffect.
struct ObjectEffect {
    // Kind 11 has no row here, because ShowObjectEffect builds its pictures from the arguments
    // instead.
    int32_t kind;
    LibSlot library;
    int32_t firstImage;
    int32_t frames;
    int32_t sound;  // 0: none
};
constexpr ObjectEffect kObjectEffects[] = {
    {12, LibSlot::Prguse2, 110, 16, 0},
    {17, LibSlot::MagicCk, 520, 10, 10715},
};
constexpr int32_t kObjectEffectFrameMs = 100;
// Library 51's pictures 930 and 890 sound as they start.
constexpr int32_t kSoundingLibrary = 51;
// Compared with the base image of a kind 11 effect, before any direction offset is added.
constexpr int32_t kSoundingImages[] = {930, 890};
constexpr int32_t kSoundingImageSound = 73;

// One kind of SetHumanEffect: first image (plus perDirection times the creature's direction), frame
// count, library, frame time, whether it stays on the creature's cell, and its sound.
struct HumanEffect {
    int32_t kind;
    int32_t firstImage;
    // The step from one direction's first image to the next; 0 gives every direction the same
    // pictures. It may exceed the frame count: kind 2 plays 555 to 559 for direction 0 and 565 to
    // 569 for direction 1.
    int32_t perDirection;
    int32_t frames;
    LibSlot library;
    int32_t frameTime;
    // A pinned effect keeps the cell where it started, even when the creature walks on.
    bool pinned;
    int32_t sound;     // by number; 0: none
    const char* wave;  // by file; nullptr: none
};
constexpr HumanEffect kHumanEffects[] = {
    {1, 746, 20, 9, LibSlot::Magic2, 50, true, 0, nullptr},
    {2, 555, 10, 5, LibSlot::Magic5, 150, true, 0, nullptr},
    {3, 715, 10, 5, LibSlot::Magic5, 150, true, 0, nullptr},
    {4, 170, 0, 4, LibSlot::Magic4, 150, false, 0, nullptr},
    {5, 460, 0, 10, LibSlot::Magic4, 80, false, 0, nullptr},
    {6, 420, 0, 16, LibSlot::Magic4, 120, false, 0, nullptr},
    {7, 630, 0, 5, LibSlot::Prguse2, 80, false, 0, nullptr},
    {8, 640, 0, 9, LibSlot::Prguse2, 80, false, 0, nullptr},
    {9, 650, 0, 14, LibSlot::Prguse2, 80, false, 0, nullptr},
    {10, 670, 0, 17, LibSlot::Prguse2, 80, false, 108, nullptr},
    {11, 1090, 0, 9, LibSlot::Magic2, 50, false, 10485, nullptr},
    {12, 3990, 0, 15, LibSlot::CboEffect, 100, false, 0, nullptr},
    {13, 4100, 0, 33, LibSlot::CboEffect, 100, false, 0, nullptr},
    {14, 4140, 0, 30, LibSlot::CboEffect, 100, false, 0, nullptr},
    {15, 1760, 20, 15, LibSlot::CboEffect, 100, false, 0, nullptr},
    {16, 1391, 0, 14, LibSlot::Magic2, 50, true, 0, nullptr},
    {17, 4190, 0, 4, LibSlot::CboEffect, 250, false, 0, nullptr},
    {18, 1920, 10, 5, LibSlot::CboEffect, 80, false, 0, nullptr},
    {19, 2003, 10, 4, LibSlot::CboEffect, 150, true, 0, nullptr},
    {20, 3990, 0, 15, LibSlot::CboEffect, 80, false, 0, nullptr},
    {20022, 790, 0, 10, LibSlot::Magic5, 140, false, 0, "wav\\hero-shield.wav"},
    {20023, 470, 0, 5, LibSlot::Magic6, 140, false, 0, "wav\\hero-shield.wav"},
    {20038, 110, 0, 14, LibSlot::Prguse2, 80, false, 0, "wav\\powerup.wav"},
    {20053, 30, 0, 24, LibSlot::Prguse2, 140, false, 0, "wav\\dare-win.wav"},
    {20054, 710, 0, 18, LibSlot::Prguse2, 80, false, 0, nullptr},
};

// Returns a pointer into the static table, so it stays valid, or nullptr for a kind without a row.
// The first match wins, so kinds must be unique within a table.
template <typename Entry, size_t N>
const Entry* FindKind(const Entry (&table)[N], int32_t kind) {
    const auto it = std::find_if(std::begin(table), std::end(table), [&](const Entry& e) { return e.kind == kind; });
    return it == std::end(table) ? nullptr : it;
}

}  // namespace

// The low 16 bits of packed are the spell's id and the next 8 its level: 196639 (0x3001F) is spell
// 31 at level 3. The direction is worked out from the cell the caster has now, not the one it has
// when the queued spell plays.
void TWorldArea::QueueSpell(int32_t casterId, int32_t effectNumber, int32_t packed, int32_t targetX, int32_t targetY) {
    TActor* caster = form_.PlayScene().FindActorById(casterId);
    if (!caster) return;
    auto spell = std::make_unique<TSpellInfo>();
    spell->MagicId = packed & 0xFFFF;
    spell->EffectNum = effectNumber;
    spell->Level = static_cast<uint8_t>(packed >> 16);
    caster->QueueMsg(msgid::kSpell, 0, 0, AngleDirection8(caster->CellX, caster->CellY, targetX, targetY), 0, 0, {},
                     0, std::move(spell));
}

// The second byte of series chooses the step: 2560 (0x0A00) fires the collected targets, 2816
// (0x0B00) drops them, and any other value, such as 768 (0x0300), adds a target of effect kind 3.
void TWorldArea::SpellTargetsMsg(int32_t casterId, int32_t series, int32_t number, int32_t targetX, int32_t targetY) {
    TActor* caster = form_.PlayScene().FindActorById(casterId);
    if (!caster) return;
    caster->AttackVariant = static_cast<uint16_t>(series);
    switch ((series >> 8) & 0xFF) {
        case kSpellTargetsFire:
            // Last target first: each goes with its own queued message.
            for (auto it = caster->PendingSpells.rbegin(); it != caster->PendingSpells.rend(); ++it) {
                caster->QueueMsg(msgid::kAddSpellTarget, 0, 0, it->EffectKind, 0, 0, {}, 0,
                                 std::make_unique<TSpellInfo>(*it));
            }
            // The queue got copies, so the list can be emptied; left filled, the next fire would
            // send these targets again.
            caster->PendingSpells.clear();
            caster->SetDirChecked(AngleDirection8(caster->CellX, caster->CellY, targetX, targetY));
            // Queued after the targets, so that they are already in the queue ahead of the action
            // that uses them.
            caster->QueueMsg(msgid::kSpellTargets, 0, 0, 0, 0, 0, {}, 0);
            break;
        case kSpellTargetsDrop:
            caster->PendingSpells.clear();
            break;
        default:
            AddSpellTarget(casterId, series, number, targetX, targetY);
            break;
    }
}

// Also reached straight from its own message, where 10 and 11 in the second byte are ordinary
// effect kinds. The target stays on the caster until SpellTargetsMsg fires or drops the list.
void TWorldArea::AddSpellTarget(int32_t casterId, int32_t series, int32_t number, int32_t targetX, int32_t targetY) {
    TActor* caster = form_.PlayScene().FindActorById(casterId);
    if (!caster) return;
    TSpellInfo spell;
    spell.EffectKind = static_cast<uint8_t>(series >> 8);
    spell.EffectNum = number;
    spell.TargetX = targetX;
    spell.TargetY = targetY;
    // The cell is kept in any case; an empty one only leaves TargetId at its default.
    if (const TActor* target = form_.PlayScene().ActorAtCell(targetX, targetY)) {
        spell.TargetId = static_cast<int32_t>(target->RecogId);
    }
    caster->AddPendingSpell(spell);
}

void TWorldArea::MagicFireMsg(int32_t casterId, int32_t series, int32_t targetId, int32_t targetX, int32_t targetY) {
    if (TActor* caster = form_.PlayScene().FindActorById(casterId)) {
        // Series travels as two separate bytes: 517 (0x0205) goes out as 5 and then 2.
        caster->ReplaceQueuedMsg(msgid::kMagicFire, targetId, series & 0xFF, (series >> 8) & 0xFF, targetX, targetY,
                                 {}, 0);
    }
    // Cleared even when the caster is not in view, so the pointer does not outlive the answer.
    Actors.MagicTargetActor = nullptr;
}

void TWorldArea::MagicFailMsg(int32_t casterId) {
    if (TActor* caster = form_.PlayScene().FindActorById(casterId)) {
        caster->ReplaceQueuedMsg(msgid::kMagicFail, 0, 0, 0, 0, 0, {}, 0);
    }
    Actors.MagicTargetActor = nullptr;
}

// Kind 11 describes its animation by the arguments: a is the frame count, b the first image and c
// the library number. The other kinds come from the table and ignore all three; an unknown kind
// shows nothing.
void TWorldArea::ShowObjectEffect(int32_t kind, TActor& actor, int32_t a, int32_t b, int32_t c) {
    engine::TEngZvImages* library = nullptr;
    int32_t first = 0;
    int32_t frames = 0;
    int32_t libraryNumber = 0;
    if (kind == 11) {
        libraryNumber = c & 0xFFFF;
        first = b;
        // A library number above 100 means one run of a images per direction. With a = 10, b =
        // 200, c = 151 and direction 3, it plays library 51 from image 230. The sum is made in 64
        // bits because b and a come from a message and could overflow.
        if (libraryNumber > 100) {
            libraryNumber %= 100;
            first = ClampToInt32(int64_t{b} + int64_t{actor.Dir} * a);
        }
        library = engine::LibraryById(libraryNumber);
        frames = a;
    } else if (const ObjectEffect* effect = FindKind(kObjectEffects, kind)) {
        library = ImageLibrary(effect->library);
        first = effect->firstImage;
        frames = effect->frames;
        if (effect->sound != 0) engine::PlaySound(effect->sound);
    } else {
        return;
    }
    form_.PlayScene().AddMagicEffect(
        std::make_unique<TObjectEffects>(&actor, library, first, frames, kObjectEffectFrameMs, true));
    // Table kinds leave libraryNumber at 0, so only kind 11 can get here with a match.
    if (libraryNumber == kSoundingLibrary &&
        std::find(std::begin(kSoundingImages), std::end(kSoundingImages), b) != std::end(kSoundingImages)) {
        engine::PlaySound(kSoundingImageSound);
    }
}

void TWorldArea::SetHumanEffect(TActor& actor, int32_t kind) {
    // Tested before anything is written, so a refused kind leaves the running effect untouched.
    if (actor.LoopFx.Active && actor.LoopFxKind == kUninterruptedEffect) return;
    // Only pinned rows set this again; without the reset, an effect following a pinned one would
    // stay on the old cell.
    actor.LoopFx.AtCell = false;
    actor.LoopFxKind = kind;
    const HumanEffect* effect = FindKind(kHumanEffects, kind);
    if (!effect) return;
    TLoopFx& fx = actor.LoopFx;
    fx.Active = true;
    // Kind 1 facing direction 3 starts at 746 + 20 * 3 = 806 and runs its 9 frames to 814.
    fx.Start = effect->firstImage + effect->perDirection * actor.Dir;
    fx.Count = effect->frames;
    fx.FrameTime = effect->frameTime;
    fx.Tick = sys::TickMs();
    fx.Frame = 0;
    fx.Library = ImageLibrary(effect->library);
    if (effect->pinned) {
        fx.AtCell = true;
        fx.CellX = actor.CellX;
        fx.CellY = actor.CellY;
        actor.LoopFxHold = true;
    }
    // A row names its sound by number or by file; no row has both.
    if (effect->sound != 0) engine::PlaySound(effect->sound);
    if (effect->wave) engine::MyPlaySound(effect->wave);
}

// Plays images 800 to 809 in a slot of its own, so an effect started by SetHumanEffect goes on
// beside it. Calling it again restarts it from the first frame.
void TWorldArea::StartSecondHumanEffect(TActor& actor) {
    actor.TimedFx.Active = true;
    actor.TimedFx.Start = 800;
    actor.TimedFx.Count = 10;
    actor.TimedFx.Tick = sys::TickMs();
    actor.TimedFx.Frame = 0;
}

}  // namespace vq
