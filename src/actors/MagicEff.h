#pragma once
// Magic effects of the play screen: spells, missiles, hit flashes and ground animations. The base class
// flies a picture from a start point toward a target (steering toward a target creature), then plays
// an explosion in place; fixed effects are an animation at their target from the start. The play
// screen owns the effects, steps them with Update once a frame and frees one when Update answers false.
#include <array>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/DebugLog.h"

namespace vq::engine {
class TEngZvImages;
}

namespace vq {

class TActor;
class TPlayScene;

// Where an effect's pictures are looked up.
enum EffectImageKind : int32_t {
    kSpellImages = 0,  // by the effect number − 1
    kHitImages = 1,    // by the hit effect number − 1
    kComboImages = 2,  // by the index 0 or 1
};
// The library and first picture of an effect; any other kind gives no library and picture 0.
void EffectImageBase(int32_t index, int32_t kind, engine::TEngZvImages*& library, int32_t& firstPicture);
// Whether two 16-way directions differ by more than one step (0 and 15 are neighbours).
bool Dir16Jumped(int32_t a, int32_t b);

class TMagicEff {
public:
    // Every effect ends this long after its creation at the latest.
    static constexpr uint32_t kLifeMs = 10000;
    static constexpr int32_t kFarAway = 99999;

    TMagicEff(int32_t effectNumber, int32_t startImage, int32_t startX, int32_t startY, int32_t targetX,
              int32_t targetY, uint8_t kind, bool repeat, int32_t targetId);
    virtual ~TMagicEff() = default;
    TMagicEff(const TMagicEff&) = delete;
    TMagicEff& operator=(const TMagicEff&) = delete;

    // Whether the effect lives on after this frame's step.
    virtual bool Update();
    // One step of animation and movement; false once a non-repeating animation has run out.
    virtual bool Advance();
    virtual void DrawEff();
    // The creature leaves the play screen: references to it are dropped, and a flight aimed at it goes
    // on to the creature's last point and explodes there.
    virtual void ForgetActor(const TActor* actor);

    // The play screen the effect lives in; cell conversions and creature removal go through it.
    TPlayScene* Scene = nullptr;

    bool Active = true;
    int32_t EffectNumber = 0;
    TActor* Caster = nullptr;
    TActor* Target = nullptr;
    // The target creature left the play screen: the flight homes on its last point (TargetX, TargetY).
    bool TargetLeft = false;
    engine::TEngZvImages* Library = nullptr;
    int32_t StartImage = 0;
    int32_t ExplosionImage = 0;
    int32_t PicOffsetX = 0, PicOffsetY = 0;
    int32_t CurCellX = 0, CurCellY = 0;
    uint8_t Dir16 = 0;
    uint8_t PrevDir16 = 0;
    int32_t TargetX = 0, TargetY = 0;
    int32_t CurX = 0, CurY = 0;
    double FlyX = 0, FlyY = 0;
    bool Repeat = false;
    bool Exploded = false;
    int32_t ExplosionFrames = 0;
    int32_t FrameTime = 50;
    int32_t StartFrame = 0, CurFrame = 0, FrameCount = 0;
    uint32_t FlightTick = 0, CreateTick = 0, FrameTick = 0;
    int32_t TargetId = 0;
    int32_t StartX = 0, StartY = 0;
    int32_t VelX = 0, VelY = 0;
    int32_t WantVelX = 0, WantVelY = 0;
    int32_t ViewOriginX = 0, ViewOriginY = 0;
    int32_t PrevDistX = kFarAway, PrevDistY = kFarAway;

protected:
    // Draw modes: the light-adding blend of effects, and ordinary alpha blending.
    static constexpr int32_t kLight = 100;
    static constexpr int32_t kPlain = 2;
    static constexpr int32_t BlendMode(bool blend) { return blend ? kLight : kPlain; }

