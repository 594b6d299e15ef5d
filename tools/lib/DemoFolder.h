#pragma once
// The demo game folder: everything the client needs to start and to walk the login road (login
// screen, server list, character selection) against the demo gate.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/ImageLibraryWriter.h"
#include "lib/DemoWorldLayout.h"
#include "lib/MapFileWriter.h"

namespace vq::tools {

// The colours of the demo folder's pictures and of its "Vq\Color.dat": entry 0 transparent, a
// 6 × 6 × 6 colour cube, then greys, but for the chat board's note colour.
FixturePalette DemoFolderPalette();
inline constexpr int kDemoNoteColour = 219;

// The demo map "Map\0.map" (the world of DemoWorldLayout.h) and the mark list "Data\MapDesc1.lst"
// that names a place on it.
inline const std::string DemoMapName = "0";
MapFixture DemoMap();
std::string DemoMapDescList();

// Writes the folder (creating it): the image libraries of the login road, "Vq\Color.dat",
// "Vq\StdItem.txt", the demo map and its marks, and the empty "Config" folder of the player's files.
// False when a file cannot be written. A compressed library is written without the pictures it
// fetches (each run fetches them afresh).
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
