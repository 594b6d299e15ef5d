#pragma once
// The one vertex layout the device draws: screen position and depth, diffuse colour, one texture
// coordinate pair (24 bytes, the layout the engine batches in).
#include <cstdint>

namespace vq::gpu {

struct Vertex {
    float x, y, z;
    uint32_t color;  // 0xAARRGGBB
    float tx, ty;    // 0..1 across the texture
};
static_assert(sizeof(Vertex) == 24);

}  // namespace vq::gpu