    struct Point {
        int32_t x;
        int32_t y;
    };
    // How far the player's view has moved since the effect was made.
    Point ViewShift() const;
    // The flight point on the current screen.
    Point FlightPoint() const;
    Point CellPoint(int32_t cx, int32_t cy) const;
    // Whether the position lies more than `distance` pixels from the start on either axis.
    bool Beyond(int32_t distance) const;
    // Fetches the picture of the library with its offsets (kept in PicOffsetX/Y) and draws it at the
    // point moved by the offsets and (-24, -lift); false when there is no picture.
    bool DrawPicture(engine::TEngZvImages* library, int32_t index, Point at, int32_t mode, int32_t lift = 16);
    bool DrawPicture(int32_t index, Point at, int32_t mode) { return DrawPicture(Library, index, at, mode); }
    // One timed frame step of a placed animation: false once it ran past its last frame (after the
    // repeats, when given); `rewind` puts the frame back to the first one then.
    bool StepPlacedFrames(bool rewind, int32_t* repeats = nullptr);
    // The animation's last frame number (before StartFrame when FrameCount is below 1).
    int32_t LastFrame() const;
    // Picture number `first` + `step`, held to the 32-bit range: a server chooses some first pictures,
    // and no library holds a picture at the limit.
    static int32_t PictureAfter(int32_t first, int64_t step);
    // The flight ends: the explosion animation starts in place.
    void StartExplosion();
    // Runs the drawing body unless the effect is inactive; a failure is logged with the label.
    template <typename Body>
    void Guarded(std::string_view label, Body body) {
        if (!Active) return;
        try {
            body();
        } catch (const std::exception&) {
            WriteDebugLog(label);
        }
    }

