#include "platform/gpu/Raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/gpu/Format.h"
#include "platform/gpu/PixelKernels.h"

namespace vq::gpu {

namespace {

constexpr int kSub = 256;               // sub-pixel steps of snapped positions
constexpr double kGuard = 32768.0;      // primitives reaching beyond this are not drawn
constexpr double kFix = 65536.0;        // 16.16 fixed point of interpolated attributes

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

// Nearest integer, halves upwards (inline: this runs for every span). Far-out values are held
// to ±2^47 so that stepping along a span cannot overflow; NaN gives 0.
inline int64_t RoundInt(double v) {
    constexpr double kLimit = 140737488355328.0;
    double t = v + 0.5;
    if (!(t > -kLimit && t < kLimit)) return t > 0 ? int64_t(kLimit) : t < 0 ? -int64_t(kLimit) : 0;
    int64_t i = int64_t(t);
    return i - (t < double(i));
}

// An attribute in 16.16 fixed point.
inline int64_t Fix(double v) { return RoundInt(v * kFix); }

// Whether v is a whole number of 1/65536 steps small enough (below 2^20) that v plus 2^15 times
// another such number is still exact in a double.
inline bool WholeFixed(double v) {
    const double f = v * kFix;
    return std::fabs(v) < 1048576.0 && f == std::floor(f);
}

inline int64_t Wrap(int64_t i, int64_t n) {
    if (i >= 0 && i < n) return i;
    i %= n;
    return i < 0 ? i + n : i;
}

uint32_t Lerp(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = ChannelOf(a, shift), cb = ChannelOf(b, shift);
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

}  // namespace

struct Raster::Plane {
    double a0 = 0, dx = 0, dy = 0;  // value = a0 + dx * x + dy * y
    double At(double x, double y) const { return a0 + dx * x + dy * y; }
};

struct Raster::Setup {
    Plane u, v;  // in texels; for linear filtering already moved by half a texel
    bool linear = false;
    bool flatColor = true;
    uint32_t color = 0;
    Plane channel[4];  // b, g, r, a
    SpanKind kind = SpanKind::Shade;  // how spans that meet their texels one to one are filled
    uint32_t spanRef = 0;             // the alpha test's reference for those spans
    uint32_t stageColor = 0;          // the colour StageBlend spans run the stage with
    // Whether every span starts on the same texel column (a rectangle whose u does not change down
    // the screen): then `column` is that column, or -1 when its spans never meet texels one to one.
    bool fixedColumn = false;
    int64_t column = -1;
    double vAtColumn = 0;  // v.a0 + v.dx · x0 of those spans: v at (x0, y) adds v.dy · y
};

namespace {

struct Point2 {
    double x, y;
};

Raster::Plane MakePlane(const Point2 (&p)[3], const double (&a)[3]) {
    double x1 = p[1].x - p[0].x, y1 = p[1].y - p[0].y, x2 = p[2].x - p[0].x, y2 = p[2].y - p[0].y;
    double det = x1 * y2 - x2 * y1;
    Raster::Plane plane;
    if (det == 0) {
        plane.a0 = a[0];
        return plane;
    }
    double a1 = a[1] - a[0], a2 = a[2] - a[0];
    plane.dx = (a1 * y2 - a2 * y1) / det;
    plane.dy = (a2 * x1 - a1 * x2) / det;
    plane.a0 = a[0] - plane.dx * p[0].x - plane.dy * p[0].y;
    return plane;
}

}  // namespace

Raster::Raster(Surface target, ClipRect clip, const RenderState& state, const Texture* texture)
    : target_(target), state_(state), pipe_(state), texture_(texture) {
    clip_.left = std::max(0, clip.left);
    clip_.top = std::max(0, clip.top);
    clip_.right = std::min(target.width, clip.right);
    clip_.bottom = std::min(target.height, clip.bottom);
    if (texture_) {
        texels_ = texture_->Texels();
        texelAlpha_ = texture_->OpaqueAlpha() ? 0xFF000000u : 0;
        texWidth_ = texture_->Width();
        texHeight_ = texture_->Height();
    }
    plainAlphaBlend_ = !state.alphaBlend ||
                       (state.srcBlend == BlendFactor::SrcAlpha && state.destBlend == BlendFactor::InvSrcAlpha);
    const bool texOpDiffuse = state.colorArg1 == StageArg::Texture && state.colorArg2 == StageArg::Diffuse &&
                              state.alphaArg1 == StageArg::Texture &&
                              (state.alphaOp == StageOp::SelectArg1 ||
                               (state.alphaOp == StageOp::Modulate && state.alphaArg2 == StageArg::Diffuse));
    static constexpr std::pair<StageOp, ChannelOp> kStageOps[] = {{StageOp::Modulate, ChannelOp::Modulate},
                                                                  {StageOp::Modulate2x, ChannelOp::Modulate2x},
                                                                  {StageOp::Modulate4x, ChannelOp::Modulate4x},
                                                                  {StageOp::Add, ChannelOp::Add}};
    for (auto [op, channelOp] : kStageOps)
        if (texOpDiffuse && state.colorOp == op) stageOp_ = int(channelOp);
    static constexpr std::pair<BlendFactor, BlendFactor> kSpanBlendFactors[kSpanBlends] = {
        {BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha},
        {BlendFactor::SrcAlpha, BlendFactor::One},
        {BlendFactor::One, BlendFactor::InvSrcColor}};
    for (int i = 0; i < kSpanBlends; ++i)
        if (state.alphaBlend && state.srcBlend == kSpanBlendFactors[i].first &&
            state.destBlend == kSpanBlendFactors[i].second)
            spanBlend_ = i;
}

// --- per-pixel work -------------------------------------------------------------------------------

namespace {

// Two channels of a texel (at shift and shift + 16) in 32-bit lanes.
inline uint64_t Lanes(uint32_t t, int shift) {
    return ((t >> shift) & 0xFF) | (uint64_t((t >> (shift + 16)) & 0xFF) << 32);
}

// Four texels weighted by (256 - wx, wx) across and (256 - wy, wy) down, rounded.
inline uint32_t Bilinear(uint32_t t00, uint32_t t10, uint32_t t01, uint32_t t11, uint32_t wx, uint32_t wy) {
    uint64_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
    constexpr uint64_t kHalf = 0x0000800000008000ull;
    uint64_t rb = (Lanes(t00, 0) * w00 + Lanes(t10, 0) * w10 + Lanes(t01, 0) * w01 + Lanes(t11, 0) * w11 + kHalf) >> 16;
    uint64_t ag = (Lanes(t00, 8) * w00 + Lanes(t10, 8) * w10 + Lanes(t01, 8) * w01 + Lanes(t11, 8) * w11 + kHalf) >> 16;
    return uint32_t((rb & 0xFF) | ((rb >> 16) & 0xFF0000) | ((ag & 0xFF) << 8) | ((ag >> 8) & 0xFF000000));
}

}  // namespace

inline uint32_t Raster::Sample(int64_t fu, int64_t fv, bool linear) const {
    if (!linear) {
        int64_t x = Wrap(fu >> 16, texWidth_), y = Wrap(fv >> 16, texHeight_);
        return texels_[y * texWidth_ + x] | texelAlpha_;
    }
    int64_t x0 = Wrap(fu >> 16, texWidth_), y0 = Wrap(fv >> 16, texHeight_);
    int64_t x1 = x0 + 1 == texWidth_ ? 0 : x0 + 1, y1 = y0 + 1 == texHeight_ ? 0 : y0 + 1;
    uint32_t wx = uint32_t(((fu & 0xFFFF) + 0x80) >> 8), wy = uint32_t(((fv & 0xFFFF) + 0x80) >> 8);
    const uint32_t* r0 = texels_ + y0 * texWidth_;
    const uint32_t* r1 = texels_ + y1 * texWidth_;
    return Bilinear(r0[x0] | texelAlpha_, r0[x1] | texelAlpha_, r1[x0] | texelAlpha_, r1[x1] | texelAlpha_, wx, wy);
}

// --- spans ----------------------------------------------------------------------------------------

void Raster::FillSpans(const Setup& setup, int y, int x0, int x1) {
    if (!FastSpan(setup, y, x0, x1)) ShadeSpan(setup, y, x0, x1);
}

// The texel column that pixel x0 of row y meets when the span meets its texels one to one: one texel
// per pixel along a texel row, sampled at texel centres (so either filter gives the texel itself);
// -1 for any other span.
int64_t Raster::DirectColumn(const Setup& setup, int y, int x0, int x1) const {
    if (Fix(setup.u.dx) != 65536 || Fix(setup.v.dx) != 0) return -1;
    int64_t fu = Fix(setup.u.At(x0, y));
    if (setup.linear && (fu & 0xFFFF) >= 0x80) return -1;
    int64_t tx = fu >> 16;
    if (tx < 0 || tx + (x1 - x0) > texWidth_) return -1;
    return tx;
}

// The texels of a span that meets them one to one, or nullptr.
const uint32_t* Raster::DirectTexels(const Setup& setup, int y, int x0, int x1) const {
    int64_t tx = setup.fixedColumn ? setup.column : DirectColumn(setup, y, x0, x1);
    if (tx < 0) return nullptr;
    int64_t fv = Fix(setup.fixedColumn ? setup.vAtColumn + setup.v.dy * y : setup.v.At(x0, y));
    if (setup.linear && (fv & 0xFFFF) >= 0x80) return nullptr;
    return texels_ + Wrap(fv >> 16, texHeight_) * texWidth_ + tx;
}

// The common cases, decided once per primitive: a picture drawn at its own size with one diffuse
// colour through a texture-and-diffuse stage. Unchanged by the stage (white, modulated), it is
// copied or blended source alpha over inverse source alpha, a picture whose alpha is only 0 or 255
// copied where it is opaque; otherwise the stage and one of the common blends run fused.
void Raster::PlanSpans(Setup& setup) const {
    setup.kind = SpanKind::Shade;
    if (!texture_ || stageOp_ < 0 || !setup.flatColor) return;
    setup.spanRef = state_.alphaTest ? state_.alphaRef : 0;
    const bool texelAsIs = ChannelOp(stageOp_) == ChannelOp::Modulate && setup.color == 0xFFFFFFFF;
    if (texelAsIs && plainAlphaBlend_) {
        if (state_.alphaBlend && !texture_->BinaryAlpha()) {
            setup.kind = SpanKind::AlphaOver;
        } else {
            setup.kind = SpanKind::Copy;
            if (state_.alphaBlend) setup.spanRef = std::max<uint32_t>(setup.spanRef, 1);
        }
    } else if (spanBlend_ >= 0) {
        setup.kind = SpanKind::StageBlend;
        // Alpha taken from the texture alone is the texture's times 255.
        setup.stageColor = state_.alphaOp == StageOp::Modulate ? setup.color : setup.color | 0xFF000000u;
    }
}

bool Raster::FastSpan(const Setup& setup, int y, int x0, int x1) {
    if (setup.kind == SpanKind::Shade) return false;
    const uint32_t* src = DirectTexels(setup, y, x0, x1);
    if (!src) return false;
    FastRow(setup, src, y, x0, x1);
    return true;
}

void Raster::FastRow(const Setup& setup, const uint32_t* src, int y, int x0, int x1) {
    int n = x1 - x0;
    uint32_t* dst = target_.pixels + size_t(y) * target_.width + x0;
    const PixelKernels& k = pipe_.KernelsInUse();
    switch (setup.kind) {
        case SpanKind::Copy: k.copySpan(src, dst, n, texelAlpha_, setup.spanRef); break;
        case SpanKind::AlphaOver: k.alphaOverSpan(src, dst, n, texelAlpha_, setup.spanRef); break;
        case SpanKind::StageBlend:
            k.stageBlendSpan[stageOp_][spanBlend_](src, dst, n, texelAlpha_, setup.stageColor, setup.spanRef);
            break;
        case SpanKind::Shade: break;
    }
}

void Raster::ShadeSpan(const Setup& setup, int y, int x0, int x1) {
    int64_t fu = 0, fv = 0, du = 0, dv = 0;
    if (texture_) {
        fu = Fix(setup.u.At(x0, y));
        fv = Fix(setup.v.At(x0, y));
        du = Fix(setup.u.dx);
        dv = Fix(setup.v.dx);
    }
    int64_t ch[4] = {}, dch[4] = {};
    if (!setup.flatColor)
        for (int i = 0; i < 4; ++i) {
            ch[i] = Fix(setup.channel[i].At(x0, y));
            dch[i] = Fix(setup.channel[i].dx);
        }
    const uint32_t* direct = texture_ ? DirectTexels(setup, y, x0, x1) : nullptr;
    uint32_t* row = target_.pixels + size_t(y) * target_.width;
    uint32_t texel[PixelPipe::kMaxRun], diffuse[PixelPipe::kMaxRun];
    uint8_t pass[PixelPipe::kMaxRun];
    if (setup.flatColor) std::fill(diffuse, diffuse + std::min(PixelPipe::kMaxRun, x1 - x0), setup.color);
    for (int x = x0; x < x1; x += PixelPipe::kMaxRun) {
        int n = std::min(PixelPipe::kMaxRun, x1 - x);
        // Texels met one to one are read where they are, unless their alpha has to be filled in.
        const uint32_t* in = texel;
        if (direct && !texelAlpha_)
            in = direct + (x - x0);
        else if (direct)
            for (int i = 0; i < n; ++i) texel[i] = direct[x - x0 + i] | texelAlpha_;
        else if (texture_)
            for (int i = 0; i < n; ++i, fu += du, fv += dv) texel[i] = Sample(fu, fv, setup.linear);
        else
            std::fill(texel, texel + n, 0xFFFFFFFFu);
        if (!setup.flatColor) {
            for (int i = 0; i < n; ++i) {
                diffuse[i] = 0;
                for (int c = 0; c < 4; ++c) {
                    diffuse[i] |= uint32_t(std::clamp<int64_t>((ch[c] + 0x8000) >> 16, 0, 255)) << (8 * c);
                    ch[c] += dch[c];
                }
            }
        }
        pipe_.Shade(in, diffuse, texel, pass, n);
        pipe_.Write(texel, pass, row + x, n);
    }
}

// --- primitives -----------------------------------------------------------------------------------

namespace {

bool OutsideGuard(const ScreenVertex& v) {
    return !(std::fabs(v.x) <= kGuard && std::fabs(v.y) <= kGuard);  // also true for NaN
}

int64_t Snap(double c) { return RoundInt(c * kSub); }

// The position on the sub-pixel grid, so that rounding errors of the transform cannot move a
// coordinate across a pixel boundary.
ScreenVertex Snapped(ScreenVertex v) {
    v.x = double(Snap(v.x)) / kSub;
    v.y = double(Snap(v.y)) / kSub;
    return v;
}

Raster::Setup MakeSetup(const ScreenVertex* const (&v)[3], const Texture* texture, const RenderState& state) {
    Point2 p[3];
    for (int i = 0; i < 3; ++i) p[i] = {double(Snap(v[i]->x)) / kSub, double(Snap(v[i]->y)) / kSub};
    Raster::Setup s;
    if (texture) {
        double w = texture->Width(), h = texture->Height();
        double us[3] = {v[0]->u * w, v[1]->u * w, v[2]->u * w}, vs[3] = {v[0]->v * h, v[1]->v * h, v[2]->v * h};
        s.u = MakePlane(p, us);
        s.v = MakePlane(p, vs);
        double scale = std::max({std::fabs(s.u.dx), std::fabs(s.u.dy), std::fabs(s.v.dx), std::fabs(s.v.dy)});
        s.linear = (scale > 1.0 ? state.minFilter : state.magFilter) == Filter::Linear;
        if (s.linear) {
            s.u.a0 -= 0.5;
            s.v.a0 -= 0.5;
        }
    }
    s.color = v[0]->color;
    s.flatColor = v[1]->color == s.color && v[2]->color == s.color;
    if (!s.flatColor)
        for (int i = 0; i < 4; ++i) {
            double c[3];
            for (int k = 0; k < 3; ++k) c[k] = ChannelOf(v[k]->color, 8 * i);
            s.channel[i] = MakePlane(p, c);
        }
    return s;
}

}  // namespace

void Raster::Triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
    if (OutsideGuard(a) || OutsideGuard(b) || OutsideGuard(c)) return;
    int64_t X[3] = {Snap(a.x), Snap(b.x), Snap(c.x)}, Y[3] = {Snap(a.y), Snap(b.y), Snap(c.y)};
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
    }
    // Edge p->q: inside where dx * (Y - py) - dy * (X - px) >= 0; a pixel exactly on the edge counts
    // only for top and left edges.
    struct Edge {
        int64_t a, b, c;
    } edges[3];
    for (int i = 0; i < 3; ++i) {
        int j = (i + 1) % 3;
        int64_t dx = X[j] - X[i], dy = Y[j] - Y[i];
        bool topLeft = dy < 0 || (dy == 0 && dx > 0);
        edges[i] = {-dy * kSub, dx * kSub, dy * X[i] - dx * Y[i] - (topLeft ? 0 : 1)};
    }
    int64_t yTop = CeilDiv(std::min({Y[0], Y[1], Y[2]}), kSub);
    int64_t yBottom = FloorDiv(std::max({Y[0], Y[1], Y[2]}), kSub);
    yTop = std::max<int64_t>(yTop, clip_.top);
    yBottom = std::min<int64_t>(yBottom, clip_.bottom - 1);
    if (yTop > yBottom || clip_.left >= clip_.right) return;
    const ScreenVertex* order[3] = {&a, &b, &c};
    Setup setup = MakeSetup(order, texture_, state_);
    PlanSpans(setup);
    for (int64_t y = yTop; y <= yBottom; ++y) {
        int64_t left = clip_.left, right = clip_.right - 1;
        for (const Edge& e : edges) {
            int64_t rest = e.b * y + e.c;
            if (e.a > 0)
                left = std::max(left, CeilDiv(-rest, e.a));
            else if (e.a < 0)
                right = std::min(right, FloorDiv(rest, -e.a));
            else if (rest < 0)
                right = left - 1;
        }
        if (left <= right) FillSpans(setup, int(y), int(left), int(right) + 1);
    }
}

