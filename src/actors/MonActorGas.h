#pragma once
// Fighters whose attacks carry an effect layer (a breath, slash or burst drawn over them, turned by
// the attack direction or toward the target), some with a death layer, a fairy with an aura that
// fires its spells when its effect layer ends, and the kings and spiders built on them. One class
// serves many races; the pictures of each race are data tables in MonActorGas.cpp.
#include <cstdint>

#include "actors/MonActor.h"

namespace vq {

class TGasKuDeGi : public TMonActor {
public:
    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void Run() override;
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;
    void DrawEff(int32_t x, int32_t y) override;

    // The attack effect of the current effect frame, the death layer, and the aura behind the body.
    TMonPicture Effect;
    TMonPicture Death;
    TMonPicture Aura;
    bool DeathEffectOn = false;
    // Dir when the current attack started, and the direction 0..15 toward its target then.
    int32_t AttackDir = 0;
    int32_t TargetDir16 = 0;

protected:
    // The effect layer over frames first..last, one step per `frameTime` ms from now.
    void EffectOver(int32_t first, int32_t last, int32_t frameTime);
    // The effect layer over the body's frames of the action, at the body's pace.
    void EffectOverBody() { EffectOver(StartFrame, EndFrame, FrameTime); }
    // Index of the current effect frame and of the current body frame in their actions.
    int32_t EffectIndex() const { return EffectFrame - EffectStartFrame; }
    int32_t BodyIndex() const { return CurrentFrame - StartFrame; }
    // The family's frame step: moves skipped, the effect layer stepped.
    void FamilyFrameStep(bool skipsMultiMove);

    void MonsterActionEnded() override { DeathEffectOn = false; }
    void EffectLayerChecked() override;

    // Classes with a step of their own fire nothing when the effect layer ends.
    bool FiresAtEffectEnd = true;

private:
    void TakeAttack(const TActorActionTable& table);
    void TakeSecondCast(const TActorActionTable& table);
    // The direction 0..15 toward the attack target's cell; twice Dir when the target is not in view.
    int32_t DirectionToTarget() const;
    void LoadRacePictures();
    void LoadFairyEffect();
    // The slash of race 96 starts two frames into its attack.
    void StartDelayedSlash();
};

// Light level 2 while the effect runs.
class TFireCowFaceMon : public TGasKuDeGi {
public:
    int32_t GetLightLevel() const override;
};
class TCowFaceKing : public TGasKuDeGi {
public:
    int32_t GetLightLevel() const override;
};

class TZombiLighting : public TGasKuDeGi {};
class TSuperiorGuard : public TGasKuDeGi {};
class TSwordsmanMon : public TGasKuDeGi {};
class TSamuraiMon : public TGasKuDeGi {};
class TSkeletonSoldierMon : public TGasKuDeGi {};
class TFairyMonster : public TGasKuDeGi {};

// No attack effect; the explosion plays over its dying frames.
class TExplosionSpider : public TGasKuDeGi {
public:
    void CalcActorFrame() override;
    void LoadSurface() override;
};

// Attacks without an effect; the special attack (23) plays its own from entry 6.
class TElectronicScolpionMon : public TGasKuDeGi {
public:
    void CalcActorFrame() override;
    void LoadSurface() override;
};

class TBossPigMon : public TGasKuDeGi {
public:
    void LoadSurface() override;
};

// Effects for walking (a still picture), its three attacks, struck and dying; a fire ball at the
// ranged attack's fifth frame.
class TSkeletonKingMon : public TGasKuDeGi {
public:
    TSkeletonKingMon() { FiresAtEffectEnd = false; }
    void CalcActorFrame() override;
    void Run() override;
    void LoadSurface() override;

protected:
    void MonsterActionEnded() override;
    void BodyFrameStepped() override;
};

// A stone form (state bit 0) that wakes with action 20, a standing aura, walk and attack effects.
class TRedThunderZuma : public TGasKuDeGi {
public:
    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void LoadSurface() override;

    // The effect layer runs the standing aura (not an attack's effect).
    bool AuraRunning = false;

private:
    bool Stone() const { return (State & 1) != 0; }
    void RunAura();
};

// Spiders that cast spells at the second frame of their casts (23, 20018) and show an effect bound to
// themselves, both chosen by race, appearance and action.
class TGasSpider : public TGasKuDeGi {
public:
    TGasSpider() { FiresAtEffectEnd = false; }
    void CalcActorFrame() override;
    void Run() override;
    void LoadSurface() override;

    // The bound effect of the current cast is still to come.
    bool ObjectEffectPending = false;

protected:
    void BodyFrameStepped() override;

private:
    void AddObjectEffect();
};

class TheCrutchesSpider : public TGasSpider {};
class TSnowy : public TGasSpider {};

// Its cast plays from entry 6 without a picture of its own.
class TYanLeiWangSpider : public TGasSpider {
public:
    void CalcActorFrame() override;
};

}  // namespace vq
