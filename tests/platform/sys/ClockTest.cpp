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

TEST(Clock, TheSystemClockCountsFromTheProgramsStart) {
    // However long the machine has been up, a young test program reads a small tick.
    EXPECT_LT(vq::sys::SystemClock().NowMs(), 600000u);
}

TEST(Clock, TheWakeMarginFollowsHowLateSleepsEnd) {
    using vq::sys::WakeMargin;
    WakeMargin margin;
    EXPECT_EQ(margin.Ns(), 500000) << "half a millisecond at first";
    struct Phase {
        int64_t latenessNs;
        int sleeps;
        int64_t marginNs;  // after the phase
    };
    // On time: the sleep ends half a millisecond into the due tick and nothing is waited. Wake-ups
    // 1.5 ms late: nine in ten land within the due tick (the margin settles near 1.5 - 0.9 ms).
    // Later ones are waited for 1 ms at most. The machine calms down: the margin comes back.
    const Phase phases[] = {{0, 100, -500000}, {1500000, 100, 600000}, {20000000, 100, 1000000},
                            {50000, 500, -500000}};
    for (const Phase& p : phases) {
        for (int i = 0; i < p.sleeps; ++i) margin.Record(p.latenessNs);
        EXPECT_NEAR(margin.Ns(), p.marginNs, 200000) << p.latenessNs;
        EXPECT_GE(margin.Ns(), -500000);
        EXPECT_LE(margin.Ns(), 1000000);
    }
}

TEST(Clock, SleepsThatEndLateStillReachTheirTickOnceTheMarginHasLearnt) {
    ManualClock clock(1000);
    clock.SetWakeLateness(1500);
    int late = 0;
    for (int i = 0; i < 60; ++i) {
        const uint32_t due = clock.NowMs() + 31;
        clock.SleepUntilMs(due);
        if (clock.NowMs() != due) ++late;
        if (i >= 30) {
            EXPECT_EQ(clock.NowMs(), due) << i;
        }
    }
    EXPECT_GT(late, 0) << "the first sleeps, with the starting margin, end a tick late";
}
