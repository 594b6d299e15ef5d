#include "platform/app/Timer.h"

#include <algorithm>

#include "platform/sys/Clock.h"

namespace vq::app {

struct Timer::State {
    uint32_t interval = 0;
    bool enabled = false;
    Handler handler;
    uint32_t start = 0;
    bool running = false;
    bool alive = true;

    bool Active() const { return alive && enabled && interval > 0 && handler && !running; }
};

// Shared pointers let a pass go on safely when a handler destroys its own timer or another one.
// The registry is never destroyed, so a timer held by a global outlives nothing it needs at exit.
std::vector<std::shared_ptr<Timer::State>>& Timer::Registry() {
    static auto* timers = new std::vector<std::shared_ptr<State>>();
    return *timers;
}

Timer::Timer(uint32_t intervalMs, bool enabled) : state_(std::make_shared<State>()) {
    state_->interval = intervalMs;
    state_->enabled = enabled;
    Restart();
    Registry().push_back(state_);
}

Timer::~Timer() {
    state_->alive = false;
    auto& timers = Registry();
    timers.erase(std::remove(timers.begin(), timers.end(), state_), timers.end());
}

void Timer::Restart() { state_->start = sys::TickMs(); }

void Timer::SetInterval(uint32_t ms) {
    if (ms == state_->interval) return;
    state_->interval = ms;
    Restart();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == state_->enabled) return;
    state_->enabled = enabled;
    Restart();
}

void Timer::SetOnTimer(Handler handler) {
    state_->handler = std::move(handler);
    Restart();
}

uint32_t Timer::Interval() const { return state_->interval; }
bool Timer::Enabled() const { return state_->enabled; }

int Timer::RunDue(const Invoker& invoke) {
    std::vector<std::shared_ptr<State>> snapshot = Registry();
    int ran = 0;
    for (const auto& state : snapshot) {
        if (!state->Active()) continue;
        uint32_t now = sys::TickMs();
        if (now - state->start < state->interval) continue;
        state->start = now;
        state->running = true;
        struct ClearRunning {
            State& s;
            ~ClearRunning() { s.running = false; }
        } clear{*state};
        // A copy: the handler may replace itself while it runs.
        Handler handler = state->handler;
        invoke(handler);
        ++ran;
    }
    return ran;
}

int Timer::MsUntilNext() {
    int best = -1;
    uint32_t now = sys::TickMs();
    for (const auto& state : Registry()) {
        if (!state->Active()) continue;
        uint32_t elapsed = now - state->start;
        int left = elapsed >= state->interval ? 0 : static_cast<int>(std::min<uint32_t>(state->interval - elapsed, INT32_MAX));
        if (best < 0 || left < best) best = left;
    }
    return best;
}

}  // namespace vq::app
