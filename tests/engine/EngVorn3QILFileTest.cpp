/*
 * Builds small picture libraries with known content through the fixture builders, decodes them
 * with ImageLibraryFile or DecodeCompressedRecord and compares size, offsets, layout and pixels
 * with what went in. Libraries reach the decoder in two ways: written under a TempGameFolder and
 * opened by name, or handed over as byte sources with the kind given. The hand-made records
 * (PackedRecord, SingleFileWithCodes) reach inputs chosen byte by byte, such as short streams and
 * broken-off codes. The damage table at the end starts each case from a fresh Baseline, spoils it
 * and checks what still opens and decodes.
 */
#include "engine/EngVorn3QILFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"

namespace {

using namespace vq::engine;
using namespace vq::tools;

// Points the process-wide game folder at a new temporary directory for as long as the object
// lives. A test that opens a library by name needs one alive through both the writing and the
// opening, because the name is looked up under that folder.
class TempGameFolder {
public:
    TempGameFolder() {
        // mkdtemp writes the chosen name over the six X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/qiltest.XXXXXX";
        path_ = ::mkdtemp(pattern);
        // Saved before the setting is replaced; the destructor has nothing else to restore it
        // from.
        previous_ = vq::fs::GameFolder();
        vq::fs::SetGameFolder(path_);
    }
    ~TempGameFolder() {
        // The old folder is put back before the directory goes, so the setting never names a
        // deleted folder.
        vq::fs::SetGameFolder(previous_);
        std::filesystem::remove_all(path_);
    }
    // Gives the real path for writing fixtures, with forward slashes. ImageLibraryFile::Open takes
    // the game's own form instead, relative and with backslashes.
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
    std::string previous_;
};

// A picture whose colours all come from `colours` (so 8-bit and 5-6-5 files hold them exactly),
// with a transparent pixel at the top-left.
FixturePicture MakePicture(int width, int height, std::vector<uint32_t> colours, int16_t x = 3,
                           int16_t y = -7) {
    FixturePicture picture{width, height, x, y, {}};
    // Pixels run row by row from the top and take the colours in turn by their number. With five
    // colours, pixel 1 gets colours[1] and pixel 5 gets colours[0]; pixel 0 is the transparent
    // one, so colours[0] first shows at pixel 5. A list of one colour fills everything but pixel
    // 0.
    for (int i = 0; i < width * height; ++i)
        picture.argb.push_back(i == 0 ? 0 : 0xFF000000u | colours[i % colours.size()]);
    return picture;
}

// Entry 0 is left out because an 8-bit pixel of index 0 decodes as transparent, which would break
// the comparison for an opaque pixel.
std::vector<uint32_t> PaletteColours(const FixturePalette& palette) {
    return {palette[1], palette[17], palette[200], palette[255], palette[42]};
}

// What the decoder gives for a fixture picture: transparent pixels 0, the rest opaque.
std::vector<uint32_t> ExpectedPixels(const FixturePicture& picture) {
    std::vector<uint32_t> pixels;
    // Transparency is all or nothing: alpha 0 drops the colour as well, and a partial alpha such
    // as 0x80 is expected back as 0xFF.
    for (uint32_t argb : picture.argb) pixels.push_back((argb >> 24) == 0 ? 0 : argb | 0xFF000000u);
    return pixels;
}

// The assertion leaves only this helper when nothing was decoded, which protects the dereferences
// below it; the calling test carries on with its next check.
void ExpectPicture(const std::optional<QilPicture>& decoded, const FixturePicture& picture,
                   QilPixelLayout layout) {
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->width, picture.width);
    EXPECT_EQ(decoded->height, picture.height);
    EXPECT_EQ(decoded->offsetX, picture.offsetX);
    EXPECT_EQ(decoded->offsetY, picture.offsetY);
    EXPECT_EQ(decoded->layout, layout);
    EXPECT_EQ(decoded->pixels, ExpectedPixels(picture));
}

uint32_t Opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

