#pragma once
// The demo game folder: everything the client needs to start and to walk the login road (login
// screen, server list, character selection) against the demo gate.
#include <string>

#include "lib/ImageLibraryWriter.h"

namespace vq::tools {

// The colours of the demo folder's pictures and of its "Vq\Color.dat": entry 0 transparent, a
// 6 × 6 × 6 colour cube, then greys.
FixturePalette DemoFolderPalette();

// Writes the folder (creating it): the image libraries of the login road, "Vq\Color.dat" and
// "Vq\StdItem.txt". False when a file cannot be written.
bool WriteDemoFolder(const std::string& folder);

}  // namespace vq::tools
