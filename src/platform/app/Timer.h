#pragma once
// A timer of the main thread: while it is enabled, has an interval above 0 and a handler, the
// application loop (and ProcessMessages) runs the handler once each time the interval has passed.
// Due ticks do not pile up: a timer that is late runs once and counts its next interval from then.
// A timer whose handler is running (for example inside a modal loop that handler opened) is not
// run again until the handler returns. Intervals are measured with vq::sys::TickMs.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vq::app {

class Timer {
public:
    using Handler = std::function<void()>;
    // Runs one handler; the application loop passes one that catches what the handler throws.
    using Invoker = std::function<void(const Handler&)>;

    explicit Timer(uint32_t intervalMs = 1000, bool enabled = true);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Each of these restarts the interval when it changes something (setting the handler always does).
    void SetInterval(uint32_t ms);
    void SetEnabled(bool enabled);
    void SetOnTimer(Handler handler);

    uint32_t Interval() const;
    bool Enabled() const;

    // The loop's side: runs the handlers of the due timers, in the order the timers were made;
    // returns how many ran.
    static int RunDue(const Invoker& invoke);
    // Milliseconds until the next timer is due (0 when one is due now), or -1 when none will be.
    static int MsUntilNext();

private:
    struct State;
    // Every live timer, in the order made (main thread only).
    static std::vector<std::shared_ptr<State>>& Registry();
    void Restart();
    std::shared_ptr<State> state_;
};

}  // namespace vq::app
