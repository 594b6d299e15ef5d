#pragma once
// Windows-style game paths (".\Vq\Data\ItemDesc.lst", GBK text) resolved to real files of the game
// folder: "\" and "/" both separate, every component is matched without regard to letter case against
// what exists, and names are converted from GBK to UTF-8. Components that do not exist are kept as
// written, so the result can also name a file that is about to be created.
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::fs {

// The game folder is the process's working folder unless set (tests set it).
void SetGameFolder(const std::string& utf8Folder);
const std::string& GameFolder();

// A relative game path resolved below the game folder; an absolute path ("/x", "C:\x") is resolved
// from the file-system root with the same matching.
std::string ResolvePath(std::string_view gbkPath);
// How many paths ResolvePath has resolved so far (each asks the file system); tests count them.
uint64_t ResolvedPathCount();

bool FileExists(std::string_view gbkPath);

}  // namespace vq::fs
