/*
 * Writes a run of texels onto a row of pixels, blended by their own alpha or copied, leaving
 * pixels below an alpha reference as they were. Both public functions take four pixels at a time
 * under SSE2 and finish one by one, so the two paths must agree to the bit.
 */
#include "platform/gpu/SpanBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vq::gpu {

namespace {

// Works on two channels per multiplication, each in its own 16-bit lane. Adding 128 and then the
// sum's own high byte divides by 255 with rounding: s 200, d 100, a 128 give 38300, then 38428,
// plus 150, and 38578 >> 8 is 150.
inline uint32_t AlphaOver(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24, ia = 255 - a;
    uint32_t rb = (s & 0xFF00FF) * a + (d & 0xFF00FF) * ia + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
    uint32_t ag = ((s >> 8) & 0xFF00FF) * a + ((d >> 8) & 0xFF00FF) * ia + 0x800080;
    // Alpha and green belong in the high byte of their lanes, so the mask alone replaces the shift
    // down.
    ag = (ag + ((ag >> 8) & 0xFF00FF)) & 0xFF00FF00;
    return rb | ag;
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit channels, blended by their alphas (also widened), rounded.
inline __m128i Over2(__m128i s, __m128i d, __m128i a) {
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    // The sum peaks at 255 * 255 + 128 = 65153, and the 254 added next still fits 16 unsigned
    // bits.
    __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(c255, a))), c128);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}
#endif

}  // namespace

void AlphaOverSpan(const uint32_t* src, uint32_t* dst, int count, uint32_t fill, uint32_t ref) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), fill4 = _mm_set1_epi32(int(fill));
    // The compare is strictly greater, hence ref - 1; ref 0 gives -1, which every alpha exceeds.
    const __m128i below = _mm_set1_epi32(int(ref) - 1);
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), fill4);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i a32 = _mm_srli_epi32(s, 24);
        __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));  // alpha in both halves of each pixel
        __m128i lo = Over2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a16, a16));
        __m128i hi = Over2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a16, a16));
        __m128i out = _mm_packus_epi16(lo, hi);
        __m128i pass = _mm_cmpgt_epi32(a32, below);
        // The store covers all four pixels, so failing ones get back the value just read.
        out = _mm_or_si128(_mm_and_si128(pass, out), _mm_andnot_si128(pass, d));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < count; ++i) {
        uint32_t t = src[i] | fill;
        if ((t >> 24) >= ref) dst[i] = AlphaOver(t, dst[i]);
    }
}

void CopySpan(const uint32_t* src, uint32_t* dst, int count, uint32_t fill, uint32_t ref) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i fill4 = _mm_set1_epi32(int(fill)), below = _mm_set1_epi32(int(ref) - 1);
    for (; i + 4 <= count; i += 4) {
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), fill4);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Tests alpha after the fill, as the scalar loop does.
        __m128i pass = _mm_cmpgt_epi32(_mm_srli_epi32(s, 24), below);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_or_si128(_mm_and_si128(pass, s), _mm_andnot_si128(pass, d)));
    }
#endif
    for (; i < count; ++i) {
        uint32_t t = src[i] | fill;
        if ((t >> 24) >= ref) dst[i] = t;
    }
}

}  // namespace vq::gpu
