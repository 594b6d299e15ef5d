#pragma once
// Writing a whole small file so that a failure never leaves half of it: the bytes go to a temporary
// file beside it, which is then renamed over it.
#include <cstdint>
#include <span>
#include <string>

namespace vq::fs {

// False (and the file as it was) when the folder is missing or the bytes cannot all be written.
bool ReplaceFile(const std::string& realPath, std::span<const uint8_t> bytes);

}  // namespace vq::fs
