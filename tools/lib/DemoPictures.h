#pragma once
// The pictures of the demo folder's image libraries: what the login and character-selection road
// draws, at the sizes and places its screens and windows use, drawn simply so that a person sees
// which screen is which.
#include <cstdint>
#include <string>
#include <vector>

#include "lib/ImageLibraryWriter.h"
#include "lib/StdItemFile.h"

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

// The demo spells' icons, casting glows and effects: "Data/Magic", "Data/Magic2" and
// "Data/MagIcon".
std::vector<DemoLibrary> DemoMagicLibraries();
// The golden light of the server's cell effect 12 ("Data/Effect" pictures 880..889).
void AddCellLightPictures(FixturePictures& pictures);

// The bottom bar's pictures of the skin: the bar with its buttons' faces, the buttons' pressed
// faces, the globes and the bars' strip.
void AddBottomBarPictures(FixturePictures& skin);
// The glory badge drawn above the bar's right end (its level is written in its middle).
FixturePicture DemoGloryBadge();
// The register form's background, with a caption left of each field (an interface picture file of
// its own).
FixturePicture DemoNewAccountPanel();
// The hero icon's panel (an interface picture file of its own) and its health, magic and experience
// bars, into Data\Prguse3.
FixturePicture DemoHeroIconPanel();
void AddHeroIconBars(FixturePictures& prguse3);

// The play screen's windows and buttons (DemoWindowPictures.cpp): a picture for every window
// background and button face the dialog tables name, put into the libraries given (and into new
// ones: the further interface libraries and the empty ones the loader opens).
void AddWindowPictures(std::vector<DemoLibrary>& libraries);

// The panel the character and hero windows' text pages lay over their strips.
FixturePicture DemoStatePagePanel();
// The hero's state page panel (an interface picture file of its own): the page panel with the names
// of the rows whose values the page writes on it.
FixturePicture DemoHeroStatePanel();

// The drinking contest's, the invitation's and the brewing desk's pictures, into Data\Prguse2
// (DemoDrinkPictures.cpp).
void AddDrinkPictures(FixturePictures& prguse2);

// An item of the standard table drawn by its kind (a sword, a robe, an ingredient, wine, ...), at the size.
FixturePicture DemoItemPicture(const StdItemNumbers& columns, int width, int height);

// A framed window background with a title (none when null), and a labelled button face, raised or
// pressed.
FixturePicture DemoWindowPicture(int width, int height, const char8_t* title);
// The paper of DemoWindowPicture.
inline constexpr uint32_t kDemoWindowPaper = 0xFF333366u;
// A framed sheet of the paper colour, its frame and title in the ink colour.
FixturePicture DemoSheetPicture(int width, int height, const char8_t* title, uint32_t paper, uint32_t ink);
// A button's face with its label in a font of labelSize pixels.
FixturePicture DemoButtonPicture(int width, int height, const char8_t* label, bool pressed, int labelSize = 12);

// Puts the picture at its number, growing the list with absent pictures as needed.
void PlacePicture(FixturePictures& pictures, int number, FixturePicture picture);

}  // namespace vq::tools
