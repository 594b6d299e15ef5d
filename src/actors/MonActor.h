#pragma once
// The ground every monster class stands on: its further pictures, the frame rules that read one entry
// of the creature's frame table, the monster frame step that most monster classes run in place of the
// plain creature's step, and the drawing of extra layers. A monster class keeps no state beyond a few
// picture references and flags; everything else is the creature's.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <string_view>

#include "actors/Actor.h"
#include "actors/ActorFrames.h"
#include "core/ProtocolIds.h"

namespace vq::engine {
class TEngEIImages;
class TEngZvImages;
}  // namespace vq::engine

namespace vq {

// Monster actions the classes give a meaning of their own (the server decides what they stand for).
enum MonsterAction : int32_t {
    kActRise = msgid::kMonsterAppear,        // rise, wake or open
    kActSink = msgid::kMonsterAction,        // sink, or close
    kActShoot = msgid::kMonsterValues,       // a ranged attack at AttackTargetX, AttackTargetY
    kActCast = msgid::kMonsterFourValues,    // a special attack
    kActCastSecond = msgid::kMonsterFourValuesSecond,
};

// The light-adding blend of every extra layer, and ordinary alpha blending.
inline constexpr int32_t kLayerLightMode = 100;
inline constexpr int32_t kLayerAlphaMode = 2;

// Monster library n ("Data\Mon<n>"), nullptr outside 1..100 or before it is open.
engine::TEngZvImages* MonsterLibrary(int32_t n);

// A further picture of a monster class with the drawing offsets its library gives with it.
struct TMonPicture {
    engine::TEngEIImages* Surface = nullptr;
    int32_t X = 0;
    int32_t Y = 0;

    // Picture `index` of the library (nil when either is missing; the offsets then stay).
    void Fetch(engine::TEngZvImages* library, int32_t index, std::string_view libraryName);
    void Clear() { Surface = nullptr; }
};

class TMonActor : public TActor {
public:
    // The monster frame step's differences between classes.
    struct FrameStepRules {
        // Actions the move step plays (always walk, step back and run; some classes add 6012).
        std::initializer_list<int32_t> movingActions;
        // Whether the step advances the effect layer.
        bool stepsEffectLayer;
    };

protected:
    // ---- Frame rules (each reads one entry of the table) ----
    // Starts a frame computation: no current frame, the appearance's body base; the table of the race
    // and appearance, or nullptr when it has none (the computation then stops).
    const TActorActionTable* BeginFrames();
    // The entry's frames in direction `dir` (0 for an entry without direction), its frame time, the
    // frame tick now.
    void TakeEntry(const TActionFrames& entry, int32_t dir);
    // One still frame shown for `frameTime` ms.
    void TakeStill(int32_t frame, int32_t frameTime);
    // The last frame of the entry in the direction.
    void TakeLastFrame(const TActionFrames& entry, int32_t dir) { TakeStill(entry.Last(dir), entry.FrameTime); }
    // Struck (31), shown dead (32) and dying (34) by direction; false for any other action.
    bool TakeStruckOrDying(const TActorActionTable& table);
    // Walk, step back and multi-move on entry 1; `backwards` steps in the opposite direction.
    void TakeWalk(const TActorActionTable& table, bool backwards);
    // Standing, facing a new way; the attack of the given direction, which starts the fight stance.
    void TakeTurn(const TActorActionTable& table);
    void TakeHit(const TActorActionTable& table, int32_t dir);
    // No pixel shift, drawn on its own cell.
    void ClearShift() { ComputeStepOffset(Dir, 0, 0, 1); }
    // The idle animation of the stand entry in the direction: sets the idle frame count.
    int32_t IdleOf(const TActionFrames& stand, int32_t dir);
    // The corpse or the last dying frame when dead, else the idle animation by direction.
    int32_t StandardIdleFrame(const TActorActionTable& table);

    // ---- The monster frame step ----
    void MonsterFrameStep(const FrameStepRules& rules);
    // The effect layer has played its last frame.
    virtual void EffectLayerEnded() {}
    // The body has played its last frame; most classes drop their effect layer.
    virtual void MonsterActionEnded() { EffectLayerOn = false; }
    // Right after the body advanced one frame: the class's missiles, spells and sounds.
    virtual void BodyFrameStepped() {}
    // At every step of a class that steps its effect layer, right after the layer's step.
    virtual void EffectLayerChecked() {}

    // ---- Drawing ----
    // Reloads the pictures after a minute without a frame change (the library may have dropped them).
    void ReloadWhenStale();
    // An extra layer at the cell's screen point plus its offsets and the shift.
    void DrawLayer(const TMonPicture& picture, int32_t x, int32_t y, int32_t mode = kLayerLightMode) const;

    // Runs a step of a class; a failure is logged with the label and the step is skipped.
    template <typename Body>
    static void Guarded(std::string_view label, Body body) {
        try {
            body();
        } catch (const std::exception&) {
            LogFailure(label);
        }
    }

    // The frame time, or two thirds of it (rounded) while the queue is long.
    int32_t HurriedTime(int32_t time) const;

private:
    static void LogFailure(std::string_view label);
};

}  // namespace vq
