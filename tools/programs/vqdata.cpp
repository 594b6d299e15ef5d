// Game-data fixture writer: builds the files of a demo game folder from generated content.
//   vqdata colors FILE        the colour table (Color.dat)
//   vqdata libraries FOLDER   Vq\Color.dat and one image library of every kind under Data\Demo.*
#include <cstdio>
#include <cstring>
#include <string>

#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"

namespace {

using vq::tools::FixturePicture;
using vq::tools::FixturePictures;

// A picture with a gradient, a transparent corner and a frame, different for every number.
FixturePicture DemoPicture(int number) {
    FixturePicture picture;
    // Widths run from 16 to 44 and heights from 12 to 28; number 9 gives 20 by 28 with offsets -10
    // and -28.
    picture.width = 16 + 4 * (number % 8);
    picture.height = 12 + 4 * (number % 5);
    picture.offsetX = static_cast<int16_t>(-picture.width / 2);
    picture.offsetY = static_cast<int16_t>(-picture.height);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            bool frame = x == 0 || y == 0 || x == picture.width - 1 || y == picture.height - 1;
            bool corner = x < 3 && y < 3;
            // Red rises from left to right, green from top to bottom, and blue depends on the
            // number alone, wrapping at 256: number 7 gives 280, kept as 24.
            uint32_t argb = frame ? 0xFFFFFFFFu
                                  : 0xFF000000u |
                                        static_cast<uint32_t>(x * 255 / picture.width) << 16 |
                                        static_cast<uint32_t>(y * 255 / picture.height) << 8 |
                                        static_cast<uint32_t>(number * 40 & 0xFF);
            // The corner wins over the frame, so the top left 3 by 3 pixels are fully zero. Rows
            // are appended top first, which is the order BuildBmpFile expects when it indexes by y
            // * width + x.
            picture.argb.push_back(corner ? 0 : argb);
        }
    }
    return picture;
}

FixturePictures DemoPictures() {
    FixturePictures pictures;
    // Ten slots with nine pictures: the empty slot 3 takes each library writer through its
    // missing-picture case.
    for (int i = 0; i < 10; ++i) {
        if (i == 3)
            pictures.emplace_back();  // one missing picture
        else
            pictures.push_back(DemoPicture(i));
    }
    return pictures;
}

// Serves as a command of its own and as the first step of WriteLibraries, so both write the same
// colour table.
bool WriteColors(const std::string& path) {
    return vq::tools::WriteFileBytes(path, vq::tools::BuildColorTable(vq::tools::DemoPalette()));
}

bool WriteLibraries(const std::string& folder) {
    using namespace vq::tools;
    const FixturePalette palette = DemoPalette();
    const FixturePictures pictures = DemoPictures();
    const std::string data = folder + "/Data/";
    // The chain stops at the first file that cannot be written; files written before it stay on
    // disk. All libraries share the same pictures, and those that take a palette get the one
    // behind Color.dat.
    return WriteColors(folder + "/Vq/Color.dat") &&
           WriteLibraryFiles(data + "Demo.qil", BuildPlainLibrary(pictures, palette, {})) &&
           WriteLibraryFiles(data + "Demo16.qil",
                             BuildPlainLibrary(pictures, palette, {.bytesPerPixel = 2})) &&
           WriteLibraryFiles(data + "Demo.qzl", BuildCompressedLibrary(pictures, palette, {})) &&
           WriteLibraryFiles(data + "Demo.qis", BuildSingleFileLibrary(pictures, palette, {})) &&
           WriteLibraryFiles(data + "Demo.c3", BuildPictureFileLibrary(pictures));
}

// run receives the single command-line argument and returns false when writing fails, which main
// turns into exit code 1.
struct Command {
    const char* name;
    const char* argument;
    bool (*run)(const std::string& argument);
};

// Both the dispatch in main and the usage text walk this table, so a new row is enough to add a
// command.
constexpr Command kCommands[] = {
    {"colors", "FILE", WriteColors},
    {"libraries", "FOLDER", WriteLibraries},
};

int Usage() {
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : kCommands)
        std::fprintf(stderr, "  vqdata %s %s\n", command.name, command.argument);
    // Exit code 2 marks a wrong command line, as opposed to 1 for a failed write.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Each command takes exactly one argument, so argc is 3 with the program name. An unknown
    // command name runs through the loop and also ends in Usage.
    if (argc != 3) return Usage();
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) != 0) continue;
        if (command.run(argv[2])) return 0;
        std::fprintf(stderr, "vqdata: cannot write %s\n", argv[2]);
        return 1;
    }
    return Usage();
}
