#pragma once
// A main form made on a headless window whose game socket starts at the fake login gate, with helpers
// to run the application loop on the manual clock and to read the debug log.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClMain.h"
#include "lib/StdItemFile.h"
#include "platform/app/Application.h"
#include "platform/fs/GamePath.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/HeadlessWindow.h"
#include "support/FakeGateServer.h"
#include "support/TempFolder.h"
#include "support/WaitFor.h"
#include "world/GameState.h"
#include "world/MShare.h"
#include "world/MShareItems.h"

namespace vq::test {

class MainFormGate : public ::testing::Test {
protected:
    void SetUp() override {
        fs::SetGameFolder(folder_.Path().string());
        tools::StdItemNumbers numbers{};
        folder_.Write("Vq/StdItem.txt", tools::StdItemLine(1, GbkText(u8"木剑"), numbers) + "\r\n");
    }
    void TearDown() override {
        form_.reset();
        fs::SetGameFolder(".");
        ResetGameState();
    }

    // Creates the form; its socket opens towards loginPort (the fake login gate by default).
    TfrmMain& MakeForm(std::string tagArgument = {}, int loginPort = -1) {
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        setup.launcher.loginAddress = "127.0.0.1";
        setup.launcher.loginPort = static_cast<uint16_t>(loginPort >= 0 ? loginPort : gate_.Port(FakeGate::Login));
        setup.tagArgument = std::move(tagArgument);
        form_ = std::make_unique<TfrmMain>(std::move(setup));
        form_->FormCreate();
        return *form_;
    }

    // Runs the application loop, 1 ms of the manual clock between turns, until done() holds; false after
    // timeoutMs of real time.
    bool Pump(const std::function<bool()>& done, int timeoutMs = test::kTestDeadlineMs) {
        return test::WaitFor(
            [&] {
                if (done()) return true;
                application_.ProcessMessages();
                if (done()) return true;
                clock_.Advance(1);
                return false;
            },
            timeoutMs);
    }

    // Logs in through the login and selection gates to the game gate as "Hero".
    TfrmMain& EnterGameGate() {
        const uint16_t selectionPort = gate_.Port(FakeGate::Selection);
        const uint16_t gamePort = gate_.Port(FakeGate::Game);
        gate_.Run(FakeGate::Login,
                  {test::SendMessage(Header(530), "127.0.0.1/" + std::to_string(selectionPort) + "/77"),
                   test::ExpectClosed()});
        gate_.Run(FakeGate::Selection, {test::ExpectRequest(100),
                                        test::SendMessage(Header(525), "127.0.0.1/" + std::to_string(gamePort)),
                                        test::ExpectClosed()});
        gate_.Run(FakeGate::Game, {test::ExpectPlainFrame("**hero/Hero/77/920080512/0")});
        TfrmMain& form = MakeForm();
        form.Account = "hero";
        form.CharName = "Hero";
        EXPECT_TRUE(Pump([&] { return gate_.Done(); }));
        return form;
    }

    // The debug log's lines without their time stamps.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::ifstream file(folder_.Path() / "!FAQQ9Log.ui", std::ios::binary);
        for (std::string line; std::getline(file, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line.size() > 9 ? line.substr(9) : line);
        }
        return lines;
    }

    static tools::GateHeader Header(uint16_t ident, int32_t recog = 0, int32_t param = 0, int32_t tag = 0,
                                    int32_t series = 0) {
        tools::GateHeader header;
        header.ident = ident;
        header.recog = recog;
        header.param = param;
        header.tag = tag;
        header.series = series;
        return header;
    }

    sys::ManualClock clock_{5000};
    sys::ScopedClock clockScope_{clock_};
    TempFolder folder_;
    app::Application application_;
    FakeGateServer gate_;
    std::unique_ptr<TfrmMain> form_;
};

}  // namespace vq::test