TEST(QilKindOfFile, ChosenByExtensionInUpperCaseByContainment) {
    // The match is on the extension of the last path part. ".xqzlx" counts as compressed because
    // QZL occurs inside it, while "Data.qzl\Hum" has QZL in a folder name only and falls back to
    // Plain, as does a name with no extension.
    const std::pair<const char*, QilKind> cases[] = {
        {"Data\\Hum.qil", QilKind::Plain},      {"Data\\Hum.qiz", QilKind::Plain},
        {"Data\\Hum.QZL", QilKind::Compressed}, {"Data\\Hum.xqzlx", QilKind::Compressed},
        {"Data\\Mon.c3", QilKind::PictureFile}, {"Data\\Mon.qis", QilKind::SingleFile},
        {"Data.qzl\\Hum", QilKind::Plain},      {"Data\\Hum", QilKind::Plain},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(QilKindOfFile(name), kind) << name;
}

// ---- plain libraries ----

struct PlainCase {
    // Also selects the colour list of the test, at position bytesPerPixel - 1, so it must stay
    // between 1 and 4.
    int bytesPerPixel;
    // Short form: the palette starts at 56 in the data file and the index header takes 48 bytes.
    // Long form: 60 and 52.
    bool shortHeader;
    // Order of the four 16-bit values that start a picture: x-offset, height, width, y-offset when
    // exchanged, otherwise width first and height second.
    bool exchanged;
    const char* extension;
};

TEST(QilPlainLibrary, DecodesEveryDepthAndHeaderForm) {
    const FixturePalette palette = DemoPalette();
    // 5-6-5 keeps only the top bits of each channel; the other depths keep any colour, and in
    // 32-bit pixels black is opaque (the fourth byte counts for transparency).
    const std::vector<uint32_t> coloursByDepth[] = {
        PaletteColours(palette),
        {0xF80000, 0x00FC00, 0x0000F8, 0x884410},
        {0x123456, 0xFEDCBA, 0x000001},
        {0x123456, 0xFEDCBA, 0x000000},
    };
    // Short and long headers, and both field orders, occur with .qil as well as .qiz. The decoder
    // therefore can't take either form from the extension.
    const PlainCase cases[] = {
        {1, false, false, ".qil"}, {1, true, false, ".qil"},  {1, false, true, ".qiz"},
        {2, true, true, ".qil"},   {3, false, false, ".qil"}, {4, true, false, ".qiz"},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytesPerPixel << " short " << c.shortHeader
                                        << " exchanged " << c.exchanged << c.extension);
        TempGameFolder folder;
        const std::vector<uint32_t>& colours = coloursByDepth[c.bytesPerPixel - 1];
        // Width 8 keeps every depth's rows free of padding.
        FixturePictures pictures = {MakePicture(8, 3, colours), std::nullopt,
                                    MakePicture(4, 5, colours, -20, 11)};
        ASSERT_TRUE(WriteLibraryFiles(
            folder / (std::string("Data/Hum") + c.extension),
            BuildPlainLibrary(pictures, palette, {c.bytesPerPixel, c.shortHeader, c.exchanged})));

        // The file was written as Data/Hum and is opened as Data\HUM, so opening has to cope with
        // both the other slash and the other case.
        ImageLibraryFile library;
        ASSERT_TRUE(library.Open(std::string("Data\\HUM") + c.extension));
        EXPECT_EQ(library.Kind(), QilKind::Plain);
        EXPECT_EQ(library.ImageCount(), 3);
        EXPECT_EQ(library.PlainBytesPerPixel(), c.bytesPerPixel);
        // Only 8-bit libraries are marked A1R5G5B5; 16-bit ones come out as Argb32. The mark does
        // not change the comparison, since the decoded pixels are full 32-bit colours either way.
        QilPixelLayout layout =
            c.bytesPerPixel == 1 ? QilPixelLayout::A1R5G5B5 : QilPixelLayout::Argb32;
        ExpectPicture(library.Decode(0, true), *pictures[0], layout);
        EXPECT_FALSE(library.Decode(1, true).has_value());  // index entry 0
        ExpectPicture(library.Decode(2, true), *pictures[2], layout);
        // Index 3 equals the picture count, the first one out of range.
        EXPECT_FALSE(library.Decode(3, true).has_value());
    }
}

