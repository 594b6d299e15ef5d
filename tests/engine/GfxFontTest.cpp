// The glyph font: measuring on its fixed grid, glyph textures in both forms, line breaks, the
// underline and the code without a table entry.
#include <functional>

#include "engine/EngFixture.h"
#include "engine/GfxFont.h"
#include "platform/font/FontCache.h"
#include "platform/text/Gbk.h"

namespace vq::engine {
namespace {

// Runs each test on a 160 x 80 target and compares pixels. Both sizes are repeated as plain
// numbers in Frame and At, so a change to Start has to be made there too.
class GfxFontTest : public EngFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Start(160, 80)); }

    // The back buffer after one scene on black.
    std::vector<uint32_t> Frame(const std::function<void()>& draw) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF000000);
        draw();
        engine->Gfx_FinishScene();
        // The pixels are copied out of the back buffer, so a frame keeps its content when a later
        // scene is drawn. That is what lets tests hold two frames and compare them.
        const uint32_t* p = Dev().BackBuffer();
        return {p, p + size_t(Dev().BackBufferWidth()) * 80};
    }
    // Row-major lookup without a bounds check: x = 22, y = 22 reads element 22 * 160 + 22 = 3542.
    uint32_t At(const std::vector<uint32_t>& frame, int x, int y) { return frame[size_t(y) * 160 + size_t(x)]; }
};

TEST_F(GfxFontTest, MeasuresOnTheFixedGrid) {
    TGfxFont font(u"宋体", 12, false, false, false);
    TGfxFont odd(u"宋体", 13, false, false, false);
    // Widths count 6 per narrow and 12 per wide character at size 12. The version text has four
    // wide and four narrow characters, so 48 + 24 = 72. In "A\r\nBC" the second line is wider and
    // gives 2 * 6 = 12, while the height stays that of one line.
    struct Case {
        TGfxFont* font;
        std::u16string text;
        int width, height;
    } cases[] = {
        {&font, u"ab", 12, 12},
        {&font, u"中", 12, 12},
        {&font, WideFromGbk(GbkText(u8"版本号：2.31")), 4 * 12 + 4 * 6, 12},  // the full-width colon is wide
        {&font, u"A\r\nBC", 12, 12},                                         // widest line; one line's height
        {&font, u"A\nB", 18, 12},                                            // a lone LF is a narrow character
        {&font, u"A\rB", 18, 12},
        {&font, u"", 0, 12},
        {&font, std::u16string(1, char16_t(0xFFFF)), 12, 12},  // no table entry: the full size
        {&font, std::u16string(u"ab\0cd", 5), 12, 12},         // text ends at NUL
        {&odd, u"a", 6, 13},                                   // 6.5 rounds half to even
        {&odd, u"aaa", 20, 13},                                // 19.5 likewise
    };
    for (const Case& c : cases) {
        TFontTextSize size = c.font->MeasureText(c.text);
        // The text is shown as GBK when a row fails. Widening it unit by unit to UTF-32 is enough
        // because no row holds a surrogate pair.
        EXPECT_EQ(size.width, c.width) << text::Utf32ToGbk(std::u32string(c.text.begin(), c.text.end()));
        EXPECT_EQ(size.height, c.height);
    }
}

TEST_F(GfxFontTest, WideTextRoundTripsThroughGbk) {
    const std::string gbk = GbkText(u8"版本号：2.31 Hello 世界");
    std::u16string wide = WideFromGbk(gbk);
    EXPECT_EQ(wide, u"版本号：2.31 Hello 世界");
    EXPECT_EQ(GbkFromWide(wide), gbk);
    // The literal is split in two because "b" is a hex digit and would otherwise be read as part
    // of the \x escape.
    EXPECT_EQ(GbkFromWide(u"a\xD800" u"b"), "a?b");  // a lone surrogate cannot be written
}

