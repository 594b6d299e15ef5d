#pragma once
// The rasteriser's inner loops over runs of 0xAARRGGBB pixels, in one set per instruction set: the
// plain loops, SSE2, and AVX2 where the processor has it (chosen at the first draw). Every set gives
// the same pixels, each channel rounded exactly.
#include <cstdint>

#include "platform/gpu/RenderState.h"

namespace vq::gpu {

enum class KernelSet : uint8_t { Plain, Sse2, Avx2 };

// A stage operation applied to all four channels of a and b.
enum class ChannelOp : uint8_t { Modulate, Modulate2x, Modulate4x, Add };
inline constexpr int kChannelOps = 4;
inline constexpr int kBlendFactors = 8;  // Zero .. InvDestColor in the order of BlendFactor

// The frame-buffer blends the draw modes use most: source alpha over inverse source alpha, source
// alpha added (source alpha, one), and the source added over what it leaves (one, inverse source colour).
enum class SpanBlend : uint8_t { Over, AddSrcAlpha, Screen };
inline constexpr int kSpanBlends = 3;

struct PixelKernels {
    // Texels are ORed with `fill` first (opaque formats); pixels whose texel alpha is below `ref`
    // are left alone.
    // count pixels set to `value`.
    void (*fillSpan)(uint32_t* dst, int count, uint32_t value);
    // The texel as it is.
    void (*copySpan)(const uint32_t* src, uint32_t* dst, int count, uint32_t fill, uint32_t ref);
    // Source alpha over inverse source alpha: (s·a + d·(255 − a)) / 255 in every channel.
    void (*alphaOverSpan)(const uint32_t* src, uint32_t* dst, int count, uint32_t fill, uint32_t ref);
    // The texel through the stage under one colour (the colour channels by the first index's
    // operation on texel and colour, alpha the texel's times the colour's), tested against `ref` and
    // blended by the second index: the whole pixel path of a picture drawn one to one, in one pass.
    void (*stageBlendSpan[kChannelOps][kSpanBlends])(const uint32_t* src, uint32_t* dst, int count, uint32_t fill,
                                                     uint32_t color, uint32_t ref);
    // out = op(a, b): the colour channels by the first index's operation, alpha by the second's.
    // out may be a or b.
    void (*channelOp[kChannelOps][kChannelOps])(const uint32_t* a, const uint32_t* b, uint32_t* out,
                                                int count);
    // pass[i] = 1 where the alpha of px[i] is at least ref, else 0.
    void (*alphaPass)(const uint32_t* px, uint8_t* pass, int count, uint32_t ref);
    // The blender by source and destination factor: the passing pixels of src blended into dst.
    void (*blend[kBlendFactors][kBlendFactors])(const uint32_t* src, const uint8_t* pass, uint32_t* dst,
                                                int count);
};

// The set in use.
const PixelKernels& Kernels();
KernelSet SelectedKernelSet();
// Whether this processor can run the set.
bool KernelSetAvailable(KernelSet set);
// Uses the set from now on (tests compare the sets); false, and no change, when unavailable.
bool SelectKernelSet(KernelSet set);
// The blend factor's index in PixelKernels::blend.
int BlendFactorIndex(BlendFactor factor);

}  // namespace vq::gpu
