/*
 * Generates square-wave samples and wraps samples in a 44-byte WAVE header. Put16 and Put32 store
 * values byte by byte, so the output does not depend on the host's byte order.
 */
#include "lib/WaveFile.h"

#include <cstring>

namespace vq::tools {

namespace {

// Little-endian fields written at a position of a buffer that is large enough.
void Put16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v);
    at[1] = uint8_t(v >> 8);
}

void Put32(uint8_t* at, uint32_t v) {
    Put16(at, uint16_t(v));
    Put16(at + 2, uint16_t(v >> 16));
}

}  // namespace

std::vector<int16_t> SquareWave(uint32_t sampleRate, uint32_t frequency, uint32_t milliseconds,
                                int16_t amplitude) {
    // Multiplied in 64 bits before dividing, so the product cannot overflow; 22050 Hz for 100 ms
    // gives 2205 samples.
    const uint64_t count = uint64_t(sampleRate) * milliseconds / 1000;
    // Half a period in whole samples, rounded down: 440 Hz at 8000 Hz gives 9 high, then 9 low. It
    // is 0 for frequency 0 or one above half the sample rate, and the output then stays at the
    // positive amplitude.
    const uint64_t half = frequency ? sampleRate / (2 * uint64_t(frequency)) : 0;
    std::vector<int16_t> samples(count);
    for (uint64_t i = 0; i < count; ++i) {
        bool high = half == 0 || (i / half) % 2 == 0;
        samples[i] = high ? amplitude : int16_t(-amplitude);
    }
    return samples;
}

std::vector<uint8_t> WaveBytes(const std::vector<int16_t>& samples, uint32_t sampleRate,
                               uint16_t channels) {
    constexpr size_t kHeader = 44;
    const uint32_t dataSize = uint32_t(samples.size() * 2);
    const uint16_t blockAlign = uint16_t(channels * 2);
    std::vector<uint8_t> out(kHeader + dataSize);
    uint8_t* p = out.data();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, hence 44 - 8 = 36.
    Put32(p + 4, 36 + dataSize);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    Put32(p + 16, 16);
    Put16(p + 20, 1);  // PCM
    Put16(p + 22, channels);
    Put32(p + 24, sampleRate);
    Put32(p + 28, sampleRate * blockAlign);
    Put16(p + 32, blockAlign);
    Put16(p + 34, 16);
    std::memcpy(p + 36, "data", 4);
    Put32(p + 40, dataSize);
    for (size_t i = 0; i < samples.size(); ++i) Put16(p + kHeader + 2 * i, uint16_t(samples[i]));
    return out;
}

}  // namespace vq::tools
