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

// A game folder with the one file the form needs; the debug log goes to /dev/null.
inline std::filesystem::path MakeGameFolder(const std::string& prefix) {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "Vq");
    tools::StdItemNumbers numbers{};
    const std::string line = tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n";
    if (std::FILE* file = std::fopen((folder / "Vq" / "StdItem.txt").c_str(), "wb")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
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
