#pragma once
// One playback of decoded frames: at the speed its frequency sets, at a volume and pan, each of
// which can move to a target over a time; once or looping; from any frame. It renders on the
// mixer's thread (AudioDevice::PlayStream) while the main thread changes it: every member takes
// the voice's lock. Moving values follow the process clock (sys::TickMs).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/audio/PcmSource.h"
#include "platform/audio/Ramp.h"

namespace vq::audio {

class Voice final : public PcmSource {
public:
    // `baseFrequency`: the frequency (Hz) at which the frames play at their own speed.
    Voice(std::unique_ptr<FrameReader> reader, float baseFrequency);

    // Frequency in Hz, volume 0..1, pan -1 (left) .. 1 (right); an empty value stays as it is.
    struct Values {
        std::optional<float> frequency{}, volume{}, pan{};
    };
    void Set(const Values& values);
    // Moves the given values from where they are to the targets over `ms` milliseconds.
    void SlideTo(const Values& targets, uint32_t ms);
    bool Sliding() const;
    float Frequency() const;
    float Volume() const;
    float Pan() const;
    float BaseFrequency() const { return base_; }
    // The overall level every sample is scaled by on top of the volume (0..1).
    void SetGain(float gain);
    void SetLoop(bool loop);

    // Plays on from a frame; false past the end.
    bool Seek(uint64_t frame);
    // Runs `move` on the reader and plays on from the frame it answers (nothing when it answers none).
    bool Reposition(const std::function<std::optional<uint64_t>(FrameReader&)>& move);
    // Runs `use` on the reader while nothing renders.
    void WithReader(const std::function<void(FrameReader&)>& use) const;
    // The frame playing now (the length once ended), and the length.
    uint64_t Position() const;
    uint64_t Length() const;

    void Render(int16_t* out, size_t frames) override;
    bool Ended() const override { return ended_.load(); }

private:
    struct Frame {
        float left = 0, right = 0;
        uint64_t index = 0;
    };
    void Prime(uint64_t frame);
    bool Pull(Frame& frame);
    void Advance();

    mutable std::mutex lock_;
    std::unique_ptr<FrameReader> reader_;
    const float base_;
    Ramp frequency_, volume_{1}, pan_{0};
    float gain_ = 1;
    bool loop_ = false;
    std::vector<int16_t> buffer_;
    size_t bufferAt_ = 0, bufferCount_ = 0;
    uint64_t readAt_ = 0;  // the reader's next frame
    Frame current_, next_;
    bool haveCurrent_ = false, haveNext_ = false;
    double phase_ = 0;  // between the current frame (0) and the next (1)
    std::atomic<bool> ended_{false};
};

}  // namespace vq::audio
