// Missiles and exploding effects: thrown axes, arrows, fire balls and insects, the exploding and the
// ground amulets, the fire gun's trail of flame puffs, and the fire-dragon and fixed-fire bursts.
#include <array>
#include <cstdlib>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "engine/SoundUtil.h"
#include "platform/sys/Clock.h"
#include "world/Directions.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

constexpr int32_t kOwnNumber = 111;
constexpr int32_t kAmuletFrames = 3;
constexpr int32_t kAmuletFrameTime = 50;
// The zone is a square checked on each axis alone: 15 off on both axes counts as arrived, 16 off
// on either does not.
constexpr int32_t kArrivalZone = 15;

}  // namespace

// ---- Monster missiles ----

void TFlyingAxe::DrawEff() {
    Guarded("TFlyingAxe.DrawEff", [&] {
        // Once exploded the axe draws nothing at all, so its hit has no picture of its own here.
        if (Exploded || !Beyond(MinDrawDistance)) return;
        DrawPicture(FlyImage + 10 * Dir16 + CurFrame, FlightPoint(), kPlain);
    });
}

// The arrow steps one picture per direction where the axe steps ten: at frame 0, direction 5 gives
// FlyImage + 5 here and FlyImage + 50 there.
void TFlyingArrow::DrawEff() {
    constexpr int32_t kArrowDistance = 40;
    constexpr int32_t kArrowLift = 62;
    Guarded("TFlyingArrow.DrawEff", [&] {
        if (Exploded || !Beyond(kArrowDistance)) return;
        DrawPicture(Library, FlyImage + Dir16 + CurFrame, FlightPoint(), kPlain, kArrowLift);
    });
}

void TFlyingFireBall::DrawEff() {
    Guarded("TFlyingFireBall.DrawEff", [&] {
        if (!Beyond(MinDrawDistance)) return;
        // The direction is worked out anew at every draw from the current point to the target, in
        // eight ways, instead of reading Dir16. Exploded is not tested, so these pictures also
        // serve after the hit.
        DrawPicture(FlyImage + 10 * AngleDirection8(CurX, CurY, TargetX, TargetY) + CurFrame, {CurX, CurY}, kLight);
    });
}

void TFlyingBug::DrawEff() {
    Guarded("TFlyingBug.DrawEff", [&] {
        if (!Beyond(MinDrawDistance)) return;
        if (Exploded) {
            DrawPicture(ExplosionImage + CurFrame, {CurX, CurY}, kPlain);
        } else {
            // Halving folds the sixteen directions into eight blocks of ten: Dir16 5 becomes 2 and
            // picks the block at FlyImage + 20.
            DrawPicture(FlyImage + 10 * (Dir16 / 2) + CurFrame, FlightPoint(), kPlain);
        }
    });
}

// ---- Amulets ----

TExploBujaukEffect::TExploBujaukEffect(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX,
                                       int32_t targetY, TActor* target)
    : TMagicEff(kOwnNumber, startImage, startX, startY, targetX, targetY, 8, true, 0) {
    FrameCount = kAmuletFrames;
    FrameTime = kAmuletFrameTime;
    Target = target;
}

void TExploBujaukEffect::DrawEff() {
    constexpr int32_t kOverlaidStart = 140;
    constexpr int32_t kOverlayShift = 170;
    Guarded("TExploBujaukEffect.DrawEff", [&] {
        // The distance test only holds back the flying picture; an explosion is drawn however
        // short the flight was.
        if (!(Exploded || Beyond(50))) return;
        if (Exploded) {
            DrawPicture(ExplosionImage + CurFrame, {CurX, CurY}, kLight);
            return;
        }
        const int32_t picture = StartImage + 10 * Dir16 + CurFrame;
        const Point at = FlightPoint();
        DrawPicture(picture, at, kLight);
        // The second light pass brightens the first by drawing the same picture again, except for
        // start image 140, which has a separate overlay. With direction 3 and frame 1 that start
        // gives picture 171 and overlay 341.
        DrawPicture(StartImage == kOverlaidStart ? picture + kOverlayShift : picture, at, kLight);
    });
}

