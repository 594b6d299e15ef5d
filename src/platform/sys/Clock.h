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
    // Sleeps until `ms` milliseconds have passed since the tick `since`; returns at once when they
    // have (however long ago, within the 2^32 ms the tick takes to come round).
    virtual void SleepUntilMs(uint32_t since, uint32_t ms) {
        const uint32_t passed = NowMs() - since;
        if (passed < ms) SleepMs(ms - passed);
    }
    // Called between reads of the tick by a loop that waits without sleeping.
    virtual void Spin() {}
};

// How long before a deadline a sleep should end so that the deadline is met although sleeps end
// late: the wake-ups' lateness is tracked (its 90th percentile, learnt step by step) and the sleep
// ends early by that much less the millisecond a tick lasts, so that nine wake-ups in ten land
// within the due tick and the rest is waited reading the clock. Bounded both ways: an idle machine
// wakes half a millisecond into the due tick without waiting at all, a loaded one waits at most 1 ms
// (and wakes later than that into the due tick rather than spin longer).
class WakeMargin {
public:
    // Nanoseconds before the due instant to wake (negative: after it).
    int64_t Ns() const;
    // How late, in nanoseconds, a sleep ended.
    void Record(int64_t latenessNs);

private:
    int64_t lateness_ = 1400000;  // the tracked percentile; starts at a 0.5 ms margin
};

// A clock that reads and sleeps finer than the tick: sleeping until a tick ends early by the learnt
// margin and waits out the rest.
class FineClock : public Clock {
public:
    void SleepUntilMs(uint32_t since, uint32_t ms) final;
    const WakeMargin& Margin() const { return margin_; }

protected:
    static constexpr int64_t kNsPerMs = 1000000;
    // Nanoseconds since the tick's start (NowMs is this in whole milliseconds, wrapped).
    virtual int64_t NowNs() = 0;
    // Sleeps until that instant; may end late.
    virtual void SleepUntilNs(int64_t ns) = 0;

private:
    WakeMargin margin_;
};

// A clock that moves only when told to; sleeping on it advances it by the slept time (plus the
// lateness a test sets), and each spin of a waiting loop by 1 ms, so that every wait on it ends.
class ManualClock final : public FineClock {
public:
    explicit ManualClock(uint32_t start = 1000) { Set(start); }
    uint32_t NowMs() override { return static_cast<uint32_t>(now_.load() / kNsPerMs); }
    void SleepMs(uint32_t ms) override { Advance(ms); }
    void Spin() override { Advance(1); }
    void Advance(uint32_t ms) { now_.fetch_add(int64_t(ms) * kNsPerMs); }
    void Set(uint32_t ms) { now_.store(int64_t(ms) * kNsPerMs); }
    // Every sleep to an instant ends this many microseconds after it.
    void SetWakeLateness(uint32_t us) { latenessNs_ = int64_t(us) * 1000; }

protected:
    int64_t NowNs() override { return now_.load(); }
    void SleepUntilNs(int64_t ns) override;

private:
    std::atomic<int64_t> now_{0};
    int64_t latenessNs_ = 0;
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

namespace detail {
inline thread_local bool tickHeld = false;
inline thread_local uint32_t heldTick = 0;
}  // namespace detail

// Holds the tick on the calling thread for the guard's lifetime: a frame reads the clock once and
// everything it steps sees that one time.
class HeldTick {
public:
    explicit HeldTick(uint32_t tick) : wasHeld_(detail::tickHeld), was_(detail::heldTick) {
        detail::tickHeld = true;
        detail::heldTick = tick;
    }
    ~HeldTick() {
        detail::tickHeld = wasHeld_;
        detail::heldTick = was_;
    }
    HeldTick(const HeldTick&) = delete;
    HeldTick& operator=(const HeldTick&) = delete;

private:
    bool wasHeld_;
    uint32_t was_;
};

inline uint32_t TickMs() { return detail::tickHeld ? detail::heldTick : CurrentClock().NowMs(); }
inline void SleepMs(uint32_t ms) { CurrentClock().SleepMs(ms); }
inline void SleepUntilMs(uint32_t since, uint32_t ms) { CurrentClock().SleepUntilMs(since, ms); }
inline void Spin() { CurrentClock().Spin(); }

}  // namespace vq::sys
