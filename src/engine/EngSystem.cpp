// Engine start, the frame loop with its pacing, and shutdown.
#include <ctime>

#include "engine/EngImpl.h"
#include "platform/sys/Clock.h"
#include "platform/sys/SystemInfo.h"

namespace vq::engine {

namespace {

// A frame delta above this is a stall and counts as one regular frame.
constexpr float kStallSeconds = 0.2f;

}  // namespace

bool TEngImpl::System_Initiate() {
    System_LogText("Eng Started..");
    System_LogText("");
    System_LogFormat("Eng version: %x.%x", 1, 0x60);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    System_LogFormat("Date: %02d.%02d.%d, %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                     local.tm_hour, local.tm_min, local.tm_sec);
    System_LogText("");
    System_LogFormat("Application: %s", title_.c_str());
    if (auto os = sys::OperatingSystem()) System_LogFormat("OS: %s %s", os->name.c_str(), os->release.c_str());
    if (auto memory = sys::Memory())
        System_LogFormat("Memory: %lluK total, %lluK free", static_cast<unsigned long long>(memory->totalKb),
                         static_cast<unsigned long long>(memory->freeKb));
    System_LogText("");

    // The engine draws into the host window only, always windowed.
    if (hostWindow_) windowed_ = true;
    engineWindow_ = hostWindow_;
    Random_SetSeed(0);
    InputStart();
    if (!GfxStart()) {
        System_Finish();
        return false;
    }
    if (!SoundStart()) {
        System_Finish();
        return false;
    }
    System_LogText("Init done.");
    System_LogText("");
    time_ = 0;
    lastFrameTick_ = lastFpsTick_ = sys::TickMs();
    ticksSinceFrame_ = 0;
    frameCounter_ = 0;
    fpsCount_ = 0;
    return true;
}

bool TEngImpl::System_Start() {
    if (!engineWindow_) {
        PostError("System_Start: System_Initiate wasn't called");
        return false;
    }
    if (!frameFunc_) {
        PostError("System_Start: No frame function defined");
        return false;
    }
    active_ = true;
    // A frame is due once the tick has moved on by the fixed interval (without one: at all); until
    // then the loop sleeps to that tick. The next one is due an interval after this one was due, so
    // that wake-ups a little late keep the rate; a frame later than a whole interval starts afresh.
    for (;;) {
        const uint32_t interval = fixedDelta_ ? fixedDelta_ : 1;
        const uint32_t now = sys::TickMs();
        ticksSinceFrame_ = now - lastFrameTick_;
        if (ticksSinceFrame_ >= interval) {
            deltaTime_ = float(ticksSinceFrame_) / 1000.0f;
            if (deltaTime_ > kStallSeconds) deltaTime_ = fixedDelta_ ? float(fixedDelta_) / 1000.0f : 0.01f;
            time_ += deltaTime_;
            lastFrameTick_ = ticksSinceFrame_ < 2 * interval ? lastFrameTick_ + interval : now;
            if (now - lastFpsTick_ > 1000) {
                fpsCount_ = frameCounter_;
                frameCounter_ = 0;
                lastFpsTick_ = now;
            } else {
                ++frameCounter_;
            }
            // Copies: a callback may replace the callbacks.
            TEngCallback frame = frameFunc_;
            if (!frame()) {
                TEngCallback render = renderFunc_;
                if (render) render();
            }
            break;
        }
        sys::SleepUntilMs(lastFrameTick_, interval);
    }
    ClearFrameInput();
    active_ = false;
    return true;
}

void TEngImpl::System_Finish() {
    System_LogText("");
    System_LogText("Finishing..");
    ClearFrameInput();
    SoundStop();
    GfxRelease();
    // The window belongs to its host: it is only forgotten here.
    engineWindow_ = nullptr;
    System_LogText("The End.");
}

}  // namespace vq::engine
