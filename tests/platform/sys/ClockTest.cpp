#include "platform/sys/Clock.h"

#include <gtest/gtest.h>

using vq::sys::ManualClock;

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    ManualClock clock(0xFFFFFFF0u);
    vq::sys::ScopedClock scope(clock);
    uint32_t start = vq::sys::TickMs();
    EXPECT_EQ(vq::sys::TickMs(), start);
    vq::sys::SleepMs(31);
    // Unsigned difference survives the wrap of the 32-bit tick.
    EXPECT_EQ(vq::sys::TickMs() - start, 31u);
}

TEST(Clock, SystemClockIsRestoredAfterScope) {
    ManualClock clock(5);
    {
        vq::sys::ScopedClock scope(clock);
        EXPECT_EQ(&vq::sys::CurrentClock(), &clock);
    }
    EXPECT_EQ(&vq::sys::CurrentClock(), &vq::sys::SystemClock());
}

TEST(Clock, SleepUntilReachesTheTickAndIgnoresPassedOnes) {
    ManualClock clock(0xFFFFFFF0u);
    vq::sys::ScopedClock scope(clock);
    vq::sys::SleepUntilMs(0x0000000Fu);  // across the wrap
    EXPECT_EQ(vq::sys::TickMs(), 0x0000000Fu);
    for (uint32_t passed : {0x0000000Fu, 0x0000000Au, 0x8000000Fu}) {
        vq::sys::SleepUntilMs(passed);
        EXPECT_EQ(vq::sys::TickMs(), 0x0000000Fu) << passed;
    }
    // The system clock reads the tick it slept to (a couple of milliseconds of real time).
    vq::sys::Clock& system = vq::sys::SystemClock();
    const uint32_t due = system.NowMs() + 2;
    system.SleepUntilMs(due);
    EXPECT_LT(system.NowMs() - due, 0x80000000u);
}
