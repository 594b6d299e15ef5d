#pragma once
// The item tests: a main form that only records its requests, a dialog form whose message boxes are
// answered by the test, a small standard item table, and the manual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "core/NativeFormsFixture.h"
#include "lib/GateCodec.h"
#include "platform/sys/Clock.h"
#include "platform/text/Gbk.h"
#include "platform/window/WindowEvent.h"
#include "support/DialogFormScope.h"
#include "world/GameState.h"
#include "world/MShareItems.h"

namespace vq::test {

// One request as the server would read it.
struct SentRequest {
    tools::GateHeader header;
    std::string body;  // decoded
};

class ItemFormFixture : public ::testing::Test {
protected:
    ItemFormFixture() {
        ResetGameState();
        MainFormSetup setup;
        setup.window = std::make_unique<window::HeadlessWindow>();
        form_ = std::make_unique<native_test::RecordingMainForm>(std::move(setup));
    }
    ~ItemFormFixture() override { ResetGameState(); }

    // An item of a kind and shape with a serial.
    static TClientItem Item(const std::string& name, int32_t serial, uint8_t kind = 0, uint8_t shape = 0) {
        TClientItem item;
        item.Std.SetName(name);
        item.Std.SetKind(kind);
        item.Std.SetShape(shape);
        item.SetSerial(serial);
        return item;
    }

    // A right click on the play area, with no window under it: the carried item goes back.
    void RightClickPlay() {
        form_->PlayerInput().FormMouseDown(window::MouseButton::Right, window::kRightButton, 400, 300);
    }

    // A left press and its release at (x, y) as the hand gives them; the double click's second one comes
    // after the double-click event and carries the double bit. `held`: the keys held meanwhile.
    void LeftClickAt(int x, int y, bool second, window::ShiftState held = 0) {
        auto event = [&](window::EventKind kind, window::ShiftState shift) {
            window::WindowEvent e;
            e.kind = kind, e.button = window::MouseButton::Left, e.x = x, e.y = y;
            e.shift = window::ShiftState(shift | held);
            form_->HandleWindowEvent(e);
        };
        if (second) event(window::EventKind::DoubleClick, window::kLeftButton);
        event(window::EventKind::MouseDown, window::ShiftState(window::kLeftButton | (second ? window::kDouble : 0)));
        event(window::EventKind::MouseUp, 0);
    }

    // The requests sent since the last call.
    std::vector<SentRequest> TakeSent() {
        std::vector<SentRequest> out;
        for (const std::string& frame : form_->sent) {
            // "#", the counter's digits, the header, the body, "!".
            const size_t at = frame.find_first_not_of("0123456789", 1);
            SentRequest r;
            r.header = tools::GateDecodeHeader(frame.substr(at, 32));
            r.body = tools::GateSixBitDecode(frame.substr(at + 32, frame.size() - at - 33));
            out.push_back(r);
        }
        form_->sent.clear();
        return out;
    }

    sys::ManualClock clock_{10000};
    sys::ScopedClock clockScope_{clock_};
    DialogFormScope dialogs_;
    std::unique_ptr<native_test::RecordingMainForm> form_;
};

}  // namespace vq::test
