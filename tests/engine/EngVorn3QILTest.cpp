/*
 * Exercises an image library end to end: fixture builders write real library files into a
 * temporary folder, the library opens them by game path, and pictures are fetched, aged out,
 * requested, stored and looked up by number. Its calls to the outside go through hooks that the
 * fixture points at recording vectors, so a test can compare what was queued, sent, shown in chat
 * or logged. Decoded pictures are listed in one object shared by the libraries of a test, which
 * lets the tests count them. The hooks and the texture size rule outlive a single library, so they
 * are set up afresh before each test.
 */
#include "engine/EngVorn3QIL.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "EngFixture.h"
#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "support/TempFolder.h"

namespace vq::engine {
namespace {

using tools::FixturePicture;
using tools::FixturePictures;

// A picture of one palette colour with a transparent top-left pixel.
FixturePicture Picture(int width, int height, uint32_t rgb, int16_t x = 5, int16_t y = -9) {
    // The braces leave argb empty because its size depends on width times height; the next
    // statement fills it.
    FixturePicture picture{width, height, x, y, {}};
    picture.argb.assign(static_cast<size_t>(width) * height, 0xFF000000u | rgb);
    // Needs at least one pixel, so width and height must both be above zero. The zero pixel lets a
    // test tell a transparent hit from an opaque one in the same picture.
    picture.argb[0] = 0;
    return picture;
}

// Expected value of an opaque pixel in a 1-5-5-5 texture: the top five bits of each channel are
// kept and the alpha bit is set. For 0x123456 the channels 0x12, 0x34 and 0x56 become 2, 6 and 10,
// which gives 0x88CA.
uint16_t As1555(uint32_t rgb) {
    return static_cast<uint16_t>(0x8000 | ((rgb >> 19) & 0x1F) << 10 | ((rgb >> 11) & 0x1F) << 5 |
                                 ((rgb >> 3) & 0x1F));
}

// The hooks capture this fixture, so they may stay installed only while it is alive; SetUp
// installs them and TearDown replaces them before the members go.
class ZvImagesTest : public EngFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        previousFolder = fs::GameFolder();
        fs::SetGameFolder(folder.Path().string());
        // The rule is static and would carry over from whichever test ran before, making the
        // expected texture sizes depend on test order.
        TEngZvImages::ForgetPowerOfTwoRule();
        ZvImageHooks hooks;
        // The request is recorded even when the link is down; the return value tells the library
        // whether the link is up, and so whether a download or a reconnect follows.
        hooks.queueImageRequest = [this](uint16_t id, int32_t index) {
            queued.push_back({id, index});
            return connected;
        };
        hooks.requestImageDownload = [this](int32_t index, int32_t id) { sent.push_back({id, index}); };
        hooks.requestImageReconnect = [this] { ++reconnects; };
        hooks.addChatLine = [this](const std::string& text, uint32_t fg, uint32_t bg) {
            chat.push_back(text);
            EXPECT_EQ(fg, 0xFFFF0000u);
            EXPECT_EQ(bg, 0xFFFFFF00u);
        };
        hooks.writeDebugLog = [this](const std::string& text) { debugLog.push_back(text); };
        // Must be set before a library decodes anything, since the counts in the tests read this
        // list.
        hooks.decodedPictures = &decoded;
        SetZvImageHooks(std::move(hooks));
    }
    void TearDown() override {
        // Libraries go first, while the hooks and the decoded list they work with are still in
        // place.
        libraries.clear();
        SetZvImageHooks({});
        fs::SetGameFolder(previousFolder);
        EngFixture::TearDown();
    }

