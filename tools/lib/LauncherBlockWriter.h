#pragma once
// Builds the launcher's settings block, as a launcher writes it before it starts the client.
#include <cstdint>
#include <vector>

#include "core/LauncherBlock.h"

namespace vq::tools {

// The 188 bytes of the block: each text behind its length byte, cut to its area at a character
// boundary; numbers little-endian.
std::vector<uint8_t> LauncherBlockBytes(const TLauncherBlock& block);

}  // namespace vq::tools
