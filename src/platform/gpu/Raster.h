#pragma once
// The rasteriser behind the device: fills triangles, axis-aligned quads, lines and points into a
// 32-bit surface through the texture stage, the alpha test and the blender of a RenderState.
//
// Coverage follows the usual hardware conventions: pixel (i, j) has its centre at (i, j) in screen
// space, triangle edges are snapped to 1/256 pixel and a pixel on an edge belongs to the triangle
// only when that edge is a top or left edge, so triangles sharing an edge never overlap. Texel
// centres sit at half-texel positions; texture coordinates wrap.
#include <cstdint>

#include "platform/gpu/PixelPipe.h"
#include "platform/gpu/RenderState.h"
#include "platform/gpu/Texture.h"

namespace vq::gpu {

struct Surface {
    uint32_t* pixels;
    int width, height;  // rows are `width` pixels apart
};

// Pixels outside [left, right) × [top, bottom) are never written.
struct ClipRect {
    int left, top, right, bottom;
};

// A vertex after transformation: screen position, diffuse colour, texture coordinates.
struct ScreenVertex {
    double x, y;
    uint32_t color;
    double u, v;
};

class Raster {
public:
    Raster(Surface target, ClipRect clip, const RenderState& state, const Texture* texture);

    void Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
    // The triangles 0-1-2 and 2-3-0; an axis-aligned rectangle with planar attributes is filled
    // directly with the same result.
    void Quad(const ScreenVertex (&q)[4]);
    void Line(const ScreenVertex& a, const ScreenVertex& b);
    void Point(const ScreenVertex& a);

    struct Plane;  // an attribute's value over the screen
    struct Setup;  // attribute planes of one primitive
    enum class SpanKind : uint8_t { Shade, Copy, AlphaOver, StageBlend };

private:
    void FillRect(const ScreenVertex (&q)[4], int x0, int y0, int x1, int y1);
    void FillSpans(const Setup& setup, int y, int x0, int x1);
    void ShadeSpan(const Setup& setup, int y, int x0, int x1);
    void PlanSpans(Setup& setup) const;
    bool FastSpan(const Setup& setup, int y, int x0, int x1);
    void FastRow(const Setup& setup, const uint32_t* src, int y, int x0, int x1);
    void SteppedRows(const Setup& setup, int x0, int y0, int x1, int y1);
    int64_t DirectColumn(const Setup& setup, int y, int x0, int x1) const;
    const uint32_t* DirectTexels(const Setup& setup, int y, int x0, int x1) const;
    uint32_t Sample(int64_t fu, int64_t fv, bool linear) const;
    void PlotPixel(int x, int y, const ScreenVertex& a, const ScreenVertex& b, double t);

    Surface target_;
    ClipRect clip_;
    const RenderState& state_;
    PixelPipe pipe_;
    const Texture* texture_;
    const uint32_t* texels_ = nullptr;
    uint32_t texelAlpha_ = 0;  // ORed into every texel (opaque formats)
    int texWidth_ = 1, texHeight_ = 1;
    bool plainAlphaBlend_;     // blending off, or source alpha over inverse source alpha
    // The stage's colour operation when it is texture op diffuse for colour and texture (times
    // diffuse) for alpha, else -1; the blend's SpanBlend, else -1.
    int stageOp_ = -1;
    int spanBlend_ = -1;
};

}  // namespace vq::gpu
