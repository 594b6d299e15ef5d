// Shared pieces of the fixture writers: file output, the demo palette and the colour table.
#include <filesystem>
#include <fstream>

#include "lib/ByteWriter.h"
#include "lib/ImageLibraryWriter.h"

namespace vq::tools {

// A parent folder that cannot be created is not reported by itself; the stream then fails to open,
// and the result is false.
bool WriteFileBytes(const std::string& path, std::span<const uint8_t> bytes) {
    std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), error);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

FixturePalette DemoPalette() {
    FixturePalette palette{};
    // Entry 0 keeps its zero from the braces. The multipliers are odd, so no two entries share a
    // value in any channel. Entry 1 is 37, 91, 60, that is 0x255B3C.
    for (uint32_t i = 1; i < 256; ++i)
        palette[i] = ((i * 37) & 0xFF) << 16 | ((i * 91) & 0xFF) << 8 | ((i * 53 + 7) & 0xFF);
    return palette;
}

std::vector<uint8_t> BuildColorTable(const FixturePalette& palette) {
    ByteWriter out;
    for (uint32_t rgb : palette) {
        // 0x255B3C goes out as 3C 5B 25 00.
        out.U8(static_cast<uint8_t>(rgb));
        out.U8(static_cast<uint8_t>(rgb >> 8));
        out.U8(static_cast<uint8_t>(rgb >> 16));
        out.U8(0);
    }
    return out.Take();
}

bool WriteLibraryFiles(const std::string& dataPath, const LibraryFiles& files) {
    if (!WriteFileBytes(dataPath, files.data)) return false;
    if (files.indexExtension.empty()) return true;
    std::filesystem::path indexPath(dataPath);
    // Only the last extension is exchanged: "demo.qil" with ".qix" gives "demo.qix" in the same
    // folder.
    indexPath.replace_extension(files.indexExtension);
    return WriteFileBytes(indexPath.string(), files.index);
}

}  // namespace vq::tools
