#include "platform/gpu/Raster.h"

#include "platform/gpu/SpanBlend.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

inline int64_t Wrap(int64_t i, int64_t n) {
    if (i >= 0 && i < n) return i;
    i %= n;
    return i < 0 ? i + n : i;
}

uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// Rounded x / 255 for 0 <= x <= 255 * 255 * 4.
uint32_t Div255(uint32_t x) { return (x + 127) / 255; }

uint32_t Combine(StageOp op, uint32_t x, uint32_t y) {
    switch (op) {
        case StageOp::SelectArg1: return x;
        case StageOp::SelectArg2: return y;
        case StageOp::Modulate: return Div255(x * y);
        case StageOp::Modulate2x: return std::min(255u, Div255(2 * x * y));
        case StageOp::Modulate4x: return std::min(255u, Div255(4 * x * y));
        case StageOp::Add: return std::min(255u, x + y);
        case StageOp::DotProduct3: break;
    }
    return 0;
}

// Both arguments as signed vectors (each channel mapped from 0..255 to -1..1), their dot product
// scaled back to 0..255 and clamped.
uint32_t Dot3(uint32_t x, uint32_t y) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        sum += (2 * int(Channel(x, shift)) - 255) * (2 * int(Channel(y, shift)) - 255);
    if (sum <= 0) return 0;
    return std::min(255u, (uint32_t(sum) + 127) / 255);
}

uint32_t Factor(BlendFactor f, uint32_t src, uint32_t srcAlpha, uint32_t dst) {
    switch (f) {
        case BlendFactor::Zero: return 0;
        case BlendFactor::One: return 255;
        case BlendFactor::SrcColor: return src;
        case BlendFactor::InvSrcColor: return 255 - src;
        case BlendFactor::SrcAlpha: return srcAlpha;
        case BlendFactor::InvSrcAlpha: return 255 - srcAlpha;
        case BlendFactor::DestColor: return dst;
        case BlendFactor::InvDestColor: return 255 - dst;
    }
    return 0;
}

uint32_t Lerp(uint32_t a, uint32_t b, double t) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        double ca = Channel(a, shift), cb = Channel(b, shift);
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
    : target_(target), state_(state), texture_(texture) {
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
    bool texTimesDiffuse = state.colorArg1 == StageArg::Texture && state.colorArg2 == StageArg::Diffuse;
    plainStage_ = state.colorOp == StageOp::Modulate && texTimesDiffuse && state.alphaArg1 == StageArg::Texture &&
                  (state.alphaOp == StageOp::SelectArg1 ||
                   (state.alphaOp == StageOp::Modulate && state.alphaArg2 == StageArg::Diffuse));
}

// --- per-pixel work -------------------------------------------------------------------------------

uint32_t Raster::Sample(int64_t fu, int64_t fv, bool linear) const {
    if (!linear) {
        int64_t x = Wrap(fu >> 16, texWidth_), y = Wrap(fv >> 16, texHeight_);
        return texels_[y * texWidth_ + x] | texelAlpha_;
    }
    int64_t x0 = Wrap(fu >> 16, texWidth_), y0 = Wrap(fv >> 16, texHeight_);
    int64_t x1 = x0 + 1 == texWidth_ ? 0 : x0 + 1, y1 = y0 + 1 == texHeight_ ? 0 : y0 + 1;
    uint32_t wx = uint32_t(((fu & 0xFFFF) + 0x80) >> 8), wy = uint32_t(((fv & 0xFFFF) + 0x80) >> 8);
    uint32_t t00 = texels_[y0 * texWidth_ + x0] | texelAlpha_, t10 = texels_[y0 * texWidth_ + x1] | texelAlpha_;
    uint32_t t01 = texels_[y1 * texWidth_ + x0] | texelAlpha_, t11 = texels_[y1 * texWidth_ + x1] | texelAlpha_;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t top = Channel(t00, shift) * (256 - wx) + Channel(t10, shift) * wx;
        uint32_t bottom = Channel(t01, shift) * (256 - wx) + Channel(t11, shift) * wx;
        out |= ((top * (256 - wy) + bottom * wy + 32768) >> 16) << shift;
    }
    return out;
}

