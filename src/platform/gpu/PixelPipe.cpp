#include "platform/gpu/PixelPipe.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vq::gpu {

namespace {

inline uint32_t Channel(uint32_t c, int shift) { return (c >> shift) & 0xFF; }

// Rounded x / 255 for 0 <= x <= 255 * 255 * 4.
inline uint32_t Div255(uint32_t x) { return (x + 127) / 255; }

#if defined(__SSE2__)
// Four pixels as 16-bit channels, two pixels in each half.
struct Wide {
    __m128i lo, hi;
};

inline Wide Unpack(__m128i p) {
    const __m128i zero = _mm_setzero_si128();
    return {_mm_unpacklo_epi8(p, zero), _mm_unpackhi_epi8(p, zero)};
}

// Each pixel's alpha in all four of its channels.
inline Wide SpreadAlpha(__m128i p) {
    __m128i a = _mm_srli_epi32(p, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    return {_mm_unpacklo_epi32(a, a), _mm_unpackhi_epi32(a, a)};
}

// min(255, round(x / 255)) of a sum formed with saturation: a sum that saturated was above 255
// times 255 already. Results of 256 are cut to 255 by the final pack.
inline __m128i Div255Sat(__m128i x) {
    __m128i y = _mm_adds_epu16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_adds_epu16(y, _mm_srli_epi16(y, 8)), 8);
}

inline __m128i Load4(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store4(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

// All ones for the pixels whose pass byte is set.
inline __m128i PassMask(const uint8_t* pass) {
    int32_t bytes;
    std::memcpy(&bytes, pass, 4);
    __m128i b = _mm_cvtsi32_si128(bytes);
    b = _mm_unpacklo_epi8(b, b);
    b = _mm_unpacklo_epi16(b, b);
    return _mm_cmpgt_epi32(b, _mm_setzero_si128());
}
#endif

// All four channels of a times b.
void Modulate4(const uint32_t* a, const uint32_t* b, uint32_t* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        Wide x = Unpack(Load4(a + i)), y = Unpack(Load4(b + i));
        Store4(out + i, _mm_packus_epi16(Div255Sat(_mm_mullo_epi16(x.lo, y.lo)),
                                         Div255Sat(_mm_mullo_epi16(x.hi, y.hi))));
    }
#endif
    for (; i < n; ++i) {
        uint32_t v = 0;
        for (int shift = 0; shift < 32; shift += 8) v |= Div255(Channel(a[i], shift) * Channel(b[i], shift)) << shift;
        out[i] = v;
    }
}

// The three colour channels of two arguments through f.
template <class F>
void PerColorChannel(const uint32_t* a, const uint32_t* b, uint32_t* out, int n, F f) {
    for (int i = 0; i < n; ++i)
        out[i] = f(Channel(a[i], 0), Channel(b[i], 0)) | (f(Channel(a[i], 8), Channel(b[i], 8)) << 8) |
                 (f(Channel(a[i], 16), Channel(b[i], 16)) << 16);
}

template <class F>
void ForOp(StageOp op, F apply) {
    switch (op) {
        case StageOp::SelectArg1: apply([](uint32_t x, uint32_t) { return x; }); break;
        case StageOp::SelectArg2: apply([](uint32_t, uint32_t y) { return y; }); break;
        case StageOp::Modulate:
        case StageOp::DotProduct3:  // as an alpha operation
            apply([](uint32_t x, uint32_t y) { return Div255(x * y); });
            break;
        case StageOp::Modulate2x: apply([](uint32_t x, uint32_t y) { return std::min(255u, Div255(2 * x * y)); }); break;
        case StageOp::Modulate4x: apply([](uint32_t x, uint32_t y) { return std::min(255u, Div255(4 * x * y)); }); break;
        case StageOp::Add: apply([](uint32_t x, uint32_t y) { return std::min(255u, x + y); }); break;
    }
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

#if defined(__SSE2__)
template <BlendFactor F>
inline __m128i FactorOf(__m128i s, __m128i a, __m128i d) {
    const __m128i full = _mm_set1_epi16(255);
    if constexpr (F == BlendFactor::Zero) return _mm_setzero_si128();
    if constexpr (F == BlendFactor::One) return full;
    if constexpr (F == BlendFactor::SrcColor) return s;
    if constexpr (F == BlendFactor::InvSrcColor) return _mm_sub_epi16(full, s);
    if constexpr (F == BlendFactor::SrcAlpha) return a;
    if constexpr (F == BlendFactor::InvSrcAlpha) return _mm_sub_epi16(full, a);
    if constexpr (F == BlendFactor::DestColor) return d;
    if constexpr (F == BlendFactor::InvDestColor) return _mm_sub_epi16(full, d);
    return _mm_setzero_si128();
}

template <BlendFactor S, BlendFactor D>
inline __m128i BlendHalf(__m128i s, __m128i a, __m128i d) {
    return Div255Sat(_mm_adds_epu16(_mm_mullo_epi16(s, FactorOf<S>(s, a, d)), _mm_mullo_epi16(d, FactorOf<D>(s, a, d))));
}
#endif

template <BlendFactor S, BlendFactor D>
void BlendRun(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int n) {
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i s4 = Load4(src + i), d4 = Load4(dst + i);
        Wide s = Unpack(s4), a = SpreadAlpha(s4), d = Unpack(d4);
        __m128i out = _mm_packus_epi16(BlendHalf<S, D>(s.lo, a.lo, d.lo), BlendHalf<S, D>(s.hi, a.hi, d.hi));
        __m128i keep = PassMask(pass + i);
        Store4(dst + i, _mm_or_si128(_mm_and_si128(keep, out), _mm_andnot_si128(keep, d4)));
    }
#endif
    for (; i < n; ++i) {
        if (!pass[i]) continue;
        uint32_t s = src[i], d = dst[i], sa = s >> 24, out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            uint32_t sc = Channel(s, shift), dc = Channel(d, shift);
            out |= std::min(255u, Div255(sc * FactorOf<S>(sc, sa, dc) + dc * FactorOf<D>(sc, sa, dc))) << shift;
        }
        dst[i] = out;
    }
}

void StoreRun(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i)
        if (pass[i]) dst[i] = src[i];
}

