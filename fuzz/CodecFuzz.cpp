// Feeds arbitrary server text to the header and body decoders and checks what they promise: no read or
// write outside the record, texts within the capacity and without zero bytes, and exact round trips.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"

using namespace vq;

namespace {

void DecodeEverything(std::string_view input, size_t recordSize) {
    const TMessageHeader header = DecodeHeader(input);
    if (DecodeHeader(EncodeHeader(header)) != header) std::abort();

    const std::string text = DecodeBodyText(input);
    if (text.size() > kBodyCodecCapacity || text.find('\0') != std::string::npos) std::abort();

    std::vector<uint8_t> record(recordSize, 0xEE);
    DecodeBodyBytes(input, record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The record size comes from the input too, so short, exact and long records are all tried.
    const size_t recordSize = size >= 2 ? (data[0] | data[1] << 8) % (kBodyCodecCapacity + 1) : 0;
    DecodeEverything(input, recordSize);

    // Inputs are short; repeated, they also take the decoders to their capacities.
    if (size > 0 && size < 4096 && data[0] % 4 == 0) {
        std::string repeated;
        while (repeated.size() < kBodyCodecCapacity * 4 / 3 + 8) repeated += input;
        DecodeEverything(repeated, recordSize);
    }

    if (SixBitLength(size) < kBodyCodecCapacity) {
        std::vector<uint8_t> back(size, 0xEE);
        DecodeBodyBytes(EncodeBodyBytes(std::span<const uint8_t>(data, size)), back);
        if (!std::equal(back.begin(), back.end(), data)) std::abort();
    }
    return 0;
}
