/*
 * Draws into 32-bit pixels in memory, the back buffer or a bound texture, and hands the back
 * buffer to the host window. Each draw call builds a Raster and a Transformer from the target,
 * viewport, matrices, state and texture set at that moment, so settings must be made before the
 * call they are for. Vertices pass through the Transformer to screen positions and then into the
 * Raster. Clearing, drawing and presenting do nothing unless the status is Ok.
 */
#include "platform/gpu/Device.h"

#include <algorithm>

#include "platform/gpu/PixelKernels.h"
#include "platform/window/HostWindow.h"

namespace vq::gpu {

AdapterIdentity Adapter() { return {"vqsoft", "Software rasteriser", {1, 0, 0, 0}}; }

DisplayMode DesktopMode() { return {800, 600, Format::X8R8G8B8}; }

std::vector<DisplayMode> FullScreenModes() {
    static const int sizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}, {1280, 1024}, {1920, 1080}};
    std::vector<DisplayMode> modes;
    for (const auto& s : sizes) {
        modes.push_back({s[0], s[1], Format::R5G6B5});
        modes.push_back({s[0], s[1], Format::X8R8G8B8});
    }
    return modes;
}

namespace {

// The format only has to be a known one: the back buffer holds 32-bit pixels whatever it says, so
// R5G6B5 passes as well.
bool ValidParams(const PresentParams& p) {
    return p.window && p.width > 0 && p.height > 0 && p.width <= Texture::kMaxSize &&
           p.height <= Texture::kMaxSize && BytesPerPixel(p.format) != 0;
}

}  // namespace

std::unique_ptr<Device> Device::Create(const PresentParams& params) {
    if (!ValidParams(params)) return nullptr;
    return std::unique_ptr<Device>(new Device(params));
}

Device::Device(const PresentParams& params) : params_(params) {
    Defaults();
    // Times 257 repeats the level in both bytes (0x80 becomes 0x8080, 255 becomes 65535), so the
    // high byte is the level itself and SetGammaRamp recognises the identity.
    for (int i = 0; i < 256; ++i) gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = uint16_t(i * 257);
    SetGammaRamp(gamma_);
}

// Sizes come from params_, so Reset stores the new parameters first. The gamma ramp and the
// counters are not touched.
void Device::Defaults() {
    backBuffer_.assign(size_t(params_.width) * params_.height, 0);
    target_ = nullptr;
    viewport_ = {0, 0, params_.width, params_.height, 0, 1};
    view_ = projection_ = Matrix::Identity();
    state_ = RenderState{};
    texture_ = nullptr;
    inScene_ = false;
}

bool Device::Reset(const PresentParams& params) {
    // Tested before anything changes, so a refused call leaves the device as it was. A device
    // whose status is Ok is reset too.
    if (status_ == DeviceStatus::Lost || !ValidParams(params)) return false;
    params_ = params;
    status_ = DeviceStatus::Ok;
    Defaults();
    ++counters_.resets;
    return true;
}

bool Device::SetRenderTarget(Texture* target) {
    // A refused texture leaves the old target and viewport in place.
    if (target && !target->RenderPixels()) return false;
    target_ = target;
    int w = target ? target->Width() : params_.width, h = target ? target->Height() : params_.height;
    // The viewport becomes the whole new target, so a caller's own viewport must be set after the
    // target. The target is a plain pointer and must stay alive while bound.
    viewport_ = {0, 0, w, h, 0, 1};
    return true;
}

bool Device::Drawable() const { return status_ == DeviceStatus::Ok; }

namespace {

Surface TargetSurface(Texture* target, std::vector<uint32_t>& backBuffer, const PresentParams& params) {
    if (target) return {target->RenderPixels(), target->Width(), target->Height()};
    return {backBuffer.data(), params.width, params.height};
}

ClipRect ViewportClip(const Viewport& v) { return {v.x, v.y, v.x + v.width, v.y + v.height}; }

// Position through view, projection and viewport; everything else as it is.
class Transformer {
public:
    Transformer(const Matrix& view, const Matrix& projection, const Viewport& viewport) {
        // With row vectors the left factor acts first: view, then projection.
        Matrix m = view * projection;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) m_[i][j] = m.m[i][j];
        halfW_ = viewport.width / 2.0;
        halfH_ = viewport.height / 2.0;
        x0_ = viewport.x;
        y0_ = viewport.y;
    }
    // Depth is not computed. The y axis is flipped because rows count downwards: in an 800 by 600
    // viewport at 0,0 the point (0, 0) lands on (400, 300), and y = 1 on row 0.
    ScreenVertex operator()(const Vertex& v) const {
        double x = v.x * m_[0][0] + v.y * m_[1][0] + v.z * m_[2][0] + m_[3][0];
        double y = v.x * m_[0][1] + v.y * m_[1][1] + v.z * m_[2][1] + m_[3][1];
        double w = v.x * m_[0][3] + v.y * m_[1][3] + v.z * m_[2][3] + m_[3][3];
        // Dividing by 1 would change nothing and by 0 is impossible, so both leave x and y as they
        // are.
        if (w != 1 && w != 0) {
            x /= w;
            y /= w;
        }
        return {x0_ + (x + 1) * halfW_, y0_ + (1 - y) * halfH_, v.color, v.tx, v.ty};
    }

private:
    double m_[4][4];
    double halfW_, halfH_, x0_, y0_;
};

}  // namespace

