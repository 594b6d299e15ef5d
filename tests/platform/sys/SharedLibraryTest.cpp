/*
 * Loads the C library by name and looks up a function it has and one it lacks; a failed load or
 * lookup answers null.
 */
#include "platform/sys/SharedLibrary.h"

#include <gtest/gtest.h>

namespace vq::sys {
namespace {

TEST(SharedLibrary, LoadsByNameAndFindsItsFunctions) {
    auto library = SharedLibrary::Load("libc.so.6");
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library->Function("strlen"), nullptr);
    EXPECT_EQ(library->Function("NoSuchFunction"), nullptr);
    EXPECT_EQ(SharedLibrary::Load("libNoSuchLibrary.so"), nullptr);
}

}  // namespace
}  // namespace vq::sys
