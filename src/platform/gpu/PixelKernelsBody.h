// The kernels of PixelKernels.h written once over a vector type S, included inside an unnamed
// namespace by each translation unit that builds a set (so each gets its own copy, compiled for its
// instruction set). S gives kLanes pixels per vector and the operations below; a set with kLanes 0
// runs the plain loops only, which are also the tails of the vector loops.
//
// Nothing from the standard library is used here: a template instantiated in the AVX2 unit could
// otherwise be picked by the linker for every caller.

// --- one pixel, one channel -------------------------------------------------------------------

inline uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }
inline uint32_t Min255(uint32_t v) { return v < 255 ? v : 255; }
// Rounded x / 255 for 0 <= x <= 255 * 255 * 4.
inline uint32_t Div255(uint32_t x) { return (x + 127) / 255; }

// Source alpha over inverse source alpha in all four channels, two at a time, rounded exactly.
inline uint32_t AlphaOver(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24, ia = 255 - a;
    uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t ag = ((s >> 8) & 0xFF00FF) * a + ((d >> 8) & 0xFF00FF) * ia + 0x800080;
    ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ag;
}

template <ChannelOp Op>
inline uint32_t ApplyOp(uint32_t x, uint32_t y) {
    if constexpr (Op == ChannelOp::Modulate) return Div255(x * y);
    if constexpr (Op == ChannelOp::Modulate2x) return Min255(Div255(2 * x * y));
    if constexpr (Op == ChannelOp::Modulate4x) return Min255(Div255(4 * x * y));
    if constexpr (Op == ChannelOp::Add) return Min255(x + y);
    return 0;
}

template <ChannelOp Op>
inline uint32_t ApplyOpPixel(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) out |= ApplyOp<Op>(Channel(a, shift), Channel(b, shift)) << shift;
    return out;
}

// A blend factor for one channel: for the alpha channel the colour factors use alpha.
template <BlendFactor F>
inline uint32_t FactorOf(uint32_t s, uint32_t sa, uint32_t d) {
    if constexpr (F == BlendFactor::Zero) return 0;
    if constexpr (F == BlendFactor::One) return 255;
    if constexpr (F == BlendFactor::SrcColor) return s;
    if constexpr (F == BlendFactor::InvSrcColor) return 255 - s;
    if constexpr (F == BlendFactor::SrcAlpha) return sa;
    if constexpr (F == BlendFactor::InvSrcAlpha) return 255 - sa;
    if constexpr (F == BlendFactor::DestColor) return d;
    if constexpr (F == BlendFactor::InvDestColor) return 255 - d;
    return 0;
}

template <BlendFactor Sf, BlendFactor Df>
inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
    uint32_t sa = s >> 24, out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sc = Channel(s, shift), dc = Channel(d, shift);
        out |= Min255(Div255(sc * FactorOf<Sf>(sc, sa, dc) + dc * FactorOf<Df>(sc, sa, dc))) << shift;
    }
    return out;
}

// The stage of a span under one colour: the colour channels by Op of texel and colour, alpha the
// texel's times the colour's.
template <ChannelOp Op>
inline uint32_t StagePixel(uint32_t t, uint32_t color) {
    return (ApplyOpPixel<Op>(t, color) & 0x00FFFFFF) | ApplyOp<ChannelOp::Modulate>(t >> 24, color >> 24) << 24;
}

// The frame-buffer factors of each SpanBlend.
constexpr BlendFactor kSpanSrc[kSpanBlends] = {BlendFactor::SrcAlpha, BlendFactor::SrcAlpha, BlendFactor::One};
constexpr BlendFactor kSpanDest[kSpanBlends] = {BlendFactor::InvSrcAlpha, BlendFactor::One, BlendFactor::InvSrcColor};

// Blends in which a source alpha of 0 leaves the pixel as it was, and of 255 replaces it.
template <BlendFactor Sf, BlendFactor Df>
constexpr bool kClearKeeps = Sf == BlendFactor::SrcAlpha && (Df == BlendFactor::InvSrcAlpha || Df == BlendFactor::One);
template <BlendFactor Sf, BlendFactor Df>
constexpr bool kOpaqueReplaces = Sf == BlendFactor::SrcAlpha && Df == BlendFactor::InvSrcAlpha;

// --- vectors ----------------------------------------------------------------------------------

struct PlainLoops {
    static constexpr int kLanes = 0;
};

