#pragma once
// A non-player character standing in a town (merchants, guards, statues, decorations). Everything
// about it follows its appearance: its frame table, its first frame in the NPC libraries and its
// effect layer. It faces three directions, stands (10) and acts (14), and has a special animation
// (appearance 81), a mark above its head the server switches, and two looping code overlays.
#include <cstdint>

#include "actors/Actor.h"

namespace vq {

struct TActionFrames;

// The first frame of an NPC appearance in its library.
int32_t NpcAppearanceFrameOffset(uint16_t appearance);

// Whether an NPC appearance lies in first .. last.
constexpr bool AppearanceBetween(uint16_t a, uint16_t first, uint16_t last) { return a >= first && a <= last; }

class TNpcActor : public TActor {
public:
    // The directions an NPC faces.
    static constexpr uint8_t kNpcDirections = 3;
    // The mark's Series value that hides it.
    static constexpr int32_t kMarkOff = 10;
    // The appearance with the special animation.
    static constexpr uint16_t kSpecialLook = 81;

    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void Run() override;
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;
    void DrawEff(int32_t x, int32_t y) override;

    // The head mark of the server's message: Series kMarkOff hides it, any other shows pictures
    // first .. first + count - 1 of the Vq\Npc library in turn.
    void SetHeadMark(int32_t series, int32_t first, int32_t count);

    // The effect layer's picture of the current EffectFrame (also the appearance-64 extra's offsets).
    int32_t FxPX = 0;
    int32_t FxPY = 0;
    engine::TEngEIImages* FxSurface = nullptr;
    // A timed effect layer ends at its first wrap once its time has passed since FxStartTick.
    bool FxTimed = false;
    uint32_t FxStartTick = 0;
    // The second picture of appearance 81's special animation.
    bool ExtraShown = false;
    engine::TEngEIImages* ExtraSurface = nullptr;
    int32_t ExtraPX = 0;
    int32_t ExtraPY = 0;
    // The head mark.
    bool MarkOn = false;
    int32_t MarkStart = 0;
    int32_t MarkCount = 0;
    uint32_t MarkTick = 0;
    uint8_t MarkFrame = 0;
    // Appearance 81's special animation runs.
    bool SpecialAnim = false;

private:
    void StandFrames(int32_t first, const TActionFrames& stand, uint32_t now);
    void StartEffectLayer(int32_t first, int32_t last, int32_t frameTime, uint32_t now);
    void CalcStandFrames(uint32_t now);
    void CalcActFrames(uint32_t now);
    void StepEffectLayer(uint32_t now);
    void DrawCodeOverlay(bool on, int32_t code, int32_t& frame, uint32_t& tick, int32_t x, int32_t y);
};

}  // namespace vq
