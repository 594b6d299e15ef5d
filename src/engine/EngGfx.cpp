// The graphics device of the engine: start, set-up and reset, scenes, batching and draw modes.
#include <algorithm>
#include <cstring>

#include "engine/EngImpl.h"

namespace vq::engine {

namespace {

// One batch of vertices, shared by the three primitive kinds. The limits below follow from it:
// 1000 quads of 4 vertices and 2000 lines of 2 fill it exactly, while 1333 triangles of 3 take
// 3999. They must change together, and since quad indices are 16-bit the buffer can't usefully
// grow past 65536 vertices.
constexpr int kVertexCount = 4000;
constexpr int kMaxQuads = 1000;
constexpr int kMaxTriples = 1333;
constexpr int kMaxLines = 2000;

// Ranks display formats: the higher the better.
int FormatNumber(gpu::Format f) {
    // The rank also splits the formats by depth: 4 and 5 are 32-bit, 1 to 3 are 16-bit. GfxStart
    // relies on that border and on 0 meaning a format it can't use, so a new format has to respect
    // both.
    switch (f) {
        case gpu::Format::A8R8G8B8: return 5;
        case gpu::Format::X8R8G8B8: return 4;
        case gpu::Format::A1R5G5B5: return 3;
        case gpu::Format::X1R5G5B5: return 2;
        case gpu::Format::R5G6B5: return 1;
        case gpu::Format::Unknown: break;
    }
    return 0;
}

const char* FormatName(gpu::Format f) {
    switch (f) {
        case gpu::Format::A8R8G8B8: return "A8R8G8B8";
        case gpu::Format::X8R8G8B8: return "X8R8G8B8";
        case gpu::Format::A1R5G5B5: return "A1R5G5B5";
        case gpu::Format::X1R5G5B5: return "X1R5G5B5";
        case gpu::Format::R5G6B5: return "R5G6B5";
        case gpu::Format::Unknown: break;
    }
    return "UNKNOWN";
}

// Pixel (x, y), y downwards, lands on the centre of that pixel of a width × height target.
gpu::Matrix TargetProjection(int32_t width, int32_t height) {
    // The steps apply from left to right: flip y, shift, project. On an 800 x 600 target the
    // vertex (0, 0) becomes (-0.5, 600.5) and (800, 600) becomes (799.5, 0.5) before the
    // projection.
    return gpu::Matrix::Scaling(1, -1, 1) * gpu::Matrix::Translation(-0.5f, float(height) + 0.5f, 0) *
           gpu::Matrix::OrthoOffCenterLH(0, float(width), 0, float(height), 0, 1);
}

using gpu::BlendFactor;
using gpu::StageOp;

}  // namespace

// --- start, set-up, reset, release ----------------------------------------------------------------

bool TEngImpl::GfxStart() {
    gpu::AdapterIdentity adapter = gpu::Adapter();
    System_LogFormat("D3D Driver: %s", adapter.driver.c_str());
    System_LogFormat("Description: %s", adapter.description.c_str());
    System_LogFormat("Version: %d.%d.%d.%d", adapter.version[0], adapter.version[1], adapter.version[2],
                     adapter.version[3]);
    gpu::DisplayMode desktop = gpu::DesktopMode();
    // The window's back buffer takes the desktop's format, so an unranked one ends the start
    // before any device exists.
    if (FormatNumber(desktop.format) == 0) {
        PostError("Can't determine desktop video mode");
        return false;
    }
    windowedParams_ = gpu::PresentParams{};
    windowedParams_.width = screenWidth_;
    windowedParams_.height = screenHeight_;
    windowedParams_.format = desktop.format;
    windowedParams_.window = engineWindow_;
    windowedParams_.windowed = true;
    // A frame rate setting of -1 asks for synced presents: CopyVSync in a window, an interval of 1
    // in full screen.
    windowedParams_.swapEffect = fps_ == -1 ? gpu::SwapEffect::CopyVSync : gpu::SwapEffect::Copy;
    windowedParams_.depthBuffer = zBuffer_;

    gpu::Format best = gpu::Format::Unknown;
    for (const gpu::DisplayMode& mode : gpu::FullScreenModes()) {
        if (mode.width != screenWidth_ || mode.height != screenHeight_) continue;
        // screenBpp_ still holds the requested depth here and is overwritten further down. A
        // request for 16 skips ranks 4 and 5; with any other value the highest rank wins.
        if (screenBpp_ == 16 && FormatNumber(mode.format) > 3) continue;
        if (FormatNumber(mode.format) > FormatNumber(best)) best = mode.format;
    }
    // Not fatal: the engine starts in a window, so only the full-screen parameters are left with
    // an unknown format.
    if (best == gpu::Format::Unknown) PostError("Can't find appropriate full screen video mode");
    fullScreenParams_ = windowedParams_;
    fullScreenParams_.format = best;
    fullScreenParams_.windowed = false;
    fullScreenParams_.swapEffect = gpu::SwapEffect::Flip;
    fullScreenParams_.presentInterval = fps_ == -1 ? 1 : 0;

    params_ = &windowedParams_;
    // From here on the depth tells what the device uses: on an X8R8G8B8 desktop (rank 4) a
    // requested 16 becomes 32.
    screenBpp_ = FormatNumber(params_->format) > 3 ? 32 : 16;
    device_ = gpu::Device::Create(*params_);
    if (!device_) {
        PostError("Can't create D3D device");
        return false;
    }
    System_LogFormat("Mode: %d x %d x %s", screenWidth_, screenHeight_, FormatName(best));
    System_LogText("");

    lockedVertices_ = nullptr;
    projection_ = TargetProjection(screenWidth_, screenHeight_);
    view_ = gpu::Matrix::Identity();
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        scratch_[i].tx = corners[i][0];
        scratch_[i].ty = corners[i][1];
    }
    if (!DeviceSetup()) return false;
    Gfx_ClearTarget(0);
    return true;
}

