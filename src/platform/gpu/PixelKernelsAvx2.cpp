// The AVX2 kernel set: this file alone is compiled for AVX2 and only runs where the processor has it.
#include "platform/gpu/PixelKernels.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace vq::gpu {

#if defined(__AVX2__)
namespace {

#include "platform/gpu/PixelKernelsBody.h"

// Eight pixels per vector; unpacking and packing work within each 128-bit half, which keeps every
// pixel's channels together and puts them back in order.
struct Avx2 {
    using V = __m256i;
    static constexpr int kLanes = 8;
    static V Load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void Store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V Set1(uint32_t v) { return _mm256_set1_epi32(int(v)); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V Lo16(V p) { return _mm256_unpacklo_epi8(p, _mm256_setzero_si256()); }
    static V Hi16(V p) { return _mm256_unpackhi_epi8(p, _mm256_setzero_si256()); }
    static V Pack16(V lo, V hi) { return _mm256_packus_epi16(lo, hi); }
    static V UnpackLo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
    static V UnpackHi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
    static V Mul16(V a, V b) { return _mm256_mullo_epi16(a, b); }
    static V Add16(V a, V b) { return _mm256_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
    static V AddSat16(V a, V b) { return _mm256_adds_epu16(a, b); }
    static V AddSatU8(V a, V b) { return _mm256_adds_epu8(a, b); }
    static V Srl16(V a, int n) { return _mm256_srli_epi16(a, n); }
    static V Srl32(V a, int n) { return _mm256_srli_epi32(a, n); }
    static V Sll32(V a, int n) { return _mm256_slli_epi32(a, n); }
    static V CmpGt32(V a, V b) { return _mm256_cmpgt_epi32(a, b); }
    static V CmpEq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static bool None(V mask) { return _mm256_testz_si256(mask, mask) != 0; }
    static bool All(V mask) { return _mm256_movemask_epi8(mask) == -1; }
    static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    static V MulHi16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V Sll16(V a, int n) { return _mm256_slli_epi16(a, n); }
    // Whether every pixel has all the bits of `bits`, or none of them.
    static bool AllSet(V v, V bits) { return _mm256_testc_si256(v, bits) != 0; }
    static bool NoneSet(V v, V bits) { return _mm256_testz_si256(v, bits) != 0; }
    // 1 or 0 for each pixel of a mask.
    static void StorePass(uint8_t* pass, V mask) {
        __m128i w = _mm_packs_epi32(_mm256_castsi256_si128(mask), _mm256_extracti128_si256(mask, 1));
        __m128i b = _mm_and_si128(_mm_packs_epi16(w, w), _mm_set1_epi8(1));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(pass), b);
    }
    // All ones for the pixels whose pass byte is set.
    static V PassMask(const uint8_t* pass) {
        long long bytes = 0;
        for (int i = 7; i >= 0; --i) bytes = bytes << 8 | pass[i];
        V wide = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(bytes));
        return _mm256_cmpgt_epi32(wide, _mm256_setzero_si256());
    }
};

constexpr PixelKernels kAvx2 = MakeKernels<Avx2>();

}  // namespace

const PixelKernels* Avx2Kernels() { return &kAvx2; }
#else
const PixelKernels* Avx2Kernels() { return nullptr; }
#endif

}  // namespace vq::gpu
