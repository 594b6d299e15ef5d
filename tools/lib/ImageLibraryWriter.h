#pragma once
// Writers of image-library fixtures: every library kind the client reads, built from ARGB pictures,
// and the colour table "Vq\Color.dat". The builders give the file bytes (tests cut or corrupt
// them); the Write functions put them on disk.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vq::tools {

// width × height pixels 0xAARRGGBB, top row first; alpha 0 is a transparent pixel.
struct FixturePicture {
    int width = 0;
    int height = 0;
    int16_t offsetX = 0;
    int16_t offsetY = 0;
    std::vector<uint32_t> argb;
};

// Pictures by number; an empty one leaves its index entry 0 (no picture).
using FixturePictures = std::vector<std::optional<FixturePicture>>;

// 256 colours 0x00RRGGBB; entry 0 is the transparent colour.
using FixturePalette = std::array<uint32_t, 256>;
FixturePalette DemoPalette();

// The files of one library: the data file and, for plain and compressed ones, the index.
struct LibraryFiles {
    std::vector<uint8_t> data;
    std::vector<uint8_t> index;
    std::string indexExtension;  // ".qix", ".qzx" or empty
};

// Color.dat: 256 entries of blue, green, red, reserved.
std::vector<uint8_t> BuildColorTable(const FixturePalette& palette);

// Plain library (".qil"/".qiz" and ".qix"): 1, 2, 3 or 4 bytes per pixel; the 56-byte header form
// (its palette's entry 0 written as zero) or the 60-byte one; width and x-offset exchanged in each
// picture header when asked.
struct PlainLibraryOptions {
    int bytesPerPixel = 1;
    bool shortHeader = false;
    bool exchanged = false;
};
LibraryFiles BuildPlainLibrary(const FixturePictures& pictures, const FixturePalette& palette,
                               const PlainLibraryOptions& options);

// Compressed library (".qzl" and ".qzx"): 8-bit (palette) or 16-bit (5-6-5) records, packed with
// zlib or, for 8-bit, stored raw.
struct CompressedLibraryOptions {
    int bytesPerPixel = 1;
    bool raw = false;
};
std::vector<uint8_t> BuildCompressedRecord(const FixturePicture& picture,
                                           const FixturePalette& palette,
                                           const CompressedLibraryOptions& options);
LibraryFiles BuildCompressedLibrary(const FixturePictures& pictures, const FixturePalette& palette,
                                    const CompressedLibraryOptions& options);

// Single-file library (".qis"): 8-bit records, run-length coded or raw.
struct SingleFileOptions {
    bool runLength = true;
};
LibraryFiles BuildSingleFileLibrary(const FixturePictures& pictures, const FixturePalette& palette,
                                    const SingleFileOptions& options);

// Picture-file library (".c3"): each record holds the picture as a 32-bit BMP file.
LibraryFiles BuildPictureFileLibrary(const FixturePictures& pictures);
std::vector<uint8_t> BuildBmpFile(const FixturePicture& picture);

// Writes the data file at `dataPath` and the index beside it (same name, `indexExtension`).
bool WriteLibraryFiles(const std::string& dataPath, const LibraryFiles& files);

}  // namespace vq::tools