// Brings the device and the engine's record of it to the same starting point, at the start and
// after each reset. The batching code skips device calls when primKind_, curMode_ and curTexture_
// already match, so these must agree with what is set on the device here.
bool TEngImpl::DeviceSetup() {
    // A reset puts the device back on the screen; the engine follows.
    if (currentTarget_) {
        currentTarget_ = nullptr;
        projection_ = TargetProjection(screenWidth_, screenHeight_);
        view_ = gpu::Matrix::Identity();
    }
    // The list is walked in place, so RestoreSurfaces must not add or remove targets.
    for (IInternalTarget* target : targets_) target->RestoreSurfaces();
    vertexBuffer_.resize(kVertexCount);
    indexBuffer_.resize(size_t(kMaxQuads) * 6);
    // Two triangles per quad, sharing the diagonal from corner 0 to corner 2: quad 1 gets the
    // indices 4, 5, 6, 6, 7, 4. They stay fixed, so drawing quads needs only new vertices.
    for (int n = 0; n < kMaxQuads; ++n) {
        uint16_t v = uint16_t(4 * n);
        const uint16_t quad[6] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 2), uint16_t(v + 3), v};
        std::copy(quad, quad + 6, indexBuffer_.begin() + 6 * n);
    }
    gpu::RenderState& s = device_->State();
    s.alphaBlend = true;
    s.srcBlend = BlendFactor::SrcAlpha;
    s.destBlend = BlendFactor::InvSrcAlpha;
    s.alphaTest = true;
    s.alphaRef = 1;
    s.colorOp = StageOp::Modulate;
    s.colorArg1 = gpu::StageArg::Texture;
    s.colorArg2 = gpu::StageArg::Diffuse;
    s.alphaOp = StageOp::Modulate;
    s.alphaArg1 = gpu::StageArg::Texture;
    s.alphaArg2 = gpu::StageArg::Diffuse;
    SetFilters();
    primCount_ = 0;
    primKind_ = kPrimQuads;
    curMode_ = kModeBlend;
    curTexture_ = nullptr;
    device_->SetTexture(nullptr);
    device_->SetView(view_);
    device_->SetProjection(projection_);
    return true;
}

// Targets give up their surfaces before the reset and get them back in DeviceSetup. A failed step
// leaves the rest undone and makes Gfx_BeginScene fail; a later scene may try again, so
// ReleaseSurfaces can be called twice without a restore in between.
bool TEngImpl::DeviceReset() {
    if (!device_) return false;
    for (IInternalTarget* target : targets_) target->ReleaseSurfaces();
    if (!device_->Reset(*params_)) return false;
    if (!DeviceSetup()) return false;
    // The callback runs last, when the device is set up again. Its false fails the scene too;
    // without a callback the reset counts as done.
    return gfxRestoreFunc_ ? gfxRestoreFunc_() : true;
}

