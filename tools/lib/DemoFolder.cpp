#include "lib/DemoFolder.h"

#include <filesystem>

#include "lib/ByteWriter.h"
#include "lib/DemoMiniMap.h"
#include "lib/DemoPictures.h"
#include "lib/StdItemFile.h"
#include "platform/image/PictureWrite.h"
#include "platform/text/Gbk.h"

namespace vq::tools {
namespace {

bool WriteStdItems(const std::string& path) {
    std::vector<std::string> lines;
    int number = 0;
    for (const DemoItem& item : DemoItems()) lines.push_back(StdItemLine(number++, GbkText(item.name), item.columns));
    return WriteStdItemFile(path, lines);
}

image::Picture FromFixture(const FixturePicture& fixture) {
    image::Picture picture;
    picture.width = fixture.width;
    picture.height = fixture.height;
    picture.pixels = fixture.argb;
    return picture;
}

std::vector<DemoLibrary> AllLibraries() {
    std::vector<DemoLibrary> libraries = DemoInterfaceLibraries();
    for (DemoLibrary& library : DemoFigureLibraries()) libraries.push_back(std::move(library));
    for (DemoLibrary& library : DemoCreatureLibraries()) libraries.push_back(std::move(library));
    for (DemoLibrary& library : DemoSceneryLibraries()) libraries.push_back(std::move(library));
    for (DemoLibrary& library : DemoMagicLibraries()) libraries.push_back(std::move(library));
    libraries.push_back(DemoMiniMapLibrary());
    AddWindowPictures(libraries);
    return libraries;
}

}  // namespace

FixturePalette DemoFolderPalette() {
    FixturePalette palette{};
    uint32_t i = 1;
    for (uint32_t r = 0; r < 6; ++r) {
        for (uint32_t g = 0; g < 6; ++g) {
            for (uint32_t b = 0; b < 6; ++b) palette[i++] = (r * 51) << 16 | (g * 51) << 8 | b * 51;
        }
    }
    for (uint32_t level = 1; i < 256; ++i, ++level) {
        const uint32_t v = level * 255 / 41;
        palette[i] = v << 16 | v << 8 | v;
    }
    // The colour of the notes the client writes on the chat board (the screenshot's file name, the
    // chat switches): a light green that stands out on the dark board.
    palette[kDemoNoteColour] = 0x80FF80;
    // Two of the fixed colours a game palette keeps among its last entries, which the client asks for
    // by number: red (249: a pressed link, other creatures on the minimap) and yellow (251: the NPC
    // texts' links, players on the minimap).
    palette[249] = 0xFF0000;
    palette[251] = 0xFFFF00;
    return palette;
}

bool WriteDemoFolder(const std::string& folder) {
    // The folder of the player's own files, which a game folder brings along empty: the bag cache
    // and the assistant's settings are written there.
    std::error_code made;
    if (!std::filesystem::create_directories(folder + "/Config", made) && made) return false;
    const FixturePalette palette = DemoFolderPalette();
    if (!WriteFileBytes(folder + "/Vq/Color.dat", BuildColorTable(palette))) return false;
    if (!WriteStdItems(folder + "/Vq/StdItem.txt")) return false;
    if (!WriteMapFile(folder + "/Map/" + DemoMapName + ".map", DemoMap())) return false;
    const std::string marks = DemoMapDescList() + DemoMiniMapMarks();
    if (!WriteFileBytes(folder + "/Data/MapDesc1.lst", {reinterpret_cast<const uint8_t*>(marks.data()), marks.size()}))
        return false;
    // The interface pictures outside the libraries: the hero's state page, the hero icon's panel and
    // the register form's background.
    if (!WriteFileBytes(folder + "/Data/Ui/StateWindowHero.uib", image::EncodePng(FromFixture(DemoHeroStatePanel()))))
        return false;
    if (!WriteFileBytes(folder + "/Data/Ui/HeroStatusWindow.uib", image::EncodePng(FromFixture(DemoHeroIconPanel()))))
        return false;
    if (!WriteFileBytes(folder + "/Data/Ui/NewAccount.uib", image::EncodePng(FromFixture(DemoNewAccountPanel()))))
        return false;
    for (const DemoLibrary& library : AllLibraries()) {
        const std::string path = folder + "/" + library.path;
        if (library.downloadId == 0) {
            const bool single = path.ends_with(".qis");
            if (!WriteLibraryFiles(path, single ? BuildSingleFileLibrary(library.pictures, palette, {})
                                                : BuildPlainLibrary(library.pictures, palette, {})))
                return false;
            continue;
        }
        FixturePictures kept = library.pictures;
        for (int number : library.fetched) {
            if (static_cast<size_t>(number) < kept.size()) kept[static_cast<size_t>(number)].reset();
        }
        // A plain library of the same name, left by an older folder, would be opened in its place.
        std::error_code ignored;
        std::filesystem::remove(path.substr(0, path.size() - 4) + ".qil", ignored);
        if (!WriteLibraryFiles(path, BuildCompressedLibrary(kept, palette, {}))) return false;
    }
    return true;
}

std::vector<DemoDownload> DemoDownloads() {
    const FixturePalette palette = DemoFolderPalette();
    std::vector<DemoDownload> downloads;
    for (const DemoLibrary& library : AllLibraries()) {
        for (int number : library.fetched) {
            if (static_cast<size_t>(number) >= library.pictures.size()) continue;
            const auto& picture = library.pictures[static_cast<size_t>(number)];
            if (picture) downloads.push_back({library.downloadId, number, BuildCompressedRecord(*picture, palette, {})});
        }
    }
    return downloads;
}

}  // namespace vq::tools
