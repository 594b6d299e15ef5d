/*
 * Checks when timers run, using a manual clock that starts at 5000. Advancing the clock only makes
 * a timer due; its handler runs in the next ProcessMessages call, which is why the tests pair the
 * two. MsUntilNext is asked on the class, not on one timer, and answers the wait until the next
 * tick.
 */
#include "platform/app/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/app/Application.h"
#include "platform/sys/Clock.h"

using vq::app::Application;
using vq::app::Timer;
using vq::sys::ManualClock;
using vq::sys::ScopedClock;

namespace {

struct TimerTest : ::testing::Test {
    ManualClock clock{5000};
    ScopedClock scope{clock};
    Application app;
};

}  // namespace

// Ticks run at 5100, then at 6100 after the long delay. The third is due at 6200, a full interval
// after the late run, so 6199 is still too early.
TEST_F(TimerTest, RunsOnceEachIntervalWithoutPilingUpLateTicks) {
    int fired = 0;
    Timer timer(100);
    timer.SetOnTimer([&] { ++fired; });

    clock.Advance(99);
    app.ProcessMessages();
    EXPECT_EQ(fired, 0);
    clock.Advance(1);
    app.ProcessMessages();
    EXPECT_EQ(fired, 1);
    app.ProcessMessages();  // the next interval counts from the tick that ran
    EXPECT_EQ(fired, 1);

    clock.Advance(1000);  // ten intervals late: one run, then a fresh interval
    app.ProcessMessages();
    EXPECT_EQ(fired, 2);
    clock.Advance(99);
    app.ProcessMessages();
    EXPECT_EQ(fired, 2);
    clock.Advance(1);
    app.ProcessMessages();
    EXPECT_EQ(fired, 3);
}

// The 500 ms would be fifty intervals for the 10 ms timers. With no timer able to run, MsUntilNext
// answers -1 rather than 0, which would mean a tick is due now.
TEST_F(TimerTest, DisabledZeroIntervalOrHandlerlessTimersNeverRun) {
    int fired = 0;
    Timer disabled(10, false);
    disabled.SetOnTimer([&] { ++fired; });
    Timer zero(0);
    zero.SetOnTimer([&] { ++fired; });
    Timer noHandler(10);
    clock.Advance(500);
    app.ProcessMessages();
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(Timer::MsUntilNext(), -1);
}

// Enabled at 5500, the timer is due at 5600, so at 5560 there are 40 ms left. The change to 50 ms
// restarts it from 5560, making it due at 5610; it is disabled before that moment comes.
TEST_F(TimerTest, EnablingOrChangingTheIntervalRestartsIt) {
    int fired = 0;
    Timer timer(100, false);
    timer.SetOnTimer([&] { ++fired; });
    clock.Advance(500);
    timer.SetEnabled(true);
    app.ProcessMessages();
    EXPECT_EQ(fired, 0) << "time spent disabled does not count";
    EXPECT_EQ(Timer::MsUntilNext(), 100);

    clock.Advance(60);
    timer.SetEnabled(true);  // already on: no restart
    EXPECT_EQ(Timer::MsUntilNext(), 40);
    timer.SetInterval(100);  // unchanged: no restart
    EXPECT_EQ(Timer::MsUntilNext(), 40);
    timer.SetInterval(50);
    EXPECT_EQ(Timer::MsUntilNext(), 50);

    timer.SetEnabled(false);
    clock.Advance(50);
    app.ProcessMessages();
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, HandlerRunningAModalLoopIsNotReentered) {
    std::vector<char> order;
    Timer other(10);
    other.SetOnTimer([&] { order.push_back('o'); });
    Timer modal(10);
    int depth = 0;
    bool openModal = true;
    modal.SetOnTimer([&] {
        order.push_back('m');
        // A nested run would make depth 2 here.
        EXPECT_EQ(++depth, 1);
        // A modal loop inside the handler: time passes, the other timer keeps running, this one waits.
        for (int i = 0; openModal && i < 3; ++i) {
            clock.Advance(10);
            app.ProcessMessages();
        }
        // Later runs skip the loop and record just one 'm'.
        openModal = false;
        --depth;
    });
    clock.Advance(10);
    app.ProcessMessages();
    // The first 'o' and 'm' are the tick at 5010; the other three come from the nested loop at
    // 5020, 5030 and 5040, where modal is held back.
    EXPECT_EQ(order, (std::vector<char>{'o', 'm', 'o', 'o', 'o'}));
    // Once its handler has returned, the timer runs again when its interval has passed.
    order.clear();
    clock.Advance(10);
    app.ProcessMessages();
    EXPECT_EQ(order, (std::vector<char>{'o', 'm'}));
}

// Both timers are due in the same pass. The first destroys itself, then the second, which must
// drop out of the pass already under way. The handler goes on using its captures after its timer
// is gone, so it has to stay alive until it returns.
TEST_F(TimerTest, HandlerMayDestroyItsOwnTimerOrALaterOne) {
    auto first = std::make_unique<Timer>(10);
    auto second = std::make_unique<Timer>(10);
    int secondRuns = 0;
    second->SetOnTimer([&] { ++secondRuns; });
    first->SetOnTimer([&] {
        first.reset();
        second.reset();
    });
    clock.Advance(10);
    app.ProcessMessages();
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(secondRuns, 0);
}

// The start lies 16 ms before the 32-bit limit, so the timer is due at 0x10 after the wrap.
// Unsigned subtraction still gives the time passed: 0x0F - 0xFFFFFFF0 is 31, one short of the
// interval.
TEST_F(TimerTest, IntervalsSurviveTheTickWrap) {
    clock.Set(0xFFFFFFF0u);
    int fired = 0;
    Timer timer(32);
    timer.SetOnTimer([&] { ++fired; });
    clock.Advance(31);
    app.ProcessMessages();
    EXPECT_EQ(fired, 0);
    clock.Advance(1);
    app.ProcessMessages();
    EXPECT_EQ(fired, 1);
}
