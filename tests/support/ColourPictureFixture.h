#pragma once
// The software-drawing fixture with a game folder of generated image libraries in which every picture
// is a block in a colour of its own, so that a pixel of a drawn frame tells which picture (library
// mark, index) was drawn there. Write the libraries, then call OpenLibraries.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lib/ImageLibraryWriter.h"
#include "platform/fs/GamePath.h"
#include "support/SoftwareDrawFixture.h"
#include "support/TempFolder.h"
#include "world/ImageLibraries.h"

namespace vq::test {

class ColourPictureFixture : public SoftwareDrawFixture {
protected:
    using Picture = std::pair<int, int>;  // library mark, picture index; {-1, -1} for none
    static constexpr Picture kNone{-1, -1};

    static uint32_t ColourOf(int library, int index) {
        const uint32_t h = uint32_t(library * 7919 + index + 1) * 2654435761u;
        return 0xFF000000u | ((h >> 8) & 0xFFFFFFu) | 0x00404040u;
    }

    void SetUp() override {
        SoftwareDrawFixture::SetUp();
        previousFolder_ = fs::GameFolder();
        fs::SetGameFolder(folder_.Path().string());
    }
    void TearDown() override {
        if (opened_) FreeImageLibraries();
        fs::SetGameFolder(previousFolder_);
        SoftwareDrawFixture::TearDown();
    }

    // A library of `count` pictures of w x h at the offsets, marked `library`, at the game folder path.
    void WriteLibrary(const std::string& path, int library, int count, int w, int h, int16_t ox, int16_t oy) {
        tools::FixturePictures pictures(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            pictures[size_t(i)] =
                tools::FixturePicture{w, h, ox, oy, std::vector<uint32_t>(size_t(w * h), ColourOf(library, i))};
            byColour_[ColourOf(library, i)] = {library, i};
        }
        const auto files = tools::BuildPlainLibrary(pictures, tools::DemoPalette(), {.bytesPerPixel = 4});
        ASSERT_TRUE(tools::WriteLibraryFiles((folder_.Path() / path).string(), files));
    }

    // Opens the written libraries as the start-up loader does.
    void OpenLibraries() {
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        OpenNumberedLibraries();
        opened_ = true;
    }

    // Which picture is drawn at the pixel.
    Picture At(const std::vector<uint32_t>& frame, int x, int y) const {
        if (x < 0 || y < 0 || x >= kW || y >= kH) return kNone;
        const auto it = byColour_.find(frame[size_t(y) * kW + size_t(x)] | 0xFF000000u);
        return it == byColour_.end() ? kNone : it->second;
    }

    TempFolder folder_;

private:
    std::string previousFolder_;
    std::unordered_map<uint32_t, Picture> byColour_;
    bool opened_ = false;
};

}  // namespace vq::test
