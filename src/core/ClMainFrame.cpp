// One frame of the picture: the engine's callbacks and the idle pump that drives them.
#include <exception>

#include "core/ClMain.h"
#include "core/ClMainInput.h"
#include "dialogs/FState.h"
#include "platform/sys/Clock.h"
#include "world/DrawScrn.h"
#include "world/MShare.h"

namespace vq {

namespace {
constexpr uint32_t kPeriodicRequestMs = 3000;
}  // namespace

bool TfrmMain::EngineFrame() { return false; }

bool TfrmMain::RenderFrame() {
    if (Actors.PlayerActor && AutoSleep && !HotKeyRegistered) return false;

    if (Actors.PlayerActor && PeriodicRequestTick.Since(sys::TickMs()) >= kPeriodicRequestMs) {
        PeriodicRequestTick.Mark(sys::TickMs());
        SendRequest(reqid::kPeriodic, PeriodicRequestCount, 0, 0, 0);
        ++PeriodicRequestCount;
    }

    engine_->Gfx_BeginScene(nullptr);
    engine_->Gfx_ClearTarget(0);
    playerInput_->StepPlayInput();
    try {
        // Without the engine and the drawing object the scene stays open; the next frame's drawing
        // joins it and that frame presents it.
        if (!engineReady_) return false;
        drawScreen_->DrawCurrentScene();
        winManager_.PaintWindows(2);
        drawScreen_->DrawSystemLines();
        drawScreen_->DrawHintBox();
        drawScreen_->DrawItemHintBox();
        drawScreen_->DrawScrollingLine();
        DrawCarriedItems();
        StepSceneTransition();
        engine_->Gfx_FinishScene();
    } catch (const std::exception&) {
        // A failing frame is dropped; later frames go on.
    }
    return false;
}

// The hero's carried item, then the player's, at the mouse cursor. The window gives the cursor in
// drawing-area coordinates, scaled back from the screen in full screen; the engine's own mouse point
// is not fed in a host window and keeps where the cursor was at its start.
void TfrmMain::DrawCarriedItems() {
    int x = 0, y = 0;
    window_->CursorPos(x, y);
    if (ItemExtras.HeroCarriedActive) DrawCarriedItem(ItemExtras.HeroCarriedItem, x, y);
    if (ItemTables.CarriedItemActive) DrawCarriedItem(ItemTables.CarriedItem, x, y);
}

void TfrmMain::StepSceneTransition() {
    if (Fade.FadeOutActive) {
        if (Fade.FadeLevel < 1) Fade.FadeLevel = 1;
        if (Fade.FadeLevel <= 1) {
            Fade.FadeOutActive = false;
        } else {
            Fade.FadeLevel -= 2;
        }
    } else if (Fade.FadeInActive) {
        if (Fade.FadeLevel > 29) Fade.FadeLevel = 29;
        if (Fade.FadeLevel >= 29) {
            Fade.FadeInActive = false;
        } else {
            Fade.FadeLevel += 2;
        }
    }
}

void TfrmMain::AppIdle(bool& done) {
    done = true;
    if (engine_) engine_->System_Start();
}

void TfrmMain::RunIdleFrame() {
    bool done = false;
    AppIdle(done);
}

}  // namespace vq