void Raster::Quad(const ScreenVertex (&q)[4]) {
    bool guarded = !OutsideGuard(q[0]) && !OutsideGuard(q[1]) && !OutsideGuard(q[2]) && !OutsideGuard(q[3]);
    int64_t X[4], Y[4];
    for (int i = 0; i < 4; ++i) {
        X[i] = Snap(q[i].x);
        Y[i] = Snap(q[i].y);
    }
    bool rect = guarded && ((Y[0] == Y[1] && X[1] == X[2] && Y[2] == Y[3] && X[3] == X[0]) ||
                            (X[0] == X[1] && Y[1] == Y[2] && X[2] == X[3] && Y[3] == Y[0]));
    // The two triangles share one attribute plane when the fourth corner continues the other three.
    auto planar = [&](double a0, double a1, double a2, double a3) { return a0 + a2 == a1 + a3; };
    for (int shift = 0; rect && shift < 32; shift += 8)
        rect = planar(ChannelOf(q[0].color, shift), ChannelOf(q[1].color, shift), ChannelOf(q[2].color, shift),
                      ChannelOf(q[3].color, shift));
    if (rect && texture_) rect = planar(q[0].u, q[1].u, q[2].u, q[3].u) && planar(q[0].v, q[1].v, q[2].v, q[3].v);
    if (!rect) {
        Triangle(q[0], q[1], q[2]);
        Triangle(q[2], q[3], q[0]);
        return;
    }
    int64_t x0 = CeilDiv(std::min(X[0], X[2]), kSub), x1 = CeilDiv(std::max(X[0], X[2]), kSub);
    int64_t y0 = CeilDiv(std::min(Y[0], Y[2]), kSub), y1 = CeilDiv(std::max(Y[0], Y[2]), kSub);
    x0 = std::max<int64_t>(x0, clip_.left);
    y0 = std::max<int64_t>(y0, clip_.top);
    x1 = std::min<int64_t>(x1, clip_.right);
    y1 = std::min<int64_t>(y1, clip_.bottom);
    if (x0 < x1 && y0 < y1) FillRect(q, int(x0), int(y0), int(x1), int(y1));
}