// min(255, round(x / 255)) in 16-bit lanes of a sum formed with saturation: a sum that saturated was
// above 255 times 255 already. Results of 256 are cut to 255 by the final pack.
template <class S>
inline typename S::V Div255Sat(typename S::V x) {
    typename S::V y = S::AddSat16(x, S::Set1(0x00800080));
    return S::Srl16(S::AddSat16(y, S::Srl16(y, 8)), 8);
}

// Each pixel's alpha in all four of its 16-bit channels, for the pixels of Lo16 and Hi16.
template <class S>
struct SpreadAlpha {
    explicit SpreadAlpha(typename S::V alpha32) {
        typename S::V a = S::Or(alpha32, S::Sll32(alpha32, 16));
        lo = S::UnpackLo32(a, a);
        hi = S::UnpackHi32(a, a);
    }
    typename S::V lo, hi;
};

// Rounded x / 255 in 16-bit lanes for 0 <= x <= 255 * 255: (x + 127) / 255 by a multiplication.
template <class S>
inline typename S::V Div255Round(typename S::V x) {
    return S::Srl16(S::MulHi16(S::Add16(x, S::Set1(0x007F007F)), S::Set1(0x80818081u)), 7);
}

// Source alpha over inverse source alpha, rounded exactly: the even bytes (blue, red) and the odd
// ones (green, alpha) of each pixel weighted in 16-bit lanes, without unpacking.
template <class S>
inline typename S::V Over(typename S::V s, typename S::V d) {
    using V = typename S::V;
    const V low = S::Set1(0x00FF00FF);
    V a = S::Srl32(s, 24);
    a = S::Or(a, S::Sll32(a, 16));
    const V ia = S::Xor(a, low);
    const V even = Div255Round<S>(S::Add16(S::Mul16(S::And(s, low), a), S::Mul16(S::And(d, low), ia)));
    const V odd = Div255Round<S>(S::Add16(S::Mul16(S::Srl16(s, 8), a), S::Mul16(S::Srl16(d, 8), ia)));
    return S::Or(even, S::Sll16(odd, 8));
}

template <class S>
inline typename S::V Select(typename S::V mask, typename S::V yes, typename S::V no) {
    return S::Or(S::And(mask, yes), S::AndNot(mask, no));
}

template <ChannelOp Op, class S>
inline typename S::V ApplyOpVector(typename S::V x, typename S::V y) {
    if constexpr (Op == ChannelOp::Add) {
        return S::AddSatU8(x, y);
    } else {
        auto half = [](typename S::V a, typename S::V b) {
            typename S::V m = S::Mul16(a, b);
            if constexpr (Op != ChannelOp::Modulate) m = S::AddSat16(m, m);
            if constexpr (Op == ChannelOp::Modulate4x) m = S::AddSat16(m, m);
            return Div255Sat<S>(m);
        };
        return S::Pack16(half(S::Lo16(x), S::Lo16(y)), half(S::Hi16(x), S::Hi16(y)));
    }
}

// One group of pixels blended source alpha over inverse source alpha, with the alpha test: groups
// that are all opaque replace the frame, all transparent ones keep it. A clear pixel blends to the
// frame's own, so the test needs doing only when it drops more than clear pixels (`testAlpha`).
template <class S>
inline void OverGroup(typename S::V s, uint32_t* dst, typename S::V below, bool testAlpha) {
    using V = typename S::V;
    const V alphaBits = S::Set1(0xFF000000u);
    if (S::AllSet(s, alphaBits)) {
        S::Store(dst, s);
        return;
    }
    if (S::NoneSet(s, alphaBits)) return;
    const V d = S::Load(dst);
    V out = Over<S>(s, d);
    if (testAlpha) out = Select<S>(S::CmpGt32(S::Srl32(s, 24), below), out, d);
    S::Store(dst, out);
}

// The stage of a span under one colour on a group of pixels, as StagePixel: `lo` and `hi` are its
// pixels in 16-bit lanes, the result the pixels packed.
template <ChannelOp Op, class S>
class OneColourStage {
public:
    using V = typename S::V;
    explicit OneColourStage(uint32_t color)
        : added_(S::Set1(Op == ChannelOp::Add ? color & 0x00FFFFFF : 0)),
          // Add scales only alpha: the colour channels go by 255.
          factor_(S::Lo16(S::Set1(Op == ChannelOp::Add ? color | 0x00FFFFFF : color))),
          colourLanes_(S::Mul16(S::Lo16(S::Set1(0x00FFFFFF)), S::Set1(0x01010101))),
          colourBytes_(S::Set1(0x00FFFFFF)),
          // Every factor 255: the products need no division (a modulation by white is the texel,
          // a doubling is a saturating add of the colour channels to themselves).
          direct_(Op == ChannelOp::Add ? color >= 0xFF000000u : color == 0xFFFFFFFFu) {}