TEST(QilPlainLibrary, HeaderFormsPlaceThePaletteAndIndexAsWritten) {
    const FixturePalette palette = DemoPalette();
    FixturePictures pictures = {MakePicture(5, 30, PaletteColours(palette), 40, -2)};
    LibraryFiles shortForm = BuildPlainLibrary(pictures, palette, {1, true, true});
    LibraryFiles longForm = BuildPlainLibrary(pictures, palette, {1, false, false});
    // Short form: +56 is zero (palette entry 0), palette at 56, index header 48 bytes.
    EXPECT_EQ(shortForm.data[56] | shortForm.data[57] | shortForm.data[58] | shortForm.data[59], 0);
    // Palette entries take 4 bytes, blue first, so the blue of entry 17 lies at 56 + 68 = 124 in
    // the short form and at 60 + 68 = 128 in the long one.
    EXPECT_EQ(shortForm.data[56 + 4 * 17], palette[17] & 0xFF);
    // One picture adds one 4-byte offset to the header: 52 bytes here, 56 in the long form.
    EXPECT_EQ(shortForm.index.size(), 48u + 4);
    EXPECT_EQ(longForm.data[60 + 4 * 17], palette[17] & 0xFF);
    EXPECT_EQ(longForm.index.size(), 52u + 4);
    // Exchanged: the picture header reads (40, 30, 5, -2) and means 5 wide at x-offset 40.
    const size_t at = 56 + 1024;
    // The first picture starts at 1080, after the 56 header bytes and 256 palette entries of 4
    // bytes.
    const int16_t header[4] = {40, 30, 5, -2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(
            static_cast<int16_t>(shortForm.data[at + 2 * i] | shortForm.data[at + 2 * i + 1] << 8),
            header[i]);

    ImageLibraryFile library;
    // The index source is a temporary that dies at the end of this statement, and Open gets a bare
    // pointer to it. Open must therefore take what it needs from the index before it returns; the
    // later Decode can't go back to it. No file name is given, so the exchanged order has to be
    // found from the bytes.
    ASSERT_TRUE(library.Open(QilKind::Plain, QilSource::FromBytes(shortForm.data),
                             QilSource::FromBytes(shortForm.index).get(), nullptr));
    std::optional<QilPicture> decoded = library.Decode(0, true);
    ASSERT_TRUE(decoded.has_value());
    // Reading the header in the usual order would give width 40 and x-offset 5 here.
    EXPECT_EQ(decoded->width, 5);
    EXPECT_EQ(decoded->offsetX, 40);
}

TEST(QilPlainLibrary, ReadsExactlyTheUnpaddedPixelCountIntoPaddedRows) {
    // A 10 × 2 8-bit picture fills a bitmap of 12-byte rows, bottom row first, with 20 bytes: the
    // bottom row is whole and the top row gets the next 8 bytes of the data.
    const FixturePalette palette = DemoPalette();
    FixturePicture picture{10, 2, 0, 0, {}};
    // Indexes 1 to 20 avoid entry 0, so a transparent pixel in the result can only come from data
    // that was not read.
    for (int i = 0; i < 20; ++i) picture.argb.push_back(Opaque(palette[i + 1]));
    LibraryFiles files = BuildPlainLibrary({picture}, palette, {});
    ImageLibraryFile library;
    ASSERT_TRUE(library.Open(QilKind::Plain, QilSource::FromBytes(files.data),
                             QilSource::FromBytes(files.index).get(), nullptr));
    std::optional<QilPicture> decoded = library.Decode(0, true);
    ASSERT_TRUE(decoded.has_value());
    // The expected pixels are top row first although the file is bottom row first. The 20 bytes go
    // 12 to the bottom row (10 pixels and 2 of padding) and 8 to the top row, so the gap is at
    // pixels 8 and 9 and not at the end.
    std::vector<uint32_t> expected = ExpectedPixels(picture);
    expected[8] = expected[9] = 0;  // the top row's last two pixels lay in the unread padding
    EXPECT_EQ(decoded->pixels, expected);
}

// ---- compressed libraries ----

TEST(QilCompressedLibrary, DecodesPackedRawAndSixteenBitRecords) {
    const FixturePalette palette = DemoPalette();
    // These survive 5-6-5 unchanged: in 0x884410 the red 0x88 and blue 0x10 have their low 3 bits
    // clear, and the green 0x44 its low 2.
    const std::vector<uint32_t> colours565 = {0xF80000, 0x00FC00, 0x0000F8, 0x884410};
    // The second option stores the pixels without zlib. Such a record carries a packed length of
    // 0, and the decoder has to work out the byte count from the picture's size.
    const std::pair<CompressedLibraryOptions, std::vector<uint32_t>> cases[] = {
        {{1, false}, PaletteColours(palette)},
        {{1, true}, PaletteColours(palette)},
        {{2, false}, colours565},
    };
    for (const auto& [options, colours] : cases) {
        SCOPED_TRACE(testing::Message() << options.bytesPerPixel << " raw " << options.raw);
        TempGameFolder folder;
        FixturePictures pictures = {std::nullopt, MakePicture(8, 6, colours),
                                    MakePicture(64, 33, colours, -1, 2)};
        ASSERT_TRUE(WriteLibraryFiles(folder / "data/hum.qzl",
                                      BuildCompressedLibrary(pictures, palette, options)));
        ImageLibraryFile library;
        ASSERT_TRUE(library.Open("Data\\Hum.qzl"));
        EXPECT_EQ(library.Kind(), QilKind::Compressed);
        EXPECT_EQ(library.ImageCount(), 3);
        // Offset 0 stands for an absent picture. It still counts in ImageCount(), so the numbers
        // of the pictures after it do not shift.
        EXPECT_EQ(library.IndexEntry(0).offset, 0);
        EXPECT_FALSE(library.Decode(0, true).has_value());
        QilPixelLayout layout =
            options.bytesPerPixel == 1 ? QilPixelLayout::A1R5G5B5 : QilPixelLayout::Argb32;
        ExpectPicture(library.Decode(1, true), *pictures[1], layout);
        ExpectPicture(library.Decode(2, true), *pictures[2], layout);
    }
}

TEST(QilCompressedLibrary, PaletteComesFromColorDatWhenItExists) {
    TempGameFolder folder;
    const FixturePalette own = DemoPalette();
    FixturePalette table{};
    // Grey steps, entry 9 being 0x090909, which makes it plain which of the two palettes a decoded
    // pixel came from.
    for (int i = 1; i < 256; ++i) table[i] = 0x010101u * static_cast<uint32_t>(i);
    // Pixel 0 is always transparent in these fixtures, so the checks below look at pixel 1, the
    // first that carries the colour.
    FixturePicture picture = MakePicture(4, 1, {own[9]});
    ASSERT_TRUE(
        WriteLibraryFiles(folder / "Data/Items.qzl", BuildCompressedLibrary({picture}, own, {})));

    ImageLibraryFile library;
    ASSERT_TRUE(library.Open("Data\\Items.qzl"));
    EXPECT_EQ(library.Decode(0, true)->pixels[1], Opaque(own[9]));

    ASSERT_TRUE(WriteFileBytes(folder / "Vq/Color.dat", BuildColorTable(table)));
    // The same object is opened a second time, so this Open must replace the palette the first one
    // took. The records hold palette indexes, which is why an unchanged library file now shows
    // entry 9 of the new table.
    ASSERT_TRUE(library.Open("Data\\Items.qzl"));
    EXPECT_EQ(library.Decode(0, true)->pixels[1], Opaque(table[9]));
}

TEST(QilCompressedLibrary, AppendedRecordIsIndexedInMemoryAndInTheIndexFile) {
    TempGameFolder folder;
    const FixturePalette palette = DemoPalette();
    // Ten entries, all absent at first. An append fills an existing slot, so the index needs room
    // for slot 7 beforehand.
    FixturePictures pictures(10);
    pictures[2] = MakePicture(4, 4, PaletteColours(palette));
    LibraryFiles files = BuildCompressedLibrary(pictures, palette, {});
    ASSERT_TRUE(WriteLibraryFiles(folder / "Data/Hum.qzl", files));
    FixturePicture arrived = MakePicture(12, 5, PaletteColours(palette), 9, 9);

    ImageLibraryFile library;
    ASSERT_TRUE(library.Open("Data\\Hum.qzl"));
    // Slot 10 is one past the last and is refused: appending does not lengthen the index.
    EXPECT_FALSE(library.AppendRecord(10, BuildCompressedRecord(arrived, palette, {})));
    ASSERT_TRUE(library.AppendRecord(7, BuildCompressedRecord(arrived, palette, {})));
    // The record goes to the end of the data file, so its offset is the size the file had before.
    EXPECT_EQ(library.IndexEntry(7).offset, static_cast<int32_t>(files.data.size()));
    ExpectPicture(library.Decode(7, true), arrived, QilPixelLayout::A1R5G5B5);

    std::unique_ptr<QilSource> index = QilSource::OpenFile(folder / "Data/Hum.qzx");
    uint8_t entry[4];
    // The compressed index has a 48-byte header and 4 bytes for each picture, which puts slot 7 at
    // 48 + 28 = 76.
    ASSERT_TRUE(index->ReadAt(76, entry, 4));
    EXPECT_EQ(entry[0] | entry[1] << 8 | entry[2] << 16 | entry[3] << 24,
              static_cast<int>(files.data.size()));
    // A second object knows nothing of the first one's memory, so finding picture 7 here proves
    // that both the record and its offset reached the files. Picture 2 shows that the older data
    // was left alone.
    ImageLibraryFile reopened;
    ASSERT_TRUE(reopened.Open("Data\\Hum.qzl"));
    ExpectPicture(reopened.Decode(7, true), arrived, QilPixelLayout::A1R5G5B5);
    ExpectPicture(reopened.Decode(2, true), *pictures[2], QilPixelLayout::A1R5G5B5);
    reopened.ClearIndexEntry(2);  // a picture marked absent is not read again
    EXPECT_FALSE(reopened.Decode(2, true).has_value());

    // Only compressed libraries opened from their files take records.
    ImageLibraryFile inMemory;
    ASSERT_TRUE(inMemory.Open(QilKind::Compressed, QilSource::FromBytes(files.data),
                              QilSource::FromBytes(files.index).get(), nullptr));
    EXPECT_FALSE(inMemory.AppendRecord(7, BuildCompressedRecord(arrived, palette, {})));
}

// A compressed record of 8-bit pixels whose zlib stream holds `pixels` (bottom row first).
std::vector<uint8_t> PackedRecord(int width, int height, const std::vector<uint8_t>& pixels) {
    // compressBound gives the largest size the packed data can have; compress2 then lowers `size`
    // to the bytes really written, and the buffer is trimmed to that. Without the trim, the record
    // would state a length that includes unused bytes.
    uLongf size = compressBound(static_cast<uLong>(pixels.size()));
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, pixels.data(), static_cast<uLong>(pixels.size()), 9);
    packed.resize(size);
    ByteWriter record;
    // The header takes 16 bytes: format at +0, width at +4, height at +6, the offsets at +8 and
    // +10, the packed length at +12, and the stream from +16. The compressed damage cases further
    // down write to these same positions.
    record.U16(0x0103);
    record.U16(0);
    record.U16(static_cast<uint16_t>(width));
    record.U16(static_cast<uint16_t>(height));
    record.I16(5);
    record.I16(6);
    record.I32(static_cast<int32_t>(packed.size()));
    record.Bytes(packed);
    return record.Take();
}

