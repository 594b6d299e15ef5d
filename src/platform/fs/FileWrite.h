#pragma once
// Writing a whole file of the game folder: the bytes go to a temporary name beside it first, which is
// then renamed over the file, so a failed write never leaves a half-written file behind.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::fs {

// A game path (".\name.txt"), resolved below the game folder; false when nothing was written.
bool WriteGameFile(std::string_view gbkPath, std::string_view bytes);
// The same for a file-system path already resolved.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// Appends the bytes to the file (created when missing) in one opening of it, unless the file already
// holds `limit` bytes or more: then nothing is written.
enum class Appended { Written, FileFull, Failed };
Appended AppendBelowLimit(const std::string& path, std::string_view bytes, uint64_t limit);

// Creates one folder of the game folder (its parent must exist); true when it exists afterwards.
bool CreateGameFolder(std::string_view gbkPath);

}  // namespace vq::fs
