// Interface pictures: slot files, loading with opaque black made transparent, and the sweep.
#include "core/UiImages.h"

#include <gtest/gtest.h>

#include "engine/Eng.h"
#include "platform/fs/GamePath.h"
#include "platform/image/PictureWrite.h"
#include "platform/sys/Clock.h"
#include "support/FakeHostWindow.h"
#include "support/TempFolder.h"

namespace vq {
namespace {

// Runs the engine on a fake window without sound, with a temporary game folder and a clock that
// moves only when a test advances it.
class UiImagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Slot files have paths relative to the game folder, so it is set before a picture is
        // asked for.
        fs::SetGameFolder(folder.Path().string());
        engine = engine::GetEngineInterface(engine::kEngineVersion);
        engine->System_PutWindow(engine::kStateHostWindow, &window);
        engine->System_PutBool(engine::kStateUseSound, false);
        ASSERT_TRUE(engine->System_Initiate());
    }
    // The game folder is global and is put back before the temporary folder is destroyed with the
    // fixture.
    void TearDown() override { fs::SetGameFolder("."); }

    // A 2 × 1 picture: opaque black, then dark grey.
    void WritePicture(const char* relative) {
        image::Picture picture;
        picture.width = 2;
        picture.height = 1;
        picture.pixels = {0xFF000000u, 0xFF101010u};
        std::vector<uint8_t> png = image::EncodePng(picture);
        folder.Write(relative, std::string(png.begin(), png.end()));
    }
    // A failed lock gives 0xDEADBEEF, which equals neither expected pixel and so fails the
    // comparison. The pixel is copied out before the unlock, since the pointer is good only while
    // the lock is held.
    uint32_t PixelOf(engine::TEngEIImages* picture, int x) {
        uint32_t* p = engine->Texture_LockRect(picture->Texture.get(), true, 0, 0, 0, 0);
        uint32_t value = p ? p[x] : 0xDEADBEEF;
        engine->Texture_UnlockRect(picture->Texture.get());
        return value;
    }

    sys::ManualClock clock{100000};
    sys::ScopedClock clockScope{clock};
    test::TempFolder folder;
    test::FakeHostWindow window;
    engine::Ref<engine::IEng> engine;
};

// The numbering has breaks. Slots 37 and 53 give map numbers 307 and 323, the slot plus 270, but
// slot 28 gives 306; slots 31 and 34 to 36 have no file.
TEST_F(UiImagesTest, SlotFiles) {
    const std::pair<int, const char*> slots[] = {
        {0, ".\\Data\\Ui\\HeroStatusWindow.uib"}, {12, ".\\Data\\Books\\1\\5.uib"},
        {15, ".\\Data\\Books\\2\\1.uib"},         {19, ".\\Data\\Books\\6\\1.uib"},
        {28, ".\\Data\\Minimap\\306.mmap"},       {37, ".\\Data\\Minimap\\307.mmap"},
        {53, ".\\Data\\Minimap\\323.mmap"},       {31, ""}, {34, ""}, {35, ""}, {36, ""},
    };
    for (const auto& [slot, file] : slots) EXPECT_EQ(TUiImages::SlotFile(slot), file) << slot;
}

TEST_F(UiImagesTest, PicturesLoadWithBlackTransparentAndAreDroppedWhenUnused) {
    WritePicture("Data/Minimap/307.mmap");
    // The extension is in capitals while SlotFile gives ".mmap", so the load must find the file
    // whatever its case.
    WritePicture("Data/Minimap/323.MMAP");
    TUiImages images(engine.get());
    // Slots run from 0 to 53; the numbers just outside give null, unlike a slot without a file.
    EXPECT_EQ(images.Picture(-1), nullptr);
    EXPECT_EQ(images.Picture(54), nullptr);
    engine::TEngEIImages* empty = images.Picture(31);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->Texture) << "a slot without a file keeps an empty picture";

    engine::TEngEIImages* last = images.Picture(53);
    ASSERT_TRUE(last && last->Texture);
    engine::TEngEIImages* first = images.Picture(37);
    ASSERT_TRUE(first && first->Texture);
    EXPECT_EQ(PixelOf(first, 0), 0u);
    EXPECT_EQ(PixelOf(first, 1), 0xFF101010u) << "dark grey stays opaque";
    EXPECT_EQ(images.Picture(37), first) << "kept while in use";

    // Ten minutes without a request: the next sweep drops it, and it loads afresh from its file.
    clock.Advance(300000);
    images.Picture(53);
    // Slot 37 was last asked for at 100000, so at 700001 it has been idle for 600001 ms, just over
    // ten minutes. Slot 53 was asked for at 400000 and stays. The request on the next line sets
    // off the sweep, after which `first` must not be used.
    clock.Advance(300001);
    images.Picture(53);
    // With the file gone, a fresh load gives an empty picture, which tells it apart from a picture
    // that was kept.
    std::filesystem::remove(folder.Path() / "Data/Minimap/307.mmap");
    engine::TEngEIImages* again = images.Picture(37);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Texture) << "reloaded from the removed file";
    EXPECT_TRUE(images.Picture(53)->Texture) << "asked for within ten minutes";
}

}  // namespace
}  // namespace vq