void Raster::FillRect(const ScreenVertex (&q)[4], int x0, int y0, int x1, int y1) {
    const ScreenVertex* order[3] = {&q[0], &q[1], &q[2]};
    Setup setup = MakeSetup(order, texture_, state_);
    PlanSpans(setup);
    // Every row starts at x0: with u the same down the rectangle, so is the texel column.
    if (texture_ && setup.u.dy == 0) {
        setup.column = DirectColumn(setup, y0, x0, x1);
        setup.vAtColumn = setup.v.a0 + setup.v.dx * x0;
        setup.fixedColumn = true;
    }
    if (setup.kind != SpanKind::Shade && setup.fixedColumn && setup.column >= 0 &&
        WholeFixed(setup.vAtColumn) && WholeFixed(setup.v.dy)) {
        SteppedRows(setup, x0, y0, x1, y1);
        return;
    }
    for (int y = y0; y < y1; ++y) FillSpans(setup, y, x0, x1);
}

// The rows of a rectangle that meets its texels one to one, stepping down the texture in fixed point.
// v and its step are whole 1/65536 texels well inside double's precision, so v at every row is
// exact and each row reads the texel row its own plane value gives.
void Raster::SteppedRows(const Setup& setup, int x0, int y0, int x1, int y1) {
    int64_t fv = Fix(setup.vAtColumn + setup.v.dy * y0);
    const int64_t dv = Fix(setup.v.dy);
    const uint32_t* column = texels_ + setup.column;
    for (int y = y0; y < y1; ++y, fv += dv) {
        if (setup.linear && (fv & 0xFFFF) >= 0x80) {
            ShadeSpan(setup, y, x0, x1);
        } else {
            FastRow(setup, column + Wrap(fv >> 16, texHeight_) * texWidth_, y, x0, x1);
        }
    }
}

