// The text-picture cache's purge: its pace, what it removes, how much per pass and how a pass cut
// short by time resumes.
#include <gtest/gtest.h>

#include <string>

#include "engine/EngDxFont.h"
#include "platform/sys/Clock.h"

namespace vq::engine {
namespace {

constexpr uint32_t kStart = 1000000;

// A cache created at kStart holding `stale` entries last used 90001 ms before `purgeAt`, then
// `fresh` entries used at `purgeAt`; keys are "s<i>" and "f<i>" in that order.
struct CacheFixture : ::testing::Test {
    void Fill(int stale, int fresh, uint32_t purgeAt) {
        for (int i = 0; i < stale; ++i) cache.Add("s" + std::to_string(i), {0, "", purgeAt - 90001, nullptr});
        for (int i = 0; i < fresh; ++i) cache.Add("f" + std::to_string(i), {0, "", purgeAt, nullptr});
    }
    int CountPrefix(char prefix) const {
        int n = 0;
        for (size_t i = 0; i < cache.Count(); ++i) n += cache.KeyAt(i)[0] == prefix;
        return n;
    }

    sys::ManualClock clock{kStart};
    sys::ScopedClock scope{clock};
    TDXFontsManager cache;
};

TEST_F(CacheFixture, RunsOnlyMoreThanTwelveSecondsAfterTheLastPass) {
    const uint32_t at = kStart + 12000;
    Fill(400, 0, at);
    cache.Purge(at);  // exactly 12000 ms after creation: nothing
    EXPECT_EQ(cache.Count(), 400u);
    cache.Purge(at + 1);
    EXPECT_EQ(cache.Count(), 320u);
    // The pass just made counts as the last one.
    for (int i = 0; i < 10; ++i) cache.Add("late" + std::to_string(i), {0, "", 0, nullptr});
    cache.Purge(at + 1 + 12000);
    EXPECT_EQ(cache.Count(), 330u);
}

TEST_F(CacheFixture, RemovesOnlyStaleEntriesDownToTheFloor) {
    const uint32_t at = kStart + 20000;
    struct Case {
        int stale, fresh;
        size_t left;
        int staleLeft;
    } cases[] = {
        {321, 0, 320, 320},   // one entry over the floor: exactly one goes
        {320, 0, 320, 320},   // at the floor: nothing
        {100, 300, 320, 20},  // the walk from the end passes the fresh entries by
        {10, 330, 330, 0},    // fewer stale entries than the surplus
    };
    for (const Case& c : cases) {
        TDXFontsManager fresh;
        std::swap(cache, fresh);
        Fill(c.stale, c.fresh, at);
        cache.Purge(at);
        EXPECT_EQ(cache.Count(), c.left) << c.stale << "/" << c.fresh;
        EXPECT_EQ(CountPrefix('s'), c.staleLeft) << c.stale << "/" << c.fresh;
        EXPECT_EQ(CountPrefix('f'), c.fresh) << c.stale << "/" << c.fresh;
        EXPECT_EQ(cache.StopIndex(), 0);
    }
}

TEST_F(CacheFixture, AtMostFiveHundredPerPass) {
    uint32_t at = kStart + 20000;
    Fill(1200, 0, at);
    cache.Purge(at);
    EXPECT_EQ(cache.Count(), 700u);
    // The removed ones are the last added; the survivors keep their order and stay findable.
    EXPECT_EQ(cache.KeyAt(699), "s699");
    EXPECT_NE(cache.Find("s0"), nullptr);
    EXPECT_EQ(cache.Find("s700"), nullptr);
    at += 12001;
    cache.Purge(at);
    EXPECT_EQ(cache.Count(), 320u);
}

// A clock whose every read moves time on, so that a pass runs out of its time budget.
class RunningClock final : public sys::Clock {
public:
    explicit RunningClock(uint32_t start, uint32_t step) : now_(start), step_(step) {}
    uint32_t NowMs() override { return now_ += step_; }
    void SleepMs(uint32_t ms) override { now_ += ms; }

private:
    uint32_t now_, step_;
};

TEST(CachePurgeBudget, APassCutShortByTimeResumesFromTheEndDownToWhereItStopped) {
    RunningClock clock(kStart, 4);  // every tick read: 4 ms later
    sys::ScopedClock scope(clock);
    TDXFontsManager cache;
    const uint32_t at = kStart + 200000;
    // 330 fresh entries first, then 20 stale ones at the end.
    for (int i = 0; i < 330; ++i) cache.Add("f" + std::to_string(i), {0, "", at, nullptr});
    for (int i = 0; i < 20; ++i) cache.Add("s" + std::to_string(i), {0, "", at - 90001, nullptr});

    cache.Purge(at);
    // Reads at +4, +8, ... : the eighth check (+32) is over 30 ms, at the eighth index from the end.
    EXPECT_EQ(cache.StopIndex(), 350 - 8);
    EXPECT_EQ(cache.Count(), 350u - 8);  // the eight entries walked were stale

    // The next pass walks only from the end down to the mark: the remaining stale entries are below it.
    cache.Purge(at + 12001);
    EXPECT_EQ(cache.Count(), 342u);
    EXPECT_EQ(cache.StopIndex(), 0);  // that pass finished in time and reset the mark
    cache.Purge(at + 24002);
    EXPECT_EQ(cache.Count(), 334u);
}

}  // namespace
}  // namespace vq::engine
