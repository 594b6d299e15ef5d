#pragma once
// MD5 message digest (RFC 1321): the client's version text is the digest of a file as 32 lowercase
// hexadecimal digits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vq::sys {

class Md5 {
public:
    Md5();
    void Update(std::span<const uint8_t> data);
    void Update(std::string_view data);
    // The 16-byte digest; the object must not be updated afterwards.
    std::array<uint8_t, 16> Final();

private:
    void Transform(const uint8_t block[64]);

    std::array<uint32_t, 4> state_;
    uint64_t length_ = 0;  // bytes seen so far
    std::array<uint8_t, 64> buffer_{};
};

std::string Md5Hex(std::span<const uint8_t> data);
std::string Md5Hex(std::string_view data);
// Digest of a whole file; a file that cannot be opened or read, or is empty, gives the digest of no
// data.
std::string Md5FileHex(const std::string& path);

}  // namespace vq::sys
