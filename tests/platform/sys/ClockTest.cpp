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

// A wait from a tick: across the wrap, and one whose time passed long ago (2^31 ms and more) returns
// at once.
TEST(Clock, SleepUntilWaitsFromItsTickAndIgnoresPassedOnes) {
    const struct {
        uint32_t now, since, ms, wakes;
    } cases[] = {
        {0xFFFFFFF0u, 0xFFFFFFF0u, 0x1F, 0x0000000Fu},  // across the wrap
        {0x7FFFFFF0u, 0x7FFFFFF0u, 0x20, 0x80000010u},  // across 2^31
        {0x0000000Fu, 0xFFFFFFF0u, 0x1F, 0x0000000Fu},  // its time is now
        {0x0000000Fu, 0xFFFFFFF0u, 0x10, 0x0000000Fu},  // passed
        {0x8000000Fu, 0x0000000Fu - 31, 31, 0x8000000Fu},  // passed 2^31 ms ago
        {0x8000000Fu, 0x0000000Fu, 31, 0x8000000Fu},       // passed just under 2^31 ms ago
        {0x90000010u, 0x00000010u - 31, 31, 0x90000010u},  // passed more than 2^31 ms ago
    };
    for (const auto& c : cases) {
        ManualClock clock(c.now);
        vq::sys::ScopedClock scope(clock);
        vq::sys::SleepUntilMs(c.since, c.ms);
        EXPECT_EQ(vq::sys::TickMs(), c.wakes) << c.now << " " << c.since;
    }
    // The system clock reads the tick it slept to (a couple of milliseconds of real time).
    vq::sys::Clock& system = vq::sys::SystemClock();
    const uint32_t since = system.NowMs();
    system.SleepUntilMs(since, 2);
    EXPECT_GE(system.NowMs() - since, 2u);
    EXPECT_LT(system.NowMs() - since, 0x80000000u);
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
        clock.SleepUntilMs(due - 31, 31);
        if (clock.NowMs() != due) ++late;
        if (i >= 30) {
            EXPECT_EQ(clock.NowMs(), due) << i;
        }
    }
    EXPECT_GT(late, 0) << "the first sleeps, with the starting margin, end a tick late";
}
