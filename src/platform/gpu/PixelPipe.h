#pragma once
// The per-pixel stages after texturing, over runs of pixels: the texture stage (colour and alpha
// operations on texel, diffuse colour and texture factor), the alpha test and the blender.
#include <cstdint>

#include "platform/gpu/PixelKernels.h"
#include "platform/gpu/RenderState.h"

namespace vq::gpu {

class PixelPipe {
public:
    static constexpr int kMaxRun = 64;

    explicit PixelPipe(const RenderState& state);

    // out[i] becomes the stage's output for texel[i] (out may be texel); pass[i] tells whether it
    // survived the alpha test. At most kMaxRun pixels.
    void Shade(const uint32_t* texel, const uint32_t* diffuse, uint32_t* out, uint8_t* pass, int count) const;
    void Shade(uint32_t* texel, const uint32_t* diffuse, uint8_t* pass, int count) const {
        Shade(texel, diffuse, texel, pass, count);
    }
    // Blends (or stores) the passing pixels into dst.
    void Write(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int count) const { write_(src, pass, dst, count); }

    // The kernel set this pipe runs on.
    const PixelKernels& KernelsInUse() const { return kernels_; }

    using WriteFn = void (*)(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int count);

private:
    const RenderState& state_;
    const PixelKernels& kernels_;
    WriteFn write_;
};

}  // namespace vq::gpu
