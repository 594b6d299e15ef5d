#pragma once
// A human character: players, the hero companion and every human-looking creature. It is drawn from
// up to eight layers (body, hair, weapon, a second weapon, a combo or side weapon, a weapon effect, an
// effect layer and a horse) chosen from its look codes, with frames from the human frame table.
#include <cstdint>

#include "actors/Actor.h"

namespace vq {

class THumActor : public TActor {
public:
    // The human's frame time at creation, in ms (kept in FrameTime).
    static constexpr int32_t kStartFrameTime = 150;
    // Frames of the 1102 overlay, and of one human look per sex.
    static constexpr int32_t kOverlayFrames = 5;
    static constexpr int32_t kLookFrames = 600;
    // The skill-hit action played from entry 7 with one frame more.
    static constexpr int32_t kSevenFrameHit = msgid::kSkillHitLast;

    THumActor();

    void CalcActorFrame() override;
    void ResetMotion() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void Run() override;
    void FrameChanged(int32_t frameIndex) override;
    int32_t GetLightLevel() const override;
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;

    // Starts the five-frame overlay of server message 1102. The client core may also just switch
    // OverlayEffectOn on: the overlay then starts from its first frame as well.
    void StartOverlayEffect();

    // Pictures of the current frame; their offsets are the …PX/…PY fields of TActor.
    engine::TEngEIImages* HairSurface = nullptr;
    engine::TEngEIImages* WeaponSurface = nullptr;
    engine::TEngEIImages* ComboSurface = nullptr;
    engine::TEngEIImages* WeaponFxSurface = nullptr;
    engine::TEngEIImages* Weapon2Surface = nullptr;
    engine::TEngEIImages* EffectSurface = nullptr;
    // The 1102 overlay runs while OverlayEffectOn; its frame steps every 120 ms from OverlayEffectTick.
    int32_t OverlayFrame = 0;
    // Restarted by each struck action; the state-20 overlay shows its first three steps.
    int32_t StruckFlash = 0;
    // Frame counter of the idle effect layer, stepped every 100 ms.
    int32_t EffectCounter = 0;
    uint32_t EffectCounterTick = 0;

private:
    bool Mounted() const { return MountCode != 0; }
    bool ComboFrames() const;
    int32_t PictureFrame() const;
    // The hair base of the current look codes (the frame computation's rule).
    void TakeHairBase();
    // Frames, time and extras of an attack, a spell and a combo attack.
    void CalcAttackFrames(uint32_t now);
    void CalcSpellFrames(uint32_t now);
    void TakeFrames(int32_t first, int32_t last, int32_t frameTime, uint32_t now);
    // The effect layer picture: the counter's picture below frame 64, else the frame's.
    void LoadEffectLayer();
    void LoadComboSurfaces();
    void LoadLayerSurfaces();
    // One step of the frames of an action in place (after the frame wait).
    void StepActionFrame(uint32_t now);
    // A frame step while casting: the spell frame counts on while the body holds its last-but-one
    // frame, and the last-but-one spell frame waits for the fire message or the end of the wait.
    void StepCastingFrame(uint32_t now);
    void StepOverlays(uint32_t now);

    // Drawing stages.
    void DrawEffectLayer(int32_t x, int32_t y, bool redraw, bool afterBody);
    void DrawEmblems(int32_t x, int32_t y);
    void DrawWeapon(int32_t x, int32_t y, bool redraw);
    void DrawHorseBodyHair(int32_t x, int32_t y, bool redraw, uint8_t mode);
    void DrawStateOverlays(int32_t x, int32_t y);
    void DrawHumanCasting(int32_t x, int32_t y, int& stage);
    void DrawAttackEffects(int32_t x, int32_t y);
    void DrawCallMarkAndBadge(int32_t x, int32_t y);
};

// Whether the human's weapon is drawn after its body at the frame of a sex (1) or before it (0);
// frames outside 0..599 give 0.
uint8_t HumanWeaponOrder(uint8_t sex, int32_t frame);

}  // namespace vq
