#pragma once
// The fixed pipeline's settings: one texture stage, frame-buffer blending and the alpha test.
#include <cstdint>

namespace vq::gpu {

// Blend factors, numbered as the engine's draw-mode table numbers them.
enum class BlendFactor : uint8_t {
    Zero = 1,
    One = 2,
    SrcColor = 3,
    InvSrcColor = 4,
    SrcAlpha = 5,
    InvSrcAlpha = 6,
    DestColor = 9,
    InvDestColor = 10,
};

enum class StageOp : uint8_t { SelectArg1, SelectArg2, Modulate, Modulate2x, Modulate4x, Add, DotProduct3 };
enum class StageArg : uint8_t { Texture, Diffuse, Factor };
enum class Filter : uint8_t { Point, Linear };

struct RenderState {
    bool alphaBlend = false;
    BlendFactor srcBlend = BlendFactor::One;
    BlendFactor destBlend = BlendFactor::Zero;
    // Pixels whose alpha is below the reference are dropped (comparison greater-or-equal).
    bool alphaTest = false;
    uint8_t alphaRef = 0;
    StageOp colorOp = StageOp::Modulate;
    StageArg colorArg1 = StageArg::Texture;
    StageArg colorArg2 = StageArg::Diffuse;
    StageOp alphaOp = StageOp::SelectArg1;
    StageArg alphaArg1 = StageArg::Texture;
    StageArg alphaArg2 = StageArg::Diffuse;
    uint32_t textureFactor = 0xFFFFFFFF;
    Filter magFilter = Filter::Point;
    Filter minFilter = Filter::Point;
};

}  // namespace vq::gpu
