#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#include <filesystem>
#include <string>
#include <string_view>

namespace vq::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file (folders made as needed) at a path relative to the folder; answers its full path.
    std::string Write(std::string_view relative, std::string_view content) const;
    std::string Read(std::string_view relative) const;

private:
    std::filesystem::path path_;
};

}  // namespace vq::test
