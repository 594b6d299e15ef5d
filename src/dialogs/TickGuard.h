#pragma once
// Times kept against the millisecond tick: when something last happened, and the click locks of the
// windows (380 ms item use, 700 ms hero quick move, 1000 ms shop button and quest links, 2000 ms NPC
// links, 3000 ms guild and minimap queries, 4000 ms deal and wager proposals, 5000 ms sell OK and
// group allow toggle). Ticks pass 2^31 and wrap at 2^32, so a time is only ever read as the unsigned
// difference from a tick really taken; one never taken counts as long ago, and a lock never taken is
// open at any tick (0 is no mark: it is a tick like any other).
#include <cstdint>
#include <limits>

namespace vq {

// The tick when something last happened, or never.
class TickStamp {
public:
    void Mark(uint32_t now) {
        tick_ = now;
        marked_ = true;
    }
    void Clear() { marked_ = false; }
    bool Marked() const { return marked_; }
    // Milliseconds from the mark to now; the longest span there is when never marked.
    uint32_t Since(uint32_t now) const { return marked_ ? now - tick_ : std::numeric_limits<uint32_t>::max(); }
    bool operator==(const TickStamp&) const = default;

private:
    uint32_t tick_ = 0;
    bool marked_ = false;
};

// A click lock: taking it shuts it for lockMs from now (a repeated click passes once more than lockMs
// have gone by); the server's answer ends the lock with the tick it arrives at.
class TickGuard {
public:
    bool Open(uint32_t now) const { return since_.Since(now) > lockMs_; }
    // When open, locks it for lockMs from now and answers true; otherwise changes nothing.
    bool Take(uint32_t now, uint32_t lockMs) {
        if (!Open(now)) return false;
        Lock(now, lockMs);
        return true;
    }
    // Locks it for lockMs from now whether it was open or not.
    void Lock(uint32_t now, uint32_t lockMs) {
        since_.Mark(now);
        lockMs_ = lockMs;
    }
    // An answer of the server: the lock ends with this tick.
    void Release(uint32_t now) { Lock(now, 0); }
    bool operator==(const TickGuard&) const = default;

private:
    TickStamp since_;
    uint32_t lockMs_ = 0;
};

}  // namespace vq
