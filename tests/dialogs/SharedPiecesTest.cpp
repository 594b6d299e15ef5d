// The pieces the in-game windows share: the tick guard of the click locks at its boundary on the
// manual clock (and across the tick counter's wrap), the notice button's blink and expiry, and the
// walk-away test of the NPC-bound windows.
#include <gtest/gtest.h>

#include "dialogs/NoticeButton.h"
#include "dialogs/NpcBound.h"
#include "dialogs/TickGuard.h"
#include "platform/sys/Clock.h"

namespace vq::test {
namespace {

// Every start is a tick a machine's counter reads: below 2^31, 0, just past 2^31, far past it, and
// where a 5000 ms lock spans the wrap at 2^32.
constexpr uint32_t kStartTicks[] = {1000u, 0u, 0x7FFFFFF0u, 0x80000010u, 0xC0000000u, 0xFFFFFF00u};

TEST(TickGuardTest, AClickIsRefusedUntilTheClockPassesTheLock) {
    for (const uint32_t start : kStartTicks) {
        for (const uint32_t lockMs : {380u, 5000u}) {
            SCOPED_TRACE(testing::Message() << "start " << start << ", lock " << lockMs);
            sys::ManualClock clock{start};
            sys::ScopedClock scope{clock};
            TickGuard guard;
            ASSERT_TRUE(guard.Open(sys::TickMs())) << "never taken: open";
            ASSERT_TRUE(guard.Take(sys::TickMs(), lockMs));
            clock.Advance(lockMs);
            EXPECT_FALSE(guard.Take(sys::TickMs(), lockMs)) << "exactly the lock later: refused";
            clock.Advance(1);
            EXPECT_TRUE(guard.Take(sys::TickMs(), lockMs)) << "a millisecond more: taken again";
            EXPECT_FALSE(guard.Open(sys::TickMs()));
            // The server's answer frees the lock from the next tick on.
            guard.Release(sys::TickMs());
            EXPECT_FALSE(guard.Open(sys::TickMs()));
            clock.Advance(1);
            EXPECT_TRUE(guard.Open(sys::TickMs()));
            // A lock left alone for 2^31 ms and more stays open.
            clock.Advance(0x80000000u);
            EXPECT_TRUE(guard.Open(sys::TickMs()));
        }
    }
}

TEST(TickStampTest, ANeverMarkedStampIsLongAgoAndAMarkCountsAcrossTheWrap) {
    for (const uint32_t now : kStartTicks) {
        SCOPED_TRACE(now);
        TickStamp stamp;
        EXPECT_EQ(stamp.Since(now), 0xFFFFFFFFu);
        stamp.Mark(now - 300);
        EXPECT_EQ(stamp.Since(now), 300u);
        stamp.Clear();
        EXPECT_FALSE(stamp.Marked());
        EXPECT_EQ(stamp.Since(now), 0xFFFFFFFFu);
    }
}

TEST(NoticeButtonTest, BlinksOnceASecondAndRunsOutAfterFifteenSeconds) {
    struct Case {
        uint32_t now;
        bool lit, expired;
    };
    const uint32_t shown = 40'250;
    for (const Case& c : {Case{40'250, true, false}, Case{40'500, true, false}, Case{40'501, false, false},
                          Case{40'999, false, false}, Case{41'000, true, false}, Case{55'250, true, false},
                          Case{55'251, true, true}}) {
        SCOPED_TRACE(c.now);
        EXPECT_EQ(NoticeBlinkLit(c.now), c.lit);
        EXPECT_EQ(NoticeExpired(shown, c.now), c.expired);
    }
}

TEST(NpcBoundTest, EightCellsOnEitherAxisIsWalkingAway) {
    struct Case {
        int32_t x, y;
        bool away;
    };
    for (const Case& c : {Case{100, 100, false}, Case{107, 93, false}, Case{108, 100, true}, Case{100, 92, true},
                          Case{92, 108, true}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(WalkedAwayFromNpc(100, 100, c.x, c.y), c.away);
    }
}

}  // namespace
}  // namespace vq::test
