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
