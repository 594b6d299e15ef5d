#pragma once
// Text files of the game folder read as lines.
#include <string>
#include <string_view>
#include <vector>

namespace vq::fs {

// The lines of the text file at a game path (resolved as fs::ResolvePath does), cut at CR LF, LF or
// CR (a line end at the very end starts no further line); false (lines emptied) when the file is
// missing, not a regular file, unreadable or larger than 64 MiB.
bool ReadTextLines(std::string_view gbkPath, std::vector<std::string>& lines);

}  // namespace vq::fs
