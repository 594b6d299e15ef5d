#pragma once
// Writing a whole file of the game folder: the bytes go to a temporary name beside it first, which is
// then renamed over the file, so a failed write never leaves a half-written file behind.
#include <string>
#include <string_view>

namespace vq::fs {

// A game path (".\name.txt"), resolved below the game folder; false when nothing was written.
bool WriteGameFile(std::string_view gbkPath, std::string_view bytes);
// The same for a file-system path already resolved.
bool WriteWholeFile(const std::string& path, std::string_view bytes);

// Creates one folder of the game folder (its parent must exist); true when it exists afterwards.
bool CreateGameFolder(std::string_view gbkPath);

}  // namespace vq::fs
