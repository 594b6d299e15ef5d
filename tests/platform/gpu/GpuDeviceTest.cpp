// The software device: coverage rules, texture sampling, blending fast paths, lines, viewport,
// render targets and device loss.
#include <gtest/gtest.h>

#include <random>

#include "platform/gpu/Device.h"
#include "support/FakeHostWindow.h"

namespace vq::gpu {
namespace {

// Screen coordinates straight onto pixels: (x, y) of a vertex is pixel-centre-relative as the
// engine's projection makes it (pixel i spans vertex coordinates i..i+1).
Matrix PixelProjection(int w, int h) {
    return Matrix::Scaling(1, -1, 1) * Matrix::Translation(-0.5f, float(h) + 0.5f, 0) *
           Matrix::OrthoOffCenterLH(0, float(w), 0, float(h), 0, 1);
}

class GpuDevice : public ::testing::Test {
protected:
    void Make(int w, int h) {
        PresentParams p;
        p.width = w;
        p.height = h;
        p.format = Format::X8R8G8B8;
        p.window = &window;
        device = Device::Create(p);
        ASSERT_TRUE(device);
        device->SetProjection(PixelProjection(w, h));
        RenderState& s = device->State();
        s.alphaOp = StageOp::Modulate;
        s.alphaArg2 = StageArg::Diffuse;
    }
    void SetUp() override { Make(64, 32); }

    uint32_t Px(int x, int y) const { return device->BackBuffer()[y * device->BackBufferWidth() + x]; }
    std::vector<uint32_t> Frame() const {
        return {device->BackBuffer(), device->BackBuffer() + device->BackBufferWidth() * device->BackBufferHeight()};
    }
    // Quad corners top-left, top-right, bottom-right, bottom-left, drawn as the engine draws quads.
    void DrawQuad(const Vertex* q) {
        static const uint16_t idx[6] = {0, 1, 2, 2, 3, 0};
        device->DrawIndexed(q, 4, idx, 2);
    }
    static void Rect(Vertex (&q)[4], float x, float y, float w, float h, uint32_t color, float u0 = 0, float v0 = 0,
                     float u1 = 1, float v1 = 1) {
        q[0] = {x, y, 0, color, u0, v0};
        q[1] = {x + w, y, 0, color, u1, v0};
        q[2] = {x + w, y + h, 0, color, u1, v1};
        q[3] = {x, y + h, 0, color, u0, v1};
    }
    // Additive blending of one unit per coverage: a pixel covered twice shows 2.
    void CountCoverage() {
        RenderState& s = device->State();
        s.alphaBlend = true;
        s.srcBlend = BlendFactor::One;
        s.destBlend = BlendFactor::One;
    }

