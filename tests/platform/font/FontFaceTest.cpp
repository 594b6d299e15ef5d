/*
 * Checks how font names become faces and what those faces measure and draw. OpenFont picks a face
 * by name, size and style, and the face then answers advances, text extents and glyph bitmaps,
 * whose pixels are read through GlyphLevel. The expected names, widths and pixels belong to
 * particular installed fonts, AR PL UMing CN and WenQuanYi Zen Hei, so the tests depend on the
 * fonts of the machine they run on.
 */
#include "platform/font/FontCache.h"
#include "platform/font/FontFace.h"
#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/font/GlyphBits.h"

using namespace vq::font;

namespace {

// The name is passed as GBK bytes, not as the UTF-8 of the literal.
std::shared_ptr<FontFace> Song(int size, FontStyle style = {}) { return OpenFont(GbkText(u8"宋体"), size, style); }

// The glyph's ink as text rows, '#' for a set bit.
std::vector<std::string> Picture(const GlyphBitmap& glyph) {
    std::vector<std::string> rows;
    for (int y = 0; y < glyph.metrics.blackBoxY; ++y) {
        std::string row;
        // GlyphLevel answers 64 or 0 for the Mono form, so any non-zero level is ink.
        for (int x = 0; x < glyph.metrics.blackBoxX; ++x) row += GlyphLevel(glyph, GlyphFormat::Mono, x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(FontMatch, SongNamesGiveTheSongCjkFace) {
    // The Chinese name and the Latin one in either case must all lead to the same family.
    for (std::string name : {GbkText(u8"宋体"), std::string("SimSun"), std::string("simsun")}) {
        auto face = OpenFont(name, 12);
        ASSERT_TRUE(face) << name;
        EXPECT_EQ(face->Family(), "AR PL UMing CN") << name;
        EXPECT_TRUE(face->HasChar(U'中'));
    }
}

TEST(FontMatch, OtherNamesGoThroughFontconfigAndLackingCjkFallsBackToSong) {
    auto named = OpenFont("WenQuanYi Zen Hei", 12);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Family(), "WenQuanYi Zen Hei");

    auto unknown = OpenFont("No Such Family 7319", 12);
    ASSERT_TRUE(unknown);
    // The family reported is that of the face really found, not the name asked for.
    EXPECT_NE(unknown->Family(), "No Such Family 7319");
    EXPECT_GT(unknown->Advance(U'A'), 0);
    // Chinese text still draws, from the Song face, on its full-width cell.
    EXPECT_EQ(unknown->Advance(U'中'), 12);
    EXPECT_GT(unknown->Glyph(U'中', GlyphFormat::Mono).metrics.blackBoxX, 0);
}

TEST(FontMatchDeathTest, SongNameFallsBackToAnyCjkFaceWithoutTheSongFace) {
    // The body runs in a fresh process, so fontconfig first reads the configuration written here,
    // which hides the Song face.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, whose failed expectations would not reach this one,
    // so the outcome travels as the exit code: 0 only if a face was found that is not the hidden
    // one, has the character and gives it the full 12-pixel cell.
    EXPECT_EXIT(
        {
            std::string path = testing::TempDir() + "no-song-face.conf";
            std::ofstream(path) << "<?xml version=\"1.0\"?><fontconfig>"
                                   "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
                                   "<selectfont><rejectfont><glob>*uming*</glob></rejectfont></selectfont>"
                                   "</fontconfig>";
            setenv("FONTCONFIG_FILE", path.c_str(), 1);
            auto face = Song(12);
            bool cjk = face && face->Family() != "AR PL UMing CN" && face->HasChar(U'中') &&
                       face->Advance(U'中') == 12;
            std::exit(cjk ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(FontMatch, FacesAreCachedByFamilySizeAndStyle) {
    // Compares the shared pointers, so equal means the very same face object and not just one that
    // looks alike. The name's letter case must not split the cache, while size and style must.
    EXPECT_EQ(Song(12), Song(12));
    EXPECT_EQ(OpenFont("SIMSUN", 12), OpenFont("simsun", 12));
    EXPECT_NE(Song(12), Song(13));
    EXPECT_NE(Song(12), Song(12, {.bold = true}));
    // A size of zero, a negative one or one above kMaxPixelSize gives a null pointer, so callers
    // have to test the result.
    EXPECT_FALSE(Song(0));
    EXPECT_FALSE(Song(-12));
    EXPECT_FALSE(Song(kMaxPixelSize + 1));
}

TEST(FontMatch, PointsToPixelsAt96Dpi) {
    struct Case { int points, pixels; };
    // A point is 96/72 of a pixel, rounded to the nearest: 1 point is 1.33 and gives 1, 2 points
    // are 2.67 and give 3. Negative sizes keep their sign.
    for (Case c : {Case{9, 12}, Case{12, 16}, Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{-9, -12}}) {
        EXPECT_EQ(PointsToPixels(c.points), c.pixels) << c.points;
    }
}

TEST(FontFace, SongMetricsOnTheHalfAndFullWidthGrid) {
    for (int size : {12, 16, 28}) {
        auto face = Song(size);
        ASSERT_TRUE(face);
        SCOPED_TRACE(size);
        EXPECT_EQ(face->Height(), face->Ascent() + face->Descent());
        EXPECT_GE(face->Height(), size);
        // A Latin letter takes half the cell of a Chinese character, 6 against 12 pixels at size
        // 12; all three sizes are even, so the half is exact.
        EXPECT_EQ(face->Advance(U'A'), size / 2);
        EXPECT_EQ(face->Advance(U'中'), size);
        for (char32_t code : {U'A', U'g', U'中', U'国'}) {
            // The ink lies inside the character's cell.
            GlyphMetrics m = face->Glyph(code, GlyphFormat::Mono).metrics;
            EXPECT_GT(m.blackBoxX, 0);
            EXPECT_GE(m.originX, 0);
            EXPECT_LE(m.originX + m.blackBoxX, m.cellIncX);
            EXPECT_LE(m.originY, face->Ascent());
            // `originY` counts upwards from the baseline to the top of the box, so taking the box
            // height from it gives the bottom edge, negative below the baseline.
            EXPECT_GE(m.originY - m.blackBoxY, -face->Descent());
        }
    }
}

TEST(FontFace, SpaceIsBlankWithItsAdvance) {
    for (GlyphFormat format : {GlyphFormat::Mono, GlyphFormat::Gray}) {
        // A blank glyph has no box and no bits at all, so code that draws it must not expect even
        // one row; only the advance of 6, half of 12, remains.
        GlyphBitmap space = Song(12)->Glyph(U' ', format);
        EXPECT_EQ(space.metrics.blackBoxX, 0);
        EXPECT_EQ(space.metrics.blackBoxY, 0);
        EXPECT_EQ(space.metrics.cellIncX, 6);
        EXPECT_TRUE(space.bits.empty());
    }
}

TEST(FontFace, SongGlyphAtTwelvePixelsIsStable) {
    GlyphBitmap glyph = Song(12)->Glyph(U'中', GlyphFormat::Mono);
    EXPECT_EQ(glyph.metrics.originX, 1);
    EXPECT_EQ(glyph.metrics.originY, 10);
    EXPECT_EQ(glyph.metrics.cellIncX, 12);
    // Pins the exact pixels, so a different font version or a change in how glyphs are rendered
    // shows up here first.
    EXPECT_EQ(Picture(glyph), (std::vector<std::string>{
                                  "....#.....",
                                  "#...#...#.",
                                  "##########",
                                  "#...#...#.",
                                  "#...#...#.",
                                  "#...#...#.",
                                  "#########.",
                                  "#...#...#.",
                                  "....#.....",
                                  "....#.....",
                                  "....#.....",
                              }));
    // Rows are padded to whole 32-bit words and the padding is clear.
    EXPECT_EQ(glyph.pitch, 4);
    ASSERT_EQ(glyph.bits.size(), 4u * 11u);
    for (int y = 0; y < 11; ++y) {
        // The 10 columns fill the first byte and the top two bits of the second, so its lower six
        // bits, 0x3F, are padding, as are the two bytes after it.
        EXPECT_EQ(glyph.bits[y * 4 + 1] & 0x3F, 0);
        EXPECT_EQ(glyph.bits[y * 4 + 2] | glyph.bits[y * 4 + 3], 0);
    }
}

TEST(FontFace, MonoAndGrayFormsAgreeOnCoverage) {
    // 12 and 16 pixels come from the Song face's bitmap strikes, 20 and 28 from its outline.
    for (int size : {12, 16, 20, 28}) {
        int maxGray = 0;  // full coverage reads as 64
        for (bool bold : {false, true}) {
            auto face = Song(size, {.bold = bold});
            for (char32_t code : {U'A', U'g', U'中', U'鑫', U'!'}) {
                SCOPED_TRACE(testing::Message() << size << (bold ? " bold " : " ") << uint32_t(code));
                GlyphBitmap mono = face->Glyph(code, GlyphFormat::Mono);
                GlyphBitmap gray = face->Glyph(code, GlyphFormat::Gray);
                EXPECT_EQ(mono.metrics.cellIncX, gray.metrics.cellIncX);
                // Mono rows hold 32 pixels to a word and gray rows 4, both rounded up: a box 10
                // wide has a pitch of 4 in mono and 12 in gray.
                EXPECT_EQ(mono.pitch, (mono.metrics.blackBoxX + 31) / 32 * 4);
                EXPECT_EQ(gray.pitch, (gray.metrics.blackBoxX + 3) / 4 * 4);
                ASSERT_EQ(mono.bits.size(), size_t(mono.pitch * mono.metrics.blackBoxY));
                ASSERT_EQ(gray.bits.size(), size_t(gray.pitch * gray.metrics.blackBoxY));
                // Level at a point given from the pen position on the baseline, 0 outside the box.
                auto level = [](const GlyphBitmap& g, GlyphFormat format, int x, int y) {
                    // The two forms may have boxes of different size and origin, so they are
                    // compared by their place around the pen. `y` grows upwards here while bitmap
                    // rows run downwards, hence the subtraction.
                    int bx = x - g.metrics.originX, by = g.metrics.originY - y;
                    if (bx < 0 || by < 0 || bx >= g.metrics.blackBoxX || by >= g.metrics.blackBoxY) return 0;
                    return GlyphLevel(g, format, bx, by);
                };
                // The range goes well beyond the cell on each side, so ink that only one form has
                // outside the other's box is compared too.
                for (int y = -size; y <= size; ++y) {
                    for (int x = -size; x <= 2 * size; ++x) {
                        int m = level(mono, GlyphFormat::Mono, x, y), g = level(gray, GlyphFormat::Gray, x, y);
                        maxGray = std::max(maxGray, g);
                        ASSERT_LE(g, 64);
                        // Every mono pixel needs some gray coverage, and coverage of 48 or more
                        // out of 64 needs a mono pixel. Between 1 and 47 the forms may differ, as
                        // they round thin edges differently.
                        if (m) {
                            ASSERT_GT(g, 0) << "at " << x << "," << y;
                        }
                        if (g >= 48) {
                            ASSERT_TRUE(m) << "at " << x << "," << y;
                        }
                    }
                }
            }
        }
        // Taken over all characters and both weights of a size: somewhere full coverage must be
        // reached, or the gray scale would be too dark or too light throughout.
        EXPECT_EQ(maxGray, 64) << size;
    }
}

TEST(FontFace, MadeBoldWidensStrokesAndAdvanceByOne) {
    auto regular = Song(12), bold = Song(12, {.bold = true});
    GlyphBitmap a = regular->Glyph(U'中', GlyphFormat::Mono), b = bold->Glyph(U'中', GlyphFormat::Mono);
    EXPECT_EQ(b.metrics.blackBoxX, a.metrics.blackBoxX + 1);
    EXPECT_EQ(b.metrics.blackBoxY, a.metrics.blackBoxY);
    // The extra column also moves the pen on, so 12 becomes 13, and the half-width letter's 6
    // becomes 7.
    EXPECT_EQ(b.metrics.cellIncX, 13);
    EXPECT_EQ(bold->Advance(U'A'), 7);
    for (int y = 0; y < a.metrics.blackBoxY; ++y) {
        for (int x = 0; x < a.metrics.blackBoxX; ++x) {
            if (GlyphLevel(a, GlyphFormat::Mono, x, y)) {
                // Each regular pixel must be set in the bold glyph together with its right
                // neighbour. `x + 1` stays inside the row because the bold box is one column
                // wider.
                EXPECT_TRUE(GlyphLevel(b, GlyphFormat::Mono, x, y) && GlyphLevel(b, GlyphFormat::Mono, x + 1, y));
            }
        }
    }
}

TEST(FontFace, TextExtentOfGbkText) {
    auto face = Song(12);
    struct Case { std::string text; int width; };
    const Case cases[] = {
        {"", 0},
        {"ab", 12},
        {"Hello, 1", 48},
        {GbkText(u8"中"), 12},
        {GbkText(u8"中文字"), 36},
        {GbkText(u8"a中b文"), 36},
        {GbkText(u8"等级：12"), 48},  // full-width colon
    };
    for (const Case& c : cases) {
        // Widths add up from 6 for a single-byte character and 12 for a double-byte one: "a中b文" is
        // 6 + 12 + 6 + 12 = 36. Even an empty text has the full line height.
        TextExtent extent = face->MeasureText(c.text);
        EXPECT_EQ(extent.width, c.width) << vq::text::GbkToUtf8(c.text);
        EXPECT_EQ(extent.height, face->Height());
    }
    // Broken GBK (a lone lead byte, an invalid byte) measures without harm.
    EXPECT_GT(face->MeasureText(std::string("a\xB0")).width, 6);
    EXPECT_GT(face->MeasureText(std::string("\xFF\x80")).width, 0);
}

TEST(FontFace, MadeItalicLeansRightAndKeepsTheAdvance) {
    auto regular = Song(28), italic = Song(28, {.italic = true});
    // The slant is made by shifting rows, so it must not change how far the pen moves.
    EXPECT_EQ(italic->Advance(U'I'), regular->Advance(U'I'));
    // The middle of the inked run in the top and the bottom row of "I".
    GlyphBitmap glyph = italic->Glyph(U'I', GlyphFormat::Mono);
    // Averages the columns of the set pixels in one row; a row without ink answers 0.
    auto middle = [&](int y) {
        int sum = 0, count = 0;
        for (int x = 0; x < glyph.metrics.blackBoxX; ++x) {
            if (GlyphLevel(glyph, GlyphFormat::Mono, x, y)) sum += x, ++count;
        }
        return count ? double(sum) / count : 0.0;
    };
    // Both rows come from the same bitmap, so the box's own offset cancels out, and the top must
    // lie more than two pixels to the right of the bottom.
    EXPECT_GT(middle(0), middle(glyph.metrics.blackBoxY - 1) + 2);
}
