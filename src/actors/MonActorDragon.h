#pragma once
// The dragon's pieces: a body piece shown from one still picture with a glow, and the fire-spitting
// guard statue whose breath plays backwards over its still pose.
#include "actors/MonActorPlants.h"

namespace vq {

// One still picture per appearance from the dragon library, drawn a second time in the light blend.
class TDragonBody : public TKillingHerb {
public:
    static constexpr int32_t kFrameMs = 400;

    void CalcActorFrame() override;
    void LoadSurface() override;
    void DrawEff(int32_t x, int32_t y) override;
};

// A still pose per direction; attacks (23, 20018) play the breath as a layer, backwards.
class TFireDragonGuard : public TMonActor {
public:
    // The pose pictures: facing direction 1, and every other direction.
    static constexpr int32_t kPoseRight = 22;
    static constexpr int32_t kPoseOther = 2;
    // The slower attack takes this much longer a frame.
    static constexpr int32_t kSlowAttackExtraMs = 80;

    TFireDragonGuard() { Dir = 0; }
    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;

    TMonPicture Breath;
};

}  // namespace vq
