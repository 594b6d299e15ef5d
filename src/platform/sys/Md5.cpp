/*
 * Computes MD5 digests piece by piece. Update gathers input into 64-byte blocks and hands full
 * ones to Transform, which folds them into the four state words; a shorter tail waits in buffer_
 * for the next call. Final sends its padding through Update too and then writes the state out low
 * byte first, so it uses the object up. The hex helpers run one fresh object per digest.
 */
#include "platform/sys/Md5.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/bytes/LittleEndian.h"

namespace vq::sys {
namespace {

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// n must be 1 to 31, as a shift by 32 is undefined; the values in kShift run from 4 to 23.
uint32_t RotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

std::string ToHex(const std::array<uint8_t, 16>& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : digest) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

}  // namespace

Md5::Md5() : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5::Transform(const uint8_t block[64]) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = bytes::LoadU32(block + 4 * i);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // The multipliers 5, 3 and 7 are odd, so a round of 16 steps still uses each word of m
            // once, in another order: i = 16 gives word 81 % 16 = 1, i = 17 gives 86 % 16 = 6.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The sums rely on unsigned arithmetic wrapping at 2^32.
        uint32_t next = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the old state, not replacing it, chains this block to those before it.
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5::Update(std::span<const uint8_t> data) {
    // The number of bytes waiting in buffer_, so it must be taken before length_ grows. With 60
    // waiting and 10 new bytes, 4 complete the block and the other 6 go to the front of buffer_.
    size_t used = length_ % 64;
    length_ += data.size();
    size_t i = 0;
    if (used > 0) {
        size_t take = std::min(data.size(), 64 - used);
        std::copy_n(data.begin(), take, buffer_.begin() + used);
        i = take;
        // Returning here matters: the copy at the end writes to the front of buffer_ and assumes
        // that no bytes are waiting there.
        if (used + take < 64) return;
        Transform(buffer_.data());
    }
    for (; i + 64 <= data.size(); i += 64) Transform(data.data() + i);
    std::copy(data.begin() + i, data.end(), buffer_.begin());
}

void Md5::Update(std::string_view data) {
    Update(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

std::array<uint8_t, 16> Md5::Final() {
    // Taken before padding, because the Update calls below add to length_.
    uint64_t bits = length_ * 8;
    // Pad with 0x80 and zeros to 56 bytes of a block, then the message length in bits.
    std::array<uint8_t, 72> padding{};
    padding[0] = 0x80;
    size_t used = length_ % 64;
    // Padding runs from 1 to 64 bytes, which fits the array. With 3 bytes used it is 53; with 60
    // used there is no room left for the length, so 60 bytes run on to byte 56 of the next block.
    size_t padLength = used < 56 ? 56 - used : 120 - used;
    Update(std::span<const uint8_t>(padding.data(), padLength));
    uint8_t lengthBytes[8];
    bytes::StoreU32(lengthBytes, static_cast<uint32_t>(bits));
    bytes::StoreU32(lengthBytes + 4, static_cast<uint32_t>(bits >> 32));
    // These 8 bytes complete the block, so Update runs the last Transform before state_ is read.
    Update(std::span<const uint8_t>(lengthBytes, 8));
    std::array<uint8_t, 16> digest;
    for (int i = 0; i < 4; ++i) bytes::StoreU32(&digest[4 * i], state_[i]);
    return digest;
}

std::string Md5Hex(std::span<const uint8_t> data) {
    Md5 md5;
    md5.Update(data);
    return ToHex(md5.Final());
}

std::string Md5Hex(std::string_view data) {
    return Md5Hex(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

std::string Md5FileHex(const std::string& path) {
    Md5 md5;
    // Only a regular file has content to digest (a pipe or device could block or never end).
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return ToHex(md5.Final());
    std::ifstream file(path, std::ios::binary);
    if (file) {
        std::vector<char> chunk(1 << 16);
        // The last, shorter read fails but still delivers bytes, so gcount() keeps the loop going
        // for them; the read after it delivers none and ends it.
        while (file.read(chunk.data(), chunk.size()) || file.gcount() > 0) {
            md5.Update(std::string_view(chunk.data(), static_cast<size_t>(file.gcount())));
        }
        // A read that fails part-way counts as an unreadable file.
        if (file.bad()) return Md5Hex(std::string_view());
    }
    return ToHex(md5.Final());
}

}  // namespace vq::sys
