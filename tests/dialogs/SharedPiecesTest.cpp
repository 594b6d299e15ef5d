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

TEST(TickGuardTest, AClickIsRefusedUntilTheClockPassesTheGuardTick) {
    for (const uint32_t start : {1000u, 0xFFFFFF00u}) {  // the second lock spans the counter's wrap
        for (const uint32_t lockMs : {380u, 5000u}) {
            SCOPED_TRACE(testing::Message() << "start " << start << ", lock " << lockMs);
            sys::ManualClock clock{start};
            sys::ScopedClock scope{clock};
            uint32_t guard = start - 1;
            ASSERT_TRUE(TakeTickGuard(guard, sys::TickMs(), lockMs));
            clock.Advance(lockMs);
            EXPECT_FALSE(TakeTickGuard(guard, sys::TickMs(), lockMs)) << "exactly the lock later: refused";
            clock.Advance(1);
            EXPECT_TRUE(TakeTickGuard(guard, sys::TickMs(), lockMs)) << "a millisecond more: taken again";
            EXPECT_FALSE(TickGuardOpen(guard, sys::TickMs()));
            // The server's answer frees the lock from the next tick on.
            ReleaseTickGuard(guard, sys::TickMs());
            EXPECT_FALSE(TickGuardOpen(guard, sys::TickMs()));
            clock.Advance(1);
            EXPECT_TRUE(TickGuardOpen(guard, sys::TickMs()));
        }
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
