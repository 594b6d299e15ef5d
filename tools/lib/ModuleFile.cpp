/*
 * Builds a complete module in one zero-filled buffer whose size is fixed at the start: header, a
 * single pattern, then the sample data. ModuleBytes writes the fields at absolute offsets, using
 * PutBig16 for 16-bit values and PutCell for pattern cells. The order table stays zero, so every
 * order names pattern 0 and the song length alone sets how often it plays.
 */
#include "lib/ModuleFile.h"

#include <algorithm>
#include <cstring>

namespace vq::tools {

namespace {

constexpr size_t kSampleHeaders = 20, kSampleHeaderSize = 30, kSampleCount = 31;
constexpr size_t kSongLength = 950, kRestart = 951, kTag = 1080, kPatterns = 1084;
constexpr size_t kChannels = 4, kRowsPerPattern = 64, kCellSize = 4;
constexpr size_t kPatternSize = kRowsPerPattern * kChannels * kCellSize;
constexpr uint16_t kSampleWords = 16;  // 32 bytes: one period of the square wave
constexpr uint8_t kEffectPatternBreak = 0xD;

// The format stores its 16-bit fields big-endian.
void PutBig16(uint8_t* at, uint16_t v) {
    at[0] = uint8_t(v >> 8);
    at[1] = uint8_t(v);
}

void PutCell(uint8_t* cell, uint8_t sample, uint16_t period, uint8_t effect, uint8_t param) {
    // The sample number is split around the 12-bit period: high nibble here, low nibble in byte 2.
    // Sample 1 at period 428 (0x1AC) without effect becomes 01 AC 10 00.
    cell[0] = uint8_t((sample & 0xF0) | ((period >> 8) & 0x0F));
    cell[1] = uint8_t(period);
    cell[2] = uint8_t((sample & 0x0F) << 4 | (effect & 0x0F));
    cell[3] = param;
}

}  // namespace

std::vector<uint8_t> ModuleBytes(const ModuleShape& shape) {
    const size_t sampleBytes = size_t(kSampleWords) * 2;
    std::vector<uint8_t> out(kPatterns + kPatternSize + sampleBytes, 0);
    std::memcpy(out.data(), "test module", 11);

    uint8_t* sample = out.data() + kSampleHeaders;
    std::memcpy(sample, "square", 6);
    PutBig16(sample + 22, kSampleWords);
    sample[25] = std::min<uint8_t>(shape.volume, 64);
    PutBig16(sample + 26, 0);             // loop start
    PutBig16(sample + 28, kSampleWords);  // loop length: the whole sample
    // Lengths count 16-bit words; the unused samples keep length 0 but get the customary one-word
    // loop that means no loop.
    for (size_t i = 1; i < kSampleCount; ++i) PutBig16(out.data() + kSampleHeaders + i * kSampleHeaderSize + 28, 1);

    out[kSongLength] = std::max<uint8_t>(shape.orders, 1);
    out[kRestart] = 127;
    std::memcpy(out.data() + kTag, "M.K.", 4);

    uint8_t* pattern = out.data() + kPatterns;
    PutCell(pattern, 1, shape.period, 0, 0);
    const size_t lastRow = std::clamp<size_t>(shape.rows, 1, kRowsPerPattern) - 1;
    // The break sits in the second channel so that with one row it does not overwrite the note in
    // the first. A full 64-row pattern ends by itself and needs none.
    if (lastRow + 1 < kRowsPerPattern)
        PutCell(pattern + lastRow * kChannels * kCellSize + kCellSize, 0, 0, kEffectPatternBreak, 0);

    uint8_t* data = out.data() + kPatterns + kPatternSize;
    for (size_t i = 0; i < sampleBytes; ++i) data[i] = i < sampleBytes / 2 ? 0x60 : 0xA0;  // +96 / -96
    return out;
}

}  // namespace vq::tools
