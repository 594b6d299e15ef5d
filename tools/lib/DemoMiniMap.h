#pragma once
// The demo map's minimap: its overview picture library and its marks of the small view.
#include <string>

#include "lib/DemoPictures.h"

namespace vq::tools {

// The minimap number the demo gate gives the demo map (its picture in "Data/mmap").
inline constexpr int kDemoMiniMapNumber = 1;

DemoLibrary DemoMiniMapLibrary();
// Map description lines (MapDesc1.lst) for the demo map's small view.
std::string DemoMiniMapMarks();

}  // namespace vq::tools