    test::FakeHostWindow window;
    std::unique_ptr<Device> device;
};

TEST_F(GpuDevice, AxisAlignedQuadCoversExactlyItsPixelsLikeItsTwoTriangles) {
    Vertex q[4];
    Rect(q, 10, 5, 20, 7, 0xFFFFFFFF);
    DrawQuad(q);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(Px(x, y), (x >= 10 && x < 30 && y >= 5 && y < 12) ? 0xFFFFFFFFu : 0u) << x << "," << y;
    std::vector<uint32_t> rect = Frame();
    device->Clear(0);
    const Vertex tris[6] = {q[0], q[1], q[2], q[2], q[3], q[0]};
    device->Draw(Primitive::TriangleList, tris, 2);
    EXPECT_EQ(Frame(), rect);
}

TEST_F(GpuDevice, SharedEdgesAreCoveredOnceWithoutGaps) {
    CountCoverage();
    const uint32_t unit = 0xFF010101;
    // Quads meeting at fractional positions, a rotated quad and a fan around one centre.
    Vertex a[4], b[4];
    Rect(a, 2.3f, 1.6f, 8.4f, 9.1f, unit);
    Rect(b, 10.7f, 1.6f, 5.5f, 9.1f, unit);
    DrawQuad(a);
    DrawQuad(b);
    const Vertex rotated[4] = {{30, 2, 0, unit, 0, 0}, {40.5f, 9, 0, unit, 0, 0}, {33, 20.5f, 0, unit, 0, 0},
                               {22.2f, 13, 0, unit, 0, 0}};
    DrawQuad(rotated);
    Vertex fan[10] = {{52, 16, 0, unit, 0, 0}};
    for (int i = 0; i < 9; ++i) {
        double t = i * 6.283185307179586 / 8;
        fan[i + 1] = {float(52 + 10 * std::cos(t)), float(16 + 10 * std::sin(t)), 0, unit, 0, 0};
    }
    device->Draw(Primitive::TriangleFan, fan, 8);
    int covered = 0;
    for (uint32_t p : Frame()) {
        ASSERT_LE(p & 0xFF, 1u);
        covered += p & 0xFF;
    }
    // No gap along the shared vertical edge at 10.7 and none inside the fan.
    for (int y = 2; y < 10; ++y) {
        EXPECT_EQ(Px(10, y) & 0xFF, 1u);
        EXPECT_EQ(Px(11, y) & 0xFF, 1u);
    }
    for (int y = 10; y < 22; ++y) EXPECT_EQ(Px(52, y) & 0xFF, 1u);
    EXPECT_GT(covered, 300);
}

Texture* Fill(std::unique_ptr<Texture>& t, const std::vector<uint32_t>& texels) {
    auto* p = reinterpret_cast<uint32_t*>(t->Lock(0, 0, 0, 0, false));
    std::copy(texels.begin(), texels.end(), p);
    t->Unlock();
    return t.get();
}

TEST_F(GpuDevice, SamplingOneToOneScaledAndWrapped) {
    RenderState& s = device->State();
    std::vector<uint32_t> texels(8 * 4);
    std::mt19937 rng(7);
    for (uint32_t& t : texels) t = rng() | 0xFF000000;
    auto tex = Texture::Create(8, 4, Format::A8R8G8B8);
    device->SetTexture(Fill(tex, texels));
    Vertex q[4];
    for (Filter f : {Filter::Point, Filter::Linear}) {
        s.magFilter = s.minFilter = f;
        Rect(q, 3, 2, 8, 4, 0xFFFFFFFF);
        DrawQuad(q);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x) ASSERT_EQ(Px(3 + x, 2 + y), texels[y * 8 + x]) << int(f);
    }
    // Twice the size with point sampling: every texel becomes a 2 × 2 block.
    s.magFilter = Filter::Point;
    Rect(q, 20, 10, 16, 8, 0xFFFFFFFF);
    DrawQuad(q);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(Px(20 + x, 10 + y), texels[(y / 2) * 8 + x / 2]);

    // Linear filtering between a black and a white texel, wrapping at the texture's edges.
    auto bw = Texture::Create(2, 1, Format::A8R8G8B8);
    device->SetTexture(Fill(bw, {0xFF000000, 0xFFFFFFFF}));
    s.magFilter = Filter::Linear;
    Rect(q, 40, 20, 4, 1, 0xFFFFFFFF);
    DrawQuad(q);
    EXPECT_EQ(Px(40, 20), 0xFF404040u);
    EXPECT_EQ(Px(41, 20), 0xFF404040u);
    EXPECT_EQ(Px(42, 20), 0xFFBFBFBFu);
    EXPECT_EQ(Px(43, 20), 0xFFBFBFBFu);
}

// The one-to-one span copy and blend must give what the general pixel path gives.
TEST_F(GpuDevice, FastSpansMatchTheGeneralPath) {
    Make(45, 32);
    std::mt19937 rng(11);
    std::vector<uint32_t> texels(45 * 32), dest(45 * 32);
    for (uint32_t& t : texels) {
        uint32_t a = rng() % 4 == 0 ? 0 : rng() % 4 == 0 ? 255 : rng() & 0xFF;  // many 0 and 255 alphas
        t = (a << 24) | (rng() & 0xFFFFFF);
    }
    for (uint32_t& d : dest) d = rng();
    // An odd width: the spans end in pixels that are not part of a group of four.
    auto tex = Texture::Create(45, 32, Format::A8R8G8B8);
    device->SetTexture(Fill(tex, texels));
    Vertex q[4];
    Rect(q, 0, 0, 45, 32, 0xFFFFFFFF);
    RenderState& s = device->State();
    for (bool blend : {true, false})
        for (Filter f : {Filter::Point, Filter::Linear}) {
            s.alphaBlend = blend;
            s.srcBlend = BlendFactor::SrcAlpha;
            s.destBlend = BlendFactor::InvSrcAlpha;
            s.alphaTest = true;
            s.alphaRef = 1;
            s.magFilter = s.minFilter = f;
            std::vector<uint32_t> frames[2];
            for (int general = 0; general < 2; ++general) {
                // Texture and diffuse swapped: the same product, computed pixel by pixel.
                s.colorArg1 = general ? StageArg::Diffuse : StageArg::Texture;
                s.colorArg2 = general ? StageArg::Texture : StageArg::Diffuse;
                s.alphaArg1 = general ? StageArg::Diffuse : StageArg::Texture;
                s.alphaArg2 = general ? StageArg::Texture : StageArg::Diffuse;
                std::copy(dest.begin(), dest.end(), const_cast<uint32_t*>(device->BackBuffer()));
                DrawQuad(q);
                frames[general] = Frame();
            }
            EXPECT_EQ(frames[0], frames[1]) << "blend " << blend << " filter " << int(f);
            EXPECT_NE(frames[0], dest);
        }
}

TEST_F(GpuDevice, SixteenBitAndOpaqueFormatsReadAsArgb) {
    const struct {
        Format format;
        uint32_t raw;
        uint32_t argb;
    } cases[] = {
        {Format::A1R5G5B5, 0xFC00, 0xFFFF0000}, {Format::A1R5G5B5, 0x03E0, 0x0000FF00},
        {Format::A1R5G5B5, 0x8010, 0xFF000084}, {Format::R5G6B5, 0x07E0, 0xFF00FF00},
        {Format::R5G6B5, 0x0821, 0xFF080408},   {Format::X8R8G8B8, 0x00123456, 0xFF123456},
    };
    RenderState& s = device->State();
    s.alphaTest = false;
    for (const auto& c : cases) {
        auto tex = Texture::Create(2, 2, c.format);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->Pitch(), 2 * BytesPerPixel(c.format));
        // Write the bottom-right pixel through a one-pixel lock.
        uint8_t* p = tex->Lock(1, 1, 1, 1, false);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(tex->Lock(0, 0, 1, 1, false), nullptr);  // one lock at a time
        for (int i = 0; i < BytesPerPixel(c.format); ++i) p[i] = uint8_t(c.raw >> (8 * i));
        tex->Unlock();
        device->SetTexture(tex.get());
        Vertex q[4];
        Rect(q, 0, 0, 2, 2, 0xFFFFFFFF);
        DrawQuad(q);
        EXPECT_EQ(Px(1, 1), c.argb) << std::hex << c.raw;
    }
    auto tex = Texture::Create(4, 4, Format::A8R8G8B8);
    EXPECT_EQ(tex->Lock(3, 0, 2, 1, false), nullptr);  // leaves the texture
    EXPECT_EQ(Texture::Create(0, 4, Format::A8R8G8B8), nullptr);
}

