// Screenshots: the program's own last picture, numbered after the files already there, and a chat
// line only for a file that was written.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/MainFormGate.h"
#include "engine/EngImpl.h"
#include "platform/image/PictureDecode.h"
#include "world/DrawScrn.h"

namespace vq::test {
namespace {

// Takes screenshots through the main form and checks the bitmap's content, its number and the chat
// line. Each test fills the Images folder first, because the number follows from the files found
// there, and then calls SaveScreenshot on a form whose engine runs. The sound library's name is
// set before a form starts that engine and is cleared again after the test.
class MainFormScreenshotTest : public MainFormGate {
protected:
    void SetUp() override {
        MainFormGate::SetUp();
        engine::TEngImpl::SetBassLibraryName(VQ_TEST_BASS);
    }
    void TearDown() override {
        MainFormGate::TearDown();
        engine::TEngImpl::SetBassLibraryName("");
    }

    TfrmMain& ShownForm() {
        TfrmMain& form = MakeForm();
        form.FormShow();
        EXPECT_TRUE(form.EngineReady());
        return form;
    }

    // Takes the numbers 00 to count - 1, so the next free number is count itself. The content is
    // no bitmap; only the names matter.
    void MakeShots(int count) {
        for (int i = 0; i < count; ++i) folder_.Write("Images/Images" + TwoDigits(i) + ".bmp", "taken");
    }
    // Pads to at least two digits: 5 gives 05, while 100 stays 100.
    static std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

    std::vector<std::string> ChatTexts(TfrmMain& form) {
        std::vector<std::string> texts;
        for (const auto& line : form.DrawScreen().ChatLines) texts.push_back(line.Text);
        return texts;
    }
    static std::string ChatLineOf(const std::string& file) { return GbkText(u8"[屏幕载图：") + file + "]"; }
};

TEST_F(MainFormScreenshotTest, SavesTheProgramsOwnPictureUnderTheNextFreeNumber) {
    std::string colors(1024, '\0');
    // A colour takes four bytes, so colour 219 starts at byte 876 and its red is byte 878.
    colors[4 * 219 + 2] = 0x40;  // red of colour 219
    folder_.Write("Vq/Color.dat", colors);
    MakeShots(5);
    TfrmMain& form = ShownForm();
    engine::TEngImpl::Instance()->Device()->Clear(0xFF123456);

    form.SaveScreenshot();
    // The second call has to count the file the first one just wrote, which moves it from 05 to
    // 06.
    form.SaveScreenshot();

    const std::string shot = folder_.Read("Images/Images05.bmp");
    const image::DecodeResult decoded =
        image::DecodePicture(std::span(reinterpret_cast<const uint8_t*>(shot.data()), shot.size()));
    ASSERT_TRUE(decoded.Ok());
    EXPECT_EQ(decoded.picture.width, 800);
    EXPECT_EQ(decoded.picture.height, 600);
    EXPECT_EQ(decoded.picture.pixels[0] & 0xFFFFFFu, 0x123456u);
    EXPECT_EQ(decoded.picture.pixels.back() & 0xFFFFFFu, 0x123456u);
    EXPECT_FALSE(folder_.Read("Images/Images06.bmp").empty());

    EXPECT_EQ(ChatTexts(form), (std::vector<std::string>{ChatLineOf("Images05.bmp"), ChatLineOf("Images06.bmp")}));
    EXPECT_EQ(form.DrawScreen().ChatLines[0].Foreground, 0x000040u);  // stored with red and blue exchanged
    EXPECT_EQ(form.DrawScreen().ChatLines[0].Background, 0xFFFFFFu);
}

TEST_F(MainFormScreenshotTest, NumbersFrom100KeepAllTheirDigits) {
    MakeShots(100);
    TfrmMain& form = ShownForm();
    form.SaveScreenshot();
    EXPECT_FALSE(folder_.Read("Images/Images100.bmp").empty());
    EXPECT_EQ(ChatTexts(form), std::vector<std::string>{ChatLineOf("Images100.bmp")});
}

TEST_F(MainFormScreenshotTest, NoChatLineWhenNothingWasWritten) {
    // A plain file of that name stands where the folder must be, so the bitmap cannot be written.
    folder_.Write("Images", "a file where the folder should be");
    TfrmMain& shown = ShownForm();
    shown.SaveScreenshot();
    EXPECT_TRUE(ChatTexts(shown).empty());

    form_.reset();
    // With the blocking file gone, only the lack of a picture can stop this second attempt.
    std::filesystem::remove(folder_.Path() / "Images");
    TfrmMain& withoutEngine = MakeForm();  // never shown: no picture to save
    withoutEngine.SaveScreenshot();
    EXPECT_TRUE(ChatTexts(withoutEngine).empty());
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "Images/Images00.bmp"));
}

}  // namespace
}  // namespace vq::test
