#pragma once
// Driving a creature in tests: giving it an action as the server would, and running its steps on the
// manual clock.
#include <cstdint>

#include "actors/Actor.h"
#include "platform/sys/Clock.h"

namespace vq::test {

// A creature's feature value: the race in the low byte, the appearance in the high half.
constexpr int32_t Feature(uint8_t race, uint16_t appearance = 0) { return race | (appearance << 16); }

// Ends the creature's action and starts `action` facing `dir` on its own cell, with the state bits
// the message carries.
inline void Tell(TActor& a, int32_t action, uint8_t dir, int32_t state = 0) {
    a.EndAction();
    a.QueueMsg(static_cast<uint16_t>(action), a.CellX, a.CellY, dir, a.Feature, state, {}, 0);
    a.HandleQueuedMsgs();
}

// Runs the creature's steps for `ms` milliseconds, one step per millisecond.
inline void RunFor(sys::ManualClock& clock, TActor& a, uint32_t ms) {
    for (uint32_t i = 0; i < ms; ++i) {
        clock.Advance(1);
        a.Run();
    }
}

}  // namespace vq::test