    std::string Real(const std::string& relative) const { return (folder.Path() / relative).string(); }
    // A file that cannot be opened reads as an empty vector, so tests that compare contents also
    // check sizes or fetch from the file.
    std::vector<uint8_t> FileBytes(const std::string& relative) const {
        std::ifstream in(Real(relative), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Writes the library (data file relative to the game folder, "/" separated) and opens it
    // under its game path.
    TEngZvImages& Open(const std::string& relative, const tools::LibraryFiles& files,
                       uint16_t id = 0) {
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return a reference.
        EXPECT_TRUE(tools::WriteLibraryFiles(Real(relative), files));
        return OpenExisting(relative, id);
    }
    // Opens whatever is on disk, which may be nothing. The returned reference stays valid while
    // more libraries are opened, because the vector holds pointers and only those move when it
    // grows; it ends with libraries.clear().
    TEngZvImages& OpenExisting(const std::string& relative, uint16_t id = 0) {
        auto library = std::make_unique<TEngZvImages>();
        library->FileName = relative;
        // Game paths use backslashes, and messages repeat the name in this form: "Data/Hum.qzl" is
        // reported as "Data\Hum.qzl".
        std::replace(library->FileName.begin(), library->FileName.end(), '/', '\\');
        library->LibraryId = id;
        library->OpenLibrary();
        libraries.push_back(std::move(library));
        return *libraries.back();
    }

    tools::LibraryFiles Compressed(const FixturePictures& pictures) {
        return tools::BuildCompressedLibrary(pictures, palette, {});
    }

    const tools::FixturePalette palette = tools::DemoPalette();
    test::TempFolder folder;
    std::string previousFolder;
    TDecodedPictureList decoded;
    // Declared after the folder and the decoded list, so it is destroyed before them even if
    // TearDown is not reached.
    std::vector<std::unique_ptr<TEngZvImages>> libraries;
    // Simulated link state, read at the moment a request is queued, so a test can change it
    // between two fetches.
    bool connected = true;
    std::vector<std::pair<int, int>> queued, sent;  // {library number, picture}
    std::vector<std::string> chat;
    std::vector<std::string> debugLog;
    int reconnects = 0;
};

// The same two pictures are packed in three library formats, and each must yield the same pixels,
// offsets and layout.
TEST_F(ZvImagesTest, DecodesOnFirstUseIntoAFiveBitTextureAndKeepsThePicture) {
    const FixturePictures pictures = {Picture(6, 3, palette[17]), Picture(3, 2, palette[200], -4, 7)};
    const std::pair<const char*, tools::LibraryFiles> kinds[] = {
        {"Data/Demo.qil", tools::BuildPlainLibrary(pictures, palette, {})},
        {"Data/Demo.qzl", Compressed(pictures)},
        {"Data/Demo.qis", tools::BuildSingleFileLibrary(pictures, palette, {})},
    };
    // Built from the same palette as the pictures and written before the first library opens, so
    // colours can be compared with palette entries.
    tools::WriteFileBytes(Real("Vq/Color.dat"), tools::BuildColorTable(palette));
    for (const auto& [file, files] : kinds) {
        SCOPED_TRACE(file);
        TEngZvImages& library = Open(file, files);
        ASSERT_EQ(library.ImageCount(), 2);
        EXPECT_EQ(library.FetchImage(-1), nullptr);
        EXPECT_EQ(library.FetchImage(2), nullptr);

        int x = 0, y = 0;
        TEngEIImages* second = library.FetchImageXY(1, x, y);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(x, -4);
        EXPECT_EQ(y, 7);
        EXPECT_EQ(second->PixelLayout, QilPixelLayout::A1R5G5B5);
        EXPECT_EQ(second->PixelAt(0, 0), 0u);
        // The last pixel of the 3 by 2 picture; a wrong row order or stride would show here.
        EXPECT_EQ(second->PixelAt(2, 1), As1555(palette[200]));
        EXPECT_EQ(library.ImageAt(1), second) << "kept, not decoded again";
        EXPECT_EQ(decoded.Count(), 1u) << "only the picture asked for is decoded";
        // Destroying the library also empties its part of the decoded list; otherwise the count of
        // 1 would fail for the next format.
        libraries.clear();
    }
}

// Picture 0 is last used at 0 ms and picture 1 at 30000 ms. At 60000 ms both stay; at 60001 ms
// picture 0 is over the limit, while picture 1 is only 30001 ms old.
TEST_F(ZvImagesTest, SweepFreesPicturesUnusedForMoreThanAMinute) {
    const FixturePictures pictures = {Picture(4, 4, palette[1]), Picture(4, 4, palette[2])};
    TEngZvImages& library = Open("Data/Demo.qzl", Compressed(pictures));
    ASSERT_NE(library.FetchImage(0), nullptr);
    ASSERT_NE(library.FetchImage(1), nullptr);
    clock.Advance(30000);
    ASSERT_NE(library.FetchImage(1), nullptr);  // use refreshes the tick

    clock.Advance(30000);
    decoded.Sweep();
    EXPECT_EQ(decoded.Count(), 2u) << "exactly 60000 ms unused stays";
    clock.Advance(1);
    decoded.Sweep();
    EXPECT_EQ(decoded.Count(), 1u);

    // The freed picture is decoded again on its next use and listed once more.
    ASSERT_NE(library.FetchImage(0), nullptr);
    // Fetching twice shows that a picture already decoded is not listed a second time.
    ASSERT_NE(library.FetchImage(0), nullptr);
    EXPECT_EQ(decoded.Count(), 2u);

    // Frees the textures but leaves the library open, so the next fetch decodes again;
    // CloseLibrary below ends that as well.
    library.FreeAllTextures();
    EXPECT_EQ(decoded.Count(), 0u);
    ASSERT_NE(library.FetchImage(1), nullptr);
    library.CloseLibrary();
    EXPECT_EQ(decoded.Count(), 0u) << "a closed library leaves nothing behind in the list";
    EXPECT_EQ(library.FetchImage(1), nullptr);
}

TEST_F(ZvImagesTest, TextureSizeFollowsTheDeviceRuleOnceKnown) {
    // Until a compressed or 8-bit library has asked the device, textures are powers of two.
    const FixturePictures pictures = {Picture(10, 5, palette[42])};
    // Two bytes per pixel keeps this library from asking the device, so 10 by 5 is placed in a 16
    // by 8 texture while Width stays 10.
    TEngZvImages& wide =
        Open("Data/Wide.qil", tools::BuildPlainLibrary(pictures, palette, {.bytesPerPixel = 2}));
    TEngEIImages* before = wide.FetchImage(0);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->PixelLayout, QilPixelLayout::Argb32);
    EXPECT_EQ(before->Width, 10);
    EXPECT_EQ(before->TextureWidth, 16);
    EXPECT_EQ(before->TextureHeight, 8);

    // The software device takes any size: the width is rounded up to 4 with transparent columns.
    TEngZvImages& asking = Open("Data/Asking.qzl", Compressed(pictures));
    TEngEIImages* after = asking.FetchImage(0);
    ASSERT_NE(after, nullptr);
    // Here Width itself grows from 10 to 12, so columns 10 and 11 are padding: pixel (9, 4) is the
    // last real one and (10, 4) must read as transparent.
    EXPECT_EQ(after->Width, 12);
    EXPECT_EQ(after->TextureWidth, 12);
    EXPECT_EQ(after->TextureHeight, 5);
    EXPECT_NE(after->PixelAt(9, 4), 0u);
    EXPECT_EQ(after->PixelAt(10, 4), 0u);
}

TEST_F(ZvImagesTest, DeviceAnswerIsAskedOnceAndKept) {
    const FixturePictures pictures = {Picture(10, 5, palette[42]), Picture(10, 5, palette[43])};
    TEngZvImages& library = Open("Data/Demo.qzl", Compressed(pictures));
    // Set after opening and before the first fetch, which works because the device is asked when a
    // picture is decoded, not when the library opens.
    Dev().SimulatePowerOfTwoOnly(true);
    TEngEIImages* first = library.FetchImage(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width, 10);
    EXPECT_EQ(first->TextureWidth, 16);
    EXPECT_EQ(first->TextureHeight, 8);

    // The device would now accept any size, so a second question would give a width of 12 instead
    // of 16.
    Dev().SimulatePowerOfTwoOnly(false);
    TEngEIImages* second = library.FetchImage(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->TextureWidth, 16) << "the first answer holds for the whole run";
}

TEST_F(ZvImagesTest, PictureFileRecordsBecomeLoadedTextures) {
    // The empty first slot checks that a missing record keeps its index, leaving the real picture
    // at 1.
    const FixturePictures pictures = {std::nullopt, Picture(7, 3, 0x123456, 2, -3)};
    TEngZvImages& library = Open("Data/Demo.c3", tools::BuildPictureFileLibrary(pictures));
    int x = 0, y = 0;
    TEngEIImages* picture = library.FetchImageXY(1, x, y);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->PixelLayout, QilPixelLayout::ImageFile);
    EXPECT_EQ(picture->Width, 7);
    EXPECT_EQ(picture->Height, 3);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, -3);
    EXPECT_EQ(picture->PixelAt(3, 1), 0u) << "a picture from an image file never hits";
    EXPECT_EQ(library.FetchImage(0), nullptr);
    EXPECT_TRUE(queued.empty()) << "only compressed libraries take downloads";
}

