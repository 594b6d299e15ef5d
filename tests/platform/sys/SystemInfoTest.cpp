/*
 * Asks the running machine, so it checks only relations and non-empty answers, not exact values.
 */
#include "platform/sys/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vq::sys {
namespace {

TEST(SystemInfo, TellsTheSystemItsMemoryAndTheProgramsFolder) {
    auto os = OperatingSystem();
    ASSERT_TRUE(os);
    EXPECT_FALSE(os->name.empty());
    auto memory = Memory();
    ASSERT_TRUE(memory);
    EXPECT_GT(memory->totalKb, 0u);
    EXPECT_LE(memory->freeKb, memory->totalKb);
    const std::string folder = ProgramFolder();
    ASSERT_TRUE(folder.ends_with("/"));
    // The closing slash lets a file name be appended directly; the test program must be named
    // test_platform.
    EXPECT_TRUE(std::filesystem::exists(folder + "test_platform"));
}

}  // namespace
}  // namespace vq::sys
