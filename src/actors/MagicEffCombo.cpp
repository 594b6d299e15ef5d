// Combo-skill effects: they fly, home and explode as the base effect and differ in their pictures.
#include "actors/MagicEff.h"

#include <cstdlib>

namespace vq {

namespace {

int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

int32_t TBatterMagicEff::FlightImage() const { return StartImage + ImageShift + 10 * Dir16 + CurFrame; }

void TBatterMagicEff::DrawFlight() { flightDrawn_ = DrawPicture(FlightImage(), FlightPoint(), kLight); }

void THuXiaoMagicEff::DrawFlight() {
    flightDrawn_ = DrawPicture(10 * (Dir16 / 2) + StartImage + ImageShift + CurFrame, FlightPoint(), kPlain);
}

void THuXiaoMagicEff::DrawExplosion() {
    constexpr int32_t kGlowLayer = 80;
    const int32_t picture = 10 * (Dir16 / 2) + ExplosionImage + CurFrame;
    const Point at = FlightPoint();
    DrawPicture(picture, at, kPlain);
    DrawPicture(picture + kGlowLayer, at, kLight);
}

int32_t TJingLeiMagicEff::FlightImage() const { return StartImage + ImageShift + CurFrame; }

void TBatterSanyanEff::DrawEff() {
    if (FirstDraw) {
        PrevDrawX = CurX;
        PrevDrawY = CurY;
    }
    flightDrawn_ = false;
    TBatterMagicEff::DrawEff();
    if (!Exploded && flightDrawn_) DrawCopies();
    if (FirstDraw) {
        FirstDraw = false;
    } else {
        PrevDrawX = CurX;
        PrevDrawY = CurY;
    }
}

// Two more flight pictures along the motion since the previous draw, one and two strides further.
void TBatterSanyanEff::DrawCopies() {
    const int32_t mx = Sign(CurX - PrevDrawX);
    const int32_t my = Sign(CurY - PrevDrawY);
    if (mx == 0 && my == 0) return;
    // Diagonal motion against the grain (left and down, right and up) puts the copies on the mirrored
    // side of both axes.
    const bool mirrored = mx != 0 && my != 0 && mx != my;
    const int32_t sx = mirrored ? -mx : mx;
    const int32_t sy = mirrored ? -my : my;
    const int32_t dx = std::abs(PrevDrawX - CurX);
    const int32_t dy = std::abs(PrevDrawY - CurY);
    const Point at = FlightPoint();
    for (int32_t k = 1; k <= 2; ++k) {
        DrawPicture(FlightImage(), {at.x + sx * k * 4 * dx, at.y + sy * k * 4 * dy}, kLight);
    }
}

}  // namespace vq