TBujaukGroundEffect::TBujaukGroundEffect(int32_t startImage, int32_t magicCode, int32_t startX, int32_t startY,
                                         int32_t targetX, int32_t targetY)
    : TMagicEff(kOwnNumber, startImage, startX, startY, targetX, targetY, 9, true, 0), MagicCode(magicCode) {
    FrameCount = kAmuletFrames;
    FrameTime = kAmuletFrameTime;
    // Starting from the launch point lets the first Update tell a real step from one that has not
    // moved yet.
    lastPoint_ = {startX, startY};
}

// The base step runs first and may explode the amulet by itself. Only while it still flies are the
// arrival tests below made, so the explosion is not started twice.
bool TBujaukGroundEffect::Update() {
    const bool lives = TMagicEff::Update();
    if (Exploded) return lives;
    // The amulet flies straight by time: it arrives near its point, or once a step that moved it no
    // longer brings it closer.
    const int32_t distX = std::abs(TargetX - CurX);
    const int32_t distY = std::abs(TargetY - CurY);
    // Frames can pass without movement, and the distances then equal the recorded ones. Without
    // this flag such a frame would pass for a step that brings the amulet no closer and explode it
    // early.
    const bool moved = CurX != lastPoint_.x || CurY != lastPoint_.y;
    lastPoint_ = {CurX, CurY};
    // Both axes must have stopped shrinking. After a recorded 40 and 20, a step to 48 and 24
    // explodes the amulet, while a step to 48 and 12 lets it fly on.
    if ((distX <= kArrivalZone && distY <= kArrivalZone) ||
        (moved && distX >= groundDistX_ && distY >= groundDistY_)) {
        StartExplosion();
        if (Caster) engine::PlaySound(Caster->SpellFlightSound);
    } else if (moved) {
        // The distances are recorded only for a step that moved, so the next comparison is between
        // two real positions.
        groundDistX_ = distX;
        groundDistY_ = distY;
    }
    return lives;
}

void TBujaukGroundEffect::DrawEff() {
    constexpr int32_t kRingCode = 11;
    constexpr int32_t kPoisonCode = 46;
    Guarded("TBujaukGroundEffect.DrawEff", [&] {
        if (!(Exploded || Beyond(30))) return;
        if (!Exploded) {
            DrawPicture(StartImage + 10 * Dir16 + CurFrame, FlightPoint(), kPlain);
            return;
        }
        if (MagicCode == kPoisonCode) {
            int32_t first = 0;
            // The poison explosion does not count from StartImage: its base number comes back in
            // `first`, and its frames begin ten pictures after it.
            EffectImageBase(kPoisonCode - 1, kSpellImages, Library, first);
            DrawPicture(first + 10 + CurFrame, {CurX, CurY}, kLight);
            return;
        }
        // The other explosions lie behind the flight pictures of the same start image, at 160 for
        // code 11 and at 180 for the rest.
        DrawPicture(StartImage + (MagicCode == kRingCode ? 160 : 180) + CurFrame, {CurX, CurY}, kLight);
    });
}

// ---- Fire gun ----

TFireGunEffect::TFireGunEffect(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY)
    : TMagicEff(kOwnNumber, startImage, startX, startY, targetX, targetY, 5, false, 0),
      FlameStartTick(sys::TickMs()) {
    FrameTime = 50;
}

// Tells Update when to stop feeding new puffs: after more than 800 ms, or once the front is five
// cells from the caster on either axis. Without a caster only the time counts. The unsigned
// difference stays right when the tick counter wraps.
bool TFireGunEffect::FrontHasGoneFar() const {
    constexpr int32_t kReachCells = 5;
    constexpr uint32_t kFeedMs = 800;
    if (sys::TickMs() - FlameStartTick > kFeedMs) return true;
    return Caster && (std::abs(CurCellX - Caster->DisplayX) >= kReachCells ||
                      std::abs(CurCellY - Caster->DisplayY) >= kReachCells);
}

