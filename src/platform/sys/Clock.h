#pragma once
// The millisecond tick every part of the program reads, and the sleep that goes with it.
// Tests install a ManualClock so that time moves only when they say.
#include <atomic>
#include <cstdint>

namespace vq::sys {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32: compare ticks by unsigned difference.
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t ms) = 0;
    // Sleeps until the tick reads `tick`; returns at once when it has passed (or is less than 2^31
    // ticks behind).
    virtual void SleepUntilMs(uint32_t tick) {
        uint32_t ahead = tick - NowMs();
        if (ahead != 0 && ahead < 0x80000000u) SleepMs(ahead);
    }
    // Called between reads of the tick by a loop that waits without sleeping.
    virtual void Spin() {}
};

// A clock that moves only when told to; sleeping on it advances it by the slept time, and each
// spin of a waiting loop by 1 ms, so that every wait on it ends.
class ManualClock final : public Clock {
public:
    explicit ManualClock(uint32_t start = 1000) : now_(start) {}
    uint32_t NowMs() override { return now_.load(); }
    void SleepMs(uint32_t ms) override { Advance(ms); }
    void Spin() override { Advance(1); }
    void Advance(uint32_t ms) { now_.fetch_add(ms); }
    void Set(uint32_t ms) { now_.store(ms); }

private:
    std::atomic<uint32_t> now_;
};

Clock& SystemClock();
Clock& CurrentClock();
// Installs a clock for the whole process (nullptr restores the system clock).
void SetClock(Clock* clock);

// Installs a clock for the lifetime of the guard.
class ScopedClock {
public:
    explicit ScopedClock(Clock& clock) { SetClock(&clock); }
    ~ScopedClock() { SetClock(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

inline uint32_t TickMs() { return CurrentClock().NowMs(); }
inline void SleepMs(uint32_t ms) { CurrentClock().SleepMs(ms); }
inline void SleepUntilMs(uint32_t tick) { CurrentClock().SleepUntilMs(tick); }
inline void Spin() { CurrentClock().Spin(); }

}  // namespace vq::sys