TEST(QilCompressedRecord, ShortInflateLeavesTheTopRowsTransparent) {
    const FixturePalette palette = DemoPalette();
    // The palette goes through the byte form of Color.dat, so the decoder gets it as it would from
    // a real table.
    const QilPalette decoderPalette = QilPaletteFromBytes(BuildColorTable(palette));
    // 4 × 4 picture; the stream holds only the two bottom rows.
    std::optional<QilPicture> decoded = DecodeCompressedRecord(
        PackedRecord(4, 4, std::vector<uint8_t>(8, 7)), decoderPalette, true);
    ASSERT_TRUE(decoded.has_value());
    // y counts from the top but the stream fills the bitmap from the bottom. Eight bytes in rows
    // of four fill y = 3 and then y = 2, which leaves y = 0 and 1 untouched. A stream that ends
    // early but properly is accepted, unlike the cut one among the damage cases.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(decoded->pixels[y * 4 + x], y < 2 ? 0u : Opaque(palette[7])) << x << "," << y;
    // A longer stream is used up to the bitmap's size.
    EXPECT_TRUE(DecodeCompressedRecord(PackedRecord(4, 4, std::vector<uint8_t>(100, 7)),
                                       decoderPalette, true)
                    .has_value());
}

TEST(QilCompressedRecord, WithoutThePowerOfTwoRuleWidthIsRoundedToFour) {
    const FixturePalette palette = DemoPalette();
    const QilPalette decoderPalette = QilPaletteFromBytes(BuildColorTable(palette));
    FixturePicture picture = MakePicture(10, 3, PaletteColours(palette));
    std::vector<uint8_t> record = BuildCompressedRecord(picture, palette, {});

    // The last argument says whether the power-of-two rule applies. With true the picture keeps
    // its width of 10.
    std::optional<QilPicture> kept = DecodeCompressedRecord(record, decoderPalette, true);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, 10);
    EXPECT_EQ(kept->pixels, ExpectedPixels(picture));

    // With false the width goes up to the next multiple of four, 10 to 12, and the row length of
    // the pixel array goes with it.
    std::optional<QilPicture> rounded = DecodeCompressedRecord(record, decoderPalette, false);
    ASSERT_TRUE(rounded.has_value());
    EXPECT_EQ(rounded->width, 12);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The two arrays have different row lengths: pixel (1, 2) is number 21 in `kept` and
            // 25 in `rounded`. Columns 10 and 11 have no source, and looking them up in `kept`
            // would run into the next row, so they are expected transparent.
            uint32_t expected = x < 10 ? kept->pixels[y * 10 + x] : 0u;
            EXPECT_EQ(rounded->pixels[y * 12 + x], expected) << x << "," << y;
        }
    }
}

