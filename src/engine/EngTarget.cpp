// Render targets and the engine's target operations.
#include "engine/EngTarget.h"

#include "engine/EngImpl.h"
#include "engine/TTexture.h"

namespace vq::engine {

namespace {

// Targets take the back buffer's format; the device draws only into 32-bit surfaces, so a 16-bit
// back buffer gives 32-bit targets without alpha.
gpu::Format TargetFormat(gpu::Device* device) {
    gpu::Format format = device ? device->Params().format : gpu::Format::Unknown;
    return BytesPerPixel(format) == 4 ? format : gpu::Format::X8R8G8B8;
}

}  // namespace

TTarget::TTarget(int32_t width, int32_t height, Ref<ITexture> texture, bool depthSurface)
    : width_(width), height_(height), texture_(std::move(texture)), depthSurface_(depthSurface) {
    if (TEngImpl* engine = TEngImpl::Instance()) engine->AddTarget(this);
}

TTarget::~TTarget() {
    // The engine may already be gone when the last reference drops, hence the check.
    if (TEngImpl* engine = TEngImpl::Instance()) engine->RemoveTarget(this);
}

// ITarget is answered here; other interfaces are left to the base class.
void* TTarget::QueryInterface(const std::type_info& iid) {
    if (iid == typeid(ITarget)) return static_cast<ITarget*>(this);
    return TInterfacedObject<IInternalTarget>::QueryInterface(iid);
}

// Only the surface inside the texture object is dropped; width_ and height_ stay behind for
// RestoreSurfaces.
void TTarget::ReleaseSurfaces() {
    if (texture_) texture_->SetD3DTexture(nullptr);
}

void TTarget::RestoreSurfaces() {
    TEngImpl* engine = TEngImpl::Instance();
    // The format is asked for again because a reset may change the back buffer. The surface is a
    // new one, so earlier drawing is not carried over, and if it cannot be made the texture is
    // left without a surface.
    if (texture_ && engine) texture_->SetD3DTexture(gpu::Texture::Create(width_, height_, TargetFormat(engine->Device())));
}

Ref<ITarget> TEngImpl::Target_New(int32_t width, int32_t height, bool depthBuffer) {
    auto surface = gpu::Texture::Create(width, height, TargetFormat(device_.get()));
    if (!surface) {
        PostError("Can't create render target texture");
        return nullptr;
    }
    Ref<ITexture> texture(new TTexture(std::move(surface), width, height));
    // Takes the size of the surface actually made, so that RestoreSurfaces later asks for that
    // same size.
    return Ref<ITarget>(new TTarget(texture->Width(false), texture->Height(false), texture, depthBuffer));
}

Ref<ITexture> TEngImpl::Target_Texture(ITarget* target) { return target ? target->Texture() : nullptr; }

}  // namespace vq::engine