// Works in two phases. While the flame is fed, each due step moves the trail back one slot and
// puts a fresh puff at the front; afterwards the remaining puffs only age. A step that is not due
// yet changes nothing and reports true.
bool TFireGunEffect::Update() {
    const uint32_t now = sys::TickMs();
    if (now - FrameTick <= static_cast<uint32_t>(FrameTime)) return true;
    Advance();
    FrameTick = now;
    if (!FlameDone) {
        // The step that ends the feeding still adds its own puff below; burning out starts with
        // the next due step.
        if (FrontHasGoneFar()) FlameDone = true;
        // The loop runs from the last slot but one down to slot 0, so each puff is copied on
        // before its slot is overwritten. Testing before the decrement keeps the unsigned index
        // from wrapping below zero.
        for (size_t i = kPuffs - 1; i-- > 0;) {
            // Frame 0 marks an empty slot. It must not age, or slots never filled would begin to
            // show flames.
            if (Flames[i].frame > 0) ++Flames[i].frame;
            Flames[i + 1] = Flames[i];
        }
        Flames[0] = {CurX, CurY, 1};
        return true;
    }
    bool moved = false;
    // Slot 0 gets no new puff now, so its old one ages in place and is copied back until it passes
    // the last frame. When no slot before the last holds a burning puff, `moved` stays false and
    // the result is false.
    for (size_t i = kPuffs - 1; i-- > 0;) {
        if (Flames[i].frame < 1 || Flames[i].frame > kLastPuffFrame) continue;
        ++Flames[i].frame;
        Flames[i + 1] = Flames[i];
        moved = true;
    }
    return moved;
}

void TFireGunEffect::DrawEff() {
    Guarded("TFireGunEffect.DrawEff", [&] {
        // Puffs are stored without the view shift, so it is taken off at each draw and the trail
        // keeps its place on the map while the view moves.
        const Point shift = ViewShift();
        bool drawnBefore = false;
        Point last{};
        for (const Puff& puff : Flames) {
            if (puff.frame < 1 || puff.frame > kLastPuffFrame) continue;
            const Point at{puff.x - shift.x, puff.y - shift.y};
            // When the front stands still, several puffs share one point. Only the first of such a
            // run is drawn, since their added light would pile up into a glare.
            if (drawnBefore && at.x == last.x && at.y == last.y) continue;
            // Puff frames count from 1, so frame 1 shows StartImage itself.
            DrawPicture(StartImage + puff.frame - 1, at, kLight);
            drawnBefore = true;
            last = at;
        }
    });
}

// ---- Fire bursts ----

void TFireBurstEffect::ForgetActor(const TActor* actor) {
    // The target's cell is saved before the base handles the loss, while the actor can still be
    // read and compared with Target. A burst already placed keeps its cell.
    if (actor && actor == Target && !BurstPlaced) {
        BurstCellX = actor->CellX;
        BurstCellY = actor->CellY;
        BurstPlaced = true;
    }
    TMagicEff::ForgetActor(actor);
}

// The burst fixes its cell at the first explosion draw and stays there even if the target walks
// on. With neither a target nor a saved cell there is no place to draw.
void TFireBurstEffect::DrawExplosion() {
    if (!Target && !BurstPlaced) return;
    if (!BurstPlaced && Target) {
        BurstCellX = Target->CellX;
        BurstCellY = Target->CellY;
        BurstPlaced = true;
    }
    const Point p = CellPoint(BurstCellX, BurstCellY);
    BurstX = p.x;
    BurstY = p.y;
    DrawPicture(ExplosionImage + CurFrame, p, kLight);
}

void TFireDragonEffect::DrawFlight() {
    // The dragon breathes only to the lower left half; other directions have no picture.
    // The picture block by the eight-way direction; 0 where there is none.
    constexpr std::array<int32_t, 8> kBlocks{0, 0, 0, 10, 10, 20, 30, 30};
    const int32_t dir8 = Dir16 / 2;
    // The range test comes first because it guards the table index. Dir16 10 becomes 5 and picks
    // block 20, while Dir16 2 becomes 1, whose 0 means no picture.
    if (dir8 < 0 || dir8 >= static_cast<int32_t>(kBlocks.size()) || kBlocks[dir8] == 0) return;
    const int32_t block = kBlocks[dir8];
    DrawPicture(StartImage + block + CurFrame, FlightPoint(), kLight);
}

}  // namespace vq
