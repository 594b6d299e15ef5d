#pragma once
// The click locks of the windows (380 ms item use, 700 ms hero quick move, 1000 ms shop button and
// quest links, 2000 ms NPC links, 3000 ms guild and minimap queries, 4000 ms deal and wager proposals,
// 5000 ms sell OK and group allow toggle): a guard tick that a repeated click must pass. Taking the
// guard moves it lockMs past now; the server's answer sets it back to now. Ticks wrap: the comparison
// is made on their signed difference.
#include <cstdint>

namespace vq {

// Whether the tick counter has passed the guard tick.
constexpr bool TickGuardOpen(uint32_t guardTick, uint32_t now) { return static_cast<int32_t>(now - guardTick) > 0; }

// When the guard is open, locks it for lockMs from now and answers true; otherwise changes nothing.
constexpr bool TakeTickGuard(uint32_t& guardTick, uint32_t now, uint32_t lockMs) {
    if (!TickGuardOpen(guardTick, now)) return false;
    guardTick = now + lockMs;
    return true;
}

// An answer of the server: the lock ends with this tick.
constexpr void ReleaseTickGuard(uint32_t& guardTick, uint32_t now) { guardTick = now; }

}  // namespace vq