bool Raster::Shade(uint32_t texel, uint32_t diffuse, uint32_t& out) const {
    auto arg = [&](StageArg a) {
        return a == StageArg::Texture ? texel : a == StageArg::Diffuse ? diffuse : state_.textureFactor;
    };
    uint32_t c1 = arg(state_.colorArg1), c2 = arg(state_.colorArg2);
    uint32_t color, alpha;
    if (state_.colorOp == StageOp::DotProduct3) {
        // The dot product goes to every channel, alpha included.
        uint32_t d = Dot3(c1, c2);
        color = d * 0x010101u;
        alpha = d;
    } else {
        color = 0;
        for (int shift = 0; shift <= 16; shift += 8)
            color |= Combine(state_.colorOp, Channel(c1, shift), Channel(c2, shift)) << shift;
        StageOp alphaOp = state_.alphaOp == StageOp::DotProduct3 ? StageOp::Modulate : state_.alphaOp;
        alpha = Combine(alphaOp, arg(state_.alphaArg1) >> 24, arg(state_.alphaArg2) >> 24);
    }
    if (state_.alphaTest && alpha < state_.alphaRef) return false;
    out = (alpha << 24) | color;
    return true;
}

uint32_t Raster::Blend(uint32_t src, uint32_t dst) const {
    if (!state_.alphaBlend) return src;
    uint32_t srcAlpha = src >> 24, out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t s = Channel(src, shift), d = Channel(dst, shift);
        uint32_t fs = Factor(state_.srcBlend, s, srcAlpha, d), fd = Factor(state_.destBlend, s, srcAlpha, d);
        out |= std::min(255u, Div255(s * fs + d * fd)) << shift;
    }
    return out;
}

// --- spans ----------------------------------------------------------------------------------------

void Raster::FillSpans(const Setup& setup, int y, int x0, int x1) {
    if (!FastSpan(setup, y, x0, x1)) ShadeSpan(setup, y, x0, x1);
}

// Texels copied or blended one to one onto the pixels: the common case of a picture drawn at its
// own size with a white diffuse colour.
bool Raster::FastSpan(const Setup& setup, int y, int x0, int x1) {
    if (!texture_ || !plainStage_ || !plainAlphaBlend_ || !setup.flatColor || setup.color != 0xFFFFFFFF)
        return false;
    if (Fix(setup.u.dx) != 65536 || Fix(setup.v.dx) != 0) return false;
    int64_t fu = Fix(setup.u.At(x0, y)), fv = Fix(setup.v.At(x0, y));
    if (setup.linear && ((fu & 0xFFFF) >= 0x80 || (fv & 0xFFFF) >= 0x80)) return false;
    int64_t tx = fu >> 16, n = x1 - x0;
    if (tx < 0 || tx + n > texWidth_) return false;
    const uint32_t* src = texels_ + Wrap(fv >> 16, texHeight_) * texWidth_ + tx;
    uint32_t* dst = target_.pixels + size_t(y) * target_.width + x0;
    uint32_t ref = state_.alphaTest ? state_.alphaRef : 0;
    if (state_.alphaBlend)
        AlphaOverSpan(src, dst, int(n), texelAlpha_, ref);
    else
        CopySpan(src, dst, int(n), texelAlpha_, ref);
    return true;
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
    uint32_t* row = target_.pixels + size_t(y) * target_.width;
    for (int x = x0; x < x1; ++x) {
        uint32_t texel = texture_ ? Sample(fu, fv, setup.linear) : 0xFFFFFFFF;
        uint32_t diffuse = setup.color;
        if (!setup.flatColor) {
            diffuse = 0;
            for (int i = 0; i < 4; ++i) {
                int64_t c = std::clamp<int64_t>((ch[i] + 0x8000) >> 16, 0, 255);
                diffuse |= uint32_t(c) << (8 * i);
                ch[i] += dch[i];
            }
        }
        uint32_t out;
        if (Shade(texel, diffuse, out)) row[x] = Blend(out, row[x]);
        fu += du;
        fv += dv;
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
            for (int k = 0; k < 3; ++k) c[k] = Channel(v[k]->color, 8 * i);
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
        rect = planar(Channel(q[0].color, shift), Channel(q[1].color, shift), Channel(q[2].color, shift),
                      Channel(q[3].color, shift));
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
    for (int y = y0; y < y1; ++y) FillSpans(setup, y, x0, x1);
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
    uint32_t out, &dst = target_.pixels[size_t(y) * target_.width + x];
    if (Shade(texel, a.color == b.color ? a.color : Lerp(a.color, b.color, t), out)) dst = Blend(out, dst);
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