    // Pictures of the two phases; the base draws the flight in 16 directions, mode 100.
    virtual void DrawFlight();
    virtual void DrawExplosion();

private:
    bool StepFrames();
    void Fly();
    void FollowTarget();
    void PlaceFixed();
    void PlayArrivalSound() const;
};

// ---- Placed animations: they do not fly ----

class TMapEffect : public TMagicEff {
public:
    TMapEffect(int32_t startImage, int32_t frameCount, int32_t cellX, int32_t cellY);
    bool Update() override;
    void DrawEff() override;
    int32_t RepeatCount = 0;
};

class TScrollHideEffect : public TMapEffect {
public:
    TScrollHideEffect(int32_t startImage, int32_t frameCount, int32_t cellX, int32_t cellY, TActor* actor);
    bool Update() override;
};

class TCharEffect : public TMagicEff {
public:
    TCharEffect(int32_t startImage, int32_t frameCount, TActor* actor);
    bool Update() override;
    void DrawEff() override;
};

class TNormalDrawEffect : public TMagicEff {
public:
    TNormalDrawEffect(int32_t cellX, int32_t cellY, engine::TEngZvImages* library, int32_t startImage,
                      int32_t frameCount, int32_t frameTime, bool blend);
    bool Update() override;
    void DrawEff() override;
    bool Blend = false;
};

class TObjectEffects : public TMagicEff {
public:
    TObjectEffects(TActor* owner, engine::TEngZvImages* library, int32_t startImage, int32_t frameCount,
                   int32_t frameTime, bool blend);
    bool Update() override;
    void DrawEff() override;
    void ForgetActor(const TActor* actor) override;
    TActor* Owner = nullptr;
    bool Blend = false;
};

class TThuderEffect : public TMagicEff {
public:
    TThuderEffect(int32_t startImage, int32_t x, int32_t y, TActor* actor);
    void DrawEff() override;
};

class TLightingThunder : public TMagicEff {
public:
    TLightingThunder(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                     TActor* actor);
    void DrawEff() override;
};

class TPHHitEffect : public TMagicEff {
public:
    TPHHitEffect(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                 TActor* actor);
    void DrawEff() override;
    int32_t HitCellX = 0, HitCellY = 0;
};

class TRedThunderEffect : public TMagicEff {
public:
    static constexpr int32_t kVariants = 7;
    TRedThunderEffect(int32_t startImage, int32_t x, int32_t y, TActor* actor);
    void DrawEff() override;
    int32_t Variant = 0;
};

class TLavaEffect : public TMagicEff {
public:
    TLavaEffect(int32_t startImage, int32_t x, int32_t y, TActor* actor, int32_t frameCount);
    void DrawEff() override;
};

class TfenshenThunder : public TMagicEff {
public:
    TfenshenThunder(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                    TActor* actor);
    // The point moved by the offset of the direction; another value leaves it unchanged.
    static void OffsetByDirection(int32_t& x, int32_t& y, int32_t dir);
    void DrawEff() override;
    int32_t SplitCellX = 0, SplitCellY = 0, SplitDir = 0;
};

// ---- Missiles and exploding effects ----

// What the thrown missiles share: their flight pictures and how far from the thrower they show.
class TThrownEffect : public TMagicEff {
public:
    using TMagicEff::TMagicEff;
    int32_t FlyImage = 447;
    int32_t MinDrawDistance = 65;
};

class TFlyingAxe : public TThrownEffect {
public:
    using TThrownEffect::TThrownEffect;
    void DrawEff() override;
};

class TFlyingArrow : public TFlyingAxe {
public:
    using TFlyingAxe::TFlyingAxe;
    void DrawEff() override;
};

class TFlyingFireBall : public TFlyingAxe {
public:
    using TFlyingAxe::TFlyingAxe;
    void DrawEff() override;
};

class TFlyingBug : public TThrownEffect {
public:
    using TThrownEffect::TThrownEffect;
    void DrawEff() override;
};

class TExploBujaukEffect : public TMagicEff {
public:
    TExploBujaukEffect(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                       TActor* target);
    void DrawEff() override;
};

class TBujaukGroundEffect : public TMagicEff {
public:
    TBujaukGroundEffect(int32_t startImage, int32_t magicCode, int32_t startX, int32_t startY, int32_t targetX,
                        int32_t targetY);
    bool Update() override;
    void DrawEff() override;
    int32_t MagicCode = 0;

private:
    // The distances of the previous step of its own straight flight.
    int32_t groundDistX_ = kFarAway, groundDistY_ = kFarAway;
    Point lastPoint_{};
};

class TFireGunEffect : public TMagicEff {
public:
    static constexpr size_t kPuffs = 6;
    static constexpr int32_t kLastPuffFrame = 6;
    struct Puff {
        int32_t x = 0;
        int32_t y = 0;
        int32_t frame = 0;  // 0: not fed yet
    };
    TFireGunEffect(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY);
    bool Update() override;
    void DrawEff() override;
    bool FlameDone = false;
    uint32_t FlameStartTick = 0;
    std::array<Puff, kPuffs> Flames{};

private:
    bool FrontHasGoneFar() const;
};

// The fire-dragon and fixed-fire bursts: the explosion is drawn on the target creature's cell.
class TFireBurstEffect : public TMagicEff {
public:
    using TMagicEff::TMagicEff;
    // A target that leaves before the burst leaves its cell to burst on.
    void ForgetActor(const TActor* actor) override;
    int32_t BurstX = 0, BurstY = 0, BurstCellX = 0, BurstCellY = 0;
    bool BurstPlaced = false;

protected:
    void DrawExplosion() override;
};

class TFireDragonEffect : public TFireBurstEffect {
public:
    using TFireBurstEffect::TFireBurstEffect;

protected:
    void DrawFlight() override;
};

class TFireFixedEffect : public TFireBurstEffect {
public:
    using TFireBurstEffect::TFireBurstEffect;
};

// ---- Combo-skill effects ----

class TBatterMagicEff : public TMagicEff {
public:
    using TMagicEff::TMagicEff;
    int32_t ImageShift = 0;

protected:
    void DrawFlight() override;
    // The picture of the flight phase now.
    virtual int32_t FlightImage() const;
    // Whether the last flight picture was found.
    bool flightDrawn_ = false;
};

class THuXiaoMagicEff : public TBatterMagicEff {
public:
    using TBatterMagicEff::TBatterMagicEff;

protected:
    void DrawFlight() override;
    void DrawExplosion() override;
};

class TJingLeiMagicEff : public TBatterMagicEff {
public:
    using TBatterMagicEff::TBatterMagicEff;

protected:
    int32_t FlightImage() const override;
};

class TBatterSanyanEff : public TBatterMagicEff {
public:
    using TBatterMagicEff::TBatterMagicEff;
    void DrawEff() override;
    int32_t PrevDrawX = 0, PrevDrawY = 0;
    bool FirstDraw = true;

private:
    void DrawCopies();
};

}  // namespace vq
