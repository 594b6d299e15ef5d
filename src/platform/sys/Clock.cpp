#include "platform/sys/Clock.h"

#include <time.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace vq::sys {
namespace {

// The tick is the monotonic clock in whole milliseconds (the clock steady_clock reads).
class SteadyClock final : public Clock {
public:
    uint32_t NowMs() override { return static_cast<uint32_t>(NowNs() / kNsPerMs); }
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    // Sleeps to just before the instant the tick turns to `tick`, then waits out the rest (a
    // fraction of a millisecond) reading the clock, so that the tick is read on time although a
    // sleep may end late.
    void SleepUntilMs(uint32_t tick) override {
        int64_t now = NowNs();
        uint32_t ahead = tick - static_cast<uint32_t>(now / kNsPerMs);
        if (ahead == 0 || ahead >= 0x80000000u) return;
        int64_t due = (now / kNsPerMs + ahead) * kNsPerMs;
        int64_t wake = due - kSpinNs;
        if (wake > now) {
            timespec at{static_cast<time_t>(wake / 1000000000), static_cast<long>(wake % 1000000000)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
            }
        }
        while (NowNs() < due) {
            // Keeps the processor rather than yielding it: a busy machine might not give it back in time.
        }
    }

private:
    static constexpr int64_t kNsPerMs = 1000000;
    // How long before the due instant the sleep ends: more than a wake-up is usually late, even on a
    // busy machine.
    static constexpr int64_t kSpinNs = 500000;

    static int64_t NowNs() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
};

std::atomic<Clock*> g_clock{nullptr};

}  // namespace

Clock& SystemClock() {
    static SteadyClock clock;
    return clock;
}

Clock& CurrentClock() {
    Clock* clock = g_clock.load(std::memory_order_acquire);
    return clock ? *clock : SystemClock();
}

void SetClock(Clock* clock) { g_clock.store(clock, std::memory_order_release); }

}  // namespace vq::sys
