/*
 * Checks the picture decoder against files made on the spot by the convert and opj_compress tools,
 * plus a few DDS files built byte by byte. Small generated pictures are written as PPM, encoded by
 * a tool, read back as bytes and passed to DecodePicture, whose size, pixels, alpha flag and file
 * layout are then compared with the source. The same encoded files are cut short to check that
 * decoding fails with the right reason and leaves no pixels. Tests that need a tool are skipped
 * where it is not installed.
 */
#include "platform/image/PictureDecode.h"

#include "support/ImageTestSupport.h"

#include <algorithm>
#include <cstdlib>

using namespace vq::image;
using vq::image::testing::HaveTool;

namespace {

// 5 x 3, a different colour in every pixel: catches swapped channels, flipped rows and row padding.
Picture Detailed() {
    Picture p;
    p.width = 5;
    p.height = 3;
    for (std::uint32_t y = 0; y < 3; ++y) {
        for (std::uint32_t x = 0; x < 5; ++x) {
            // Red follows x, green follows y and blue mixes both, so (2, 1) is 0xFF5A4125. The
            // largest values are 170, 125 and 139, so no channel spills into its neighbour.
            p.pixels.push_back(0xFF000000u | (40 * x + 10) << 16 | (60 * y + 5) << 8 | ((x * y * 17 + 3) & 0xFF));
        }
    }
    return p;
}

// 6 x 5 in uniform 4 x 4 regions of colours that survive block compression exactly.
Picture Blocks() {
    Picture p;
    p.width = 6;
    p.height = 5;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Neither side is a multiple of 4, so the blue block on the right and the white ones
            // below are only partly inside the picture. This covers the clipping of edge blocks.
            p.pixels.push_back(x < 4 && y < 4 ? 0xFFFF0000u : y < 4 ? 0xFF0000FFu : 0xFFFFFFFFu);
        }
    }
    return p;
}

// 16 x 16 quadrants on the 8 x 8 blocks of an unsampled JPEG.
Picture Quadrants() {
    Picture p;
    p.width = 16;
    p.height = 16;
    const std::uint32_t colours[4] = {0xFFC83214u, 0xFF1464C8u, 0xFF32B432u, 0xFFF0F0F0u};
    for (int y = 0; y < 16; ++y) {
        // Integer division picks the quadrant: (9, 3) gives 0 * 2 + 1, the second colour.
        for (int x = 0; x < 16; ++x) p.pixels.push_back(colours[(y / 8) * 2 + x / 8]);
    }
    return p;
}

// Returns the largest difference over the four channels, alpha included. The channels become int
// before the subtraction, because an unsigned difference would wrap: 0x10 against 0x12 must give
// 2.
int MaxChannelDifference(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        most = std::max(most, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    }
    return most;
}

// Compares size first, then every pixel within the tolerance, where 0 means exact. The fatal
// checks on size keep the loop from indexing past the decoded pixels, but they leave only this
// helper; the calling test goes on.
void ExpectPixels(const Picture& got, const Picture& want, int tolerance) {
    ASSERT_EQ(got.width, want.width);
    ASSERT_EQ(got.height, want.height);
    ASSERT_EQ(got.pixels.size(), want.pixels.size());
    for (std::size_t i = 0; i < want.pixels.size(); ++i) {
        EXPECT_LE(MaxChannelDifference(got.pixels[i], want.pixels[i]), tolerance)
            << "pixel " << i % want.width << "," << i / want.width << std::hex << " got " << got.pixels[i] << " want "
            << want.pixels[i];
    }
}

class ImageDecode : public vq::image::testing::ImageFolderTest {
protected:
    void SetUp() override {
        ImageFolderTest::SetUp();
        // A skip raised in SetUp keeps the test body from running, so the tests below can use the
        // tool without asking again.
        if (!HaveTool("convert")) GTEST_SKIP() << "convert is not installed";
    }
    // The file an encoder output names, without a format prefix such as "BMP3:".
    static std::string FileOf(const std::string& output) { return output.substr(output.find(':') + 1); }
    // The file's bytes live only for this call, so the tests rely on the result holding its own
    // pixels.
    DecodeResult Decode(const std::string& name) const {
        auto bytes = Bytes(name);
        return DecodePicture(bytes);
    }
};

// One row describes a full round trip: which picture to make, how to encode it and what the
// decoder must report. The source is a function, so each use builds a fresh picture.
struct Fixture {
    const char* name;
    Picture (*source)();
    const char* convertArguments;  // between the source PPM and the output name
    const char* output;
    // Zero for encodings that must return the exact pixels; JPEG is lossy and gets some slack in
    // each channel.
    int tolerance;
    // The layout reported for the file, which is separate from the decoded pixels: those are
    // compared as 32-bit ARGB in every row.
    PixelLayout layout;
};

