#pragma once
// Monsters that stand on one spot: the killing herb that rises out of the ground and sinks back, its
// kin that idle without direction or always face up, the centipede king with its delayed burst, the
// bee queen without directions, and the ball, a plain creature under a class of its own.
#include "actors/MonActor.h"

namespace vq {

class TSoccerBall : public TMonActor {};

class TKillingHerb : public TMonActor {
public:
    void CalcActorFrame() override;
    // The idle animation has no direction.
    int32_t GetIdleFrame(bool fightStance) override;
};

class TMineMon : public TKillingHerb {
public:
    int32_t GetIdleFrame(bool /*fightStance*/) override { return 0; }
};

// Always faces direction 0.
class TBigHeartMon : public TKillingHerb {
public:
    void CalcActorFrame() override;
};

// Always faces direction 0.
class TSpiderHouseMon : public TKillingHerb {
public:
    void CalcActorFrame() override;
};

// Faces direction 0 but while sinking; its attack lets a ten-picture burst follow from the attack's
// fifth frame.
class TCentipedeKingMon : public TKillingHerb {
public:
    // The burst's pictures and their pace.
    static constexpr int32_t kBurstLibrary = 15;
    static constexpr int32_t kBurstFirstPicture = 100;
    static constexpr int32_t kBurstFrames = 10;
    static constexpr int32_t kBurstFrameMs = 62;

    void CalcActorFrame() override;
    void Run() override;
    void LoadSurface() override;
    void DrawEff(int32_t x, int32_t y) override;

    bool EffectPending = false;
    TMonPicture Burst;

private:
    void LoadBurstPicture();
};

// No directions at all.
class TBeeQueen : public TMonActor {
public:
    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
};

}  // namespace vq
