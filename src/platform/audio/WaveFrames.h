#pragma once
// A wave's decoded frames, read in order: the reader of a voice that plays a wave.
#include <memory>

#include "platform/audio/PcmSource.h"

namespace vq::audio {

class Wave;

class WaveFrames final : public FrameReader {
public:
    explicit WaveFrames(std::shared_ptr<const Wave> wave);
    size_t Read(int16_t* out, size_t frames) override;
    bool Seek(uint64_t frame) override;
    uint64_t Length() const override { return length_; }

private:
    std::shared_ptr<const Wave> wave_;
    uint64_t length_;
    uint64_t at_ = 0;
};

}  // namespace vq::audio
