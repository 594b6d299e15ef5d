#pragma once
// The resource server's side of its two links, shared by the demo resource server and the tests'
// fake: request lines as the client writes them, and replies as the server writes them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/GateCodec.h"

namespace vq::tools {

inline constexpr uint16_t kImageRequest = 60000;
inline constexpr uint16_t kImageReply = 60001;
inline constexpr uint16_t kMapArchiveReply = 60003;
inline constexpr uint16_t kSoundArchiveReply = 60005;

struct ResourceRequest {
    GateHeader header;
    std::string body;  // decoded
};

// A request line: "#", the encoded header, the encoded body, "!", CR LF. Nothing when the line is not
// one (no frame marks, or too short for a header).
std::optional<ResourceRequest> ReadResourceRequestLine(std::string_view line);

// A picture record behind its 24-byte header.
std::string ImageReplyBytes(int32_t libraryId, int32_t index, std::string_view payload);
// A map (60003) or sound (60005) archive behind its 24-byte header and target path.
std::string FileReplyBytes(uint16_t kind, std::string_view targetPath, std::string_view archive);

}  // namespace vq::tools
