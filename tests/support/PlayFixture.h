#pragma once
// A play screen on a 100 x 100 fake map, the manual clock, and shared game state reset around each test.
#include <gtest/gtest.h>

#include "actors/Actor.h"
#include "platform/sys/Clock.h"
#include "support/FakeMapCells.h"
#include "world/GameState.h"
#include "world/MShare.h"
#include "world/MSharePlay.h"
#include "world/PlayScn.h"

namespace vq::test {

class PlayFixture : public ::testing::Test {
protected:
    PlayFixture() {
        ResetGameState();
        scene_.UseMap(&map_);
    }
    ~PlayFixture() override { ResetGameState(); }

    // A creature made by the scene's factory (race in the feature's low byte).
    TActor& Add(int32_t id, int32_t x, int32_t y, int32_t feature = 0, uint8_t dir = 4) {
        TActor* actor = scene_.CreateActorByRace(id, static_cast<uint16_t>(x), static_cast<uint16_t>(y), dir, feature,
                                                 0, 0, 0, 0);
        EXPECT_NE(actor, nullptr);
        return *actor;
    }

    sys::ManualClock clock_{5000};
    sys::ScopedClock clockScope_{clock_};
    FakeMapCells map_;
    TPlayScene scene_;
};

}  // namespace vq::test
