#pragma once
// Compares a drawn frame with a golden PNG stored in the tests' golden folders, pixel by pixel (alpha
// ignored). With VQ_WRITE_GOLDEN set in the environment the frame is written as the new golden picture instead.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vq::test {

// The golden picture `name` of a tests folder ("engine", "core", ...): tests/<area>/golden/<name>, found from
// the source tree's absolute path (compile-time paths can be relative under a compiler cache).
std::filesystem::path GoldenFile(const char* area, const char* name);
// A file of the checkout by its path from the top ("scripts/demo-screenshots"), found the same way.
std::filesystem::path CheckoutFile(const char* path);

void ExpectMatchesGolden(const std::vector<uint32_t>& frame, int width, int height,
                         const std::filesystem::path& golden);

}  // namespace vq::test
