/*
 * Ties a uniquely named folder to the object's lifetime and resolves reads and writes against it.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vq::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vqtest-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern names the real folder only afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Without the error code, a failed removal would throw from the destructor and terminate the
    // program.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(std::string_view relative, std::string_view content) const {
    std::filesystem::path file = path_ / std::filesystem::path(std::string(relative));
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes here, flushing before the path is returned.
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
}

std::string TempFolder::Read(std::string_view relative) const {
    std::ifstream file(path_ / std::filesystem::path(std::string(relative)), std::ios::binary);
    // A missing file reads as empty.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace vq::test
