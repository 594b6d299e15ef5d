#pragma once
// The pictures of the demo folder's image libraries: what the login and character-selection road
// draws, at the sizes and places its screens and windows use, drawn simply so that a person sees
// which screen is which.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/ImageLibraryWriter.h"

namespace vq::tools {

struct DemoLibrary {
    std::string path;  // data file, relative to the game folder, "/" separated; ".qzl" when compressed
    FixturePictures pictures;
    // A compressed library's download number, and the pictures the folder leaves out of it for the
    // client to fetch from the demo resource server.
    int32_t downloadId = 0;
    std::vector<int> fetched;
};

// The interface libraries: the skin "Vq/V-GamePlan" (compressed, its login background fetched),
// "Data/Prguse" and "Data/Prguse3".
std::vector<DemoLibrary> DemoInterfaceLibraries();
// The character figures of the selection screen: "Data/ChrSel" and "Vq/GamePlan".
std::vector<DemoLibrary> DemoFigureLibraries();

// The play screen's creatures: human body, hair and weapon layers for every action and direction,
// the NPC and the monsters.
std::vector<DemoLibrary> DemoCreatureLibraries();
// The play screen's scenery: tiles, map objects, effects, the floating numbers and the item pictures.
std::vector<DemoLibrary> DemoSceneryLibraries();

// The bottom bar's pictures of the skin (the bar, the globes and the bars' strip).
void AddBottomBarPictures(FixturePictures& skin);

// Puts the picture at its number, growing the list with absent pictures as needed.
void PlacePicture(FixturePictures& pictures, int number, FixturePicture picture);

}  // namespace vq::tools