// Drops the target and texture references while the device still exists. Clearing targets_ only
// forgets the pointers, so a later RemoveTarget for one of them finds nothing to erase.
void TEngImpl::GfxRelease() {
    targets_.clear();
    currentTarget_ = nullptr;
    curTexture_ = nullptr;
    lockedVertices_ = nullptr;
    primCount_ = 0;
    device_.reset();
}

void TEngImpl::AddTarget(IInternalTarget* target) { targets_.push_back(target); }

void TEngImpl::RemoveTarget(IInternalTarget* target) { std::erase(targets_, target); }

// Needs a device and doesn't flush: inside a scene, flush first if waiting vertices are to keep
// the old filter.
void TEngImpl::SetFilters() {
    gpu::Filter filter = textureFilter_ ? gpu::Filter::Linear : gpu::Filter::Point;
    device_->State().magFilter = filter;
    device_->State().minFilter = filter;
}

void TEngImpl::LoadProjection(int32_t width, int32_t height) {
    projection_ = TargetProjection(width, height);
    device_->SetProjection(projection_);
}

// --- scenes ---------------------------------------------------------------------------------------

bool TEngImpl::Gfx_BeginScene(ITarget* target) {
    // A lost device fails without an error text, so the caller can just skip the frame. A reset
    // happens on the spot and puts drawing back on the screen, which the target comparison below
    // then takes into account.
    if (!device_) return false;
    switch (device_->Status()) {
        case gpu::DeviceStatus::Lost: return false;
        case gpu::DeviceStatus::NeedsReset:
            if (!DeviceReset()) return false;
            break;
        case gpu::DeviceStatus::Ok: break;
    }
    if (lockedVertices_) {
        PostError("Gfx_BeginScene: Scene is already being rendered");
        return false;
    }
    // Only a change of target resets view and projection. Scenes that follow each other on the
    // same target keep what Gfx_Transform and Gfx_Clip last set.
    if (target != currentTarget_.get()) {
        if (target) {
            Ref<ITexture> texture = target->Texture();
            gpu::Texture* surface = texture ? texture->D3DTexture() : nullptr;
            if (!surface || !device_->SetRenderTarget(surface)) {
                PostError("Gfx_BeginScene: Can't set render target");
                return false;
            }
            LoadProjection(target->Width(), target->Height());
        } else {
            device_->SetRenderTarget(nullptr);
            LoadProjection(screenWidth_, screenHeight_);
        }
        view_ = gpu::Matrix::Identity();
        device_->SetView(view_);
        currentTarget_ = target;
    }
    device_->BeginScene();
    lockedVertices_ = vertexBuffer_.data();
    return true;
}

void TEngImpl::Gfx_FinishScene() {
    Flush(false);
    if (!device_) return;
    device_->EndScene();
    // A scene on a target ends here; only the screen is presented.
    if (currentTarget_) return;
    if (PrePresentHook) PrePresentHook(device_->BackBuffer(), device_->BackBufferWidth(), device_->BackBufferHeight());
    device_->Present();
}

void TEngImpl::Gfx_ClearTarget(uint32_t color) {
    // Acts at once, unlike the drawing calls: primitives still waiting in the batch are drawn
    // after the clear and stay visible.
    if (device_) device_->Clear(color);
}

// --- batching -------------------------------------------------------------------------------------

void TEngImpl::Flush(bool relock) {
    if (!lockedVertices_) return;
    if (primCount_ > 0 && device_) {
        switch (primKind_) {
            case kPrimLines: device_->Draw(gpu::Primitive::LineList, vertexBuffer_.data(), primCount_); break;
            case kPrimTriples: device_->Draw(gpu::Primitive::TriangleList, vertexBuffer_.data(), primCount_); break;
            default:
                // Three waiting quads make 12 vertices and 6 triangles.
                device_->DrawIndexed(vertexBuffer_.data(), primCount_ * 4, indexBuffer_.data(), primCount_ * 2);
                break;
        }
    }
    primCount_ = 0;
    lockedVertices_ = relock ? vertexBuffer_.data() : nullptr;
}

