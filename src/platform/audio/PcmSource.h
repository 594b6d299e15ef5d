#pragma once
// Sound made on demand rather than held whole: a source renders the device's frames while it
// plays (AudioDevice::PlayStream), a reader hands out decoded frames in order. Frames are 16-bit
// stereo (left, right) at the device's rate.
#include <cstddef>
#include <cstdint>

namespace vq::audio {

constexpr uint32_t kDeviceRate = 44100;  // frames per second of the open device
constexpr uint32_t kFrameBytes = 4;      // one frame: 16-bit stereo

// Rendered on the mixer's thread while its channel plays.
class PcmSource {
public:
    virtual ~PcmSource() = default;
    // Fills `frames` frames; silence once the source has ended.
    virtual void Render(int16_t* out, size_t frames) = 0;
    // True once the last frame has been rendered; the device then stops the channel.
    virtual bool Ended() const = 0;
};

// Decoded frames read in order from a position.
class FrameReader {
public:
    virtual ~FrameReader() = default;
    // Reads up to `frames` frames; fewer only at the end.
    virtual size_t Read(int16_t* out, size_t frames) = 0;
    // Moves to a frame; false (and no move) past the end.
    virtual bool Seek(uint64_t frame) = 0;
    // The number of frames from start to end.
    virtual uint64_t Length() const = 0;
};

}  // namespace vq::audio