void Device::Clear(uint32_t color) {
    if (!Drawable()) return;
    ++counters_.clears;
    Surface s = TargetSurface(target_, backBuffer_, params_);
    // The viewport may reach beyond the target, so it is cut to the target here.
    int left = std::max(0, viewport_.x), top = std::max(0, viewport_.y);
    int right = std::min(s.width, viewport_.x + viewport_.width);
    int bottom = std::min(s.height, viewport_.y + viewport_.height);
    const PixelKernels& kernels = Kernels();
    // A viewport wholly to the right gives a negative width (left 900, right 800), which becomes a
    // count of 0.
    for (int y = top; y < bottom; ++y) kernels.fillSpan(s.pixels + size_t(y) * s.width + left, std::max(0, right - left), color);
}

// The count is of primitives, not vertices: the array must hold count, 2 * count, count + 1, 3 *
// count or count + 2 vertices for points, lines, line strip, triangles and fan.
void Device::Draw(Primitive kind, const Vertex* vertices, int count) {
    if (!Drawable() || count <= 0 || !vertices) return;
    ++counters_.drawCalls;
    counters_.primitives += count;
    Raster raster(TargetSurface(target_, backBuffer_, params_), ViewportClip(viewport_), state_, texture_);
    Transformer tf(view_, projection_, viewport_);
    switch (kind) {
        case Primitive::PointList:
            for (int i = 0; i < count; ++i) raster.Point(tf(vertices[i]));
            break;
        case Primitive::LineList:
            for (int i = 0; i < count; ++i) raster.Line(tf(vertices[2 * i]), tf(vertices[2 * i + 1]));
            break;
        case Primitive::LineStrip:
            for (int i = 0; i < count; ++i) raster.Line(tf(vertices[i]), tf(vertices[i + 1]));
            break;
        case Primitive::TriangleList:
            for (int i = 0; i < count; ++i)
                raster.Triangle(tf(vertices[3 * i]), tf(vertices[3 * i + 1]), tf(vertices[3 * i + 2]));
            break;
        case Primitive::TriangleFan: {
            // Shared by every triangle of the fan, so it is transformed once.
            ScreenVertex centre = tf(vertices[0]);
            for (int i = 0; i < count; ++i) raster.Triangle(centre, tf(vertices[i + 1]), tf(vertices[i + 2]));
            break;
        }
    }
}

void Device::DrawIndexed(const Vertex* vertices, int vertexCount, const uint16_t* indices, int triangleCount) {
    if (!Drawable() || triangleCount <= 0 || !vertices || !indices) return;
    ++counters_.drawCalls;
    counters_.primitives += triangleCount;
    Raster raster(TargetSurface(target_, backBuffer_, params_), ViewportClip(viewport_), state_, texture_);
    Transformer tf(view_, projection_, viewport_);
    if (vertexCount < 0) return;
    // A member keeps its storage from draw to draw, which saves an allocation per call.
    screen_.resize(size_t(vertexCount));
    std::vector<ScreenVertex>& screen = screen_;
    // Each vertex is transformed once, however many triangles share it.
    for (int i = 0; i < vertexCount; ++i) screen[i] = tf(vertices[i]);
    auto valid = [&](const uint16_t* t) { return t[0] < vertexCount && t[1] < vertexCount && t[2] < vertexCount; };
    for (int i = 0; i < triangleCount; ++i) {
        const uint16_t* t = indices + 3 * i;
        if (!valid(t)) continue;
        // Two triangles a-b-c, c-d-a make a quad, which the rasteriser may fill as a rectangle.
        const uint16_t* n = t + 3;
        // The count is tested first, so the indices after the last triangle are not read. For
        // 0,1,2 and 2,3,0 the shared edge matches and the corners are 0,1,2,3.
        if (i + 1 < triangleCount && valid(n) && n[0] == t[2] && n[2] == t[0]) {
            const ScreenVertex q[4] = {screen[t[0]], screen[t[1]], screen[t[2]], screen[n[1]]};
            raster.Quad(q);
            // Steps over the second triangle, which the quad has already covered.
            ++i;
            continue;
        }
        raster.Triangle(screen[t[0]], screen[t[1]], screen[t[2]]);
    }
}

void Device::Present() {
    if (!Drawable()) return;
    ++counters_.presents;
    if (!params_.window) return;
    // The back buffer is shown even while a texture is the render target.
    const uint32_t* frame = backBuffer_.data();
    if (!gammaIdentity_) {
        presented_.resize(backBuffer_.size());
        for (size_t i = 0; i < backBuffer_.size(); ++i) {
            uint32_t p = backBuffer_[i];
            // The tables hold levels already shifted into their channels, so three lookups ORed
            // together make the pixel; the top byte passes unchanged.
            presented_[i] = (p & 0xFF000000u) | gammaRed_[(p >> 16) & 0xFF] | gammaGreen_[(p >> 8) & 0xFF] |
                            gammaBlue_[p & 0xFF];
        }
        frame = presented_.data();
    }
    params_.window->Present(frame, params_.width, params_.height);
}

void Device::SetGammaRamp(const GammaRamp& ramp) {
    gamma_ = ramp;
    gammaIdentity_ = true;
    for (uint32_t i = 0; i < 256; ++i) {
        gammaRed_[i] = uint32_t(ramp.red[i] >> 8) << 16;
        gammaGreen_[i] = uint32_t(ramp.green[i] >> 8) << 8;
        gammaBlue_[i] = ramp.blue[i] >> 8;
        // Only the high byte of a level counts, so a ramp that differs from the identity in low
        // bytes alone still lets Present skip the conversion.
        if ((ramp.red[i] >> 8) != i || (ramp.green[i] >> 8) != i || (ramp.blue[i] >> 8) != i) gammaIdentity_ = false;
    }
}

}  // namespace vq::gpu
