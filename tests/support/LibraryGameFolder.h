#pragma once
// A game folder for library tests: a temporary folder set as the game folder while it lives, with the
// colour table in place, into which image libraries of any kind are written by game path.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/TempFolder.h"

namespace vq::test {

class LibraryGameFolder {
public:
    LibraryGameFolder();
    ~LibraryGameFolder();
    LibraryGameFolder(const LibraryGameFolder&) = delete;
    LibraryGameFolder& operator=(const LibraryGameFolder&) = delete;

    // Writes a library at a game path ("Data\Hum.qil"; "/" also separates, letter case kept as given)
    // of the kind its extension names (".qzl" compressed, ".qis" single file, else plain), holding
    // `count` picture numbers of which those in `pictures` have a picture: 2 x 2, width + 1 more for
    // each listed position, drawing offsets (number, -number) cut to 16 bits.
    void WriteLibrary(std::string_view gamePath, int count = 1, const std::vector<int>& pictures = {0});
    // A file of no particular content.
    void WriteFile(std::string_view gamePath);

    const TempFolder& Folder() const { return folder_; }

private:
    TempFolder folder_;
    std::string previous_;
};

}  // namespace vq::test