constexpr BlendFactor kFactors[] = {BlendFactor::Zero,        BlendFactor::One,      BlendFactor::SrcColor,
                                    BlendFactor::InvSrcColor, BlendFactor::SrcAlpha, BlendFactor::InvSrcAlpha,
                                    BlendFactor::DestColor,   BlendFactor::InvDestColor};
constexpr int kFactorCount = 8;

template <size_t... I>
constexpr std::array<PixelPipe::WriteFn, sizeof...(I)> MakeBlendTable(std::index_sequence<I...>) {
    return {&BlendRun<kFactors[I / kFactorCount], kFactors[I % kFactorCount]>...};
}
constexpr auto kBlendTable = MakeBlendTable(std::make_index_sequence<kFactorCount * kFactorCount>());

int FactorIndex(BlendFactor f) { return int(std::find(std::begin(kFactors), std::end(kFactors), f) - kFactors); }

}  // namespace

PixelPipe::PixelPipe(const RenderState& state) : state_(state) {
    write_ = state.alphaBlend ? kBlendTable[FactorIndex(state.srcBlend) * kFactorCount + FactorIndex(state.destBlend)]
                              : &StoreRun;
}

void PixelPipe::Shade(uint32_t* texel, const uint32_t* diffuse, uint8_t* pass, int n) const {
    uint32_t factor[kMaxRun], out[kMaxRun], alpha[kMaxRun];
    auto arg = [&](StageArg a) -> const uint32_t* {
        if (a == StageArg::Texture) return texel;
        if (a == StageArg::Diffuse) return diffuse;
        std::fill(factor, factor + n, state_.textureFactor);
        return factor;
    };
    const uint32_t *c1 = arg(state_.colorArg1), *c2 = arg(state_.colorArg2);
    bool sameArgs = state_.alphaArg1 == state_.colorArg1 && state_.alphaArg2 == state_.colorArg2;
    if (state_.colorOp == StageOp::Modulate && state_.alphaOp == StageOp::Modulate && sameArgs) {
        Modulate4(c1, c2, out, n);
    } else if (state_.colorOp == StageOp::DotProduct3) {
        // The dot product goes to every channel, alpha included.
        for (int i = 0; i < n; ++i) out[i] = Dot3(c1[i], c2[i]) * 0x01010101u;
    } else {
        ForOp(state_.colorOp, [&](auto f) { PerColorChannel(c1, c2, out, n, f); });
        const uint32_t *a1 = arg(state_.alphaArg1), *a2 = arg(state_.alphaArg2);
        ForOp(state_.alphaOp, [&](auto f) {
            for (int i = 0; i < n; ++i) alpha[i] = f(a1[i] >> 24, a2[i] >> 24);
        });
        for (int i = 0; i < n; ++i) out[i] |= alpha[i] << 24;
    }
    uint32_t ref = state_.alphaTest ? state_.alphaRef : 0;
    for (int i = 0; i < n; ++i) {
        texel[i] = out[i];
        pass[i] = (out[i] >> 24) >= ref;
    }
}

}  // namespace vq::gpu
