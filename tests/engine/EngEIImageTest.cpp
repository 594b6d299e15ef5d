// The engine picture: building from a bitmap, adopting a texture, pixel reads and grey copies.
#include <vector>

#include "engine/EngEIImage.h"
#include "engine/EngFixture.h"

namespace vq::engine {
namespace {

using EngEIImageTest = EngFixture;

// The texture's sides are the bitmap's, each rounded up to a power of two, so 100 x 30 lands in
// 128 x 32 while a side of 1 or 64 stays as it is. Width, height and the client rectangle keep the
// bitmap's own size.
TEST_F(EngEIImageTest, BitmapGoesIntoThePowerOfTwoAbove) {
    ASSERT_TRUE(Start());
    struct Case {
        int w, h, tw, th;
    } cases[] = {{100, 30, 128, 32}, {1, 1, 1, 1}, {64, 65, 64, 128}};
    for (const Case& c : cases) {
        std::vector<uint32_t> bitmap(size_t(c.w) * c.h, 0x00FFFFFF);
        TEngEIImages pic;
        pic.LoadFromBitmap(c.w, c.h, bitmap, false);
        ASSERT_TRUE(pic.Texture) << c.w << "x" << c.h;
        EXPECT_EQ(pic.TextureWidth, c.tw);
        EXPECT_EQ(pic.TextureHeight, c.th);
        EXPECT_EQ(pic.Texture->Width(false), c.tw);
        EXPECT_EQ(pic.Width, c.w);
        EXPECT_EQ(pic.ClientRect.Right, c.w);
        EXPECT_EQ(pic.ClientRect.Bottom, c.h);
        EXPECT_EQ(pic.Quad.tex, pic.Texture.get());
        EXPECT_EQ(pic.Quad.blend, kModeBlend);
        EXPECT_EQ(pic.PixelLayout, QilPixelLayout::Argb32);
        // The quad must show only the filled corner of the texture: for 100 x 30 that is u =
        // 100/128 = 0.78125 and v = 30/32 = 0.9375. With 1 the empty border would be drawn as
        // well.
        const float u = float(c.w) / c.tw, v = float(c.h) / c.th;
        // Corners run top left, top right, bottom right, bottom left, the same order in which the
        // fixture's Quad lists them.
        const float tx[4] = {0, u, u, 0}, ty[4] = {0, 0, v, v};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(pic.Quad.v[i].tx, tx[i]);
            EXPECT_FLOAT_EQ(pic.Quad.v[i].ty, ty[i]);
            EXPECT_EQ(pic.Quad.v[i].color, 0xFFFFFFFFu);
        }
    }
}

TEST_F(EngEIImageTest, BitmapColoursAndTransparentBlack) {
    ASSERT_TRUE(Start());
    // Blue 0x56, green 0x34, red 0x12 and one black pixel.
    const std::vector<uint32_t> bitmap = {0x00563412, 0x00563412, 0x00563412, 0x00563412, 0x00563412, 0};
    for (bool transparent : {false, true}) {
        TEngEIImages pic;
        pic.LoadFromBitmap(3, 2, bitmap, transparent);
        ASSERT_TRUE(pic.Texture);
        // Red sits in the bitmap's low byte and blue in its third, so 0x00563412 swaps ends and
        // gains full alpha: 0xFF123456.
        EXPECT_EQ(pic.PixelAt(0, 0), 0xFF123456u);
        // The black pixel is the last of the six, at 1 * 3 + 2 = 5. It becomes fully clear only
        // when transparency is asked for; otherwise it is opaque black.
        EXPECT_EQ(pic.PixelAt(2, 1), transparent ? 0u : 0xFF000000u);
        // Right of the bitmap the new texture stays zero.
        uint32_t* p = pic.Texture->LockPixels32(true, 0, 0, 0, 0);
        EXPECT_EQ(pic.TextureWidth, 4);
        // The 3-wide bitmap sits in rows of 4 texels, so column 3 of both rows is padding.
        EXPECT_EQ(p[3], 0u);
        EXPECT_EQ(p[pic.TextureWidth + 3], 0u);
        pic.Texture->UnlockPixels();
    }
}

TEST_F(EngEIImageTest, BitmapThatCannotBeMadeLeavesNoTexture) {
    ASSERT_TRUE(Start());
    TEngEIImages pic;
    // 3 x 2 needs six pixels; five are refused before anything can be read past the end of the
    // vector.
    std::vector<uint32_t> short_(5);
    pic.LoadFromBitmap(3, 2, short_, true);  // fewer pixels than the size needs
    EXPECT_FALSE(pic.Texture);
    // The vector holds enough pixels for 9000 x 1, so this time it is the texture's creation that
    // fails, as the recorded error shows.
    std::vector<uint32_t> wide(9000);
    pic.LoadFromBitmap(9000, 1, wide, true);  // beyond the device's largest texture
    EXPECT_FALSE(pic.Texture);
    EXPECT_EQ(engine->System_LastError(), "Can't create texture");
    // A picture without a texture can still be asked: it answers 0 and an empty copy.
    EXPECT_EQ(pic.PixelAt(0, 0), 0u);
    EXPECT_FALSE(pic.MakeGreyCopy());
}

TEST_F(EngEIImageTest, PixelAtReadsInsideThePictureOnly) {
    ASSERT_TRUE(Start());
    Ref<ITexture> tex = engine->Texture_New(8, 4, 2);
    uint32_t* p = tex->LockPixels32(false, 0, 0, 0, 0);
    // Each texel carries its own index, so a value read back tells which position was really read.
    for (int i = 0; i < 32; ++i) p[i] = 0xFF000000u + i;
    tex->UnlockPixels();
    TEngEIImages pic;
    pic.SetTexture(tex.get(), 5, 3);
    EXPECT_EQ(pic.TextureWidth, 8);
    // Corner 2 is the bottom right one; the 5 x 3 picture ends at 0.625 and 0.75 of the 8 x 4
    // texture.
    EXPECT_FLOAT_EQ(pic.Quad.v[2].tx, 5.0f / 8);
    EXPECT_FLOAT_EQ(pic.Quad.v[2].ty, 3.0f / 4);
    struct Case {
        int x, y;
        uint32_t want;
    } cases[] = {{0, 0, 0xFF000000}, {4, 2, 0xFF000000 + 4 + 2 * 8}, {5, 0, 0}, {-1, 0, 0}, {0, 3, 0}, {0, -1, 0}};
    // (4, 2) is the picture's last pixel, index 4 + 2 * 8 = 20. Columns 5 and rows 3 still lie
    // within the texture but outside the picture, so they answer 0, as negative positions do.
    for (const Case& c : cases) EXPECT_EQ(pic.PixelAt(c.x, c.y), c.want) << c.x << "," << c.y;
    // A size that claims more than the surface reads nothing beyond it.
    pic.SetTexture(tex.get(), 20, 20);
    // Column 8 passes the claimed width of 20, and without a check against the texture it would
    // read index 8, the first texel of the next row. Row 4 would start at index 32, past the end
    // of the surface.
    EXPECT_EQ(pic.PixelAt(8, 0), 0u);
    EXPECT_EQ(pic.PixelAt(0, 4), 0u);
    // Pictures made from image files never hit.
    pic.SetTexture(tex.get(), 5, 3);
    pic.PixelLayout = QilPixelLayout::ImageFile;
    EXPECT_EQ(pic.PixelAt(1, 1), 0u);
    EXPECT_FALSE(pic.MakeGreyCopy());

    Ref<ITexture> t16 = engine->Texture_New(4, 4, 1);
    uint16_t* q = t16->LockPixels16(false, 0, 0, 0, 0);
    // The index is x = 1 plus one row of 4. The value has the alpha bit and 1 in each colour
    // field, and PixelAt hands it back as the raw 16 bits, not widened to 32-bit colour.
    q[1 + 4] = 0x8421;
    t16->UnlockPixels();
    pic.SetTexture(t16.get(), 4, 4);
    pic.PixelLayout = QilPixelLayout::A1R5G5B5;
    EXPECT_EQ(pic.PixelAt(1, 1), 0x8421u);
}

// Grey copies put the green value into all three colours and make the result opaque, whatever
// alpha the source had. Zero texels and texels outside the picture stay zero in the copy.
TEST_F(EngEIImageTest, GreyCopyTakesTheGreenChannel) {
    ASSERT_TRUE(Start());
    Ref<ITexture> tex = engine->Texture_New(4, 2, 2);
    uint32_t* p = tex->LockPixels32(false, 0, 0, 0, 0);
    p[0] = 0x10AB34CD;  // green 0x34, alpha of its own
    p[1] = 0;           // stays unwritten
    p[2] = 0xFF00FF00;  // outside the 2 x 1 picture
    p[4] = 0xFFFFFFFF;  // second row: outside too
    tex->UnlockPixels();
    TEngEIImages pic;
    pic.SetTexture(tex.get(), 2, 1);
    Ref<ITexture> grey = pic.MakeGreyCopy();
    ASSERT_TRUE(grey);
    // The first copy is still held while the second is made, so differing addresses do prove two
    // separate textures.
    EXPECT_NE(grey.get(), pic.MakeGreyCopy().get());  // made anew each time
    // The copy has the size of the texture, 4, not that of the 2-wide picture, so the same texture
    // coordinates fit both.
    EXPECT_EQ(grey->Width(false), 4);
    const uint32_t* g = grey->LockPixels32(true, 0, 0, 0, 0);
    EXPECT_EQ(g[0], 0xFF343434u);
    EXPECT_EQ(g[1], 0u);
    EXPECT_EQ(g[2], 0u);
    EXPECT_EQ(g[4], 0u);
    grey->UnlockPixels();

    Ref<ITexture> t16 = engine->Texture_New(2, 2, 1);
    uint16_t* q = t16->LockPixels16(false, 0, 0, 0, 0);
    // The alpha bit is clear here, yet the copy reads 0xFFFF: 31 in each colour field and the
    // alpha bit set.
    q[0] = 0x03E0;          // green field 31 only
    q[3] = 0x8000 | 5 << 5;  // green field 5
    t16->UnlockPixels();
    pic.SetTexture(t16.get(), 2, 2);
    pic.PixelLayout = QilPixelLayout::A1R5G5B5;
    grey = pic.MakeGreyCopy();
    ASSERT_TRUE(grey);
    const uint16_t* h = grey->LockPixels16(true, 0, 0, 0, 0);
    EXPECT_EQ(h[0], 0xFFFF);
    EXPECT_EQ(h[1], 0);
    // Field 5 repeated at bits 10, 5 and 0 under the alpha bit gives 0x94A5.
    EXPECT_EQ(h[3], 0x8000 | 5 << 10 | 5 << 5 | 5);
    grey->UnlockPixels();
}

TEST_F(EngEIImageTest, PictureOwnsItsTexture) {
    ASSERT_TRUE(Start());
    Ref<ITexture> tex = engine->Texture_New(2, 2, 2);
    ITexture* raw = tex.get();
    {
        TEngEIImages pic;
        pic.SetTexture(raw, 2, 2);
        // AddRef returns the new count, which makes it a way to read the count; the Release after
        // it takes the probe's own reference back.
        EXPECT_EQ(raw->AddRef(), 3u);  // ours, the picture's and this one
        raw->Release();
    }
    // The picture has let go on leaving the block, so only the test's reference and this probe
    // remain.
    EXPECT_EQ(raw->AddRef(), 2u);
    raw->Release();
}

}  // namespace
}  // namespace vq::engine
