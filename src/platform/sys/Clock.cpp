#include "platform/sys/Clock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace vq::sys {
namespace {

int64_t MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The tick is the monotonic clock (the clock steady_clock reads) in whole milliseconds since the
// clock was first read: it passes 2^31 after about 24.9 days of the program's run, not of the machine's.
class SteadyClock final : public FineClock {
public:
    uint32_t NowMs() override { return static_cast<uint32_t>(NowNs() / kNsPerMs); }
    void SleepMs(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    // Keeps the processor rather than yielding it: a busy machine might not give it back in time.
    void Spin() override {}

protected:
    int64_t NowNs() override { return MonotonicNs() - startNs_; }
    void SleepUntilNs(int64_t ns) override {
        const int64_t monotonic = ns + startNs_;
        timespec at{static_cast<time_t>(monotonic / 1000000000), static_cast<long>(monotonic % 1000000000)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
        }
    }

private:
    const int64_t startNs_ = MonotonicNs();
};

std::atomic<Clock*> g_clock{nullptr};

constexpr int64_t kTickNs = 1000000;
// The percentile the margin follows (q = 0.9: nine steps down for one up) and its step.
constexpr int64_t kStepUpNs = 180000, kStepDownNs = 20000;
// The tracked lateness stays where the margin's bounds are reached and no further, so that it turns
// as soon as the machine does. The upper bound is the most a wait reads the clock in a loop: on a
// busy machine a later wake-up costs a late tick, never a processor kept spinning.
constexpr int64_t kMinMarginNs = -500000, kMaxMarginNs = 1000000;
constexpr int64_t kLatenessInTick = kTickNs - 100000;  // a wake this late still reads the due tick

}  // namespace

int64_t WakeMargin::Ns() const { return lateness_ - kLatenessInTick; }

void WakeMargin::Record(int64_t latenessNs) {
    lateness_ += latenessNs > lateness_ ? kStepUpNs : -kStepDownNs;
    lateness_ = std::clamp(lateness_, kMinMarginNs + kLatenessInTick, kMaxMarginNs + kLatenessInTick);
}

void FineClock::SleepUntilMs(uint32_t since, uint32_t ms) {
    const int64_t now = NowNs();
    const uint32_t passed = static_cast<uint32_t>(now / kNsPerMs) - since;
    if (passed >= ms) return;
    const uint32_t ahead = ms - passed;
    const int64_t due = (now / kNsPerMs + ahead) * kNsPerMs;
    const int64_t wake = due - margin_.Ns();
    if (wake > now) {
        SleepUntilNs(wake);
        margin_.Record(NowNs() - wake);
    }
    while (NowNs() < due) Spin();
}

void ManualClock::SleepUntilNs(int64_t ns) {
    int64_t now = now_.load();
    now_.store(std::max(now, ns) + latenessNs_);
}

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