// ---- single-file libraries ----

TEST(QilSingleFileLibrary, OneHundredAndOneEntriesHoldOneHundredPictures) {
    TempGameFolder folder;
    const FixturePalette palette = DemoPalette();
    FixturePictures pictures;
    // Widths cycle from 1 to 7 and the x-offset is the picture's own number, so a decode of the
    // wrong entry shows. Picture 99 is 1 + 99 % 7 = 2 wide at x-offset 99.
    for (int i = 0; i < 100; ++i)
        pictures.push_back(
            MakePicture(1 + i % 7, 2, {palette[1 + i], palette[2]}, static_cast<int16_t>(i), -1));
    pictures[50].reset();
    for (bool runLength : {true, false}) {
        SCOPED_TRACE(runLength ? "run-length" : "raw");
        ASSERT_TRUE(WriteLibraryFiles(folder / "Vq/Fenmolai.qis",
                                      BuildSingleFileLibrary(pictures, palette, {runLength})));
        ImageLibraryFile library;
        ASSERT_TRUE(library.Open("Vq\\Fenmolai.qis"));
        EXPECT_EQ(library.Kind(), QilKind::SingleFile);
        // The table has a closing entry after the last picture, which must not be counted.
        EXPECT_EQ(library.ImageCount(), 100);
        ExpectPicture(library.Decode(0, true), *pictures[0], QilPixelLayout::A1R5G5B5);
        ExpectPicture(library.Decode(99, true), *pictures[99], QilPixelLayout::A1R5G5B5);
        EXPECT_FALSE(library.Decode(50, true).has_value());
        // Number 100 is that closing entry. It exists in the table but is no picture, so it must
        // be refused like any other number out of range.
        EXPECT_FALSE(library.Decode(100, true).has_value());
    }
}

// A single-file library of one record: the 12-byte header and `codes` after it.
std::vector<uint8_t> SingleFileWithCodes(int width, int height, const std::vector<uint8_t>& codes) {
    // Lays the file out in the order the reader needs: 56 header bytes, the colour table, the
    // record, and the index at the very end. The reader finds the index through the last 12 bytes
    // of the file, so nothing may be added after them.
    ByteWriter out;
    out.Zeros(56);
    out.Bytes(BuildColorTable(DemoPalette()));
    const int32_t record = static_cast<int32_t>(out.Size());
    // 1 marks run-length codes; a record with 0 here holds raw pixels.
    out.U8(1);
    out.Zeros(3);
    out.I16(static_cast<int16_t>(width));
    out.I16(static_cast<int16_t>(height));
    out.I32(0);
    out.Bytes(codes);
    const int32_t index = static_cast<int32_t>(out.Size());
    out.I32(record);
    // The length covers the 12-byte record header too: eight bytes of codes give 20.
    out.I32(index - record);
    out.I32(0);
    // The closing entry names the position of the index itself where a picture's entry names its
    // record.
    out.I32(index);
    out.I32(0);
    out.I32(0);
    return out.Take();
}

