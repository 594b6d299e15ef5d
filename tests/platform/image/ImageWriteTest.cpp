/*
 * Checks the BMP and PNG encoders in two ways: the convert tool reads the files and lists their
 * pixels as text, and the program's own decoder reads the bytes back. The outside reader matters
 * because an error shared by encoder and decoder would cancel out in a round trip. Pictures whose
 * pixel count does not fit their size must give empty output.
 */
#include "platform/image/PictureDecode.h"
#include "platform/image/PictureWrite.h"

#include "support/ImageTestSupport.h"

using namespace vq::image;
using vq::image::testing::HaveTool;
using vq::image::testing::ParseTxtPixels;

namespace {

// 5 x 2: odd width so 24-bit rows need padding; the rows differ so a flip shows; alpha varies.
Picture Sample() {
    Picture p;
    p.width = 5;
    p.height = 2;
    p.pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x80102030u, 0x00FFFFFFu,
                0xFF000000u, 0xFF808080u, 0xC0A0B0C0u, 0xFF010203u, 0x40FEDCBAu};
    return p;
}

// The expected pixels once alpha is dropped: 0x80102030 becomes 0xFF102030. The argument is taken
// by value, so the caller's pixels stay unchanged.
std::vector<std::uint32_t> Opaque(std::vector<std::uint32_t> pixels) {
    for (auto& p : pixels) p |= 0xFF000000u;
    return pixels;
}

class ImageWrite : public vq::image::testing::ImageFolderTest {};

TEST_F(ImageWrite, BmpIsReadBackByAnotherReaderWithTheSamePixels) {
    if (!HaveTool("convert")) GTEST_SKIP() << "convert is not installed";
    for (BmpDepth depth : {BmpDepth::Bits24, BmpDepth::Bits32}) {
        SCOPED_TRACE(depth == BmpDepth::Bits24 ? "24-bit" : "32-bit");
        ASSERT_TRUE(WriteFileBytes(PathOf("shot.bmp"), EncodeBmp(Sample(), depth)));
        // Turning alpha off lets both depths be compared with the same opaque pixels, although the
        // 32-bit file carries alpha.
        std::string text = Output("convert shot.bmp -alpha off -depth 8 txt:-");
        // The size is checked separately because a list of ten pixels would look the same for 5 x
        // 2 and 2 x 5.
        EXPECT_NE(text.find("enumeration: 5,2,"), std::string::npos) << text;
        EXPECT_EQ(ParseTxtPixels(text), Opaque(Sample().pixels)) << text;
    }
}

TEST_F(ImageWrite, PngIsReadBackByAnotherReaderWithItsAlpha) {
    if (!HaveTool("convert")) GTEST_SKIP() << "convert is not installed";
    ASSERT_TRUE(WriteFileBytes(PathOf("shot.png"), EncodePng(Sample())));
    std::string text = Output("convert shot.png -depth 8 txt:-");
    EXPECT_EQ(ParseTxtPixels(text), Sample().pixels) << text;
}

TEST(ImageWriteRoundTrip, WrittenFilesDecodeToThePicture) {
    auto png = DecodePicture(EncodePng(Sample()));
    ASSERT_TRUE(png.Ok());
    EXPECT_EQ(png.picture.pixels, Sample().pixels);
    auto bmp32 = DecodePicture(EncodeBmp(Sample(), BmpDepth::Bits32));
    ASSERT_TRUE(bmp32.Ok());
    EXPECT_EQ(bmp32.picture.pixels, Sample().pixels);
    auto bmp24 = DecodePicture(EncodeBmp(Sample(), BmpDepth::Bits24));
    ASSERT_TRUE(bmp24.Ok());
    EXPECT_EQ(bmp24.picture.pixels, Opaque(Sample().pixels));
}

TEST(ImageWriteRoundTrip, InconsistentPicturesAreNotWritten) {
    Picture p = Sample();
    // Leaves 9 pixels for a 5 x 2 picture, which needs 10.
    p.pixels.pop_back();
    EXPECT_TRUE(EncodeBmp(p, BmpDepth::Bits24).empty());
    EXPECT_TRUE(EncodePng(p).empty());
    EXPECT_TRUE(EncodeBmp(Picture{}, BmpDepth::Bits32).empty());
}

}  // namespace