// Shared by the loading test and the truncation test, so a new row must suit both: it has to
// decode whole, and fail as Unreadable when cut to 0 bytes, 8 bytes or half its size.
// Block-compressed rows use Blocks and the JPEG row uses Quadrants, since the fine detail of the
// other picture would not survive them.
const Fixture kFixtures[] = {
    {"png", Detailed, "", "out.png", 0, PixelLayout::A8R8G8B8},
    {"bmp 24-bit", Detailed, "-type TrueColor", "BMP3:out.bmp", 0, PixelLayout::A8R8G8B8},
    {"bmp 8-bit palette", Detailed, "-type Palette", "BMP3:out.bmp", 0, PixelLayout::A8R8G8B8},
    // The encoder stores rows top first unless told otherwise, so both origins are asked for explicitly.
    {"tga top-down", Detailed, "-orient TopLeft", "out.tga", 0, PixelLayout::A8R8G8B8},
    {"tga bottom-up run-length", Detailed, "-flip -orient BottomLeft -compress RLE", "out.tga", 0,
     PixelLayout::A8R8G8B8},
    {"gif", Detailed, "", "out.gif", 0, PixelLayout::A8R8G8B8},
    {"dds uncompressed", Detailed, "-define dds:compression=none", "out.dds", 0, PixelLayout::X8R8G8B8},
    {"dds dxt1", Blocks, "-define dds:compression=dxt1", "out.dds", 0, PixelLayout::A8R8G8B8},
    {"dds dxt5", Blocks, "-define dds:compression=dxt5", "out.dds", 0, PixelLayout::A8R8G8B8},
    {"jpeg", Quadrants, "-quality 95 -sampling-factor 1x1", "out.jpg", 8, PixelLayout::A8R8G8B8},
};

TEST_F(ImageDecode, EncodedFilesLoadWithTheirSizeAndPixels) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        Picture source = f.source();
        WritePpm("source.ppm", source);
        ASSERT_TRUE(Run(std::string("convert source.ppm ") + f.convertArguments + " " + f.output));
        // Several rows share an output name, so each file is decoded before the next row
        // overwrites it. FileOf turns "BMP3:out.bmp" into "out.bmp"; for a name without a colon,
        // npos + 1 wraps to 0 and the whole name is kept.
        auto result = Decode(FileOf(f.output));
        ASSERT_TRUE(result.Ok()) << DecodeFailureText(result.failure);
        ExpectPixels(result.picture, source, f.tolerance);
        EXPECT_EQ(result.picture.fileLayout, f.layout);
    }
}

TEST_F(ImageDecode, AlphaIsKeptWhereTheFileCarriesIt) {
    struct Case {
        const char* arguments;
        const char* output;
        PixelLayout layout;
    };
    const Case cases[] = {
        {"", "out.png", PixelLayout::A8R8G8B8},
        {"", "out.tga", PixelLayout::A8R8G8B8},
        {"-define dds:compression=none", "out.dds", PixelLayout::A8R8G8B8},
        {"-define dds:compression=dxt5", "out.dds", PixelLayout::A8R8G8B8},
    };
    for (const Case& c : cases) {
        // The arguments are part of the trace because two cases write the same out.dds.
        SCOPED_TRACE(c.output + std::string(" ") + c.arguments);
        ASSERT_TRUE(Run(std::string("convert -size 6x5 xc:'rgba(0,0,255,0.5)' ") + c.arguments + " " + c.output));
        auto result = Decode(c.output);
        ASSERT_TRUE(result.Ok());
        EXPECT_TRUE(result.picture.hasAlpha);
        EXPECT_EQ(result.picture.fileLayout, c.layout);
        ASSERT_EQ(result.picture.pixels.size(), 30u);
        for (std::uint32_t p : result.picture.pixels) {
            // Half opacity is 127.5 on the byte scale, so a step of 1 either way from 0x80 is
            // accepted to allow for rounding in the encoder.
            EXPECT_LE(MaxChannelDifference(p, 0x800000FFu), 1) << std::hex << p;
        }
    }
    // A file without alpha decodes opaque and says so.
    ASSERT_TRUE(Run("convert -size 2x2 xc:red opaque.png"));
    auto opaque = Decode("opaque.png");
    ASSERT_TRUE(opaque.Ok());
    EXPECT_FALSE(opaque.picture.hasAlpha);
    EXPECT_EQ(opaque.picture.pixels[0], 0xFFFF0000u);
}