    V Apply(V t, V& lo, V& hi) const {
        if constexpr (Op == ChannelOp::Add) t = S::AddSatU8(t, added_);
        if (direct_) {
            if constexpr (Op == ChannelOp::Modulate2x || Op == ChannelOp::Modulate4x)
                t = S::AddSatU8(t, S::And(t, colourBytes_));
            if constexpr (Op == ChannelOp::Modulate4x) t = S::AddSatU8(t, S::And(t, colourBytes_));
            lo = S::Lo16(t);
            hi = S::Hi16(t);
            return t;
        }
        lo = Scale(S::Lo16(t));
        hi = Scale(S::Hi16(t));
        return S::Pack16(lo, hi);
    }

private:
    V Scale(V x) const {
        V m = S::Mul16(x, factor_);
        if constexpr (Op == ChannelOp::Add || Op == ChannelOp::Modulate) return Div255Round<S>(m);
        // The doubled colour channels may pass 2^16: saturated, they still give 255.
        m = S::AddSat16(m, S::And(m, colourLanes_));
        if constexpr (Op == ChannelOp::Modulate4x) m = S::AddSat16(m, S::And(m, colourLanes_));
        return Div255Sat<S>(m);
    }

    V added_, factor_, colourLanes_, colourBytes_;
    bool direct_;
};

// --- kernels ----------------------------------------------------------------------------------

template <class S>
void FillSpanK(uint32_t* dst, int n, uint32_t value) {
    int i = 0;
    if constexpr (S::kLanes > 0) {
        const typename S::V v = S::Set1(value);
        for (; i + S::kLanes <= n; i += S::kLanes) S::Store(dst + i, v);
    }
    for (; i < n; ++i) dst[i] = value;
}

template <class S>
void CopySpanK(const uint32_t* src, uint32_t* dst, int n, uint32_t fill, uint32_t ref) {
    int i = 0;
    if constexpr (S::kLanes > 0) {
        const typename S::V fills = S::Set1(fill), below = S::Set1(ref - 1);
        for (; i + S::kLanes <= n; i += S::kLanes) {
            typename S::V s = S::Or(S::Load(src + i), fills);
            typename S::V pass = S::CmpGt32(S::Srl32(s, 24), below);
            if (S::All(pass))
                S::Store(dst + i, s);
            else if (!S::None(pass))
                S::Store(dst + i, Select<S>(pass, s, S::Load(dst + i)));
        }
    }
    for (; i < n; ++i) {
        uint32_t t = src[i] | fill;
        if ((t >> 24) >= ref) dst[i] = t;
    }
}

template <class S>
void AlphaOverSpanK(const uint32_t* src, uint32_t* dst, int n, uint32_t fill, uint32_t ref) {
    int i = 0;
    if constexpr (S::kLanes > 0) {
        using V = typename S::V;
        const V fills = S::Set1(fill), below = S::Set1(ref - 1), alphaBits = S::Set1(0xFF000000u);
        // Two groups at a time: inside a picture and around it both are mostly alike.
        for (; i + 2 * S::kLanes <= n; i += 2 * S::kLanes) {
            const V s0 = S::Or(S::Load(src + i), fills), s1 = S::Or(S::Load(src + i + S::kLanes), fills);
            if (S::AllSet(S::And(s0, s1), alphaBits)) {
                S::Store(dst + i, s0);
                S::Store(dst + i + S::kLanes, s1);
            } else if (!S::NoneSet(S::Or(s0, s1), alphaBits)) {
                OverGroup<S>(s0, dst + i, below, ref > 1);
                OverGroup<S>(s1, dst + i + S::kLanes, below, ref > 1);
            }
        }
        for (; i + S::kLanes <= n; i += S::kLanes)
            OverGroup<S>(S::Or(S::Load(src + i), fills), dst + i, below, ref > 1);
    }
    for (; i < n; ++i) {
        uint32_t t = src[i] | fill;
        if ((t >> 24) >= ref) dst[i] = AlphaOver(t, dst[i]);
    }
}

