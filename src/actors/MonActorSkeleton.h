#pragma once
// The skeleton family: walking fighters with directional frames that cast the spell of message 6023,
// show an effect picture taken from the body frame, and draw their own bodies. The kin add thrown
// missiles, the held-spell and code overlays, dying effects, a ground hole, a slash, a death burst and
// statues that wake.
#include "actors/MonActor.h"

namespace vq {

class TSkeletonOma : public TMonActor {
public:
    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void Run() override;
    void LoadSurface() override;
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;

    // The effect picture taken from the body frame (or the first code overlay's picture).
    TMonPicture Effect;
    // The code overlays' and the held spell's picture.
    TMonPicture Overlay;

protected:
    // The moves the move step plays for the family.
    static constexpr std::initializer_list<int32_t> kMovingActions = {kActWalk, kActStepBack, kActMultiMove, kActRun};
    // The frames of the current action from the table; false when the action keeps its frames.
    bool TakeFamilyFrames(const TActorActionTable& t);
    // The frames of a 6023 attack by its variant (the frame tick runs on).
    void TakeAttackVariant(const TActorActionTable& t);
    // The spell of a 6023 attack at its last frame, once the fire message came.
    void FireHeldSpell();
    // The body at the point with the state's effect kind, and the HP-change number when shown.
    void DrawBody(int32_t x, int32_t y);
    void DrawHpChangeWhenShown();

    // A missile thrown at a frame index of action 22; negative values keep the missile's own.
    struct MissileShot {
        int32_t frameIndex;
        uint8_t kind;
        int32_t library;  // monster library number, or kEffectLibrary
        int32_t frameTime;
        int32_t flyImage;
        int32_t explosionImage;
    };
    static constexpr int32_t kEffectLibrary = -1;
    void ThrowMissileAt(const MissileShot& shot);

    // Picture `index` of monster library `library` into the picture.
    static void FetchMonster(TMonPicture& picture, int32_t library, int32_t index);
};

// Throws an axe at the third frame of its ranged attack; race 22 shows no dying effect.
class TDualAxeOma : public TSkeletonOma {
public:
    void Run() override;

protected:
    void BodyFrameStepped() override;
};

// Draws the death, code and held-spell overlays over its body.
class TCatMon : public TSkeletonOma {
public:
    void DrawChr(int32_t x, int32_t y, bool redraw, bool rowPass) override;

private:
    void DrawDeathOverlay(int32_t x, int32_t y);
    void DrawCodeOverlay1(int32_t x, int32_t y);
    void DrawCodeOverlay3(int32_t x, int32_t y);
    void DrawHeldSpell(int32_t x, int32_t y);
};

// Shoots an arrow at the fifth frame of its ranged attack.
class TArcherMon : public TCatMon {
public:
    void Run() override;

protected:
    void BodyFrameStepped() override;
};

class TScorpionMon : public TCatMon {};

// Throw their missiles at the fifth frame of the ranged attack; the multi-move is theirs to show.
class TPBOMA1Mon : public TCatMon {
public:
    void Run() override;

protected:
    void BodyFrameStepped() override;
};
class TPBOMA6Mon : public TCatMon {
public:
    void Run() override;

protected:
    void BodyFrameStepped() override;
};

// Its dying shows an effect over the body.
class THuSuABi : public TSkeletonOma {
public:
    void LoadSurface() override;
};

// Leaves a hole in the ground when it digs out.
class TZombiDigOut : public TSkeletonOma {
public:
    void FrameChanged(int32_t frameIndex) override;
};

class TZombiZilkin : public TSkeletonOma {};
// Digs out without a body: only the effect pictures show.
class TWhiteSkeleton : public TSkeletonOma {};
// Its attacks keep the effect layer on without a picture, so a struck message cannot cut them.
class TSmallElfMonster : public TSkeletonOma {};

// A slash on the ground at the sixth frame of its attack; it sinks backwards.
class TWarriorElfMonster : public TSkeletonOma {
public:
    void FrameChanged(int32_t frameIndex) override;
    int32_t LastFrameIndex = 0;
};

// A burst where it dies.
class TFlyingSpider : public TSkeletonOma {
public:
    void CalcActorFrame() override;
};

// A statue (state bit 0) that wakes with action 20; the king's attack shows an effect by direction.
class TSculptureMon : public TSkeletonOma {
public:
    void CalcActorFrame() override;
    int32_t GetIdleFrame(bool fightStance) override;
    void Run() override;
    void LoadSurface() override;
    void DrawEff(int32_t x, int32_t y) override;

    TMonPicture KingEffect;
    int32_t KingEffectDir = 0;

private:
    bool InStoneForm() const { return (State & 1) != 0; }
    void LoadKingEffect();
};

class TSculptureKingMon : public TSculptureMon {};

}  // namespace vq