TEST(QilSingleFileLibrary, RunLengthCodesFillRowsFromTheTop) {
    const FixturePalette palette = DemoPalette();
    const struct {
        // A count from 1 up repeats the byte after it; 0 is followed by a count and that many
        // literal bytes. So 3,5 gives 5 5 5, then 0,2,7,8 gives 7 8, and 1,9 gives 9. A run may
        // cross a row end: 4,5 fills the top row of three and one pixel below. The 9,6 after it is
        // cut to the two pixels left. In the third case, a literal run of nine has one byte left
        // and gives just that one.
        std::vector<uint8_t> codes;
        std::vector<uint8_t> indexes;  // 3 × 2, top row first
    } cases[] = {
        {{3, 5, 0, 2, 7, 8, 1, 9}, {5, 5, 5, 7, 8, 9}},
        {{4, 5, 9, 6, 0, 3, 1, 2}, {5, 5, 5, 5, 6, 6}},  // codes beyond the picture are ignored
        {{2, 5, 0, 9, 1}, {5, 5, 1, 0, 0, 0}},  // codes that stop early leave the rest empty
    };
    for (const auto& c : cases) {
        ImageLibraryFile library;
        // A single-file library carries its index inside the data, so no index source is passed.
        ASSERT_TRUE(library.Open(QilKind::SingleFile,
                                 QilSource::FromBytes(SingleFileWithCodes(3, 2, c.codes)), nullptr,
                                 nullptr));
        std::optional<QilPicture> decoded = library.Decode(0, true);
        ASSERT_TRUE(decoded.has_value());
        std::vector<uint32_t> expected;
        for (uint8_t i : c.indexes) expected.push_back(i == 0 ? 0 : Opaque(palette[i]));
        EXPECT_EQ(decoded->pixels, expected);
    }
}

// ---- picture-file libraries ----

TEST(QilPictureFileLibrary, HandsTheRecordsImageFileOnWithItsSizeAndOffsets) {
    TempGameFolder folder;
    FixturePictures pictures = {MakePicture(6, 4, {0x102030}, -3, 4), std::nullopt};
    ASSERT_TRUE(WriteLibraryFiles(folder / "Data/Ui.c3", BuildPictureFileLibrary(pictures)));
    ImageLibraryFile library;
    ASSERT_TRUE(library.Open("Data\\Ui.c3"));
    EXPECT_EQ(library.Kind(), QilKind::PictureFile);
    EXPECT_EQ(library.ImageCount(), 2);
    std::optional<QilPicture> decoded = library.Decode(0, false);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->layout, QilPixelLayout::ImageFile);
    EXPECT_EQ(decoded->width, 6);
    EXPECT_EQ(decoded->height, 4);
    EXPECT_EQ(decoded->offsetX, -3);
    EXPECT_EQ(decoded->offsetY, 4);
    // The image file's bytes are handed on undecoded and `pixels` stays empty, so a caller has to
    // look at the layout before it reads either.
    EXPECT_EQ(decoded->imageFile, BuildBmpFile(*pictures[0]));
    EXPECT_TRUE(decoded->pixels.empty());
    EXPECT_FALSE(library.Decode(1, false).has_value());
}

// ---- damaged files ----

void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    // Low byte first, so -5 becomes FB FF FF FF. The shift is done on the unsigned value to keep
    // it well defined for negatives, and at() throws if a case aims outside the file.
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}
void PutI16(std::vector<uint8_t>& bytes, size_t at, int16_t value) {
    bytes.at(at) = static_cast<uint8_t>(value);
    bytes.at(at + 1) = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
}
// Drops the bytes from `size` on.
void Cut(std::vector<uint8_t>& bytes, size_t size) {
    // `size` must not exceed the current size, or the range to erase would start past the end.
    bytes.erase(bytes.begin() + static_cast<long>(size), bytes.end());
}
// The top byte is made unsigned before the shift because a value such as 0xF0 << 24 does not fit a
// signed int.
int32_t GetI32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int32_t>(bytes.at(at) | bytes.at(at + 1) << 8 | bytes.at(at + 2) << 16 |
                                static_cast<uint32_t>(bytes.at(at + 3)) << 24);
}

// Offset of picture n in each kind's fixture (two pictures each).
size_t PictureAt(QilKind kind, const LibraryFiles& files, int n) {
    // Looks the offset up in the index, so it has to be called before a case overwrites that part
    // of the index. The 52 for plain libraries fits the long header form only.
    switch (kind) {
        case QilKind::Plain: return static_cast<size_t>(GetI32(files.index, 52 + 4 * n));
        case QilKind::Compressed: return static_cast<size_t>(GetI32(files.index, 48 + 4 * n));
        case QilKind::SingleFile:
            // Two pictures and the closing entry make three 12-byte entries, the last 36 bytes of
            // the file. Picture 1's entry starts 24 bytes before the end, and its length follows 4
            // bytes later, at 20 before the end.
            return static_cast<size_t>(GetI32(files.data, files.data.size() - 36 + 12 * n));
        default: return static_cast<size_t>(GetI32(files.data, 60 + 4 * n));
    }
}