// The stage under one colour fused with one of the span blends.
template <ChannelOp Op, SpanBlend B, class S>
void StageBlendSpanK(const uint32_t* src, uint32_t* dst, int n, uint32_t fill, uint32_t color, uint32_t ref) {
    constexpr BlendFactor Sf = kSpanSrc[int(B)], Df = kSpanDest[int(B)];
    int i = 0;
    if constexpr (S::kLanes > 0) {
        using V = typename S::V;
        const OneColourStage<Op, S> stage(color);
        const V fills = S::Set1(fill), below = S::Set1(ref - 1), alphaBits = S::Set1(0xFF000000u);
        const V full = S::Set1(0x00FF00FF);
        // Clear pixels keep the frame in Over and AddSrcAlpha; Screen changes it with them.
        const bool testAlpha = B == SpanBlend::Screen ? ref > 0 : ref > 1;
        for (; i + S::kLanes <= n; i += S::kLanes) {
            V lo, hi;
            const V s = stage.Apply(S::Or(S::Load(src + i), fills), lo, hi);
            if constexpr (B == SpanBlend::Over) {
                OverGroup<S>(s, dst + i, below, testAlpha);
                continue;
            }
            if (B == SpanBlend::AddSrcAlpha && S::NoneSet(s, alphaBits)) continue;
            V pass = alphaBits;
            if (testAlpha) {
                pass = S::CmpGt32(S::Srl32(s, 24), below);
                if (S::None(pass)) continue;
            }
            const V d = S::Load(dst + i);
            V out;
            if constexpr (B == SpanBlend::AddSrcAlpha) {
                // s·a + d·255 over 255 is d plus the rounded s·a / 255.
                const SpreadAlpha<S> a(S::Srl32(s, 24));
                out = S::AddSatU8(d, S::Pack16(Div255Round<S>(S::Mul16(lo, a.lo)), Div255Round<S>(S::Mul16(hi, a.hi))));
            } else {
                // s·255 + d·(255 - s) over 255 is s plus the rounded d·(255 - s) / 255.
                out = S::AddSatU8(s, S::Pack16(Div255Round<S>(S::Mul16(S::Lo16(d), S::Sub16(full, lo))),
                                               Div255Round<S>(S::Mul16(S::Hi16(d), S::Sub16(full, hi)))));
            }
            S::Store(dst + i, testAlpha ? Select<S>(pass, out, d) : out);
        }
    }
    for (; i < n; ++i) {
        const uint32_t s = StagePixel<Op>(src[i] | fill, color);
        if ((s >> 24) >= ref) dst[i] = BlendPixel<Sf, Df>(s, dst[i]);
    }
}

// The colour channels by one operation, alpha by another (out may be a or b).
template <ChannelOp ColorOp, ChannelOp AlphaOp, class S>
void ChannelOpK(const uint32_t* a, const uint32_t* b, uint32_t* out, int n) {
    int i = 0;
    if constexpr (S::kLanes > 0) {
        using V = typename S::V;
        const V alphaBytes = S::Set1(0xFF000000u);
        for (; i + S::kLanes <= n; i += S::kLanes) {
            const V x = S::Load(a + i), y = S::Load(b + i);
            V v = ApplyOpVector<ColorOp, S>(x, y);
            if constexpr (AlphaOp != ColorOp) v = Select<S>(alphaBytes, ApplyOpVector<AlphaOp, S>(x, y), v);
            S::Store(out + i, v);
        }
    }
    for (; i < n; ++i) {
        uint32_t v = ApplyOpPixel<ColorOp>(a[i], b[i]);
        if constexpr (AlphaOp != ColorOp)
            v = (v & 0x00FFFFFF) | ApplyOp<AlphaOp>(a[i] >> 24, b[i] >> 24) << 24;
        out[i] = v;
    }
}

// pass[i] = 1 when the alpha of px[i] is at least ref, else 0.
template <class S>
void AlphaPassK(const uint32_t* px, uint8_t* pass, int n, uint32_t ref) {
    int i = 0;
    if constexpr (S::kLanes > 0) {
        const typename S::V below = S::Set1(ref - 1);
        for (; i + S::kLanes <= n; i += S::kLanes) S::StorePass(pass + i, S::CmpGt32(S::Srl32(S::Load(px + i), 24), below));
    }
    for (; i < n; ++i) pass[i] = (px[i] >> 24) >= ref;
}

