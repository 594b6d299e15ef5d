// Texture loading from picture files in memory (made at test time by the command-line encoders),
// original against surface sizes, colour plus alpha pictures, and render targets around resets.
#include <fstream>
#include <iterator>

#include "engine/EngFixture.h"
#include "support/ImageTestSupport.h"
#include "support/TempFolder.h"

namespace vq::engine {
namespace {

using image::testing::HaveTool;

class EngTextureTest : public EngFixture {
protected:
    void SetUp() override {
        if (!HaveTool("convert") || !HaveTool("opj_compress")) GTEST_SKIP() << "picture encoders missing";
        ASSERT_TRUE(Start());
    }

    // Runs a command in the temporary folder; true when it exits with 0.
    bool Run(const std::string& command) const {
        std::string line = "cd '" + folder.Path().string() + "' && " + command + " >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }
    // A PNG with alpha of the 0xAARRGGBB pixels, rows top first.
    bool WriteRgbaPng(const std::string& name, int width, int height, const std::vector<uint32_t>& argb) const {
        {
            std::ofstream raw(folder.Path() / "raw.rgba", std::ios::binary);
            for (uint32_t p : argb) raw.put(char(p >> 16)).put(char(p >> 8)).put(char(p)).put(char(p >> 24));
        }
        return Run("convert -size " + std::to_string(width) + "x" + std::to_string(height) +
                   " -depth 8 rgba:raw.rgba PNG32:" + name);
    }
    std::vector<uint8_t> Bytes(const std::string& name) const {
        std::ifstream in(folder.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    Ref<ITexture> Load(const std::vector<uint8_t>& data) {
        return engine->Texture_FromMemory(data.data(), uint32_t(data.size()), false);
    }
    // Pixel (x, y) of a 32-bit texture, addressed by its surface width.
    uint32_t Texel(ITexture* t, int x, int y) {
        uint32_t* p = engine->Texture_LockRect(t, true, 0, 0, 0, 0);
        uint32_t v = p ? p[size_t(y) * t->Width(false) + x] : 0xDEADBEEF;
        engine->Texture_UnlockRect(t);
        return v;
    }

    test::TempFolder folder;
};

// A 100 x 60 picture: dark blue with one red pixel at (3, 2).
constexpr const char* kPicture = "-size 100x60 xc:'#123456' -fill '#FF0000' -draw 'point 3,2'";

TEST_F(EngTextureTest, PictureFilesLoadAs32BitWithTheirOwnSize) {
    struct Case {
        const char* file;
        const char* options;
        bool exact;  // lossless: the pixels come back as written
    } cases[] = {{"a.png", "", true},
                 {"a.bmp", "", true},
                 {"a.tga", "-orient TopLeft", true},
                 {"a.gif", "", true},
                 {"a.jpg", "", false}};
    for (bool powerOfTwo : {false, true}) {
        Dev().SimulatePowerOfTwoOnly(powerOfTwo);
        EXPECT_EQ(engine->Gfx_PowerOfTwoOnly(), powerOfTwo ? 2 : 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.file) + (powerOfTwo ? " on a power-of-two device" : ""));
            ASSERT_TRUE(Run(std::string("convert ") + kPicture + " " + c.options + " " + c.file));
            Ref<ITexture> t = Load(Bytes(c.file));
            ASSERT_TRUE(t);
            EXPECT_EQ(t->D3DTexture()->PixelFormat(), gpu::Format::A8R8G8B8);
            EXPECT_EQ(t->Width(true), 100);
            EXPECT_EQ(t->Height(true), 60);
            EXPECT_EQ(t->Width(false), powerOfTwo ? 128 : 100);
            EXPECT_EQ(t->Height(false), powerOfTwo ? 64 : 60);
            if (c.exact) {
                EXPECT_EQ(Texel(t.get(), 3, 2), 0xFFFF0000u);
                EXPECT_EQ(Texel(t.get(), 99, 59), 0xFF123456u);
            } else {
                EXPECT_EQ(Texel(t.get(), 50, 30) >> 24, 0xFFu);
            }
            if (powerOfTwo) {
                EXPECT_EQ(Texel(t.get(), 100, 0), 0u);  // the surface's rest stays empty
            }
        }
    }
}

TEST_F(EngTextureTest, Jpeg2000ThreeComponentsLoadOthersAreRefused) {
    // 3 x 2, each pixel its own colour.
    ASSERT_TRUE(Run("convert -size 3x2 xc:black -fill '#102030' -draw 'point 0,0' -fill '#405060' "
                    "-draw 'point 2,1' -depth 8 rgb.ppm"));
    ASSERT_TRUE(Run("opj_compress -n 1 -i rgb.ppm -o rgb.jp2 && opj_compress -n 1 -i rgb.ppm -o rgb.j2k"));
    // The size rule does not apply: the surface is the picture's size, and that is the original size.
    Dev().SimulatePowerOfTwoOnly(true);
    for (const char* file : {"rgb.jp2", "rgb.j2k"}) {
        SCOPED_TRACE(file);
        Ref<ITexture> t = Load(Bytes(file));
        ASSERT_TRUE(t);
        EXPECT_EQ(t->D3DTexture()->PixelFormat(), gpu::Format::A8R8G8B8);
        EXPECT_EQ(t->Width(false), 3);
        EXPECT_EQ(t->Width(true), 3);
        EXPECT_EQ(t->Height(true), 2);
        EXPECT_EQ(Texel(t.get(), 0, 0), 0xFF102030u);
        EXPECT_EQ(Texel(t.get(), 2, 1), 0xFF405060u);
        EXPECT_EQ(Texel(t.get(), 1, 0), 0xFF000000u);
    }
    ASSERT_TRUE(Run("convert -size 3x2 xc:'#808080' -depth 8 grey.pgm && opj_compress -n 1 -i grey.pgm -o grey.jp2"));
    ASSERT_TRUE(
        Run("convert -size 3x2 xc:'#808080' -depth 16 deep.ppm && opj_compress -n 1 -i deep.ppm -o deep.j2k"));
    for (const char* file : {"grey.jp2", "deep.j2k"}) {
        SCOPED_TRACE(file);
        EXPECT_FALSE(Load(Bytes(file)));
        EXPECT_EQ(engine->System_LastError(), "Unsupported  JPEG2000 image");
    }
}

TEST_F(EngTextureTest, DataThatDoesNotDecodeGivesNothing) {
    ASSERT_TRUE(Run(std::string("convert ") + kPicture + " a.png"));
    std::vector<uint8_t> png = Bytes("a.png");
    png.resize(png.size() / 2);
    struct Case {
        std::vector<uint8_t> data;
        const char* error;
    } cases[] = {
        {png, "Can't create texture"},
        {{}, "Can't create texture"},
        {{0xFF, 0x4F, 0xFF, 0x51, 0, 0}, "Cannot load JPEG2000 image"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Load(c.data));
        EXPECT_EQ(engine->System_LastError(), c.error);
    }
    EXPECT_FALSE(engine->Texture_FromMemory(nullptr, 100, false));
}

// A 2 x 1 uncompressed DDS file in the 16-bit 5-6-5 layout.
std::vector<uint8_t> Dds565() {
    std::vector<uint8_t> d(128 + 4, 0);
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) d[at + i] = uint8_t(v >> (8 * i));
    };
    d[0] = 'D', d[1] = 'D', d[2] = 'S', d[3] = ' ';
    put(4, 124);
    put(8, 0x100F);
    put(12, 1);  // height
    put(16, 2);  // width
    put(76, 32);
    put(80, 0x40);  // RGB
    put(88, 16);
    put(92, 0xF800), put(96, 0x7E0), put(100, 0x1F);
    d[128] = 0x00, d[129] = 0xF8;  // red
    d[130] = 0x1F, d[131] = 0x00;  // blue
    return d;
}

TEST_F(EngTextureTest, DdsKeepsItsOwnFormat) {
    Ref<ITexture> t = Load(Dds565());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->D3DTexture()->PixelFormat(), gpu::Format::R5G6B5);
    EXPECT_EQ(t->D3DTexture()->Texels()[0], 0xFFFF0000u);
    EXPECT_EQ(t->D3DTexture()->Texels()[1], 0xFF0000FFu);
    // Combined with an alpha picture it becomes 32-bit.
    ASSERT_TRUE(Run("convert -size 2x1 xc:'#00FF00' a.png"));
    std::vector<uint8_t> color = Dds565(), alpha = Bytes("a.png");
    Ref<ITexture> c = engine->Texture_FromMemoryWithAlpha(color.data(), uint32_t(color.size()), alpha.data(),
                                                          uint32_t(alpha.size()), false);
    ASSERT_TRUE(c);
    EXPECT_EQ(Texel(c.get(), 0, 0), 0xFFFF0000u);
}