// Whole textures widen four texels at a time and the rest one by one: every 16-bit value, in both
// parts, reads as the single-pixel rule gives it, and a new texture reads as all-zero pixels.
TEST(GpuTexture, EverySixteenBitValueWidensByTheSinglePixelRule) {
    constexpr int kWidth = 4097, kHeight = 17;  // more texels than values, and a count that is not a multiple of 4
    for (Format format : {Format::A1R5G5B5, Format::X1R5G5B5, Format::R5G6B5}) {
        auto tex = Texture::Create(kWidth, kHeight, format);
        ASSERT_TRUE(tex);
        EXPECT_EQ(tex->Texels()[kWidth * kHeight - 1], Widen16(format, 0));
        uint8_t* p = tex->Lock(0, 0, 0, 0, false);
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < kWidth * kHeight; ++i) {
            p[2 * i] = uint8_t(i);
            p[2 * i + 1] = uint8_t(i >> 8);
        }
        tex->Unlock();
        int wrong = 0;
        for (int i = 0; i < kWidth * kHeight; ++i) wrong += tex->Texels()[i] != Widen16(format, uint16_t(i));
        EXPECT_EQ(wrong, 0) << int(format);
    }
}

TEST_F(GpuDevice, LinesStopBeforeTheirLastPixel) {
    const Vertex lines[6] = {{2, 3, 0, 0xFFFF0000, 0, 0}, {12, 3, 0, 0xFFFF0000, 0, 0},
                             {20, 10, 0, 0xFF00FF00, 0, 0}, {20, 2, 0, 0xFF00FF00, 0, 0},
                             {30, 2, 0, 0xFF0000FF, 0, 0}, {34, 6, 0, 0xFF0000FF, 0, 0}};
    device->Draw(Primitive::LineList, lines, 3);
    for (int x = 0; x < 16; ++x) EXPECT_EQ(Px(x, 3), x >= 2 && x < 12 ? 0xFFFF0000u : 0u) << x;
    for (int y = 0; y < 12; ++y) EXPECT_EQ(Px(20, y), y > 2 && y <= 10 ? 0xFF00FF00u : 0u) << y;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Px(30 + i, 2 + i), 0xFF0000FFu) << i;
    EXPECT_EQ(Px(34, 6), 0u);
    const Vertex point = {5, 20, 0, 0xFFFFFFFF, 0, 0};
    device->Draw(Primitive::PointList, &point, 1);
    EXPECT_EQ(Px(5, 20), 0xFFFFFFFFu);
}