template <BlendFactor F, class S>
inline typename S::V FactorVector(typename S::V s, typename S::V a, typename S::V d) {
    const typename S::V full = S::Set1(0x00FF00FF);
    if constexpr (F == BlendFactor::Zero) return S::Set1(0);
    if constexpr (F == BlendFactor::One) return full;
    if constexpr (F == BlendFactor::SrcColor) return s;
    if constexpr (F == BlendFactor::InvSrcColor) return S::Sub16(full, s);
    if constexpr (F == BlendFactor::SrcAlpha) return a;
    if constexpr (F == BlendFactor::InvSrcAlpha) return S::Sub16(full, a);
    if constexpr (F == BlendFactor::DestColor) return d;
    if constexpr (F == BlendFactor::InvDestColor) return S::Sub16(full, d);
    return S::Set1(0);
}

template <BlendFactor Sf, BlendFactor Df, class S>
void BlendK(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int n) {
    int i = 0;
    if constexpr (S::kLanes > 0) {
        using V = typename S::V;
        for (; i + S::kLanes <= n; i += S::kLanes) {
            const V keep = S::PassMask(pass + i);
            if (S::None(keep)) continue;
            const V s = S::Load(src + i), alpha = S::Srl32(s, 24);
            if constexpr (kClearKeeps<Sf, Df>)
                if (S::All(S::CmpEq32(alpha, S::Set1(0)))) continue;
            if constexpr (kOpaqueReplaces<Sf, Df>)
                if (S::All(S::And(keep, S::CmpEq32(alpha, S::Set1(255))))) {
                    S::Store(dst + i, s);
                    continue;
                }
            const V d = S::Load(dst + i);
            const SpreadAlpha<S> a(alpha);
            auto half = [](V s16, V a16, V d16) {
                return Div255Sat<S>(S::AddSat16(S::Mul16(s16, FactorVector<Sf, S>(s16, a16, d16)),
                                                S::Mul16(d16, FactorVector<Df, S>(s16, a16, d16))));
            };
            const V out = S::Pack16(half(S::Lo16(s), a.lo, S::Lo16(d)), half(S::Hi16(s), a.hi, S::Hi16(d)));
            S::Store(dst + i, Select<S>(keep, out, d));
        }
    }
    for (; i < n; ++i)
        if (pass[i]) dst[i] = BlendPixel<Sf, Df>(src[i], dst[i]);
}

// --- the set ----------------------------------------------------------------------------------

template <int...>
struct IntList {};

constexpr BlendFactor kFactorOrder[kBlendFactors] = {
    BlendFactor::Zero,        BlendFactor::One,      BlendFactor::SrcColor,  BlendFactor::InvSrcColor,
    BlendFactor::SrcAlpha,    BlendFactor::InvSrcAlpha, BlendFactor::DestColor, BlendFactor::InvDestColor};

template <class S, int Sf, int... Df>
constexpr void FillBlendRow(PixelKernels& k, IntList<Df...>) {
    ((k.blend[Sf][Df] = &BlendK<kFactorOrder[Sf], kFactorOrder[Df], S>), ...);
}

template <class S, int... Sf>
constexpr void FillBlends(PixelKernels& k, IntList<Sf...> all) {
    (FillBlendRow<S, Sf>(k, all), ...);
}

template <class S, int Op, int... B>
constexpr void FillStageBlendRow(PixelKernels& k, IntList<B...>) {
    ((k.stageBlendSpan[Op][B] = &StageBlendSpanK<ChannelOp(Op), SpanBlend(B), S>), ...);
}

template <class S, int... Op, class Blends>
constexpr void FillStageBlends(PixelKernels& k, IntList<Op...>, Blends blends) {
    (FillStageBlendRow<S, Op>(k, blends), ...);
}

template <class S, int C, int... A>
constexpr void FillChannelOpRow(PixelKernels& k, IntList<A...>) {
    ((k.channelOp[C][A] = &ChannelOpK<ChannelOp(C), ChannelOp(A), S>), ...);
}

template <class S, int... C>
constexpr void FillChannelOps(PixelKernels& k, IntList<C...> all) {
    (FillChannelOpRow<S, C>(k, all), ...);
}

template <class S>
constexpr PixelKernels MakeKernels() {
    PixelKernels k{};
    k.fillSpan = &FillSpanK<S>;
    k.copySpan = &CopySpanK<S>;
    k.alphaOverSpan = &AlphaOverSpanK<S>;
    k.alphaPass = &AlphaPassK<S>;
    FillChannelOps<S>(k, IntList<0, 1, 2, 3>{});
    FillStageBlends<S>(k, IntList<0, 1, 2, 3>{}, IntList<0, 1, 2>{});
    FillBlends<S>(k, IntList<0, 1, 2, 3, 4, 5, 6, 7>{});
    return k;
}