LibraryFiles Baseline(QilKind kind) {
    const FixturePalette palette = DemoPalette();
    // Picture 1 is the later and larger one, so cutting the end of the data harms it and leaves
    // picture 0 whole.
    FixturePictures pictures = {MakePicture(8, 8, PaletteColours(palette)),
                                MakePicture(16, 9, PaletteColours(palette))};
    switch (kind) {
        case QilKind::Plain: return BuildPlainLibrary(pictures, palette, {});
        case QilKind::Compressed: return BuildCompressedLibrary(pictures, palette, {});
        case QilKind::SingleFile: return BuildSingleFileLibrary(pictures, palette, {});
        default: return BuildPictureFileLibrary(pictures);
    }
}

struct DamageCase {
    const char* name;
    QilKind kind;
    // What Open must return. When it is false, both flags below have to be false too, since the
    // test still calls Decode on the library.
    bool opens;
    bool first;   // picture 0 still decodes
    bool second;  // picture 1 still decodes
    std::function<void(LibraryFiles&)> damage;
};

TEST(QilDamagedFiles, NeverGiveABrokenPicture) {
    using K = QilKind;
    // The cases below capture this by reference; it has to be declared before them and live as
    // long as they do.
    auto at = [](K kind, LibraryFiles& f, int n) { return PictureAt(kind, f, n); };
    // Damage must stay where it is: a bad header refuses the whole library, while a bad record or
    // offset costs just that picture. If the data file and the index disagree on the count, the
    // smaller one holds, so with 1 against 2 picture 1 is gone. Counts too large for the file
    // refuse the opening instead of leading to a huge table.
    const DamageCase cases[] = {
        {"plain untouched", K::Plain, true, true, true, [](LibraryFiles&) {}},
        {"plain data header cut", K::Plain, false, false, false,
         [](LibraryFiles& f) { Cut(f.data, 50); }},
        {"plain index header cut", K::Plain, false, false, false,
         [](LibraryFiles& f) { Cut(f.index, 40); }},
        {"plain index table cut", K::Plain, true, true, false,
         [](LibraryFiles& f) { Cut(f.index, 52 + 4); }},
        {"plain last picture cut", K::Plain, true, true, false,
         [](LibraryFiles& f) { Cut(f.data, f.data.size() - 1); }},
        {"plain unknown depth", K::Plain, false, false, false,
         [](LibraryFiles& f) { PutI32(f.data, 48, 100); }},
        {"plain negative count", K::Plain, false, false, false,
         [](LibraryFiles& f) { PutI32(f.data, 44, -1); }},
        {"plain huge index count", K::Plain, false, false, false,
         [](LibraryFiles& f) { PutI32(f.index, 44, 0x7FFFFFFF); }},
        {"plain count below index", K::Plain, true, true, false,
         [](LibraryFiles& f) { PutI32(f.data, 44, 1); }},
        {"plain zero width", K::Plain, true, false, true,
         [&](LibraryFiles& f) { PutI16(f.data, at(K::Plain, f, 0), 0); }},
        {"plain negative height", K::Plain, true, false, true,
         [&](LibraryFiles& f) { PutI16(f.data, at(K::Plain, f, 0) + 2, -8); }},
        {"plain width over limit", K::Plain, true, true, false,
         [&](LibraryFiles& f) { PutI16(f.data, at(K::Plain, f, 1), 4097); }},
        {"plain offset past end", K::Plain, true, false, true,
         [](LibraryFiles& f) { PutI32(f.index, 52, 0x7FFFFFF0); }},
        {"plain negative offset", K::Plain, true, true, false,
         [](LibraryFiles& f) { PutI32(f.index, 56, -100); }},
        {"compressed untouched", K::Compressed, true, true, true, [](LibraryFiles&) {}},
        {"compressed header cut", K::Compressed, false, false, false,
         [](LibraryFiles& f) { Cut(f.data, 47); }},
        {"compressed huge count", K::Compressed, false, false, false,
         [](LibraryFiles& f) { PutI32(f.data, 44, 0x40000000); }},
        {"compressed length past end", K::Compressed, true, true, false,
         [&](LibraryFiles& f) { PutI32(f.data, at(K::Compressed, f, 1) + 12, 1 << 20); }},
        {"compressed negative length", K::Compressed, true, false, true,
         [&](LibraryFiles& f) { PutI32(f.data, at(K::Compressed, f, 0) + 12, -5); }},
        {"compressed stream cut", K::Compressed, true, false, true,
         [&](LibraryFiles& f) { PutI32(f.data, at(K::Compressed, f, 0) + 12, 6); }},
        {"compressed stream corrupt", K::Compressed, true, false, true,
         [&](LibraryFiles& f) { f.data.at(at(K::Compressed, f, 0) + 16) ^= 0xFF; }},
        {"compressed unknown format", K::Compressed, true, true, false,
         [&](LibraryFiles& f) { PutI16(f.data, at(K::Compressed, f, 1), 0x0104); }},
        {"compressed zero height", K::Compressed, true, true, false,
         [&](LibraryFiles& f) { PutI16(f.data, at(K::Compressed, f, 1) + 6, 0); }},
        {"compressed raw past end", K::Compressed, true, true, false,
         [&](LibraryFiles& f) {
             // The length is set to 0 first so that the record is read as raw. A stream too short
             // for the new width would pass as a partly filled picture, but 4000 × 9 raw bytes
             // must really be there.
             PutI32(f.data, at(K::Compressed, f, 1) + 12, 0);
             PutI16(f.data, at(K::Compressed, f, 1) + 4, 4000);
         }},
        {"single untouched", K::SingleFile, true, true, true, [](LibraryFiles&) {}},
        {"single shorter than trailer", K::SingleFile, false, false, false,
         [](LibraryFiles& f) { Cut(f.data, 11); }},
        {"single index start zero", K::SingleFile, false, false, false,
         [](LibraryFiles& f) {
             // The two cases after this one spoil the index position through one of these values
             // each; here both are 0, which would put the index on top of the file header.
             PutI32(f.data, f.data.size() - 12, 0);
             PutI32(f.data, f.data.size() - 8, 0);
         }},
        {"single index start negative", K::SingleFile, false, false, false,
         [](LibraryFiles& f) { PutI32(f.data, f.data.size() - 12, -0x7FFFFFFF); }},
        {"single index start past end", K::SingleFile, false, false, false,
         [](LibraryFiles& f) { PutI32(f.data, f.data.size() - 8, 0x7FFFFF00); }},
        {"single length past end", K::SingleFile, true, false, true,
         [](LibraryFiles& f) { PutI32(f.data, f.data.size() - 32, 0x7FFFFFFF); }},
        {"single length below header", K::SingleFile, true, true, false,
         [](LibraryFiles& f) { PutI32(f.data, f.data.size() - 20, 3); }},
        {"single raw record cut", K::SingleFile, true, true, false,
         [&](LibraryFiles& f) {
             // Switched to raw because run-length codes that stop early still give a picture. As
             // raw data, 16 × 4096 pixels need 65536 bytes, which the file does not have.
             f.data.at(at(K::SingleFile, f, 1)) = 0;
             PutI16(f.data, at(K::SingleFile, f, 1) + 6, 4096);
         }},
        {"picture-file untouched", K::PictureFile, true, true, true, [](LibraryFiles&) {}},
        {"picture-file header cut", K::PictureFile, false, false, false,
         [](LibraryFiles& f) { Cut(f.data, 59); }},
        {"picture-file negative count", K::PictureFile, false, false, false,
         [](LibraryFiles& f) { PutI32(f.data, 48, -2); }},
        {"picture-file table past end", K::PictureFile, true, false, false,
         [](LibraryFiles& f) { PutI32(f.data, 52, 0x7FFFFFF0); }},
        {"picture-file empty record", K::PictureFile, true, false, true,
         [&](LibraryFiles& f) { PutI32(f.data, at(K::PictureFile, f, 0) + 8, 0); }},
        {"picture-file length past end", K::PictureFile, true, true, false,
         [&](LibraryFiles& f) { PutI32(f.data, at(K::PictureFile, f, 1) + 8, 0x7FFFFFFF); }},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so damage does not add up from one to the next.
        LibraryFiles files = Baseline(c.kind);
        c.damage(files);
        std::unique_ptr<QilSource> index = QilSource::FromBytes(files.index);
        ImageLibraryFile library;
        EXPECT_EQ(library.Open(c.kind, QilSource::FromBytes(files.data), index.get(), nullptr),
                  c.opens);
        // Called even after a failed Open: a library that did not open has to answer with no
        // picture.
        EXPECT_EQ(library.Decode(0, true).has_value(), c.first);
        // Decoded with the other setting of the power-of-two rule, so damaged data goes through
        // both.
        EXPECT_EQ(library.Decode(1, false).has_value(), c.second);
        EXPECT_FALSE(library.Decode(-1, true).has_value());
    }
}

TEST(QilLibraryFile, MissingFilesOpenNothing) {
    TempGameFolder folder;
    const FixturePalette palette = DemoPalette();
    LibraryFiles files = BuildPlainLibrary({MakePicture(4, 4, {palette[3]})}, palette, {});
    files.indexExtension.clear();  // data file without its index
    ASSERT_TRUE(WriteLibraryFiles(folder / "Data/Hum.qil", files));
    ImageLibraryFile library;
    EXPECT_FALSE(library.Open("Data\\Hum.qil"));
    EXPECT_FALSE(library.Open("Data\\Missing.qis"));
    EXPECT_FALSE(library.Open(""));
    // After three failed openings the object still behaves as an empty library, with a count of 0
    // and nothing to decode.
    EXPECT_EQ(library.ImageCount(), 0);
    EXPECT_FALSE(library.Decode(0, true).has_value());
}

}  // namespace
