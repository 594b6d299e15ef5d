// The demo folder holds every picture the login road draws, readable by the engine's library
// reader and fitting where the screens and windows place it, and the files start-up needs.
#include "lib/DemoFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <array>
#include <set>

#include "core/NewAccount.h"
#include "engine/EngVorn3QILFile.h"
#include "platform/fs/FileReader.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureDecode.h"
#include "DemoFolderOnce.h"
#include "world/MShareItems.h"

namespace vq::tools {
namespace {

using test::kSkin;
constexpr int32_t kSkinDownloadId = 201;
constexpr const char* kPrguse = "Data\\Prguse.qil";
constexpr const char* kPrguse3 = "Data\\Prguse3.qil";
constexpr const char* kChrSel = "Data\\ChrSel.qil";
constexpr const char* kGamePlan = "Vq\\GamePlan.qil";

struct Pic {
    const char* library;
    int number;
};

// A picture drawn at (x, y) inside its parent picture (no parent: the 800 × 600 drawing area).
struct Placement {
    Pic picture;
    Pic parent;
    int x;
    int y;
};

const Placement kPlacements[] = {
    // Login screen: background, door frames at the centre, the buttons' pressed faces.
    {{kSkin, 156}, {}, 0, 0},
    {{kSkin, 157}, {}, 268, 282}, {{kSkin, 162}, {}, 268, 282}, {{kSkin, 166}, {}, 268, 282},
    {{kSkin, 168}, {kSkin, 156}, 90, 557}, {{kSkin, 169}, {kSkin, 156}, 268, 557},
    {{kSkin, 170}, {kSkin, 156}, 448, 557}, {{kSkin, 171}, {kSkin, 156}, 614, 557},
    // Server list: window, close button, the lowest server button and its pressed face.
    {{kPrguse, 256}, {}, 0, 0}, {{kPrguse, 64}, {kPrguse, 256}, 245, 31},
    {{kPrguse3, 2}, {kPrguse, 256}, 65, 325}, {{kPrguse3, 3}, {kPrguse, 256}, 65, 325},
    // Character selection: background and buttons.
    {{kSkin, 65}, {}, 0, 0},
    {{kSkin, 67}, {kSkin, 65}, 134, 454}, {{kSkin, 67}, {kSkin, 65}, 685, 454},
    {{kSkin, 68}, {kSkin, 65}, 385, 456}, {{kSkin, 69}, {kSkin, 65}, 348, 486},
    {{kSkin, 70}, {kSkin, 65}, 347, 506}, {{kPrguse3, 405}, {kSkin, 65}, 346, 527},
    {{kSkin, 71}, {kSkin, 65}, 379, 547},
    // Create-character window at its right-hand place, and its buttons.
    {{kSkin, 66}, {}, 425, 58},
    {{kSkin, 74}, {kSkin, 66}, 48, 157}, {{kSkin, 76}, {kSkin, 66}, 93, 157},
    {{kSkin, 75}, {kSkin, 66}, 138, 157}, {{kSkin, 21}, {kSkin, 66}, 183, 157},
    {{kSkin, 78}, {kSkin, 66}, 93, 231}, {{kSkin, 77}, {kSkin, 66}, 138, 231},
    {{kPrguse, 79}, {kSkin, 66}, 76, 308}, {{kPrguse, 80}, {kSkin, 66}, 170, 308},
    {{kSkin, 79}, {kSkin, 66}, 104, 361}, {{kSkin, 80}, {kSkin, 66}, 248, 31},
    // Message-box frames of the three styles, centred.
    {{kSkin, 104}, {}, 0, 0}, {{kSkin, 102}, {}, 0, 0}, {{kSkin, 103}, {}, 0, 0},
};

class DemoFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = test::DemoFolderOnce();
        ASSERT_FALSE(folder_.empty());
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_);
    }
    void TearDown() override { fs::SetGameFolder(previousFolder_); }

    // The picture's size as the engine's reader decodes it, from the library or, for a picture the
    // folder leaves out of a compressed library, from the record the resource server hands out;
    // 0 × 0 when it is absent.
    std::pair<int, int> Size(Pic pic) {
        engine::ImageLibraryFile library;
        if (!library.Open(pic.library)) return {0, 0};
        std::optional<engine::QilPicture> picture = library.Decode(pic.number, false);
        if (!picture && pic.library == std::string_view(kSkin)) {
            for (const DemoDownload& download : Downloads()) {
                if (download.libraryId == kSkinDownloadId && download.index == pic.number)
                    picture = engine::DecodeCompressedRecord(download.record, library.Palette(), false);
            }
        }
        return picture ? std::pair{picture->width, picture->height} : std::pair{0, 0};
    }

    // The pictures the resource server hands out: made once, and only for the tests that look at them.
    static const std::vector<DemoDownload>& Downloads() {
        static const std::vector<DemoDownload> downloads = DemoDownloads();
        return downloads;
    }

    std::string folder_;
    std::string previousFolder_;
};

