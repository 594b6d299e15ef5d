#pragma once
// The client the whole-frame fuzz targets feed: the main form with its game socket replaced (reads
// hand over the fuzzed text, requests and hand-offs go nowhere), in a game folder of its own holding
// the one file the form needs, on the manual clock. It lives for the whole run.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <span>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/BodyCodec.h"
#include "core/ClMain.h"
#include "core/HeaderCodec.h"
#include "dialogs/FState.h"
#include "dialogs/notice/MessageBoxWindow.h"
#include "lib/ImageLibraryWriter.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/fs/GamePath.h"
#include "platform/os/OpenUrl.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"

namespace vq::fuzz {

class FuzzMainForm : public TfrmMain {
public:
    using TfrmMain::TfrmMain;
    std::string toRead;

protected:
    bool SocketConnected() override { return true; }
    void SocketWriteText(const std::string&) override {}
    std::string SocketReadText(TCustomWinSocket&) override { return std::exchange(toRead, {}); }
    void OpenGameSocket(const std::string&, int32_t) override {}
};

// One server frame: the header's fields and the body as it travels (encoded already).
inline std::string Frame(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series, int32_t session,
                         const std::string& body) {
    return "#" + EncodeHeader(BuildHeader(ident, recog, param, tag, series, session)) + body + "!";
}

// A message body from the input: encoded text, encoded bytes, or raw text as received (maybe not
// encoded), of at most maxLength characters before encoding.
inline std::string FuzzedBody(FuzzedDataProvider& input, size_t maxLength) {
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: return EncodeBodyText(input.ConsumeRandomLengthString(maxLength));
        case 1: {
            const std::string bytes = input.ConsumeRandomLengthString(maxLength);
            return EncodeBodyBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        }
        default: return input.ConsumeRandomLengthString(maxLength);
    }
}

// The libraries the bars of play draw from: the strips and the globes, the fill over a creature's head
// and the group panel's bars.
inline void WriteFigurePictures(const std::filesystem::path& folder) {
    const auto solid = [](int width, int height, uint32_t argb) {
        return tools::FixturePicture{width, height, 0, 0, std::vector<uint32_t>(size_t(width) * height, argb)};
    };
    tools::FixturePictures skin(9), bars(2), panel(340);
    skin[6] = skin[7] = solid(40, 60, 0xFFC02020);  // the globes
    skin[8] = solid(100, 6, 0xFFE0C020);             // the strip
    bars[0] = solid(40, 4, 0xFF404040);              // the frame and the fill over a creature's head
    bars[1] = solid(40, 4, 0xFFC02020);
    panel[337] = solid(130, 34, 0xFF303030);  // a member's frame, its hit point and magic bars
    panel[338] = panel[339] = solid(60, 4, 0xFF20C040);
    const auto write = [&](const char* path, const tools::FixturePictures& pictures) {
        const tools::LibraryFiles files =
            tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        tools::WriteLibraryFiles((folder / path).string(), files);
    };
    std::filesystem::create_directories(folder / "Data");
    write("Vq/V-GamePlan.qil", skin);
    write("Data/Prguse3.qil", bars);
    write("Vq/GamePlan.qil", panel);
}

// A game folder with the one file the form needs and the bars' pictures; the debug log goes to /dev/null.
inline std::filesystem::path MakeGameFolder(const std::string& prefix) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Vq");
    tools::StdItemNumbers numbers{};
    const std::string line = tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n";
    if (std::FILE* file = std::fopen((folder / "Vq" / "StdItem.txt").c_str(), "wb")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
    WriteFigurePictures(folder);
    std::error_code error;
    std::filesystem::create_symlink("/dev/null", folder / "!FAQQ9Log.ui", error);
    return folder;
}

struct FuzzClient {
    sys::ManualClock clock{5000};
    sys::ScopedClock clockScope{clock};
    app::Application application;
    TFrmDlg dialogs;
    std::unique_ptr<FuzzMainForm> form;

    explicit FuzzClient(const std::string& folderPrefix) {
        fs::SetGameFolder(MakeGameFolder(folderPrefix).string());
        dialogs.MessageBox().Answerer = [](const std::string&, int) { return mrOk; };
        // Web addresses the server names are handed to no browser here.
        os::SetProgramStarter([](const std::vector<std::string>&) { return true; });
        FrmDlg = &dialogs;
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form = std::make_unique<FuzzMainForm>(std::move(setup));
        form->FormCreate();
    }
};

}  // namespace vq::fuzz