TEST_F(ImageDecode, TruncatedOrDamagedFilesFailCleanly) {
    for (const Fixture& f : kFixtures) {
        SCOPED_TRACE(f.name);
        WritePpm("source.ppm", f.source());
        ASSERT_TRUE(Run(std::string("convert source.ppm ") + f.convertArguments + " " + f.output));
        auto bytes = Bytes(FileOf(f.output));
        // Covers an empty file, one that ends within or just after its signature, and one that
        // breaks off halfway. Eight bytes is exactly the PNG signature, so there the format can be
        // recognised although nothing follows it.
        for (std::size_t size : {std::size_t{0}, std::size_t{8}, bytes.size() / 2}) {
            auto result = DecodePicture(std::span(bytes).first(size));
            EXPECT_EQ(result.failure, DecodeFailure::Unreadable) << "cut to " << size;
            // A failed decode must not hand out the part of the picture it had already read.
            EXPECT_TRUE(result.picture.pixels.empty());
        }
    }
    // Formats whose pixel data runs to the end of the file: losing its last bytes is enough to refuse them.
    struct Cut {
        const char* file;
        std::size_t bytes;
    };
    WritePpm("source.ppm", Detailed());
    // The JPEG loses four bytes because its last two are only the end marker; four also reach into
    // what comes before it. The encoder is told to write no mipmaps, so the DDS file ends with the
    // pixels of the picture itself.
    for (Cut cut : {Cut{"BMP3:last.bmp", 1}, Cut{"last.tga", 1}, Cut{"last.dds", 1}, Cut{"last.jpg", 4}}) {
        SCOPED_TRACE(cut.file);
        ASSERT_TRUE(Run(std::string("convert source.ppm -define dds:mipmaps=0 -define dds:compression=none ") +
                        cut.file));
        auto bytes = Bytes(FileOf(cut.file));
        // The whole file has to decode first; otherwise the failure below could come from
        // something other than the missing bytes.
        ASSERT_TRUE(DecodePicture(bytes).Ok());
        EXPECT_FALSE(DecodePicture(std::span(bytes).first(bytes.size() - cut.bytes)).Ok());
    }
    // At 19 bytes this is longer than the 18-byte TGA header. TGA has no signature at its start,
    // so such a file can only be turned down by the values in its header.
    const std::uint8_t noise[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', 0, 0, 0, 0, 0, 0};
    auto result = DecodePicture(noise);
    EXPECT_EQ(result.failure, DecodeFailure::Unreadable);
    EXPECT_STREQ(DecodeFailureText(result.failure), "Can't create texture");
}

// Hand-made 2 x 1 DDS files in the 16-bit layouts the device can keep.
std::vector<std::uint8_t> Dds16(std::uint32_t flags, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                                std::uint32_t a, std::uint16_t p0, std::uint16_t p1) {
    // 4 bytes of magic, a 124-byte header and two 16-bit pixels.
    std::vector<std::uint8_t> d(128 + 4, 0);
    // Stores a 32-bit value low byte first, as DDS expects: 0x100F becomes 0F 10 00 00.
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    d[0] = 'D', d[1] = 'D', d[2] = 'S', d[3] = ' ';
    // Offsets count from the start of the file, magic included. Height 1 is at 12, width 2 at 16
    // and the 16 bits per pixel at 88; the four channel masks follow from 92.
    put(4, 124), put(8, 0x100F), put(12, 1), put(16, 2), put(76, 32), put(80, flags), put(88, 16);
    put(92, r), put(96, g), put(100, b), put(104, a);
    d[128] = static_cast<std::uint8_t>(p0), d[129] = static_cast<std::uint8_t>(p0 >> 8);
    d[130] = static_cast<std::uint8_t>(p1), d[131] = static_cast<std::uint8_t>(p1 >> 8);
    return d;
}

TEST(ImageDecodeDds, SixteenBitLayoutsAreReportedAndExpanded) {
    // 0xF800 fills the five red bits and 0x07FF fills green and blue, so they expand to full red
    // and full cyan. With no alpha mask both pixels come out opaque.
    auto rgb565 = DecodePicture(Dds16(0x40, 0xF800, 0x7E0, 0x1F, 0, 0xF800, 0x07FF));
    ASSERT_TRUE(rgb565.Ok());
    EXPECT_EQ(rgb565.picture.fileLayout, PixelLayout::R5G6B5);
    EXPECT_FALSE(rgb565.picture.hasAlpha);
    EXPECT_EQ(rgb565.picture.pixels, (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FFFFu}));

    // 0x801F has the alpha bit and full blue. 0x7C00 is full red with the alpha bit clear, and its
    // colour must survive even though the pixel is transparent.
    auto argb1555 = DecodePicture(Dds16(0x41, 0x7C00, 0x3E0, 0x1F, 0x8000, 0x801F, 0x7C00));
    ASSERT_TRUE(argb1555.Ok());
    EXPECT_EQ(argb1555.picture.fileLayout, PixelLayout::A1R5G5B5);
    EXPECT_TRUE(argb1555.picture.hasAlpha);
    EXPECT_EQ(argb1555.picture.pixels, (std::vector<std::uint32_t>{0xFF0000FFu, 0x00FF0000u}));

    // A header that claims more pixels than the file holds is refused.
    auto huge = Dds16(0x40, 0xF800, 0x7E0, 0x1F, 0, 0, 0);
    // The low bytes 00 10 make 0x1000 = 4096. That row needs 8192 bytes of pixels, and the file
    // holds 4.
    huge[16] = 0, huge[17] = 0x10;  // width 4096
    EXPECT_FALSE(DecodePicture(huge).Ok());
}

