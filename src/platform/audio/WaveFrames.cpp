/*
 * Copies frames straight out of a decoded wave, which the shared pointer keeps alive; at_ never
 * exceeds length_, so the subtraction in Read cannot wrap.
 */
#include "platform/audio/WaveFrames.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/Wave.h"

namespace vq::audio {

WaveFrames::WaveFrames(std::shared_ptr<const Wave> wave)
    : wave_(std::move(wave)), length_(wave_ ? wave_->ByteLength() / kFrameBytes : 0) {}

size_t WaveFrames::Read(int16_t* out, size_t frames) {
    const size_t n = size_t(std::min<uint64_t>(frames, length_ - at_));
    // Skipped at zero, as wave_ may be null then.
    if (n) std::memcpy(out, wave_->Chunk()->abuf + at_ * kFrameBytes, n * kFrameBytes);
    at_ += n;
    return n;
}

bool WaveFrames::Seek(uint64_t frame) {
    if (frame > length_) return false;
    at_ = frame;
    return true;
}

}  // namespace vq::audio
