#pragma once
// The per-pixel stages after texturing, over runs of pixels: the texture stage (colour and alpha
// operations on texel, diffuse colour and texture factor), the alpha test and the blender.
#include <cstdint>

#include "platform/gpu/RenderState.h"

namespace vq::gpu {

class PixelPipe {
public:
    static constexpr int kMaxRun = 64;

    explicit PixelPipe(const RenderState& state);

    // texel[i] becomes the stage's output; pass[i] tells whether it survived the alpha test.
    // At most kMaxRun pixels.
    void Shade(uint32_t* texel, const uint32_t* diffuse, uint8_t* pass, int count) const;
    // Blends (or stores) the passing pixels into dst.
    void Write(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int count) const { write_(src, pass, dst, count); }

    using WriteFn = void (*)(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int count);

private:
    const RenderState& state_;
    WriteFn write_;
};

}  // namespace vq::gpu
