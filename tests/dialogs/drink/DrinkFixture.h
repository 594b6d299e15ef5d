#pragma once
// The drinking tests: messages with all four header fields from the wire, the texts drawn on a
// recording canvas, and frames painted with the manual clock moving on between them.
#include <string>

#include "dialogs/drink/MakeWineDeskWindow.h"
#include "dialogs/drink/PlayDrinkWindow.h"
#include "dialogs/drink/PleaseDrinkWindow.h"
#include "dialogs/trade/DealFixture.h"
#include "support/NpcTextRecorder.h"
#include "world/MShareDrink.h"

namespace vq::test {

class DrinkFixture : public DealFixture {
protected:
    static constexpr int32_t kNpc = 77;

    DrinkFixture() { Contest().UseCanvas(canvas_); }

    TPlayDrinkWindow& Contest() { return dlg.PlayDrink(); }
    TPleaseDrinkWindow& Invitation() { return dlg.PleaseDrink(); }
    TMakeWineDeskWindow& Desk() { return dlg.MakeWineDesk(); }

    // A message whose body travels as it is (the NPC names of 20079 and 20103).
    void Plain(uint16_t ident, int32_t recog, int32_t param, int32_t tag, int32_t series, const std::string& body = {}) {
        form_->DecodePacket(PlainPayload({ident, recog, param, tag, series}, body));
        clock_.Advance(1);
    }
    // A contest opened with the NPC, its texts set from the wire.
    void OpenContest() {
        Plain(20079, 0, 0, 1, 1, "Brewer");
        Message(20076, kNpc, 1, 0, "Drink with me");
        TakeSent();
    }
    // Frames of the window every `ms` milliseconds.
    void Frames(engine::TEngDWindow* window, int count, uint32_t ms = 151) {
        for (int i = 0; i < count; ++i) {
            clock_.Advance(ms);
            window->PaintTree(0);
        }
    }
    // Throws a hand and lets the verdict's show run out.
    void ThrowAndShow(int32_t verdict) {
        Contest().DPlayDrinkFistClick(0);
        Contest().DPlayFistClick();
        TakeSent();
        Plain(20082, 0, 0, 1, verdict);
        for (int i = 0; i < 60 && DrinkState.DrinkResultShowing; ++i) Frames(dlg.DPlayDrink, 1, 51);
    }
    // Clicks the link of the drinking texts whose command is given, in a window.
    void ClickLink(engine::TEngDWindow* window, const std::string& command) {
        window->PaintTree(0);
        for (const TClickPoint& link : Contest().Texts().DrinkLinks) {
            if (link.command != command) continue;
            Contest().LinkClick(*window, window->Left + link.Left, window->Top + link.Top);
            return;
        }
        ADD_FAILURE() << "no link " << command;
    }

    NpcTextRecorder canvas_;
};

}  // namespace vq::test
