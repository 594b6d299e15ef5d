#pragma once
// Compares a drawn frame with a golden PNG stored beside the test, pixel by pixel (alpha ignored).
// With VQ_WRITE_GOLDEN set in the environment the frame is written as the new golden picture instead.
// The golden picture is named by its path below tests/ ("engine/golden/glyph_fonts.png"), so it is
// found whatever folder the test runs in and however the compiler spells source paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vq::test {

void ExpectMatchesGolden(const std::vector<uint32_t>& frame, int width, int height,
                         const std::filesystem::path& testsRelative);

}  // namespace vq::test