TEST_F(GfxFontTest, GlyphTexturesHoldTheFacesBitmapInBothForms) {
    // The expected bitmaps and metrics come from a face opened here with the same name and size,
    // not from the font under test.
    auto face = font::OpenFont(GbkText(u8"宋体"), 12);
    ASSERT_NE(face, nullptr);
    for (bool smoothed : {false, true}) {
        TGfxFont font(u"宋体", 12, false, false, smoothed);
        ASSERT_TRUE(font.Ready());
        const char16_t ch = u'中';
        // Glyph only looks at the slot, and GlyphOf is the call that fills it. The order matters:
        // an earlier GlyphOf would make this check fail.
        EXPECT_FALSE(font.Glyph(ch).texture) << "nothing is built before its first use";
        EXPECT_EQ(font.GlyphOf(ch), int(ch));
        const tagEngineFontGlyph& glyph = font.Glyph(ch);
        ASSERT_TRUE(glyph.texture);
        ITexture* built = glyph.texture.get();
        font.GlyphOf(ch);
        EXPECT_EQ(font.Glyph(ch).texture.get(), built) << "a glyph is built once";

        auto format = smoothed ? font::GlyphFormat::Gray : font::GlyphFormat::Mono;
        font::GlyphBitmap bitmap = face->Glyph(ch, format);
        const font::GlyphMetrics& m = bitmap.metrics;
        ASSERT_GT(m.blackBoxX, 0);
        EXPECT_EQ(glyph.width, float(m.blackBoxX));
        EXPECT_EQ(glyph.height, float(m.blackBoxY));
        // The horizontal origin is stored negated. The vertical offset is taken from the face's
        // ascent, which moves it from the baseline to the top of the line.
        EXPECT_EQ(glyph.xOffset, float(-m.originX));
        EXPECT_EQ(glyph.yOffset, float(m.originY - face->Ascent()));
        EXPECT_EQ(glyph.advance, float(m.cellIncX));

        uint32_t* pixels = built->LockPixels32(true, 0, 0, 0, 0);
        ASSERT_NE(pixels, nullptr);
        // Rows are stepped by the texture's own width, in pixels, not by the glyph's black box.
        const int pitch = built->Width(false);
        int inked = 0;
        for (int y = 0; y < m.blackBoxY; ++y) {
            for (int x = 0; x < m.blackBoxX; ++x) {
                const uint8_t* row = bitmap.bits.data() + size_t(y) * size_t(bitmap.pitch);
                // The value goes into alpha over white. A grey level of 16 gives 64, so
                // 0x40FFFFFF, and 64 would give 256 and is held at 255. In mono each pixel is one
                // bit, highest first: x = 10 is byte 1, mask 0x20.
                uint32_t want = smoothed ? std::min(row[x] * 4u, 255u) << 24 | 0xFFFFFFu
                                         : ((row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFFFFu : 0u);
                ASSERT_EQ(pixels[y * pitch + x], want) << x << "," << y << (smoothed ? " grey" : " mono");
                // Only fully opaque pixels count, which in grey means a level of at least 64,
                // since 63 * 4 is 252.
                inked += (want >> 24) == 0xFF;
            }
        }
        built->UnlockPixels();
        EXPECT_GT(inked, 10);
    }
    // A blank glyph is built once too, as a 1 x 1 texture.
    TGfxFont font(u"宋体", 12, false, false, false);
    font.GlyphOf(u' ');
    ASSERT_TRUE(font.Glyph(u' ').texture);
    EXPECT_EQ(font.Glyph(u' ').width, 1.0f);
}

TEST_F(GfxFontTest, TheCodeWithoutAnEntryIsNeverBuiltAndDrawsNothing) {
    TGfxFont font(u"宋体", 12, false, false, false);
    EXPECT_EQ(font.GlyphOf(char16_t(0xFFFF)), 0xFFFF);
    EXPECT_EQ(font.CharAdvance(char16_t(0xFFFF), true), 12.0f);
    const std::u16string text = std::u16string(1, char16_t(0xFFFF)) + u"中";
    // The missing code still advances by the full size, so the character after it lands at 10 + 12
    // = 22, where the second frame draws it alone.
    auto drawn = Frame([&] { font.Render(text, false, 10, 10); });
    auto alone = Frame([&] { font.Render(u"中", false, 22, 10); });
    EXPECT_EQ(drawn, alone);
}

TEST_F(GfxFontTest, CrLfStartsANewLineALoneLfDoesNot) {
    TGfxFont font(u"宋体", 12, false, false, false);
    auto twoLines = Frame([&] { font.Render(u"A\r\nB", false, 10, 10); });
    auto apart = Frame([&] {
        font.Render(u"A", false, 10, 10);
        // The second line starts at the same x and one font height lower, 10 + 12 = 22.
        font.Render(u"B", false, 10, 22);
    });
    EXPECT_EQ(twoLines, apart);

    // "A" LF "B": B lands one narrow cell after the LF, on the same line.
    auto oneLine = Frame([&] { font.Render(u"A\nB", false, 10, 10); });
    // "A" takes x 10 to 15 and the LF 16 to 21, so B starts at 22. The comparison begins at that
    // column to leave out the ink of "A".
    auto bOnly = Frame([&] { font.Render(u"B", false, 22, 10); });
    for (int y = 0; y < 80; ++y)
        for (int x = 22; x < 160; ++x) ASSERT_EQ(At(oneLine, x, y), At(bOnly, x, y)) << x << "," << y;
}

TEST_F(GfxFontTest, UnderlineRunsUnderTheMeasuredTextInTheFontColour) {
    TGfxFont font(u"宋体", 12, false, false, false);
    font.AssignColor(0xFF00FF00, -1);
    EXPECT_EQ(font.ReadColor(2), 0xFF00FF00u);
    auto frame = Frame([&] { font.Render(u"ab", true, 10, 10); });
    // Two narrow characters measure 12, so the line covers x 10 to 21. It lies on row 10 + 12 =
    // 22, just below the glyph cells, and the pixels at 9 and 22 must stay black.
    for (int x = 10; x < 22; ++x) EXPECT_EQ(At(frame, x, 22), 0xFF00FF00u) << x;
    EXPECT_EQ(At(frame, 9, 22), 0xFF000000u);
    EXPECT_EQ(At(frame, 22, 22), 0xFF000000u);
    // The glyphs themselves are in the font's colour too.
    int green = 0;
    // The rows stop at 21, so the underline on row 22 cannot add to the count.
    for (int y = 10; y < 22; ++y)
        for (int x = 10; x < 22; ++x) green += At(frame, x, y) == 0xFF00FF00u;
    EXPECT_GT(green, 10);
}

}  // namespace
}  // namespace vq::engine
