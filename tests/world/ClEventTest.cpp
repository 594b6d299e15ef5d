// Ground events: the manager's list operations, and which picture each kind shows as the manual clock
// runs (the fixture libraries give every picture the drawing offsets (number, -number), so the
// offsets tell which picture was picked).
#include "world/ClEvent.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "support/LibraryGameFolder.h"
#include "world/WorldDrawFixture.h"

namespace vq {
namespace {

std::vector<int> Numbers(int first, int count) {
    std::vector<int> numbers(static_cast<size_t>(count));
    std::iota(numbers.begin(), numbers.end(), first);
    return numbers;
}

class ClEventTest : public test::WorldDrawFixture {
protected:
    void SetUp() override {
        WorldDrawFixture::SetUp();
        game_.WriteLibrary("Data/Dragon.qil", 400, Numbers(350, 34));
        game_.WriteLibrary("Data/Effect.qil", 820, Numbers(60, 10));
        game_.WriteLibrary("Data/Prguse2.qil", 600, Numbers(550, 12));
        game_.WriteLibrary("Data/Magic.qil", 1640, Numbers(1390, 10));
        game_.WriteLibrary("Data/Npc.qil", 4510, Numbers(4490, 20));
        game_.WriteLibrary("Data/Mon6.qil", 430, Numbers(420, 8));
        OpenLibraries();
    }

    // The picture number the event shows now, -1 for none.
    static int Shown(const TClEvent& event) { return event.Picture ? event.OffsetX : -1; }
    // Advances the event every `stepMs` for `steps` steps; the pictures shown after each step.
    std::vector<int> Run(TClEvent& event, uint32_t stepMs, int steps) {
        std::vector<int> shown;
        for (int i = 0; i < steps; ++i) {
            clock_.Advance(stepMs);
            event.Advance();
            shown.push_back(Shown(event));
        }
        return shown;
    }
};

TEST_F(ClEventTest, ManagerAddsOnceFindsAndRemoves) {
    TClEventManager events;
    EXPECT_NE(events.AddUnique(std::make_unique<TClEvent>(7, 10, 11, 3)), nullptr);
    EXPECT_EQ(events.AddUnique(std::make_unique<TClEvent>(7, 20, 21, 4)), nullptr);  // same id
    ASSERT_NE(events.AddUnique(std::make_unique<TClEvent>(8, 10, 11, 4)), nullptr);
    EXPECT_EQ(events.Events().size(), 2u);
    EXPECT_EQ(events.FindAt(10, 11, 4)->Id, 8);
    EXPECT_EQ(events.FindAt(10, 11, 5), nullptr);

    events.RemoveById(99);
    events.RemoveById(7);
    ASSERT_EQ(events.Events().size(), 1u);
    EXPECT_EQ(events.Events()[0]->Id, 8);
    events.ClearAll();
    EXPECT_TRUE(events.Events().empty());
}

TEST_F(ClEventTest, FarEventsGoOneAtATime) {
    TClEventManager events;
    events.AddUnique(std::make_unique<TClEvent>(1, 70, 50, 3));  // 20 away: stays
    events.AddUnique(std::make_unique<TClEvent>(2, 50, 71, 3));  // 21 away in y
    events.AddUnique(std::make_unique<TClEvent>(3, 29, 50, 3));  // 21 away in x
    events.DropOneFarFrom(50, 50, 20);
    ASSERT_EQ(events.Events().size(), 2u);
    EXPECT_EQ(events.Events()[1]->Id, 3);
    events.DropOneFarFrom(50, 50, 20);
    events.DropOneFarFrom(50, 50, 20);
    ASSERT_EQ(events.Events().size(), 1u);
    EXPECT_EQ(events.Events()[0]->Id, 1);
}

TEST_F(ClEventTest, ResetOfTheGameStateClearsTheEvents) {
    EventManager.AddUnique(std::make_unique<TClEvent>(1, 1, 1, 3));
    ResetGameState();
    EXPECT_TRUE(EventManager.Events().empty());
}

TEST_F(ClEventTest, LevelPicksTheOrePileWithinFiveSteps) {
    for (auto [level, picture] : {std::pair{-3, 64}, {0, 64}, {1, 64}, {3, 66}, {5, 68}, {6, 68}}) {
        TClEvent event(1, 0, 0, 3);
        event.Level = level;
        event.Advance();
        EXPECT_EQ(Shown(event), picture) << level;
        EXPECT_FALSE(event.Blended);
    }
}

TEST_F(ClEventTest, OneShotAnimationRunsOutAndDrawsNothing) {
    // Kind 17: a frame every 50 ms (strictly more), 34 frames, then nothing while still listed.
    TClEvent event(1, 0, 0, 17);
    const std::vector<int> shown = Run(event, 51, 35);
    EXPECT_EQ(shown[0], 351);
    EXPECT_EQ(shown[32], 383);
    EXPECT_EQ(shown[33], -1);
    EXPECT_EQ(shown[34], -1);
    EXPECT_TRUE(event.Blended);

    TClEvent exact(2, 0, 0, 17);  // exactly the pace: the frame waits
    EXPECT_EQ(Run(exact, 50, 2), (std::vector<int>{350, 351}));
}

TEST_F(ClEventTest, LoopingAnimationsStartOverAndKindsShiftTheirStrip) {
    TClEvent spring(1, 0, 0, 15);  // 12 frames of 80 ms, then from 0
    const std::vector<int> shown = Run(spring, 81, 13);
    EXPECT_EQ(shown[10], 561);
    EXPECT_EQ(shown[11], 550);
    EXPECT_EQ(shown[12], 551);

    TClEvent glow(2, 0, 0, 19);  // 4490 + 10 x (19 - 18), 10 frames
    EXPECT_EQ(Run(glow, 81, 10).back(), 4500);
}

TEST_F(ClEventTest, FastCounterAndImageParameterKinds) {
    TClEvent portal(1, 0, 0, 4);  // 1390 + fast counter mod 10, the counter stepping after 20 ms
    EXPECT_EQ(Run(portal, 21, 11), (std::vector<int>{1391, 1392, 1393, 1394, 1395, 1396, 1397, 1398, 1399, 1390, 1391}));

    TClEvent hole(2, 0, 0, 1);
    hole.ImageParam = 5;
    hole.Advance();
    EXPECT_EQ(Shown(hole), 425);

    for (int kind : {0, 2, 14, 23, 27}) {  // kinds without a picture
        TClEvent none(3, 0, 0, kind);
        none.Advance();
        EXPECT_EQ(Shown(none), -1) << kind;
    }
    TClEvent missing(4, 0, 0, 5);  // 1630.. is not in the fixture library
    missing.Advance();
    EXPECT_EQ(Shown(missing), -1);
}

}  // namespace
}  // namespace vq
