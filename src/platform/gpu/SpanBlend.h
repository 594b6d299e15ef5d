#pragma once
// Runs of texels written one to one onto a row of pixels: the inner loops of the common case.
// Texels are ORed with `fill` first (opaque formats); pixels whose texel alpha is below `ref`
// are left alone.
#include <cstdint>

namespace vq::gpu {

// Source alpha over inverse source alpha, every channel rounded exactly: (s·a + d·(255 − a)) / 255.
void AlphaOverSpan(const uint32_t* src, uint32_t* dst, int count, uint32_t fill, uint32_t ref);
// The texel as it is.
void CopySpan(const uint32_t* src, uint32_t* dst, int count, uint32_t fill, uint32_t ref);

}  // namespace vq::gpu