TEST_F(GpuDevice, ViewportClipsDrawingAndClearing) {
    device->Clear(0xFF000001);
    device->SetViewport({8, 4, 10, 6, 0, 1});
    device->Clear(0xFF000002);
    Vertex q[4];
    Rect(q, 0, 0, 64, 32, 0xFFFFFFFF);
    DrawQuad(q);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(Px(x, y), (x >= 8 && x < 18 && y >= 4 && y < 10) ? 0xFFFFFFFFu : 0xFF000001u);
    // Out of range and broken coordinates draw nothing and do not fail.
    const Vertex wild[3] = {{-1e9f, 0, 0, 0xFFFFFFFF, 0, 0}, {NAN, 5, 0, 0xFFFFFFFF, 0, 0}, {1e9f, 1e9f, 0, 0, 0, 0}};
    device->SetViewport({0, 0, 64, 32, 0, 1});
    device->Clear(0);
    device->Draw(Primitive::TriangleList, wild, 1);
    device->Draw(Primitive::LineList, wild, 1);
    EXPECT_EQ(Frame(), std::vector<uint32_t>(64 * 32, 0));
}

// Primitives anywhere, textured with coordinates far outside 0..1, through a viewport that
// reaches past the target: nothing is written outside the target (the sanitizer build checks).
TEST_F(GpuDevice, RandomPrimitivesStayInsideTheTarget) {
    std::mt19937 rng(19);
    auto coord = [&] { return float(int(rng() % 4000) - 1000) / 10.0f; };
    auto tex = Texture::Create(5, 3, Format::A8R8G8B8);
    device->SetTexture(tex.get());
    device->SetViewport({-8, 20, 100, 40, 0, 1});
    RenderState& s = device->State();
    for (int round = 0; round < 400; ++round) {
        s.magFilter = s.minFilter = round % 2 ? Filter::Linear : Filter::Point;
        s.alphaBlend = round % 3 != 0;
        Vertex v[6];
        for (Vertex& x : v) x = {coord(), coord(), 0, uint32_t(rng()), coord() / 7, coord() / 7};
        device->Draw(Primitive(round % 5), v, round % 5 == int(Primitive::TriangleList) ? 2 : 3);
        DrawQuad(v);
    }
    EXPECT_EQ(device->Counters().drawCalls, 800u);
}

TEST_F(GpuDevice, RenderTargetsAreThirtyTwoBitTextures) {
    auto narrow = Texture::Create(8, 8, Format::A1R5G5B5), wide = Texture::Create(8, 8, Format::A8R8G8B8);
    EXPECT_FALSE(device->SetRenderTarget(narrow.get()));
    ASSERT_TRUE(device->SetRenderTarget(wide.get()));
    EXPECT_EQ(device->GetViewport().width, 8);
    device->SetProjection(PixelProjection(8, 8));
    device->Clear(0x11223344);
    Vertex q[4];
    Rect(q, 2, 2, 2, 2, 0xFFFFFFFF);
    DrawQuad(q);
    const uint32_t* texels = wide->Texels();
    EXPECT_EQ(texels[0], 0x11223344u);
    EXPECT_EQ(texels[2 * 8 + 2], 0xFFFFFFFFu);
    EXPECT_EQ(Px(0, 0), 0u);  // the back buffer was not touched
}

TEST_F(GpuDevice, LostDeviceIgnoresWorkUntilReset) {
    device->State().alphaBlend = true;
    device->SimulateLoss(false);
    device->Clear(0xFFFFFFFF);
    device->Present();
    EXPECT_EQ(Px(0, 0), 0u);
    EXPECT_EQ(window.presents, 0);
    EXPECT_FALSE(device->Reset(device->Params()));  // not yet resettable

    device->SimulateLoss(true);
    ASSERT_TRUE(device->Reset(device->Params()));
    EXPECT_EQ(device->Status(), DeviceStatus::Ok);
    EXPECT_FALSE(device->State().alphaBlend);  // settings back to their defaults
    device->Clear(0xFF00FF00);
    device->Present();
    ASSERT_EQ(window.presents, 1);
    EXPECT_EQ(window.Pixel(63, 31), 0xFF00FF00u);
    EXPECT_EQ(device->Counters().presents, 1u);
    EXPECT_EQ(device->Counters().resets, 1u);
}

}  // namespace
}  // namespace vq::gpu
