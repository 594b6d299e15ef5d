// Placed effect animations: on a creature, on a map cell or at a point; they do not fly.
#include <random>

#include "actors/Actor.h"
#include "actors/MagicEff.h"
#include "platform/sys/Clock.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq {

namespace {

// Every placed animation passes this effect number, so that no special set-up applies.
constexpr int32_t kPlacedNumber = 111;
constexpr int32_t kPlacedFrameTime = 30;
constexpr int32_t kScrollHideFrames = 7;

// A creature's display cell and direction, zero without one.
int32_t DisplayXOf(const TActor* a) { return a ? a->DisplayX : 0; }
int32_t DisplayYOf(const TActor* a) { return a ? a->DisplayY : 0; }

struct DirOffset {
    int32_t dx;
    int32_t dy;
};
// Indexed by direction from 0, straight up, and on clockwise. The values are pixels added to the
// cell's point, so a negative dy moves the picture up.
constexpr DirOffset kSplitOffsets[8] = {{0, -100}, {145, -100}, {145, 0},  {145, 90},
                                        {0, 100},  {-145, 90},  {-145, 0}, {-140, -105}};

}  // namespace

// ---- On a map cell ----

TMapEffect::TMapEffect(int32_t startImage, int32_t frameCount, int32_t cellX, int32_t cellY)
    : TMagicEff(kPlacedNumber, startImage, cellX, cellY, cellX, cellY, 2, false, 0) {
    FrameCount = frameCount;
    FrameTime = kPlacedFrameTime;
}

// The repeat count goes along by address so that the shared step can change it; the other placed
// effects in these classes pass none.
bool TMapEffect::Update() { return StepPlacedFrames(false, &RepeatCount); }

void TMapEffect::DrawEff() {
    Guarded("TMapEffect.DrawEff", [&] {
        // TargetX and TargetY hold a cell here, not a pixel point. The point is worked out from it
        // at every draw, so the picture stays on its cell as the view moves.
        CurCellX = TargetX;
        CurCellY = TargetY;
        const Point p = CellPoint(TargetX, TargetY);
        CurX = p.x;
        CurY = p.y;
        DrawPicture(StartImage + CurFrame, p, kLight);
    });
}

TScrollHideEffect::TScrollHideEffect(int32_t startImage, int32_t frameCount, int32_t cellX, int32_t cellY,
                                     TActor* /*actor*/)
    : TMapEffect(startImage, frameCount, cellX, cellY) {}

bool TScrollHideEffect::Update() {
    const bool lives = TMapEffect::Update();
    if (FrameCount == kScrollHideFrames && Actors.TargetActor && Scene) {
        Scene->DeleteActor(static_cast<int32_t>(Actors.TargetActor->RecogId));
    }
    return lives;
}

// ---- On a creature ----

TCharEffect::TCharEffect(int32_t startImage, int32_t frameCount, TActor* actor)
    : TMagicEff(kPlacedNumber, startImage, actor ? actor->CellX : 0, actor ? actor->CellY : 0,
                actor ? actor->CellX : 0, actor ? actor->CellY : 0, 2, false, 0) {
    // Without an actor the effect is still built, on cell 0, 0, but DrawEff then draws nothing.
    Target = actor;
    FrameCount = frameCount;
    FrameTime = kPlacedFrameTime;
}

bool TCharEffect::Update() {
    return StepPlacedFrames(false);
}

// Reads the creature's display cell and pixel shift at every draw, so the picture glides along
// with a walking creature instead of jumping from cell to cell.
void TCharEffect::DrawEff() {
    Guarded("TCharEffect.DrawEff", [&] {
        if (!Target) return;
        CurCellX = Target->DisplayX;
        CurCellY = Target->DisplayY;
        const Point p = CellPoint(CurCellX, CurCellY);
        DrawPicture(StartImage + CurFrame, {p.x + Target->ShiftX, p.y + Target->ShiftY}, kLight);
    });
}

