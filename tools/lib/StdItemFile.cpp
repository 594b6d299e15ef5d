/*
 * Formats item lines and writes them in binary mode, so the CR LF ends reach the disk unchanged.
 */
#include "lib/StdItemFile.h"

#include <fstream>

namespace vq::tools {

std::string StdItemLine(int number, std::string_view gbkName, const StdItemNumbers& columns) {
    std::string line = std::to_string(number) + "," + std::string(gbkName);
    for (int32_t value : columns) line += "," + std::to_string(value);
    return line;
}

bool WriteStdItemFile(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) file << line << "\r\n";
    // Flushing first brings out buffered write errors; a failed open also ends here as false.
    return static_cast<bool>(file.flush());
}

}  // namespace vq::tools
