#pragma once
// The native windows' tests: a form manager over a headless window with the manual clock, keys sent
// the way the window sends them, due timers run on demand, and a main form whose game socket records
// every frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ClMain.h"
#include "core/MsgBox.h"
#include "core/NativeForms.h"
#include "platform/app/Timer.h"
#include "platform/forms/FormManager.h"
#include "platform/sys/Clock.h"
#include "platform/window/HeadlessWindow.h"
#include "platform/window/VirtualKey.h"
#include "world/GameState.h"

namespace native_test {

class RecordingMainForm : public vq::TfrmMain {
public:
    using TfrmMain::TfrmMain;
    std::vector<std::string> sent;

protected:
    bool SocketConnected() override { return true; }
    void SocketWriteText(const std::string& text) override { sent.push_back(text); }
};

struct NativeFormsTest : ::testing::Test {
    vq::sys::ManualClock clock{1000};
    vq::sys::ScopedClock scope{clock};
    vq::window::HeadlessWindow window;
    vq::forms::FormManager manager{&window};
    std::vector<std::string> hints;

    NativeFormsTest() {
        vq::SetHintBoxHandler([this](const std::string& text) { hints.push_back(text); });
    }
    ~NativeFormsTest() override {
        vq::SetHintBoxHandler(nullptr);
        vq::NativeHooks = {};
        vq::ResetGameState();
    }

    // A main form that is only a request sender: not created, its socket always connected.
    std::unique_ptr<RecordingMainForm> MakeMainForm() {
        vq::MainFormSetup setup;
        setup.window = std::make_unique<vq::window::HeadlessWindow>();
        return std::make_unique<RecordingMainForm>(std::move(setup));
    }

    bool Send(vq::window::WindowEvent e) { return manager.HandleEvent(e); }
    void KeyDown(uint16_t key, vq::window::ShiftState shift = 0) {
        vq::window::WindowEvent e;
        e.kind = vq::window::EventKind::KeyDown;
        e.key = key;
        e.shift = shift;
        Send(e);
        e.kind = vq::window::EventKind::KeyUp;
        Send(e);
    }
    void Type(const std::string& gbk) {
        for (char c : gbk) {
            vq::window::WindowEvent e;
            e.kind = vq::window::EventKind::Char;
            e.text = std::string(1, c);
            Send(e);
        }
    }
    // Enter as the window sends it: the key, then its character.
    void Enter() {
        vq::window::WindowEvent e;
        e.kind = vq::window::EventKind::KeyDown;
        e.key = vq::window::kVkReturn;
        Send(e);
        e.kind = vq::window::EventKind::Char;
        e.text = "\r";
        Send(e);
    }
    // One millisecond on, then every due timer.
    void RunTimers() {
        clock.Advance(1);
        vq::app::Timer::RunDue([](const vq::app::Timer::Handler& handler) { handler(); });
    }
};

}  // namespace native_test
