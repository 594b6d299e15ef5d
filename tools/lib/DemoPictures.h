#pragma once
// The pictures of the demo folder's image libraries: what the login and character-selection road
// draws, at the sizes and places its screens and windows use, drawn simply so that a person sees
// which screen is which.
#include <string>
#include <vector>

#include "lib/ImageLibraryWriter.h"

namespace vq::tools {

struct DemoLibrary {
    std::string path;  // data file, relative to the game folder, "/" separated
    FixturePictures pictures;
};

// The interface libraries: the skin "Vq/V-GamePlan", "Data/Prguse" and "Data/Prguse3".
std::vector<DemoLibrary> DemoInterfaceLibraries();
// The character figures of the selection screen: "Data/ChrSel" and "Vq/GamePlan".
std::vector<DemoLibrary> DemoFigureLibraries();

// Puts the picture at its number, growing the list with absent pictures as needed.
void PlacePicture(FixturePictures& pictures, int number, FixturePicture picture);

}  // namespace vq::tools