// Each row fetches the same missing picture twice and lists the total expected from both calls.
TEST_F(ZvImagesTest, MissingPictureIsAskedForOnceByKindAndLink) {
    struct Case {
        const char* file;
        uint16_t id;
        bool linkUp;
        std::vector<std::pair<int, int>> queued, sent;
        int reconnects;
        bool chat;
    };
    // A numbered library with the link up queues and sends. Number 0 queues but reports in chat
    // instead of sending, a dead link queues and asks for a reconnect, and the plain format does
    // nothing.
    const Case cases[] = {
        {"Data/Hum.qzl", 17, true, {{17, 1}}, {{17, 1}}, 0, false},
        {"Data/Hum.qzl", 0, true, {{0, 1}}, {}, 0, true},
        {"Data/Hum.qzl", 17, false, {{17, 1}}, {}, 1, false},
        {"Data/Hum.qil", 17, true, {}, {}, 0, false},
    };
    const FixturePictures pictures = {Picture(4, 4, palette[1]), std::nullopt};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " id " + std::to_string(c.id));
        queued.clear();
        sent.clear();
        chat.clear();
        reconnects = 0;
        connected = c.linkUp;
        const tools::LibraryFiles files = std::string(c.file).ends_with("qil")
                                              ? tools::BuildPlainLibrary(pictures, palette, {})
                                              : Compressed(pictures);
        TEngZvImages& library = Open(c.file, files, c.id);
        EXPECT_EQ(library.FetchImage(1), nullptr);
        // The link is restored before the second fetch, so silence there comes from the picture
        // being marked as awaited and not from the dead link.
        connected = true;
        EXPECT_EQ(library.FetchImage(1), nullptr) << "an awaited picture is not asked for again";
        EXPECT_EQ(queued, c.queued);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(reconnects, c.reconnects);
        const std::vector<std::string> expectedChat = {"Data\\Hum.qzl" + GbkText(u8"未编号")};
        EXPECT_EQ(chat, c.chat ? expectedChat : std::vector<std::string>{});
        libraries.clear();
    }
}

