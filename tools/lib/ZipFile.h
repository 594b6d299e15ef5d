#pragma once
// Writes zip archives in memory (deflated entries) for tests and the demo folder's resource server.
#include <cstdint>
#include <string>
#include <vector>

namespace vq::tools {

struct ZipEntry {
    std::string name;     // written as given: any separators, "..", GBK bytes
    std::string content;  // empty for a folder entry (a name ending in "/")
};

// The archive bytes; empty when minizip refuses.
std::vector<uint8_t> BuildZip(const std::vector<ZipEntry>& entries);

}  // namespace vq::tools
