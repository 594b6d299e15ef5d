// Untextured shapes drawn at once outside the batch, the gamma ramp, the screenshot and the shell.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/EngImpl.h"
#include "platform/image/PictureWrite.h"

namespace vq::engine {

namespace {

constexpr float kMaxRadius = 1000;
// Round shapes use n + 2 scratch vertices: at most 999 segments fit the 1001 scratch vertices.
constexpr int32_t kMaxSegments = 999;
// Outlined polygons use count + 1.
constexpr int32_t kMaxPolygonPoints = 1000;

// Segments of a round shape of this radius: the radius capped at 1000 and rounded (halves to even),
// at most kMaxSegments; 0 draws nothing.
int32_t Segments(float radius) {
    // The negated test turns NaN away too, before the conversion to an integer. A radius of
    // exactly 0.5 passes but rounds to 0; 2.5 gives 2, and 1000 is cut to 999.
    if (!(radius >= 0.5f)) return 0;
    return std::min(int32_t(std::nearbyint(std::min(radius, kMaxRadius))), kMaxSegments);
}

}  // namespace

// Opening arbitrary targets through a shell is not offered.
bool TEngImpl::System_ShellOpen(const std::string&) { return false; }

void TEngImpl::System_SaveShot(const char* fileName) {
    std::string path;
    if (fileName) {
        path = fileName;
    } else {
        // The number of existing shots names the next one. The first search call passes the mask,
        // later ones pass nullptr to continue, and an empty name ends the loop.
        int count = 0;
        for (std::string name = Resource_FindFiles("Shot???.bmp"); !name.empty(); name = Resource_FindFiles(nullptr))
            ++count;
        char name[32];
        // %3d pads with spaces, so after 12 shots the name is "Shot 12.bmp"; the mask's "?"
        // matches the space, and the file is counted next time.
        std::snprintf(name, sizeof name, "Shot%3d.bmp", count);
        path = FullPathOf(name);
    }
    if (!device_) return;
    image::Picture shot;
    shot.width = device_->BackBufferWidth();
    shot.height = device_->BackBufferHeight();
    shot.pixels.assign(device_->BackBuffer(), device_->BackBuffer() + size_t(shot.width) * shot.height);
    image::WriteFileBytes(path, image::EncodeBmp(shot, image::BmpDepth::Bits24));
}

// Draws from scratch_, which the caller must have filled; first is a vertex index, but count is a
// number of primitives, not vertices. The batch is flushed before the draw mode and texture
// change, so that earlier drawing keeps its own state and its place in the order.
void TEngImpl::DrawScratch(gpu::Primitive kind, int32_t first, int32_t count, int32_t mode) {
    if (!device_) return;
    Flush(true);
    primKind_ = kPrimLines;
    SetDrawMode(mode);
    if (curTexture_) BindTexture(nullptr);
    device_->Draw(kind, scratch_.data() + first, count);
}

// Fills slots 1 to n + 1 and leaves slot 0 to the caller. Turns are fractions of a full circle: n
// = 4 with a step of 0.25 writes five points at 0, 0.25, 0.5, 0.75 and 1, the last closing the
// ring.
void TEngImpl::ScratchRing(float cx, float cy, float rx, float ry, float startTurn, float stepTurn, int32_t n,
                           uint32_t color) {
    float turn = startTurn;
    for (int32_t i = 1; i <= n + 1; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * turn;
        scratch_[i] = {cx + rx * std::cos(angle), cy + ry * std::sin(angle), 0, color, 0, 0};
        turn += stepTurn;
    }
}

void TEngImpl::Gfx_Point(uint32_t color, int32_t mode, float x, float y) {
    scratch_[0] = {x, y, 0, color, 0, 0};
    DrawScratch(gpu::Primitive::PointList, 0, 1, mode);
}

void TEngImpl::Gfx_PlainLine(uint32_t color1, uint32_t color2, float x1, float y1, float x2, float y2,
                             int32_t mode) {
    scratch_[0] = {x1, y1, 0, color1, 0, 0};
    scratch_[1] = {x2, y2, 0, color2, 0, 0};
    DrawScratch(gpu::Primitive::LineList, 0, 1, mode);
}

void TEngImpl::Gfx_GammaRamp(uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness, uint8_t contrast) {
    if (!device_) return;
    // Contrast 128 gives q = 0 and brightness 128 gives b = 0, the neutral settings; brightness 0
    // gives b = -65535, which pulls every level to 0.
    double q = contrast / 128.0 - 1;
    double b = std::nearbyint((brightness / 128.0 - 1) * 65535);
    auto level = [&](int i, uint8_t factor) {
        // A factor of 255 scales entry i to i * 256, so entry 255 reaches 65280. Contrast then
        // moves v away from the middle, 32767.5, or toward it when q is negative. Clamping before
        // and after adding b keeps the result within 16 bits.
        double v = double(i) * (factor + 1);
        v = std::clamp(std::nearbyint(v + q * (v - 32767.5)), 0.0, 65535.0);
        return uint16_t(std::clamp(v + b, 0.0, 65535.0));
    };
    gpu::GammaRamp ramp;
    for (int i = 0; i < 256; ++i) {
        ramp.red[i] = level(i, red);
        ramp.green[i] = level(i, green);
        ramp.blue[i] = level(i, blue);
    }
    device_->SetGammaRamp(ramp);
}

void TEngImpl::Gfx_Circle(uint32_t color, bool filled, float cx, float cy, float radius, int32_t mode) {
    Gfx_Ellipse(color, filled, cx, cy, radius, radius, mode);
}

void TEngImpl::Gfx_ThickCircle(int32_t width, uint32_t color, float cx, float cy, float radius, bool filled,
                               int32_t mode) {
    if (filled) {
        Gfx_Circle(color, true, cx, cy, radius + float(width), mode);
        return;
    }
    // Thickness is built from outlines 0.3 apart: width 1 draws one ring, width 2 draws four, the
    // last at radius + 0.9. int64_t keeps 3 * width from overflowing.
    for (int64_t i = 0; i < 3 * int64_t(width) - 2; ++i) Gfx_Circle(color, false, cx, cy, radius + 0.3f * i, mode);
}

void TEngImpl::Gfx_Ellipse(uint32_t color, bool filled, float cx, float cy, float rx, float ry, int32_t mode) {
    int32_t n = Segments(rx);
    if (n < 1) return;
    scratch_[0] = {cx, cy, 0, color, 0, 0};
    ScratchRing(cx, cy, std::min(rx, kMaxRadius), ry, 0, 1.0f / float(n), n, color);
    if (filled) {
        DrawScratch(gpu::Primitive::TriangleFan, 0, n, mode);
    } else {
        // With the last ring point in slot 0 as well, the strip of n + 1 lines starts where it
        // ends, which closes any rounding gap between the last and first points.
        scratch_[0] = scratch_[n + 1];
        DrawScratch(gpu::Primitive::LineStrip, 0, n + 1, mode);
    }
}

void TEngImpl::DrawArc(uint32_t color, bool chord, float cx, float cy, float radius, float startAngle,
                       float endAngle, bool filled, int32_t mode) {
    int32_t n = Segments(radius);
    if (n < 1) return;
    float r = std::min(radius, kMaxRadius);
    scratch_[0] = {cx, cy, 0, color, 0, 0};
    // Degrees become turns here: 0 to 90 with n = 10 steps by 0.025 of a turn, or 9 degrees.
    ScratchRing(cx, cy, r, r, startAngle / 360, (endAngle - startAngle) / float(n) / 360, n, color);
    if (filled) {
        DrawScratch(gpu::Primitive::TriangleFan, 0, n, mode);
        return;
    }
    // With the end point in slot 0, a strip from slot 0 draws the chord from end to start and then
    // the arc; starting at slot 1 leaves the chord out. A filled arc is a slice from the centre,
    // where chord has no effect.
    scratch_[0] = scratch_[n + 1];
    if (chord)
        DrawScratch(gpu::Primitive::LineStrip, 0, n + 1, mode);
    else
        DrawScratch(gpu::Primitive::LineStrip, 1, n, mode);
}

void TEngImpl::Gfx_Arc(uint32_t color, bool chord, float cx, float cy, float radius, float startAngle,
                       float endAngle, bool filled, int32_t mode) {
    DrawArc(color, chord, cx, cy, radius, startAngle, endAngle, filled, mode);
}

void TEngImpl::Gfx_ThickArc(uint32_t color, int32_t width, float cx, float cy, float radius, float startAngle,
                            float endAngle, bool chord, bool filled, int32_t mode) {
    if (filled) {
        DrawArc(color, chord, cx, cy, radius + float(width), startAngle, endAngle, true, mode);
        return;
    }
    // Arcs lie 0.15 apart: width 1 draws one, width 2 draws five, the last at radius + 0.6.
    for (int64_t i = 0; i < 4 * int64_t(width) - 3; ++i)
        DrawArc(color, chord, cx, cy, radius + 0.15f * i, startAngle, endAngle, false, mode);
}

void TEngImpl::Gfx_TriangleShape(uint32_t color, bool filled, float x1, float y1, float x2, float y2, float x3,
                                 float y3, int32_t mode) {
    scratch_[0] = {x1, y1, 0, color, 0, 0};
    scratch_[1] = {x2, y2, 0, color, 0, 0};
    scratch_[2] = {x3, y3, 0, color, 0, 0};
    if (filled) {
        DrawScratch(gpu::Primitive::TriangleList, 0, 1, mode);
    } else {
        scratch_[3] = scratch_[0];
        DrawScratch(gpu::Primitive::LineStrip, 0, 3, mode);
    }
}

void TEngImpl::Gfx_Quadrangle(uint32_t color0, uint32_t color1, float x0, float y0, float x1, float y1, float x2,
                              float y2, float x3, float y3, uint32_t color2, uint32_t color3, bool filled,
                              int32_t mode) {
    scratch_[0] = {x0, y0, 0, color0, 0, 0};
    scratch_[1] = {x1, y1, 0, color1, 0, 0};
    scratch_[2] = {x2, y2, 0, color2, 0, 0};
    scratch_[3] = {x3, y3, 0, color3, 0, 0};
    if (filled) {
        // The fan makes triangles 0-1-2 and 0-2-3, so the corners must be given in order round the
        // edge.
        DrawScratch(gpu::Primitive::TriangleFan, 0, 2, mode);
    } else {
        scratch_[4] = scratch_[0];
        DrawScratch(gpu::Primitive::LineStrip, 0, 4, mode);
    }
}

void TEngImpl::Gfx_QuadrangleF(uint32_t color, bool filled, float x0, float y0, float x1, float y1, float x2,
                               float y2, float x3, float y3, int32_t mode) {
    Gfx_Quadrangle(color, color, x0, y0, x1, y1, x2, y2, x3, y3, color, color, filled, mode);
}

void TEngImpl::Gfx_Rectangle(uint32_t color, bool filled, float x, float y, float width, float height,
                             int32_t mode) {
    Gfx_QuadrangleF(color, filled, x, y, x + width, y, x + width, y + height, x, y + height, mode);
}

void TEngImpl::Gfx_Polygon(const TEngPoint* points, int32_t count, uint32_t color, bool filled, int32_t mode) {
    // A polygon longer than the scratch vertices hold is not drawn at all: a cut one would be another shape.
    if (!points || count < 1 || count > kMaxPolygonPoints) return;
    for (int32_t i = 0; i < count; ++i) scratch_[i] = {points[i].x, points[i].y, 0, color, 0, 0};
    if (filled) {
        // All triangles share the first point, so five points make three. This fills a convex
        // outline exactly, and a dented one only if the first point sees all of it.
        DrawScratch(gpu::Primitive::TriangleFan, 0, count - 2, mode);
    } else {
        scratch_[count] = scratch_[0];
        DrawScratch(gpu::Primitive::LineStrip, 0, count, mode);
    }
}

void TEngImpl::Gfx_ClosedPolygon(const std::vector<TEngPoint>& points, uint32_t color, bool filled, int32_t mode) {
    // Checked before the cast, since a size beyond int32_t would change value and could pass the
    // test in Gfx_Polygon.
    if (points.size() > size_t(kMaxPolygonPoints)) return;
    Gfx_Polygon(points.data(), int32_t(points.size()), color, filled, mode);
}

}  // namespace vq::engine