TNormalDrawEffect::TNormalDrawEffect(int32_t cellX, int32_t cellY, engine::TEngZvImages* library, int32_t startImage,
                                     int32_t frameCount, int32_t frameTime, bool blend)
    : TMagicEff(kPlacedNumber, startImage, cellX, cellY, cellX, cellY, 0, false, 0), Blend(blend) {
    Library = library;
    FrameCount = frameCount;
    FrameTime = frameTime;
}

bool TNormalDrawEffect::Update() {
    return StepPlacedFrames(true);
}

void TNormalDrawEffect::DrawEff() {
    Guarded("TNormalDrawEffect.DrawEff", [&] {
        // The constructor passed cells as the start, so CurX and CurY are cells here and need
        // CellPoint. The strikes further down use the same fields as points directly.
        DrawPicture(StartImage + CurFrame, CellPoint(CurX, CurY), BlendMode(Blend));
    });
}

TObjectEffects::TObjectEffects(TActor* owner, engine::TEngZvImages* library, int32_t startImage, int32_t frameCount,
                               int32_t frameTime, bool blend)
    : TMagicEff(kPlacedNumber, startImage, 0, 0, 0, 0, 0, false, 0), Owner(owner), Blend(blend) {
    // The base was given zeros for every position because the place comes from Owner at each draw.
    Library = library;
    FrameCount = frameCount;
    FrameTime = frameTime;
}

bool TObjectEffects::Update() {
    return StepPlacedFrames(true);
}

void TObjectEffects::DrawEff() {
    Guarded("TObjectEffects.DrawEff", [&] {
        // Owner becomes null once ForgetActor has been told of its removal; the frames may still
        // step, but there is no place left to draw them.
        if (!Owner) return;
        const Point p = CellPoint(Owner->DisplayX, Owner->DisplayY);
        DrawPicture(PictureAfter(StartImage, CurFrame), {p.x + Owner->ShiftX, p.y + Owner->ShiftY}, BlendMode(Blend));
    });
}

// Owner is a second reference beside those the base keeps, so it must be cleared here as well.
// Otherwise DrawEff would read a creature that is gone.
void TObjectEffects::ForgetActor(const TActor* actor) {
    TMagicEff::ForgetActor(actor);
    if (Owner == actor) Owner = nullptr;
}

// ---- Strikes and bursts at a point ----

TThuderEffect::TThuderEffect(int32_t startImage, int32_t x, int32_t y, TActor* actor)
    : TMagicEff(kPlacedNumber, startImage, x, y, x, y, 7, false, 0) {
    Target = actor;
}

void TThuderEffect::DrawEff() {
    // The position is used as given, with no cell conversion, so the creator must pass a point and
    // not a cell.
    Guarded("TThuderEffect.DrawEff", [&] { DrawPicture(StartImage + CurFrame, {CurX, CurY}, kLight); });
}

TLightingThunder::TLightingThunder(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX,
                                   int32_t targetY, TActor* actor)
    : TMagicEff(kPlacedNumber, startImage, startX, startY, targetX, targetY, 6, false, 0) {
    Target = actor;
}

// The bolt starts at the caster's present cell, not at the target; the target only shows in the
// direction. Direction 4 at frame 2 gives StartImage + 42. Frames past 5 are not drawn, and
// without a caster nothing is.
void TLightingThunder::DrawEff() {
    Guarded("TLightingThunder.DrawEff", [&] {
        if (!Caster || CurFrame < 0 || CurFrame > 5) return;
        DrawPicture(StartImage + 10 * Dir16 + CurFrame, CellPoint(Caster->DisplayX, Caster->DisplayY), kLight);
    });
}

TPHHitEffect::TPHHitEffect(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX, int32_t targetY,
                           TActor* actor)
    : TMagicEff(kPlacedNumber, startImage, startX, startY, targetX, targetY, 0, false, 0),
      HitCellX(DisplayXOf(actor)),
      HitCellY(DisplayYOf(actor)) {
    // The hit cell was copied from the actor above, so the effect keeps no pointer to it and stays
    // in place when the actor moves or goes.
    FrameTime = 80;
}

