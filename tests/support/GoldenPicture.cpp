/*
 * Locates files from the tests' source folder and holds a drawn frame against a stored PNG, or
 * writes that PNG when the environment asks for it.
 */
#include "support/GoldenPicture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/image/PictureDecode.h"
#include "platform/image/PictureWrite.h"

namespace vq::test {

std::filesystem::path GoldenFile(const char* area, const char* name) {
    return std::filesystem::path(VQ_TESTS_DIR) / area / "golden" / name;
}

std::filesystem::path CheckoutFile(const char* path) { return std::filesystem::path(VQ_TESTS_DIR).parent_path() / path; }

void ExpectMatchesGolden(const std::vector<uint32_t>& frame, int width, int height,
                         const std::filesystem::path& golden) {
    image::Picture picture{width, height, {}, false, image::PixelLayout::A8R8G8B8};
    // The frame's own alpha is replaced by opaque, both for writing and comparing: 0x00123456
    // becomes 0xFF123456.
    for (uint32_t p : frame) picture.pixels.push_back(p | 0xFF000000u);
    if (std::getenv("VQ_WRITE_GOLDEN")) {
        ASSERT_TRUE(image::WriteFileBytes(golden.string(), image::EncodePng(picture)));
        // Skipping also returns, so a freshly written picture is not reported as a passed
        // comparison.
        GTEST_SKIP() << "wrote " << golden;
    }
    std::ifstream file(golden, std::ios::binary);
    ASSERT_TRUE(file) << golden << " is missing: run the test with VQ_WRITE_GOLDEN=1 to make it";
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    image::DecodeResult stored = image::DecodePicture(bytes);
    ASSERT_TRUE(stored.Ok());
    // Both sizes must agree before the loop, which uses one index for both pixel arrays.
    ASSERT_EQ(stored.picture.width, width);
    ASSERT_EQ(stored.picture.height, height);
    int differing = 0;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        if (stored.picture.pixels[i] == picture.pixels[i]) continue;
        // Only the first five differences are printed, with i turned into x,y (width 800, i 1605
        // gives 5,2); the count goes on.
        if (++differing <= 5)
            ADD_FAILURE() << "pixel " << i % width << "," << i / width << ": " << std::hex << picture.pixels[i]
                          << " where the golden picture has " << stored.picture.pixels[i];
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace vq::test
