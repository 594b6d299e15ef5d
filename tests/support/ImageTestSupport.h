#pragma once
// Helpers for the picture tests: a temporary folder per test, the command-line encoders that make the
// fixtures, and small readers of what those tools print.
#include "platform/image/Picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vq::image::testing {

inline bool HaveTool(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

class ImageFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vq-image-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

    // Runs a command in the folder; true when it exits with 0.
    bool Run(const std::string& command) const {
        std::string line = "cd '" + folder_.string() + "' && " + command + " >/dev/null 2>&1";
        return std::system(line.c_str()) == 0;
    }

    // The command's standard output, run in the folder.
    std::string Output(const std::string& command) const {
        std::string line = "cd '" + folder_.string() + "' && " + command + " 2>/dev/null";
        std::string text;
        if (FILE* pipe = popen(line.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
            pclose(pipe);
        }
        return text;
    }

    std::vector<std::uint8_t> Bytes(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Writes a binary PPM (or PGM with grey) of the picture's RGB.
    void WritePpm(const std::string& name, const Picture& picture) const {
        std::ofstream out(PathOf(name), std::ios::binary);
        out << "P6\n" << picture.width << ' ' << picture.height << "\n255\n";
        for (std::uint32_t p : picture.pixels) {
            out.put(static_cast<char>(p >> 16)).put(static_cast<char>(p >> 8)).put(static_cast<char>(p));
        }
    }

    std::filesystem::path folder_;
};

// Pixels as printed by `convert FILE -depth 8 txt:-`, as 0xAARRGGBB (alpha 0xFF when not printed).
inline std::vector<std::uint32_t> ParseTxtPixels(const std::string& text) {
    std::vector<std::uint32_t> pixels;
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at + 1)) {
        if (at + 1 < text.size() && text[at + 1] == ' ') continue;  // the header line
        std::size_t end = text.find_first_not_of("0123456789ABCDEFabcdef", at + 1);
        std::string hex = text.substr(at + 1, end - at - 1);
        if (hex.size() != 6 && hex.size() != 8) continue;
        auto value = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        pixels.push_back(hex.size() == 6 ? 0xFF000000u | value : (value >> 8) | (value & 0xFF) << 24);
        at = end - 1;
    }
    return pixels;
}

}  // namespace vq::image::testing
