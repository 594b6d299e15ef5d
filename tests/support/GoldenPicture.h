#pragma once
// Compares a drawn frame with a golden PNG stored beside the test, pixel by pixel (alpha ignored).
// With VQ_WRITE_GOLDEN set in the environment the frame is written as the new golden picture instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vq::test {

void ExpectMatchesGolden(const std::vector<uint32_t>& frame, int width, int height,
                         const std::filesystem::path& golden);

}  // namespace vq::test
