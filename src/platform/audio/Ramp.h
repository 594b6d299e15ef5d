#pragma once
// A value that moves in a straight line to a target over a time, read at a tick; ticks are
// compared by unsigned difference, so a ramp survives the tick counter wrapping.
#include <cstdint>

namespace vq::audio {

class Ramp {
public:
    explicit Ramp(float value = 0) : from_(value), to_(value) {}

    float At(uint32_t now) const {
        const uint32_t elapsed = now - start_;
        if (elapsed >= duration_) return to_;
        return from_ + (to_ - from_) * float(elapsed) / float(duration_);
    }
    bool Moving(uint32_t now) const { return now - start_ < duration_; }

    void Set(float value) {
        from_ = to_ = value;
        duration_ = 0;
    }
    // From wherever the value is now to `target` over `ms` milliseconds (0: at once).
    void MoveTo(float target, uint32_t now, uint32_t ms) {
        from_ = At(now);
        to_ = target;
        start_ = now;
        duration_ = ms;
    }
    float Target() const { return to_; }

private:
    float from_, to_;
    uint32_t start_ = 0, duration_ = 0;
};

}  // namespace vq::audio