// Recovery takes two fetches: the first fails to decode and clears the entry, and the second finds
// the picture missing and sends the request for library 30, picture 0.
TEST_F(ZvImagesTest, PictureThatDoesNotDecodeIsDroppedAndThenDownloadable) {
    tools::LibraryFiles files = Compressed({Picture(4, 4, palette[1])});
    files.data.back() ^= 0xFF;  // the zlib stream's check fails
    TEngZvImages& library = Open("Data/Broken.qzl", files, 30);
    EXPECT_EQ(library.FetchImage(0), nullptr);
    EXPECT_TRUE(sent.empty()) << "the first failure only drops the index entry";
    EXPECT_EQ(library.FetchImage(0), nullptr);
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{30, 0}}));
}

TEST_F(ZvImagesTest, ALibraryThatCannotBeReadIsLoggedOnceWithItsName) {
    struct Case {
        const char* name;
        void (*damage)(tools::LibraryFiles&);
        const char* logged;  // nullptr: nothing
    };
    // Damage to the last byte falls in the last record, so picture 0 still decodes and the message
    // names picture 1.
    const Case cases[] = {
        {"intact", [](tools::LibraryFiles&) {}, nullptr},
        {"header cut short", [](tools::LibraryFiles& f) { f.data.resize(20); },
         "Image library Vq\\V-GamePlan.qzl cannot be opened"},
        {"index missing", [](tools::LibraryFiles& f) { f.indexExtension.clear(); },
         "Image library Vq\\V-GamePlan.qzl cannot be opened"},
        {"picture damaged", [](tools::LibraryFiles& f) { f.data.back() ^= 0xFF; },
         "Image library Vq\\V-GamePlan.qzl cannot read picture 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Files left by the previous case would hide the damage; the case without an index would
        // otherwise find the earlier index file.
        std::filesystem::remove_all(folder.Path() / "Vq");
        debugLog.clear();
        tools::LibraryFiles files = Compressed({Picture(4, 4, palette[1]), Picture(4, 4, palette[2])});
        c.damage(files);
        TEngZvImages& library = Open("Vq/V-GamePlan.qzl", files);
        // Both pictures are fetched and opening is retried, so each kind of failure gets several
        // chances to log; exactly one line may result.
        library.FetchImage(0);
        library.FetchImage(1);
        library.OpenLibrary();  // a second attempt adds nothing
        library.FetchImage(0);
        EXPECT_EQ(debugLog, c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        libraries.clear();
    }
}

TEST_F(ZvImagesTest, StoringAnAskedForPictureShowsItAndAppendsItToTheFiles) {
    // Nine slots, all empty at first; only picture 0 is filled, which leaves 7 and 8 to be asked
    // for.
    FixturePictures pictures(9);
    pictures[0] = Picture(4, 4, palette[1]);
    TEngZvImages& library = Open("Data/Hum.qzl", Compressed(pictures), 17);
    const FixturePicture arrived = Picture(5, 3, palette[99], 11, -12);
    const std::vector<uint8_t> record = tools::BuildCompressedRecord(arrived, palette, {});
    const std::vector<uint8_t> dataBefore = FileBytes("Data/Hum.qzl");
    const std::vector<uint8_t> indexBefore = FileBytes("Data/Hum.qzx");

    EXPECT_FALSE(library.StoreDownloadedImage(7, record)) << "not asked for";
    EXPECT_FALSE(library.StoreDownloadedImage(9, record)) << "outside the library";
    // A fetch of a missing picture marks it as awaited, and only then is a record for it accepted.
    ASSERT_EQ(library.FetchImage(7), nullptr);
    ASSERT_EQ(library.FetchImage(8), nullptr);
    std::vector<uint8_t> broken = record;
    // Cutting four bytes makes the record incomplete. It must be refused before anything is
    // written, so both files are compared with their earlier bytes.
    broken.resize(broken.size() - 4);
    EXPECT_FALSE(library.StoreDownloadedImage(8, broken));
    EXPECT_EQ(FileBytes("Data/Hum.qzl"), dataBefore);
    EXPECT_EQ(FileBytes("Data/Hum.qzx"), indexBefore);

    ASSERT_TRUE(library.StoreDownloadedImage(7, record));
    std::vector<uint8_t> data = FileBytes("Data/Hum.qzl");
    std::vector<uint8_t> index = FileBytes("Data/Hum.qzx");
    ASSERT_EQ(data.size(), dataBefore.size() + record.size());
    EXPECT_TRUE(std::equal(record.begin(), record.end(), data.begin() + dataBefore.size()));
    // The new record starts where the data file used to end, and that position is what the index
    // must now hold.
    const uint32_t offset = static_cast<uint32_t>(dataBefore.size());
    ASSERT_EQ(index.size(), indexBefore.size());
    // Entries are four bytes, low byte first, and picture 7 sits at 48 + 7 * 4 = 76.
    EXPECT_EQ(std::vector<uint8_t>(index.begin() + 76, index.begin() + 80),
              (std::vector<uint8_t>{uint8_t(offset), uint8_t(offset >> 8), uint8_t(offset >> 16),
                                    uint8_t(offset >> 24)}));
    // A missing picture has a zero entry, so clearing these four bytes must give back the old
    // index exactly.
    index[76] = index[77] = index[78] = index[79] = 0;
    EXPECT_EQ(index, indexBefore) << "only the entry of picture 7 changes";

    int x = 0, y = 0;
    TEngEIImages* shown = library.FetchImageXY(7, x, y);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, -12);
    EXPECT_EQ(decoded.Count(), 1u);

    // A repeated delivery counts as success but must not append the record again, so the data file
    // keeps its size.
    EXPECT_TRUE(library.StoreDownloadedImage(7, record)) << "stored already";
    EXPECT_EQ(FileBytes("Data/Hum.qzl").size(), data.size());

    // A library opened later reads the stored picture from the files.
    TEngZvImages& again = OpenExisting("Data/Hum.qzl", 17);
    TEngEIImages* read = again.FetchImage(7);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->PixelAt(4, 2), As1555(palette[99]));
}

