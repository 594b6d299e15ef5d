/*
 * Points the game folder at a temporary folder for as long as the object lives, and writes the
 * colour table there at once. Libraries and plain files then go below it by game path, with the
 * builder picked from the extension.
 */
#include "support/LibraryGameFolder.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"

namespace vq::test {
namespace {

std::string RelativePath(std::string_view gamePath) {
    std::string path(gamePath);
    // The separators are turned first, so that ".\Data\Hum.qil" also loses its leading dot: it
    // becomes "./Data/Hum.qil", then "Data/Hum.qil".
    std::replace(path.begin(), path.end(), '\\', '/');
    while (path.starts_with("./")) path.erase(0, 2);
    return path;
}

bool EndsWithNoCase(const std::string& text, std::string_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

LibraryGameFolder::LibraryGameFolder() : previous_(fs::GameFolder()) {
    fs::SetGameFolder(folder_.Path().string());
    tools::WriteFileBytes((folder_.Path() / "Vq/Color.dat").string(),
                          tools::BuildColorTable(tools::DemoPalette()));
}

// This runs before folder_ is destroyed, so the game folder is already back at its earlier value
// by then.
LibraryGameFolder::~LibraryGameFolder() { fs::SetGameFolder(previous_); }

void LibraryGameFolder::WriteLibrary(std::string_view gamePath, int count, const std::vector<int>& pictures) {
    const tools::FixturePalette palette = tools::DemoPalette();
    tools::FixturePictures list(static_cast<size_t>(count));
    int width = 2;
    for (int number : pictures) {
        tools::FixturePicture picture{width++, 2, static_cast<int16_t>(number), static_cast<int16_t>(-number), {}};
        picture.argb.assign(static_cast<size_t>(picture.width) * picture.height, 0xFF000000u | palette[9]);
        // With count 4 and pictures {0, 3}, slot 0 gets 2 x 2 and slot 3 gets 3 x 2 with offsets
        // (3, -3). A number outside 0 to count - 1 makes at() throw.
        list.at(static_cast<size_t>(number)) = std::move(picture);
    }
    const std::string path = RelativePath(gamePath);
    tools::LibraryFiles files;
    if (EndsWithNoCase(path, ".qzl"))
        files = tools::BuildCompressedLibrary(list, palette, {});
    else if (EndsWithNoCase(path, ".qis"))
        files = tools::BuildSingleFileLibrary(list, palette, {});
    else
        files = tools::BuildPlainLibrary(list, palette, {});
    if (!tools::WriteLibraryFiles((folder_.Path() / path).string(), files))
        throw std::runtime_error("cannot write the library " + path);
}

void LibraryGameFolder::WriteFile(std::string_view gamePath) { folder_.Write(RelativePath(gamePath), "x"); }

}  // namespace vq::test