TEST_F(EngTextureTest, AlphaComesFromTheGreenChannelOrTheAlphaPicturesOwn) {
    ASSERT_TRUE(Run("convert -size 4x2 xc:'#336699' color.png"));
    // Without an alpha channel: green 0x40 on the left half, 0xC0 on the right; red and blue play no part.
    ASSERT_TRUE(Run("convert -size 4x2 xc:'#FF40FF' -fill '#00C000' -draw 'rectangle 2,0 3,1' grey.png"));
    // With one: alpha 254 at (0, 0), the rest opaque; its green must not be taken.
    std::vector<uint32_t> own(8, 0xFF002000);
    own[0] = 0xFE002000;
    ASSERT_TRUE(WriteRgbaPng("own.png", 4, 2, own));
    // A smaller alpha picture only covers its own part.
    ASSERT_TRUE(Run("convert -size 2x1 xc:'#008000' small.png"));
    std::vector<uint8_t> color = Bytes("color.png");
    auto combine = [&](const char* alphaFile) {
        std::vector<uint8_t> alpha = Bytes(alphaFile);
        return engine->Texture_FromMemoryWithAlpha(color.data(), uint32_t(color.size()), alpha.data(),
                                                   uint32_t(alpha.size()), false);
    };
    Ref<ITexture> t = combine("grey.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(Texel(t.get(), 0, 0), 0x40336699u);
    EXPECT_EQ(Texel(t.get(), 3, 1), 0xC0336699u);

    t = combine("own.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(Texel(t.get(), 0, 0), 0xFE336699u);
    EXPECT_EQ(Texel(t.get(), 1, 0), 0xFF336699u);

    t = combine("small.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(Texel(t.get(), 1, 0), 0x80336699u);
    EXPECT_EQ(Texel(t.get(), 2, 0), 0xFF336699u);
    EXPECT_EQ(Texel(t.get(), 0, 1), 0xFF336699u);

    std::vector<uint8_t> broken(10, 0);
    EXPECT_FALSE(engine->Texture_FromMemoryWithAlpha(color.data(), uint32_t(color.size()), broken.data(),
                                                     uint32_t(broken.size()), false));
    EXPECT_FALSE(engine->Texture_FromMemoryWithAlpha(broken.data(), uint32_t(broken.size()), color.data(),
                                                     uint32_t(color.size()), false));
}

using EngTargetTest = EngFixture;

TEST_F(EngTargetTest, TargetsAreDrawnIntoAndSurviveAReset) {
    ASSERT_TRUE(Start());
    Ref<ITarget> target = engine->Target_New(16, 8, true);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 16);
    EXPECT_EQ(target->Height(), 8);
    Ref<ITexture> texture = engine->Target_Texture(target.get());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture, target->TextureAgain());
    EXPECT_EQ(texture->Width(true), 16);
    Ref<IInternalTarget> inner = QueryAs<IInternalTarget>(target.get());
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->DepthSurface());
    EXPECT_EQ(QueryAs<ITarget>(inner.get()).get(), target.get());

    auto paint = [&](uint32_t colour) {
        ASSERT_TRUE(engine->Gfx_BeginScene(target.get()));
        engine->Gfx_ClearTarget(colour);
        engine->Gfx_FinishScene();
    };
    paint(0xFF00FF00);
    EXPECT_EQ(texture->D3DTexture()->Texels()[0], 0xFF00FF00u);

    // A reset makes the surface anew (empty) inside the same texture object.
    Dev().SimulateLoss(true);
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_FinishScene();
    ASSERT_NE(texture->D3DTexture(), nullptr);
    EXPECT_EQ(texture->Width(false), 16);
    EXPECT_EQ(texture->D3DTexture()->Texels()[0], 0u);
    paint(0xFF0000FF);
    EXPECT_EQ(texture->D3DTexture()->Texels()[15 + 7 * 16], 0xFF0000FFu);

    // A target let go of is no longer released or re-made: its texture outlives it untouched.
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));  // the engine lets go of the last target drawn into
    engine->Gfx_FinishScene();
    target = nullptr;
    inner = nullptr;
    Dev().SimulateLoss(true);
    ASSERT_TRUE(engine->Gfx_BeginScene(nullptr));
    engine->Gfx_FinishScene();
    ASSERT_NE(texture->D3DTexture(), nullptr);
    EXPECT_EQ(texture->D3DTexture()->Texels()[0], 0xFF0000FFu);

    EXPECT_FALSE(engine->Target_New(0, 8, false));
    EXPECT_EQ(engine->System_LastError(), "Can't create render target texture");
    EXPECT_FALSE(engine->Target_Texture(nullptr));
}

}  // namespace
}  // namespace vq::engine