void TPHHitEffect::DrawEff() {
    Guarded("TPHHitEffect.DrawEff", [&] {
        if (CurFrame < 0 || CurFrame > 19) return;
        // StartImage plays no part here: the number is absolute in the Magic4 library. Each of the
        // eight directions has a block of twenty, so Dir16 6 at frame 3 gives 3 * 20 + 10 + 3 =
        // 73. The frame test above keeps the number from running into the next block.
        DrawPicture(ImageLibrary(LibSlot::Magic4), (Dir16 / 2) * 20 + 10 + CurFrame, CellPoint(HitCellX, HitCellY),
                    kLight);
    });
}

TRedThunderEffect::TRedThunderEffect(int32_t startImage, int32_t x, int32_t y, TActor* actor)
    : TMagicEff(kPlacedNumber, startImage, x, y, x, y, 17, false, 0) {
    // One generator serves every red thunder and is seeded only when the first is made. Seeding it
    // for each strike would give strikes made in the same tick the same variant.
    static std::minstd_rand random(sys::TickMs());
    Target = actor;
    Variant = static_cast<int32_t>(random() % kVariants);
}

void TRedThunderEffect::DrawEff() {
    Guarded("TRedThunderEffect.DrawEff", [&] {
        Library = ImageLibrary(LibSlot::Dragon);
        // Each variant has seven pictures in a row: variant 2 at frame 3 gives StartImage + 17.
        DrawPicture(Variant * 7 + StartImage + CurFrame, {CurX, CurY}, kLight);
    });
}

TLavaEffect::TLavaEffect(int32_t startImage, int32_t x, int32_t y, TActor* actor, int32_t frameCount)
    : TMagicEff(kPlacedNumber, startImage, x, y, x, y, 18, false, 0) {
    Target = actor;
    FrameCount = frameCount;
}

// Draws two layers at one point, the lava first and the effect's own pictures over it. The lava
// stops at FrameCount, which keeps it inside its own run of pictures from 470 on; the upper layer
// has no such limit.
void TLavaEffect::DrawEff() {
    constexpr int32_t kLavaBase = 470;
    Guarded("TLavaEffect.DrawEff", [&] {
        Library = ImageLibrary(LibSlot::Dragon);
        if (CurFrame < FrameCount) DrawPicture(kLavaBase + CurFrame, {CurX, CurY}, kLight);
        DrawPicture(StartImage + CurFrame, {CurX, CurY}, kLight);
    });
}

TfenshenThunder::TfenshenThunder(int32_t startImage, int32_t startX, int32_t startY, int32_t targetX,
                                 int32_t targetY, TActor* actor)
    : TMagicEff(kPlacedNumber, startImage, startX, startY, targetX, targetY, 6, false, 0),
      SplitCellX(DisplayXOf(actor)),
      SplitCellY(DisplayYOf(actor)),
      SplitDir(actor ? actor->Dir : 0) {}

// Changes the point in place: direction 3 turns 200, 100 into 345, 190. A direction outside 0 to 7
// leaves it alone, which also guards the table index.
void TfenshenThunder::OffsetByDirection(int32_t& x, int32_t& y, int32_t dir) {
    if (dir < 0 || dir > 7) return;
    x += kSplitOffsets[dir].dx;
    y += kSplitOffsets[dir].dy;
}

// Uses the cell and direction copied at creation, so the picture does not follow the creature or
// turn with it.
void TfenshenThunder::DrawEff() {
    constexpr int32_t kSecondLayer = 90;
    Guarded("TfenshenThunder.DrawEff", [&] {
        // Each direction has ten pictures, so a frame outside 0 to 9 would show one that belongs
        // to another direction.
        if (CurFrame < 0 || CurFrame > 9) return;
        Point p = CellPoint(SplitCellX, SplitCellY);
        OffsetByDirection(p.x, p.y, SplitDir);
        DrawPicture(StartImage + 10 * SplitDir + CurFrame, p, kLight);
        // The second layer is the same for all directions and its number does not count from
        // StartImage: at frame 4 it is picture 94, whatever the direction.
        DrawPicture(kSecondLayer + CurFrame, p, kLight);
    });
}

}  // namespace vq
