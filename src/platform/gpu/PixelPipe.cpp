#include "platform/gpu/PixelPipe.h"

#include <algorithm>

#include "platform/gpu/Format.h"

namespace vq::gpu {

namespace {

// Both arguments as signed vectors (each channel mapped from 0..255 to -1..1), their dot product
// scaled back to 0..255 and clamped.
uint32_t Dot3(uint32_t x, uint32_t y) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        sum += (2 * int(ChannelOf(x, shift)) - 255) * (2 * int(ChannelOf(y, shift)) - 255);
    if (sum <= 0) return 0;
    return std::min(255u, (uint32_t(sum) + 127) / 255);
}

void StoreRun(const uint32_t* src, const uint8_t* pass, uint32_t* dst, int n) {
    for (int i = 0; i < n; ++i)
        if (pass[i]) dst[i] = src[i];
}

// The kernel index of a stage operation over channels, or -1 for the selections; the dot product
// stands for a modulation here (as an alpha operation it is one).
int ChannelOpIndex(StageOp op) {
    switch (op) {
        case StageOp::Modulate:
        case StageOp::DotProduct3: return int(ChannelOp::Modulate);
        case StageOp::Modulate2x: return int(ChannelOp::Modulate2x);
        case StageOp::Modulate4x: return int(ChannelOp::Modulate4x);
        case StageOp::Add: return int(ChannelOp::Add);
        case StageOp::SelectArg1:
        case StageOp::SelectArg2: break;
    }
    return -1;
}

// A stage operation in all four channels.
void ApplyStageOp(const PixelKernels& kernels, StageOp op, const uint32_t* a, const uint32_t* b, uint32_t* out,
                  int n) {
    int index = ChannelOpIndex(op);
    if (index >= 0)
        kernels.channelOp[index][index](a, b, out, n);
    else
        std::copy_n(op == StageOp::SelectArg1 ? a : b, n, out);
}

}  // namespace

PixelPipe::PixelPipe(const RenderState& state) : state_(state), kernels_(Kernels()) {
    write_ = state.alphaBlend
                 ? kernels_.blend[BlendFactorIndex(state.srcBlend)][BlendFactorIndex(state.destBlend)]
                 : &StoreRun;
}

void PixelPipe::Shade(const uint32_t* texel, const uint32_t* diffuse, uint32_t* out, uint8_t* pass, int n) const {
    uint32_t factor[kMaxRun], color[kMaxRun], alpha[kMaxRun];
    auto arg = [&](StageArg a) -> const uint32_t* {
        if (a == StageArg::Texture) return texel;
        if (a == StageArg::Diffuse) return diffuse;
        std::fill(factor, factor + n, state_.textureFactor);
        return factor;
    };
    const uint32_t *c1 = arg(state_.colorArg1), *c2 = arg(state_.colorArg2);
    const int colorIndex = ChannelOpIndex(state_.colorOp), alphaIndex = ChannelOpIndex(state_.alphaOp);
    const bool sameArgs = state_.alphaArg1 == state_.colorArg1 && state_.alphaArg2 == state_.colorArg2;
    if (state_.colorOp == StageOp::DotProduct3) {
        // The dot product goes to every channel, alpha included.
        for (int i = 0; i < n; ++i) out[i] = Dot3(c1[i], c2[i]) * 0x01010101u;
    } else if (sameArgs && colorIndex >= 0 && alphaIndex >= 0) {
        kernels_.channelOp[colorIndex][alphaIndex](c1, c2, out, n);
    } else {
        ApplyStageOp(kernels_, state_.colorOp, c1, c2, color, n);
        ApplyStageOp(kernels_, state_.alphaOp, arg(state_.alphaArg1), arg(state_.alphaArg2), alpha, n);
        for (int i = 0; i < n; ++i) out[i] = (color[i] & 0x00FFFFFFu) | (alpha[i] & 0xFF000000u);
    }
    kernels_.alphaPass(out, pass, n, state_.alphaTest ? state_.alphaRef : 0);
}

}  // namespace vq::gpu