class ImageDecodeJpeg2000 : public vq::image::testing::ImageFolderTest {
protected:
    void SetUp() override {
        ImageFolderTest::SetUp();
        if (!HaveTool("convert") || !HaveTool("opj_compress")) GTEST_SKIP() << "convert or opj_compress missing";
    }
    // Encodes `input` (made by the test) with opj_compress at one resolution level, so tiny pictures encode.
    DecodeResult Encode(const std::string& input, const std::string& output, const std::string& options = "") {
        // This is a non-fatal check because the function returns a value, which the fatal macros
        // do not allow. Decoding therefore goes on after a failed encode, and the caller checks
        // the result.
        EXPECT_TRUE(Run("opj_compress -n 1 " + options + " -i " + input + " -o " + output)) << output;
        auto bytes = Bytes(output);
        return DecodePicture(bytes);
    }
};

TEST_F(ImageDecodeJpeg2000, RgbCodeStreamsAndJp2FilesLoadOpaque) {
    WritePpm("rgb.ppm", Detailed());
    struct Case {
        const char* output;
        const char* options;
    };
    // The offset picture's area starts at (3, 2): its buffers hold 5 x 3 samples, not 8 x 5.
    for (Case c : {Case{"out.j2k", ""}, Case{"out.jp2", ""}, Case{"offset.j2k", "-d 3,2"}}) {
        SCOPED_TRACE(c.output);
        auto result = Encode("rgb.ppm", c.output, c.options);
        ASSERT_TRUE(result.Ok()) << DecodeFailureText(result.failure);
        // An exact match is possible because opj_compress encodes losslessly unless told
        // otherwise.
        ExpectPixels(result.picture, Detailed(), 0);
        EXPECT_FALSE(result.picture.hasAlpha);
    }
}

// Each input departs from plain 8-bit RGB in one way: a single grey channel, 16-bit samples, an
// alpha channel, or samples taken at every second position. The streams are intact, so the failure
// must be Jpeg2000Unsupported and not Jpeg2000Unreadable.
TEST_F(ImageDecodeJpeg2000, OtherPicturesAreRefusedAsUnsupported) {
    ASSERT_TRUE(Run("convert -size 4x3 xc:gray50 grey.pgm"));
    ASSERT_TRUE(Run("convert -depth 16 -size 4x3 xc:red deep.ppm"));
    ASSERT_TRUE(Run("convert -size 4x3 xc:'rgba(255,0,0,0.5)' alpha.png"));
    WritePpm("rgb.ppm", Quadrants());
    struct Case {
        const char* input;
        const char* output;
        const char* options;
    };
    const Case cases[] = {
        {"grey.pgm", "grey.j2k", ""},        {"grey.pgm", "grey.jp2", ""},
        {"deep.ppm", "deep.j2k", ""},        {"deep.ppm", "deep.jp2", ""},
        {"alpha.png", "alpha.jp2", ""},      {"rgb.ppm", "sampled.j2k", "-s 2,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        auto result = Encode(c.input, c.output, c.options);
        EXPECT_EQ(result.failure, DecodeFailure::Jpeg2000Unsupported);
        // The two spaces are part of the expected text.
        EXPECT_STREQ(DecodeFailureText(result.failure), "Unsupported  JPEG2000 image");
        EXPECT_TRUE(result.picture.pixels.empty());
    }
}

TEST_F(ImageDecodeJpeg2000, DamagedStreamsCannotBeLoaded) {
    WritePpm("rgb.ppm", Quadrants());
    for (const char* output : {"out.j2k", "out.jp2"}) {
        SCOPED_TRACE(output);
        ASSERT_TRUE(Encode("rgb.ppm", output).Ok());
        auto bytes = Bytes(output);
        // The first 12 bytes are still enough to recognise the format: in a JP2 file they are its
        // whole signature box. That is why even the shortest cut must give the JPEG 2000 failure
        // and not the general Unreadable.
        for (std::size_t size : {std::size_t{12}, bytes.size() / 2, bytes.size() - 4}) {
            auto result = DecodePicture(std::span(bytes).first(size));
            EXPECT_EQ(result.failure, DecodeFailure::Jpeg2000Unreadable) << "cut to " << size;
            EXPECT_STREQ(DecodeFailureText(result.failure), "Cannot load JPEG2000 image");
        }
    }
}

}  // namespace