// The reference in curTexture_ keeps the bound texture alive while the drawing calls compare it by
// address. Without it, a new texture at a freed address could pass for the bound one.
void TEngImpl::BindTexture(ITexture* texture) {
    device_->SetTexture(texture ? texture->D3DTexture() : nullptr);
    curTexture_ = texture;
}

// Starts from plain Modulate because several modes change colorOp and would otherwise leak into
// the next one. An unlisted mode keeps the blend factors of the mode before it, yet is still
// recorded as current.
void TEngImpl::SetDrawMode(int32_t mode) {
    gpu::RenderState& s = device_->State();
    s.colorOp = StageOp::Modulate;
    curMode_ = mode;
    // The numbers are cast straight to BlendFactor, so the table below depends on that enum's
    // values.
    auto blend = [&s](int src, int dest) {
        s.srcBlend = BlendFactor(src);
        s.destBlend = BlendFactor(dest);
    };
    switch (mode) {
        case 1:
            blend(5, 2);
            s.colorOp = StageOp::Add;
            break;
        case 2: blend(5, 6); break;
        case 100: blend(2, 4); break;
        case 102: blend(5, 2); break;
        case 103: blend(3, 4); break;
        case 104: blend(3, 2); break;
        case 105: blend(10, 1); break;
        case 106: blend(3, 3); break;
        case 107: blend(1, 3); break;
        case 108: blend(1, 4); break;
        case 109: blend(1, 5); break;
        case 110: blend(1, 6); break;
        case 111: blend(9, 9); break;
        case 112: blend(4, 4); break;
        case 113: blend(10, 10); break;
        case 114:
            blend(5, 6);
            s.colorOp = StageOp::Modulate2x;
            break;
        case 115:
            blend(5, 6);
            s.colorOp = StageOp::Modulate4x;
            break;
        case 116:
            // Stays in force for every later mode until the next device set-up.
            s.alphaBlend = false;
            s.textureFactor = 0xFFFF9B9B;
            s.colorOp = StageOp::DotProduct3;
            s.colorArg2 = gpu::StageArg::Factor;
            break;
        case 117:
            blend(9, 2);
            s.colorOp = StageOp::Modulate2x;
            break;
        case 118:
            blend(9, 2);
            s.colorOp = StageOp::Modulate4x;
            break;
        case 119:
            blend(5, 2);
            s.colorOp = StageOp::Modulate2x;
            break;
        case 120:
            blend(5, 6);
            // Colour comes from the second argument alone, which is the vertex colour as
            // DeviceSetup leaves it; alpha is still texture times vertex.
            s.colorOp = StageOp::SelectArg2;
            s.alphaOp = StageOp::Modulate;
            break;
        case 121: blend(10, 4); break;
        default: break;
    }
}

void TEngImpl::Gfx_Quad(const TEngQuad& quad) {
    if (!lockedVertices_) return;
    if (QuadObserver) QuadObserver(quad);
    if (primKind_ != kPrimQuads || primCount_ >= kMaxQuads || quad.tex != curTexture_.get() ||
        quad.blend != curMode_) {
        // Flushing comes first, so that the waiting primitives are drawn with the state they were
        // queued under. The 1001st quad in a row gets here even when texture and mode stay the
        // same.
        Flush(true);
        primKind_ = kPrimQuads;
        if (quad.blend != curMode_) SetDrawMode(quad.blend);
        if (quad.tex != curTexture_.get()) BindTexture(quad.tex);
    }
    // The corners are copied, so the caller may change its quad right away. Their order must go
    // around the quad to suit the fixed indices.
    std::memcpy(lockedVertices_ + primCount_ * 4, quad.v, sizeof quad.v);
    ++primCount_;
}

void TEngImpl::Gfx_Triangle(const TEngTriple& triple) {
    if (!lockedVertices_) return;
    if (primKind_ != kPrimTriples || primCount_ >= kMaxTriples || triple.tex != curTexture_.get() ||
        triple.blend != curMode_) {
        Flush(true);
        primKind_ = kPrimTriples;
        if (triple.blend != curMode_) SetDrawMode(triple.blend);
        if (triple.tex != curTexture_.get()) BindTexture(triple.tex);
    }
    std::memcpy(lockedVertices_ + primCount_ * 3, triple.v, sizeof triple.v);
    ++primCount_;
}

