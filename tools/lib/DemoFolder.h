#pragma once
// The demo game folder: everything the client needs to start and to walk the login road (login
// screen, server list, character selection) against the demo gate.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/ImageLibraryWriter.h"

namespace vq::tools {

// The colours of the demo folder's pictures and of its "Vq\Color.dat": entry 0 transparent, a
// 6 × 6 × 6 colour cube, then greys.
FixturePalette DemoFolderPalette();

// Writes the folder (creating it): the image libraries of the login road, "Vq\Color.dat" and
// "Vq\StdItem.txt". False when a file cannot be written. A compressed library is written without
// the pictures it fetches (each run fetches them afresh).
bool WriteDemoFolder(const std::string& folder);

// A picture the demo resource server hands out: the library's download number, the picture number
// and the record as the client stores it.
struct DemoDownload {
    int32_t libraryId = 0;
    int32_t index = 0;
    std::vector<uint8_t> record;
};

// The pictures the folder leaves out of its compressed libraries.
std::vector<DemoDownload> DemoDownloads();

}  // namespace vq::tools
