#pragma once
// A play screen on the software device, with a game folder into which a test writes the image
// libraries it draws from.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ImageLibraryWriter.h"
#include "support/LibraryGameFolder.h"
#include "support/SoftwareDrawFixture.h"
#include "world/ImageLibraries.h"
#include "world/MShare.h"

namespace vq::test {

class WorldDrawFixture : public SoftwareDrawFixture {
protected:
    void TearDown() override {
        FreeImageLibraries();
        UiLevel = 0;
        SoftwareDrawFixture::TearDown();
    }

    // Makes the library objects and opens those whose files the test has written.
    static void OpenLibraries() {
        CreateImageLibraries();
        OpenStartupLibraries();
        OpenImageLibraries();
        OpenNumberedLibraries();
        OpenObjectLibraries();
    }

    // A picture of one colour (0xAARRGGBB) with its drawing offsets.
    struct Solid {
        int index;
        int width;
        int height;
        uint32_t argb;
        int16_t offsetX = 0;
        int16_t offsetY = 0;
    };
    // Writes a 32-bit plain library of `count` numbers holding the given pictures at a game path.
    void WriteSolidLibrary(const std::string& gamePath, int count, const std::vector<Solid>& pictures) {
        tools::FixturePictures list(static_cast<size_t>(count));
        for (const Solid& p : pictures) {
            list.at(size_t(p.index)) = tools::FixturePicture{p.width, p.height, p.offsetX, p.offsetY,
                                                             std::vector<uint32_t>(size_t(p.width) * p.height, p.argb)};
        }
        const tools::LibraryFiles files = tools::BuildPlainLibrary(list, tools::DemoPalette(), {.bytesPerPixel = 4});
        ASSERT_TRUE(tools::WriteLibraryFiles((game_.Folder().Path() / gamePath).string(), files));
    }

    static uint32_t At(const std::vector<uint32_t>& frame, int x, int y) {
        return frame[size_t(y) * kW + size_t(x)] & 0xFFFFFFu;
    }

    LibraryGameFolder game_;
};

}  // namespace vq::test