void TEngImpl::Gfx_Line(float x1, float y1, float x2, float y2, uint32_t color, float z) {
    if (!lockedVertices_) return;
    // Lines are always drawn untextured in mode 2, in a batch of their own.
    if (primKind_ != kPrimLines || primCount_ >= kMaxLines || curTexture_ || curMode_ != kModeBlend) {
        Flush(true);
        primKind_ = kPrimLines;
        if (curMode_ != kModeBlend) SetDrawMode(kModeBlend);
        if (curTexture_) BindTexture(nullptr);
    }
    lockedVertices_[primCount_ * 2] = {x1, y1, z, color, 0, 0};
    lockedVertices_[primCount_ * 2 + 1] = {x2, y2, z, color, 0, 0};
    ++primCount_;
}

// Hands out the start of the empty buffer for direct writing. Until Gfx_CloseBatch gives the
// count, primCount_ is 0, so another drawing call in between would overwrite these vertices. On a
// closed scene or an unknown kind it returns nullptr with maxCount 0.
TEngVertex* TEngImpl::Gfx_OpenBatch(int32_t kind, ITexture* texture, int32_t mode, int32_t& maxCount) {
    maxCount = 0;
    if (!lockedVertices_ || (kind != kPrimLines && kind != kPrimTriples && kind != kPrimQuads)) return nullptr;
    Flush(true);
    primKind_ = kind;
    if (mode != curMode_) SetDrawMode(mode);
    if (texture != curTexture_.get()) BindTexture(texture);
    // A kind's value doubles as its vertices per primitive: 4000 / 3 gives 1333 triangles.
    maxCount = kVertexCount / kind;
    return lockedVertices_;
}

void TEngImpl::Gfx_CloseBatch(int32_t count) {
    // Never more primitives than the buffer holds.
    primCount_ = std::clamp(count, 0, kVertexCount / primKind_);
}

void TEngImpl::Gfx_Clip(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!device_) return;
    int32_t targetW = screenWidth_, targetH = screenHeight_;
    if (currentTarget_) {
        Ref<ITexture> texture = currentTarget_->Texture();
        if (texture) {
            targetW = texture->Width(false);
            targetH = texture->Height(false);
        }
    }
    // A width of 0 lifts the clip, whatever the other arguments say.
    if (width == 0) {
        x = y = 0;
        width = targetW;
        height = targetH;
    } else {
        // Cutting at the left edge shortens the width too: x = -10 with width 50 becomes x = 0
        // with width 40. A rectangle wholly outside ends up negative here and is raised to 0
        // below.
        if (x < 0) {
            width += x;
            x = 0;
        }
        if (y < 0) {
            height += y;
            y = 0;
        }
        width = std::max(0, std::min(width, targetW - x));
        height = std::max(0, std::min(height, targetH - y));
    }
    Flush(true);
    device_->SetViewport({x, y, width, height, 0, 1});
    if (width == 0 || height == 0) return;  // nothing is drawn through an empty viewport
    // Drawing keeps its target coordinates under a clip. For (100, 50, 200, 100) the projection
    // spans x from 100 to 300 and flipped y from -150 to -50, so pixel (100, 50) falls on the
    // viewport's top left corner. An empty viewport returns earlier because a zero span can't be
    // projected.
    projection_ = gpu::Matrix::Scaling(1, -1, 1) * gpu::Matrix::Translation(-0.5f, 0.5f, 0) *
                  gpu::Matrix::OrthoOffCenterLH(float(x), float(x + width), -float(y + height), -float(y), 0, 1);
    device_->SetProjection(projection_);
}

void TEngImpl::Gfx_Transform(float x, float y, float dx, float dy, float rotation, float hscale, float vscale) {
    // A vscale of 0 resets the view. Otherwise (x, y) is moved to the origin, scaled and rotated
    // about, then moved back with the offset: with x = 100, hscale = 2, dx = 5 and no rotation, a
    // point at 110 lands on 125.
    if (vscale == 0)
        view_ = gpu::Matrix::Identity();
    else
        view_ = gpu::Matrix::Translation(-x, -y, 0) * gpu::Matrix::Scaling(hscale, vscale, 1) *
                gpu::Matrix::RotationZ(-rotation) * gpu::Matrix::Translation(x + dx, y + dy, 0);
    Flush(true);
    if (device_) device_->SetView(view_);
}

}  // namespace vq::engine
