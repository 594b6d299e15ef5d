#pragma once
// A render target: a texture the engine can draw into instead of the screen. Its surfaces are
// released before a device reset and made anew after it, inside the same texture object, so holders
// of the texture keep working.
#include "engine/Eng.h"

namespace vq::engine {

class TTarget final : public TInterfacedObject<IInternalTarget> {
public:
    // Registers itself with the engine as live until its last reference goes.
    TTarget(int32_t width, int32_t height, Ref<ITexture> texture, bool depthSurface);
    ~TTarget() override;

    void* QueryInterface(const std::type_info& iid) override;
    int32_t Width() override { return width_; }
    int32_t Height() override { return height_; }
    Ref<ITexture> Texture() override { return texture_; }
    Ref<ITexture> TextureAgain() override { return texture_; }
    bool DepthSurface() override { return depthSurface_; }
    void ReleaseSurfaces() override;
    void RestoreSurfaces() override;

private:
    int32_t width_, height_;
    Ref<ITexture> texture_;
    // The software device draws without a depth buffer: only whether one was asked is kept.
    bool depthSurface_;
};

}  // namespace vq::engine