TEST_F(ZvImagesTest, LibrariesAreFoundByNumberOnceOpen) {
    const tools::LibraryFiles files = Compressed({Picture(2, 2, palette[1])});
    const tools::LibraryFiles plain = tools::BuildPlainLibrary({Picture(2, 2, palette[1])}, palette, {});
    // The folder is part of the match: Data/Mon1 is 96 while Vq/Data/Mon1 is 216. Within a run the
    // number follows the name, as in 95 + 1 for Mon1 and 95 + 100 for Mon100.
    const std::pair<uint16_t, const char*> cases[] = {
        {2, "Data/Prguse2.qzl"},        {46, "Data/Objects2.qzl"},   {75, "Vq/Data/Objects31.qzl"},
        {95, "Vq/Data/Objects51.qzl"},  {96, "Data/Mon1.qzl"},       {195, "Data/Mon100.qzl"},
        {216, "Vq/Data/Mon1.qzl"},      {326, "Vq/Data/Dress51.qzl"}, {377, "Vq/Data/Weapon51.qzl"},
        {378, "Data/Weapon2.qzl"},      {26, "Vq/Npc.qil"},          {213, "Vq/Data/Npc.qzl"},
        {205, "Data/mmap.qzl"},         {208, "Vq/Data/Mmap.qzl"},
    };
    for (const auto& [id, file] : cases) EXPECT_EQ(LibraryById(id), nullptr) << id;
    std::vector<TEngZvImages*> opened;
    for (const auto& [id, file] : cases) {
        const std::string name(file);
        // No library number is passed, so the lookups below must work from the file name and not
        // from LibraryId.
        opened.push_back(&Open(name, name.ends_with("qil") ? plain : files));
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(LibraryById(cases[i].first), opened[i]) << cases[i].first;
    EXPECT_EQ(LibraryById(215), opened[10]) << "215 is another number of Vq\\Npc";
    // 65536 + 2 would become 2 if cut to 16 bits and wrongly find Prguse2, so the range has to be
    // checked on the full value.
    for (int none : {0, 1, 13, 25, 35, 36, 212, 379, -1, 65536 + 2})
        EXPECT_EQ(LibraryById(none), nullptr) << none;

    TEngZvImages& stateEffect = Open("Data/StateEffect.qzl", files);
    // The small numbers are a separate numbering: 13 finds a library here but not in LibraryById,
    // and Prguse2 is 11 here and 2 there.
    EXPECT_EQ(LibraryBySmallId(13), &stateEffect);
    EXPECT_EQ(LibraryBySmallId(11), opened[0]);
    EXPECT_EQ(LibraryBySmallId(2), nullptr);

    // The object still exists after closing, so the lookup depends on being open; the clear below
    // covers destruction.
    opened[1]->CloseLibrary();
    EXPECT_EQ(LibraryById(46), nullptr) << "a closed library is not found";
    libraries.clear();
    EXPECT_EQ(LibraryById(2), nullptr);
}

// With no pictures, index 0 is out of range rather than missing, so nothing is queued, and having
// number 3 set does not make the library findable.
TEST_F(ZvImagesTest, LibraryWithoutItsFileHasNoPicturesAndIsNotFound) {
    TEngZvImages& missing = OpenExisting("Data/Prguse.qzl", 3);
    EXPECT_EQ(missing.ImageCount(), 0);
    EXPECT_EQ(missing.FetchImage(0), nullptr);
    EXPECT_EQ(LibraryById(3), nullptr);
    EXPECT_TRUE(queued.empty());
}

}  // namespace
}  // namespace vq::engine
