/*
 * Takes apart the client's request lines and builds the server's binary replies. A line must pass
 * the frame checks before its fixed-length header and its body are decoded separately by the gate
 * codec. Replies are assembled little-endian in a string, header fields first, with the payload
 * appended unencoded.
 */
#include "lib/ResourceWire.h"

namespace vq::tools {
namespace {

constexpr size_t kHeaderChars = 32;
constexpr uint32_t kImageReplyMark = 0x5555AAAA;
constexpr uint32_t kFileReplyMark = 0xFFFFAAAA;

void PutU16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

}  // namespace

std::optional<ResourceRequest> ReadResourceRequestLine(std::string_view line) {
    constexpr std::string_view kEnd = "!\r\n";
    // The size test comes first because front() needs a non-empty line. The shortest accepted line
    // has 32 + 1 + 3 = 36 characters and an empty body.
    if (line.size() < kHeaderChars + 1 + kEnd.size() || line.front() != '#' || !line.ends_with(kEnd)) return {};
    const std::string_view payload = line.substr(1, line.size() - 1 - kEnd.size());
    return ResourceRequest{GateDecodeHeader(payload), GateSixBitDecode(payload.substr(kHeaderChars))};
}

std::string ImageReplyBytes(int32_t libraryId, int32_t index, std::string_view payload) {
    std::string out;
    PutU32(out, static_cast<uint32_t>(index));
    PutU16(out, kImageReply);
    PutU16(out, 0);
    PutU32(out, static_cast<uint32_t>(libraryId));
    PutU32(out, static_cast<uint32_t>(payload.size()));
    PutU32(out, kImageReplyMark);
    PutU32(out, 0);
    return out + std::string(payload);
}

std::string FileReplyBytes(uint16_t kind, std::string_view targetPath, std::string_view archive) {
    std::string out;
    // The first field holds the archive size here, where an image reply carries the picture index.
    PutU32(out, static_cast<uint32_t>(archive.size()));
    PutU16(out, kind);
    PutU16(out, 0);
    for (int i = 0; i < 3; ++i) PutU32(out, kFileReplyMark);
    PutU32(out, 0);
    // The path length has one byte, so the path must not exceed 255 bytes.
    out.push_back(static_cast<char>(targetPath.size()));
    return out + std::string(targetPath) + std::string(archive);
}

}  // namespace vq::tools
