#pragma once
// Writes RIFF/WAVE files of 16-bit PCM samples for tests and the demo folder.
#include <cstdint>
#include <vector>

namespace vq::tools {

// A square wave of one channel: `milliseconds` long, `frequency` Hz, peaks of +/- `amplitude`.
std::vector<int16_t> SquareWave(uint32_t sampleRate, uint32_t frequency, uint32_t milliseconds,
                                int16_t amplitude);

// The bytes of a wave file holding the samples (interleaved when there are several channels).
std::vector<uint8_t> WaveBytes(const std::vector<int16_t>& samples, uint32_t sampleRate,
                               uint16_t channels = 1);

}  // namespace vq::tools
