/*
 * Holds the tables of pixel loops for the instruction sets and picks which one the program uses.
 * The loop bodies are templates, instantiated here over plain code and over a thin wrapper of SSE2
 * operations; the AVX2 table comes from Avx2Kernels. The choice is one atomic value, set to the
 * best available set on first use and changed only through SelectKernelSet, which checks
 * availability first.
 */
#include "platform/gpu/PixelKernels.h"

#include <atomic>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vq::gpu {

// The AVX2 set, built in its own translation unit; nullptr where it is not built.
const PixelKernels* Avx2Kernels();

namespace {

#include "platform/gpu/PixelKernelsBody.h"

#if defined(__SSE2__)
// Four pixels per vector.
struct Sse2 {
    using V = __m128i;
    static constexpr int kLanes = 4;
    // The unaligned forms are used because a span may start at any pixel.
    static V Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V Set1(uint32_t v) { return _mm_set1_epi32(int(v)); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    // The first operand is the inverted one: (not a) and b.
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    // Interleaving with zero widens the channels of the two lower pixels to 16 bits, leaving room
    // for products up to 255 * 255.
    static V Lo16(V p) { return _mm_unpacklo_epi8(p, _mm_setzero_si128()); }
    static V Hi16(V p) { return _mm_unpackhi_epi8(p, _mm_setzero_si128()); }
    // Reads its inputs as signed 16-bit values and clamps them to 0..255.
    static V Pack16(V lo, V hi) { return _mm_packus_epi16(lo, hi); }
    static V UnpackLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
    static V UnpackHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
    static V Mul16(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V Add16(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub16(V a, V b) { return _mm_sub_epi16(a, b); }
    static V AddSat16(V a, V b) { return _mm_adds_epu16(a, b); }
    static V AddSatU8(V a, V b) { return _mm_adds_epu8(a, b); }
    static V Srl16(V a, int n) { return _mm_srli_epi16(a, n); }
    static V Srl32(V a, int n) { return _mm_srli_epi32(a, n); }
    static V Sll32(V a, int n) { return _mm_slli_epi32(a, n); }
    // A signed comparison: a lane with its top bit set counts as negative.
    static V CmpGt32(V a, V b) { return _mm_cmpgt_epi32(a, b); }
    static V CmpEq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static bool None(V mask) { return _mm_movemask_epi8(mask) == 0; }
    static bool All(V mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
    static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
    static V MulHi16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V Sll16(V a, int n) { return _mm_slli_epi16(a, n); }
    // Whether every pixel has all the bits of `bits`, or none of them.
    static bool AllSet(V v, V bits) { return All(_mm_cmpeq_epi32(_mm_and_si128(v, bits), bits)); }
    static bool NoneSet(V v, V bits) { return All(_mm_cmpeq_epi32(_mm_and_si128(v, bits), _mm_setzero_si128())); }
    // 1 or 0 for each pixel of a mask.
    static void StorePass(uint8_t* pass, V mask) {
        // Signed packing keeps -1 as -1 from 32 to 16 to 8 bits, so the low four bytes hold one
        // mask byte per pixel, cut to 1 or 0.
        V b = _mm_and_si128(_mm_packs_epi16(_mm_packs_epi32(mask, mask), mask), _mm_set1_epi8(1));
        uint32_t four = uint32_t(_mm_cvtsi128_si32(b));
        for (int i = 0; i < 4; ++i) pass[i] = uint8_t(four >> (8 * i));
    }
    // All ones for the pixels whose pass byte is set.
    static V PassMask(const uint8_t* pass) {
        int32_t bytes = int32_t(pass[0] | pass[1] << 8 | pass[2] << 16 | uint32_t(pass[3]) << 24);
        V b = _mm_cvtsi32_si128(bytes);
        // Doubling bytes, then 16-bit pairs, spreads each pass byte over its pixel: 1 becomes
        // 0x01010101. The signed test below then needs pass bytes under 0x80, which the 0 or 1 of
        // StorePass satisfies.
        b = _mm_unpacklo_epi8(b, b);
        b = _mm_unpacklo_epi16(b, b);
        return _mm_cmpgt_epi32(b, _mm_setzero_si128());
    }
};
#endif

constexpr PixelKernels kPlain = MakeKernels<PlainLoops>();
#if defined(__SSE2__)
constexpr PixelKernels kSse2 = MakeKernels<Sse2>();
#endif

const PixelKernels* SetOf(KernelSet set) {
    switch (set) {
        case KernelSet::Plain: return &kPlain;
#if defined(__SSE2__)
        case KernelSet::Sse2: return &kSse2;
#else
        case KernelSet::Sse2: return nullptr;
#endif
        // May be nullptr, which KernelSetAvailable reports as unavailable.
        case KernelSet::Avx2: return Avx2Kernels();
    }
    return nullptr;
}

KernelSet BestSet() {
    if (KernelSetAvailable(KernelSet::Avx2)) return KernelSet::Avx2;
    return KernelSetAvailable(KernelSet::Sse2) ? KernelSet::Sse2 : KernelSet::Plain;
}

struct Selection {
    std::atomic<KernelSet> set{BestSet()};
};

Selection& Selected() {
    // Built at the first call, once even when threads race for it.
    static Selection selection;
    return selection;
}

}  // namespace

bool KernelSetAvailable(KernelSet set) {
    if (!SetOf(set)) return false;
#if defined(__x86_64__) || defined(__i386__)
    // A set that was built still needs a processor that can run it.
    if (set == KernelSet::Avx2) return __builtin_cpu_supports("avx2");
#endif
    return true;
}

// Dereferenced without a test because only available sets are ever stored. Relaxed order is
// enough, as the tables are constants and no other data depends on the value.
const PixelKernels& Kernels() { return *SetOf(Selected().set.load(std::memory_order_relaxed)); }

KernelSet SelectedKernelSet() { return Selected().set.load(std::memory_order_relaxed); }

bool SelectKernelSet(KernelSet set) {
    if (!KernelSetAvailable(set)) return false;
    Selected().set.store(set, std::memory_order_relaxed);
    return true;
}

int BlendFactorIndex(BlendFactor factor) {
    for (int i = 0; i < kBlendFactors; ++i)
        if (kFactorOrder[i] == factor) return i;
    // A factor not in the order list gets index 0.
    return 0;
}

}  // namespace vq::gpu
