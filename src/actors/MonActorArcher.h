#pragma once
// The archer family: the skeleton archer with its dying layer, and the guards and bosses built on it
// that cast at a fixed frame of their attack: the guards of four races, the winged angel, the glowing
// stone monster, the fire dragon with its breath and fire rain, and the dragon statue that shoots.
#include "actors/MonActorSkeleton.h"

namespace vq {

class TSkeletonArcherMon : public TArcherMon {
public:
    void CalcActorFrame() override;
    void LoadSurface() override;
    void DrawEff(int32_t x, int32_t y) override;

    TMonPicture Death;
    bool DeathEffectOn = false;

protected:
    // The extra value of the spells the family casts.
    static constexpr int32_t kSpellExtra = 30;

    void MonsterActionEnded() override;
};

// Attack effects and death pictures by race; the spell at the fifth frame of action 23.
class TBanyaGuardMon : public TSkeletonArcherMon {
public:
    void CalcActorFrame() override;
    void LoadSurface() override;
    void Run() override;
    void DrawEff(int32_t x, int32_t y) override;

    TMonPicture GuardEffect;

protected:
    void BodyFrameStepped() override;

private:
    void StartEffectLayer();
};

// Its own body and wing pictures, drawn without layers; the guard's frames and spell.
class TAngel : public TBanyaGuardMon {
public:
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;

    TMonPicture Wing;
};

// Faces direction 0; a glow while it idles or attacks, and a dying layer.
class TStoneMonster : public TSkeletonArcherMon {
public:
    void CalcActorFrame() override;
    void LoadSurface() override;
    void Run() override;
    void DrawEff(int32_t x, int32_t y) override;

    TMonPicture Glow;

protected:
    void MonsterActionEnded() override {}
    // Unlike the archer it throws nothing at any frame.
    void BodyFrameStepped() override {}

private:
    void StartLayer(int32_t last, int32_t frameMs);
    void StepLayers();
};

// Drawn from the dragon library: breath in three variants by the direction it was told, and a fire
// rain of random drops.
class TFireDragon : public TSkeletonArcherMon {
public:
    void CalcActorFrame() override;
    void LoadSurface() override;
    void Run() override;
    void PlayFrameSound(int32_t /*frameIndex*/) override {}
    void DrawEff(int32_t x, int32_t y) override;
    // One fire drop at a random cell left of and below the dragon.
    void AttackEff();

    TMonPicture Breath;
    uint8_t BreathVariant = 0;

protected:
    void BodyFrameStepped() override;
};

// Drawn from the dragon library, facing direction 0; shoots at the fifth frame of action 23.
class TDragonStatue : public TSkeletonArcherMon {
public:
    void CalcActorFrame() override;
    void LoadSurface() override;
    void Run() override;
    void PlayFrameSound(int32_t /*frameIndex*/) override {}
    void FrameChanged(int32_t /*frameIndex*/) override {}
    void DrawEff(int32_t x, int32_t y) override;

protected:
    void BodyFrameStepped() override;
};

}  // namespace vq
