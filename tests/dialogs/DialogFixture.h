#pragma once
// The dialog form on a started engine with time on a manual clock: a skin library with the message
// box's frames and button faces, an item library with die faces, a main form that only records its
// requests, and the modal loops' frame hook, which moves the clock one frame on and runs the test's
// step for that frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Actor.h"
#include "core/ClMain.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "engine/DrawEIImages.h"
#include "engine/EngImpl.h"
#include "engine/EngVorn3QIL.h"
#include "lib/GateCodec.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "platform/window/HeadlessWindow.h"
#include "support/FakeHostWindow.h"
#include "support/TempFolder.h"
#include "world/GameState.h"
#include "world/MShare.h"

namespace vq::test {

// A main form that is only a request sender: not created, its socket always connected.
class RecordingMainForm : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    std::vector<std::string> sent;

    // The identifiers of the requests sent so far.
    std::vector<uint16_t> Idents() const {
        std::vector<uint16_t> idents;
        for (const std::string& frame : sent) {
            // "#", the frame counter's digits, then the 32 characters of the header.
            const size_t header = frame.find_first_not_of("0123456789", 1);
            idents.push_back(tools::GateDecodeHeader(frame.substr(std::min(header, frame.size()))).ident);
        }
        return idents;
    }

protected:
    bool SocketConnected() override { return true; }
    void SocketWriteText(const std::string& text) override { sent.push_back(text); }
    // A test that runs the form's creation opens no socket.
    void OpenGameSocket(const std::string&, int32_t) override {}
};

class DialogFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kFrameMs = 31;
    static constexpr int kMaxFrames = 2000;
    // Pictures of the skin: the three frames, and the faces of the answer and close buttons.
    static constexpr int kOkFace = 10, kCancelFace = 12, kCloseFace = 14;
    static constexpr int kFrameWidth = 430, kFrameHeight = 170;     // style 0 and 1
    static constexpr int kTallWidth = 260, kTallHeight = 340;       // style 2
    static constexpr int kFirstDieFace = 376;                       // 375 + face 1

    void SetUp() override {
        engine = engine::GetEngineInterface(engine::kEngineVersion);
        engine->System_PutWindow(engine::kStateHostWindow, &hostWindow);
        engine->System_PutBool(engine::kStateUseSound, false);
        engine->System_PutInt(engine::kStateScreenWidth, 800);
        engine->System_PutInt(engine::kStateScreenHeight, 600);
        engine->System_PutBool(engine::kStateTextureFilter, false);
        ASSERT_TRUE(engine->System_Initiate());
        ImageDraw = std::make_unique<engine::TEiImageDraw>();
        ImageDraw->FontName = u"宋体";
        ImageDraw->FontSize = 12;
        ImageDraw->InitFonts();

        previousFolder = fs::GameFolder();
        fs::SetGameFolder(folder.Path().string());
        engine::TEngZvImages::ForgetPowerOfTwoRule();
        skin = OpenLibrary("Vq/V-GamePlan.qil", SkinPictures());
        items = OpenLibrary("Vq/Data/Items.qil", DiePictures());

        mainForm = std::make_unique<RecordingMainForm>(MainFormSetup{std::make_unique<window::HeadlessWindow>(), {}, {}});
        dlg = std::make_unique<TFrmDlg>();
        FrmDlg = dlg.get();
        dlg->MessageBox().Libs = {skin.get(), items.get()};
        ModalFrame = [this] {
            clock.Advance(kFrameMs);
            ++frames;
            if (onFrame) onFrame(frames);
            if (frames > kMaxFrames && dlg->DMsgDlg->Visible) {
                ADD_FAILURE() << "a modal loop ran on for " << frames << " frames";
                dlg->MessageBox().DbtCloseMsgDlgClick();
            }
        };
    }

    void TearDown() override {
        ModalFrame = nullptr;
        FrmDlg = nullptr;
        dlg.reset();
        mainForm.reset();
        skin.reset();
        items.reset();
        ImageDraw.reset();
        fs::SetGameFolder(previousFolder);
        ResetGameState();
    }

    // The player's figures the bar shows, as the bar tests read them: level 27, HP 30/60, MP 45/60,
    // experience 250/1000, weight 30/120.
    static void SetBarFigures(TActor& player) {
        player.Abil.Level = 27;
        player.Abil.HP = 30;
        player.Abil.MaxHP = 60;
        player.Abil.MP = 45;
        player.Abil.MaxMP = 60;
        player.Abil.Exp = 250;
        player.Abil.MaxExp = 1000;
        player.Abil.Weight = 30;
        player.Abil.MaxWeight = 120;
    }

    // One frame with only the window (and its children) drawn on a blue-grey screen.
    std::vector<uint32_t> PaintWindow(engine::TEngDConTrol* window) {
        EXPECT_TRUE(engine->Gfx_BeginScene(nullptr));
        engine->Gfx_ClearTarget(0xFF406080);
        window->PaintTree(2);
        engine->Gfx_FinishScene();
        const gpu::Device& device = *engine::TEngImpl::Instance()->Device();
        return {device.BackBuffer(), device.BackBuffer() + size_t(800) * 600};
    }

    // A picture of one colour with a 2-pixel border of another.
    static tools::FixturePicture Framed(int width, int height, uint32_t fill, uint32_t border) {
        tools::FixturePicture picture{width, height, 0, 0, {}};
        picture.argb.resize(size_t(width) * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool edge = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
                picture.argb[size_t(y) * width + x] = edge ? border : fill;
            }
        return picture;
    }

    // The picture drawn at the given offset from its point.
    static tools::FixturePicture Offset(tools::FixturePicture picture, int16_t x, int16_t y) {
        picture.offsetX = x;
        picture.offsetY = y;
        return picture;
    }

    static tools::FixturePictures SkinPictures() {
        tools::FixturePictures pictures(105);
        pictures[kOkFace] = Framed(60, 22, 0xFF3070C0, 0xFFE0E0E0);
        pictures[kOkFace + 1] = Framed(60, 22, 0xFF2050A0, 0xFFFFFFFF);
        pictures[kCancelFace] = Framed(60, 22, 0xFFC07030, 0xFFE0E0E0);
        pictures[kCancelFace + 1] = Framed(60, 22, 0xFFA05020, 0xFFFFFFFF);
        pictures[kCloseFace] = Framed(14, 14, 0xFFB02020, 0xFFFFFFFF);
        pictures[102] = Framed(kFrameWidth, kFrameHeight, 0xFF303848, 0xFFC0A060);
        pictures[103] = Framed(kTallWidth, kTallHeight, 0xFF304830, 0xFFC0A060);
        pictures[104] = Framed(kFrameWidth, kFrameHeight, 0xFF483030, 0xFFC0A060);
        return pictures;
    }

    // Faces 1..14, each its own colour.
    static tools::FixturePictures DiePictures() {
        tools::FixturePictures pictures(kFirstDieFace + 14);
        for (int face = 1; face <= 14; ++face)
            pictures[size_t(kFirstDieFace + face - 1)] = Framed(24, 24, 0xFF000000u | uint32_t(face * 0x111111), 0xFFFFFFFF);
        return pictures;
    }

    std::unique_ptr<engine::TEngZvImages> OpenLibrary(const std::string& relative, const tools::FixturePictures& pictures) {
        const tools::LibraryFiles files = tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        EXPECT_TRUE(tools::WriteLibraryFiles((folder.Path() / relative).string(), files));
        auto library = std::make_unique<engine::TEngZvImages>();
        library->FileName = relative;
        std::replace(library->FileName.begin(), library->FileName.end(), '/', '\\');
        library->OpenLibrary();
        return library;
    }

    sys::ManualClock clock{1000};
    sys::ScopedClock clockScope{clock};
    FakeHostWindow hostWindow;
    engine::Ref<engine::IEng> engine;
    TempFolder folder;
    std::string previousFolder;
    std::unique_ptr<engine::TEngZvImages> skin;
    std::unique_ptr<engine::TEngZvImages> items;
    std::unique_ptr<RecordingMainForm> mainForm;
    std::unique_ptr<TFrmDlg> dlg;
    // Frames run so far; the tests set it to 0 before a box to count that box's frames.
    int frames = 0;
    // The test's step in frame n (from 1).
    std::function<void(int frame)> onFrame;
};

}  // namespace vq::test