void Raster::PlotPixel(int x, int y, const ScreenVertex& a, const ScreenVertex& b, double t) {
    if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
    uint32_t texel = 0xFFFFFFFF;
    if (texture_) {
        double u = (a.u + (b.u - a.u) * t) * texWidth_, v = (a.v + (b.v - a.v) * t) * texHeight_;
        bool linear = state_.magFilter == Filter::Linear;
        if (linear) {
            u -= 0.5;
            v -= 0.5;
        }
        texel = Sample(Fix(u), Fix(v), linear);
    }
    uint32_t diffuse = a.color == b.color ? a.color : Lerp(a.color, b.color, t);
    uint8_t pass;
    pipe_.Shade(&texel, &diffuse, &pass, 1);
    pipe_.Write(&texel, &pass, &target_.pixels[size_t(y) * target_.width + x], 1);
}

// A line lights one pixel per step along its longer axis, from its first end up to but not
// including its last, the other coordinate rounded to the nearest pixel centre.
void Raster::Line(const ScreenVertex& first, const ScreenVertex& last) {
    if (OutsideGuard(first) || OutsideGuard(last)) return;
    ScreenVertex a = Snapped(first), b = Snapped(last);
    double dx = b.x - a.x, dy = b.y - a.y;
    bool alongX = std::fabs(dx) >= std::fabs(dy);
    double from = alongX ? a.x : a.y, span = alongX ? dx : dy, other = alongX ? a.y : a.x, slope = alongX ? dy : dx;
    if (span == 0) return;
    int start = int(std::floor(from + 0.5)), end = int(std::floor(from + span + 0.5));
    int step = start < end ? 1 : -1;
    for (int i = start; i != end; i += step) {
        double t = std::clamp((i - from) / span, 0.0, 1.0);
        int j = int(std::floor(other + slope * t + 0.5));
        if (alongX)
            PlotPixel(i, j, a, b, t);
        else
            PlotPixel(j, i, a, b, t);
    }
}

void Raster::Point(const ScreenVertex& vertex) {
    if (OutsideGuard(vertex)) return;
    ScreenVertex a = Snapped(vertex);
    PlotPixel(int(std::floor(a.x + 0.5)), int(std::floor(a.y + 0.5)), a, a, 0);
}

}  // namespace vq::gpu