TEST_F(DemoFolderTest, EveryPictureOfTheLoginRoadExistsAndFitsWhereItIsDrawn) {
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(std::string(placement.picture.library) + " " + std::to_string(placement.picture.number));
        auto [width, height] = Size(placement.picture);
        ASSERT_GT(width, 0);
        auto [parentWidth, parentHeight] = placement.parent.library ? Size(placement.parent) : std::pair{800, 600};
        EXPECT_LE(placement.x + width, parentWidth);
        EXPECT_LE(placement.y + height, parentHeight);
    }
    // The full-screen pictures cover the screen; the door is the strip the login screen centres.
    EXPECT_EQ(Size({kSkin, 156}), std::pair(800, 600));
    EXPECT_EQ(Size({kSkin, 65}), std::pair(800, 600));
    for (int frame = 157; frame <= 166; ++frame) EXPECT_EQ(Size({kSkin, frame}), std::pair(264, 35)) << frame;
}

TEST_F(DemoFolderTest, EveryFigureOfTheSelectionScreenExists) {
    // Jobs 0 to 2: statue and come-alive frames from 60 + 40 j + 120 s, standing frames from
    // 40 + 40 j + 120 s; job 3 from the other library; the light effect from picture 4 on.
    std::vector<Pic> figures;
    for (int job = 0; job <= 2; ++job) {
        for (int sex = 0; sex <= 1; ++sex) {
            for (int f = 0; f <= 12; ++f) figures.push_back({kChrSel, 60 + 40 * job + 120 * sex + f});
            for (int f = 0; f <= 15; ++f) figures.push_back({kChrSel, 40 + 40 * job + 120 * sex + f});
        }
    }
    for (int f = 0; f <= 12; ++f) figures.insert(figures.end(), {{kGamePlan, 80 + f}, {kGamePlan, 96 + f}});
    for (int f = 0; f <= 15; ++f) figures.insert(figures.end(), {{kGamePlan, 130 + f}, {kGamePlan, 50 + f}});
    for (int f = 0; f <= 13; ++f) figures.push_back({kChrSel, 4 + f});
    for (Pic figure : figures) {
        auto [width, height] = Size(figure);
        // The figure furthest right and down stands at (520, 105) on the right-hand slot.
        EXPECT_GT(width, 0) << figure.library << " " << figure.number;
        EXPECT_LE(520 + width, 800) << figure.library << " " << figure.number;
        EXPECT_LE(105 + height, 600) << figure.library << " " << figure.number;
    }
}

TEST_F(DemoFolderTest, TheLoginBackgroundIsLeftOutOfTheCompressedSkinForTheResourceServer) {
    engine::ImageLibraryFile skin;
    ASSERT_TRUE(skin.Open(kSkin));
    EXPECT_EQ(skin.Kind(), engine::QilKind::Compressed);
    ASSERT_GT(skin.IndexCount(), 157);
    EXPECT_EQ(skin.IndexEntry(156).offset, 0) << "fetched, not stored";
    EXPECT_NE(skin.IndexEntry(157).offset, 0);
    ASSERT_EQ(Downloads().size(), 1u);
    EXPECT_EQ(Downloads()[0].libraryId, kSkinDownloadId);
    EXPECT_EQ(Downloads()[0].index, 156);

    // A plain skin left by an older folder would be opened in place of the compressed one (on a copy:
    // the shared folder stays as written).
    const vq::test::TempFolder own;
    ASSERT_TRUE(test::CopyDemoFolder(own.Path()));
    fs::SetGameFolder(own.Path().string());
    const std::filesystem::path plain = own.Path() / "Vq/V-GamePlan.qil";
    std::filesystem::copy_file(fs::ResolvePath(kSkin), plain);
    ASSERT_TRUE(WriteDemoFolder(own.Path().string()));
    EXPECT_FALSE(std::filesystem::exists(plain));
}

// The register form's background is of the form's size, and each field's row holds a caption left of
// the field (more than the panel's colour there).
TEST_F(DemoFolderTest, TheRegisterFormsBackgroundCaptionsItsFields) {
    const std::optional<std::string> bytes =
        fs::ReadWholeFile(fs::ResolvePath(TFrmNewAccount::kBackgroundFile), uint64_t{1} << 24);
    ASSERT_TRUE(bytes);
    const image::DecodeResult decoded =
        image::DecodePicture({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    ASSERT_TRUE(decoded.Ok());
    const image::Picture& panel = decoded.picture;
    ASSERT_EQ((std::array{panel.width, panel.height}), (std::array{358, 417}));
    const struct {
        int fieldX, y;
    } fields[] = {{96, 31}, {96, 52}, {96, 73}, {128, 142}, {128, 163}, {128, 184}, {128, 205},
                  {128, 226}, {128, 247}, {96, 288}, {96, 310}, {96, 332}, {96, 354}};
    for (const auto& f : fields) {
        std::set<uint32_t> colours;
        for (int y = f.y; y < f.y + 18; ++y)
            for (int x = 10; x < f.fieldX - 4; ++x) colours.insert(panel.pixels[size_t(y) * 358 + size_t(x)]);
        EXPECT_GT(colours.size(), 1u) << "no caption left of the field at " << f.fieldX << ", " << f.y;
    }
}

TEST_F(DemoFolderTest, HoldsTheColourTableAndTheStandardItems) {
    EXPECT_EQ(std::filesystem::file_size(fs::ResolvePath("Vq\\Color.dat")), 1024u);
    EXPECT_GT(LoadStdItems(), 0);
    ASSERT_NE(StdItemByIndex(1), nullptr);
}

}  // namespace
}  // namespace vq::tools
