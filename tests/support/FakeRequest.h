#pragma once
// A request a fake server's script waits for, and how what arrived is held against it.
#include <cstdint>
#include <optional>
#include <string>

#include "lib/GateCodec.h"

namespace vq::test {

// Fields left unset match anything. body is compared with the decoded bytes after the header.
struct FakeRequest {
    uint16_t ident = 0;
    std::optional<int32_t> recog, param, tag, series, session;
    std::optional<std::string> body;
};

// Empty when header and body match want, else what differs.
std::string MatchRequest(const FakeRequest& want, const tools::GateHeader& header, const std::string& body);

// bytes for a failure text: unprintable ones as "\xNN".
std::string Printable(const std::string& bytes);

}  // namespace vq::test
