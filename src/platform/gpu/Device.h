#pragma once
// The software graphics device: a back buffer presented into the host window, render targets,
// transforms, one texture stage and the blender, and draw calls over vertex arrays. Device loss is
// simulated for tests; everything else behaves like a device that never fails.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Format.h"
#include "platform/gpu/Matrix.h"
#include "platform/gpu/Raster.h"
#include "platform/gpu/RenderState.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/Vertex.h"

namespace vq::window {
class HostWindow;
}

namespace vq::gpu {

struct DisplayMode {
    int width, height;
    Format format;
};

struct AdapterIdentity {
    std::string driver, description;
    uint16_t version[4];  // most significant part first
};

// The adapter the device runs on: its name, the desktop's mode and the full-screen modes on offer.
AdapterIdentity Adapter();
DisplayMode DesktopMode();
std::vector<DisplayMode> FullScreenModes();

enum class SwapEffect : uint8_t { Copy, CopyVSync, Flip };

struct PresentParams {
    int width = 0, height = 0;
    Format format = Format::Unknown;
    int backBufferCount = 1;
    bool windowed = true;
    SwapEffect swapEffect = SwapEffect::Copy;
    int presentInterval = 0;  // 0 immediate, 1 once per refresh
    bool depthBuffer = false;
    window::HostWindow* window = nullptr;
};

enum class Primitive : uint8_t { PointList, LineList, LineStrip, TriangleList, TriangleFan };

enum class DeviceStatus : uint8_t { Ok, Lost, NeedsReset };

struct Viewport {
    int x, y, width, height;
    float minZ, maxZ;
};

// The display's gamma ramp: 16-bit output levels for each 8-bit level of each colour.
struct GammaRamp {
    std::array<uint16_t, 256> red, green, blue;
};

// What tests count.
struct DeviceCounters {
    uint64_t drawCalls = 0;
    uint64_t primitives = 0;
    uint64_t clears = 0;
    uint64_t presents = 0;
    uint64_t resets = 0;
};

class Device {
public:
    // nullptr without a window or with a size or format the back buffer cannot have.
    static std::unique_ptr<Device> Create(const PresentParams& params);

    DeviceStatus Status() const { return status_; }
    // Succeeds only for a device that needs a reset; every setting returns to its default.
    bool Reset(const PresentParams& params);
    // Test hook: the device is lost (draws and presents do nothing); `resettable` lets Reset succeed.
    void SimulateLoss(bool resettable) { status_ = resettable ? DeviceStatus::NeedsReset : DeviceStatus::Lost; }

    const PresentParams& Params() const { return params_; }
    // Whether texture sizes must be powers of two (off unless a test asks for such a device).
    bool PowerOfTwoOnly() const { return powerOfTwoOnly_; }
    void SimulatePowerOfTwoOnly(bool on) { powerOfTwoOnly_ = on; }

    // nullptr draws into the back buffer; a target must be a 32-bit texture.
    bool SetRenderTarget(Texture* target);
    Texture* RenderTarget() const { return target_; }
    void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
    const Viewport& GetViewport() const { return viewport_; }
    void SetView(const Matrix& view) { view_ = view; }
    void SetProjection(const Matrix& projection) { projection_ = projection; }
    const Matrix& View() const { return view_; }
    const Matrix& Projection() const { return projection_; }

    RenderState& State() { return state_; }
    void SetTexture(const Texture* texture) { texture_ = texture; }
    const Texture* BoundTexture() const { return texture_; }

    void BeginScene() { inScene_ = true; }
    void EndScene() { inScene_ = false; }
    bool InScene() const { return inScene_; }

    // Fills the viewport of the current target.
    void Clear(uint32_t color);
    void Draw(Primitive kind, const Vertex* vertices, int primitiveCount);
    // Triangles by index into `vertices`; indices at or beyond vertexCount drop their triangle.
    void DrawIndexed(const Vertex* vertices, int vertexCount, const uint16_t* indices, int triangleCount);
    // Shows the back buffer in the window, through the gamma ramp.
    void Present();
    // Kept across resets; the back buffer itself stays as drawn.
    void SetGammaRamp(const GammaRamp& ramp);
    const GammaRamp& GetGammaRamp() const { return gamma_; }

    const uint32_t* BackBuffer() const { return backBuffer_.data(); }
    uint32_t* BackBuffer() { return backBuffer_.data(); }
    int BackBufferWidth() const { return params_.width; }
    int BackBufferHeight() const { return params_.height; }

    const DeviceCounters& Counters() const { return counters_; }

private:
    explicit Device(const PresentParams& params);
    void Defaults();
    bool Drawable() const;

    PresentParams params_;
    DeviceStatus status_ = DeviceStatus::Ok;
    bool powerOfTwoOnly_ = false;
    std::vector<uint32_t> backBuffer_;
    Texture* target_ = nullptr;
    Viewport viewport_{};
    Matrix view_, projection_;
    RenderState state_;
    const Texture* texture_ = nullptr;
    bool inScene_ = false;
    DeviceCounters counters_;
    std::vector<ScreenVertex> screen_;  // transformed vertices of the current draw
    GammaRamp gamma_;
    bool gammaIdentity_ = true;
    std::array<uint32_t, 256> gammaRed_{}, gammaGreen_{}, gammaBlue_{};  // levels already in place
    std::vector<uint32_t> presented_;                                    // the frame through the ramp
};

}  // namespace vq::gpu
