/*
 * Checks SharedBlock against POSIX shared memory itself, calling shm_open beside the class to see
 * whether an object exists and with what mode. Ownership decides the clean-up: the view that
 * created the object removes its name on closing, while a view that only opened it leaves the
 * name. The class takes names without the leading slash that the direct calls add.
 */
#include "platform/sys/SharedBlock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

using vq::sys::SharedBlock;

namespace {

// Shared memory names are system-wide, so the process id keeps test runs going on at the same time
// apart.
std::string UniqueName(const char* base) { return std::string(base) + std::to_string(::getpid()); }

// Without O_CREAT the probe cannot create what it looks for; any failure to open counts as absent.
bool Exists(const std::string& name) {
    int fd = ::shm_open(("/" + name).c_str(), O_RDONLY, 0);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

TEST(SharedBlock, CreatesZeroFilledBlockThatOthersOpenAndShare) {
    const std::string name = UniqueName("VQDLQtest");
    SharedBlock created;
    ASSERT_TRUE(created.OpenOrCreate(name, 188));
    EXPECT_TRUE(created.Created());
    ASSERT_EQ(created.Size(), 188u);
    EXPECT_TRUE(std::all_of(created.Bytes().begin(), created.Bytes().end(), [](uint8_t b) { return b == 0; }));

    struct stat st;
    int fd = ::shm_open(("/" + name).c_str(), O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fstat(fd, &st), 0);
    ::close(fd);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    SharedBlock opened;
    ASSERT_TRUE(opened.OpenOrCreate(name, 188));
    EXPECT_FALSE(opened.Created());
    // One write from each view, at opposite ends of the block, shows that both map the same
    // memory.
    created.Bytes()[187] = 0x5A;
    opened.Bytes()[0] = 0xA5;
    EXPECT_EQ(opened.Bytes()[187], 0x5A);
    EXPECT_EQ(created.Bytes()[0], 0xA5);

    // The creator's close removes the name; the other view stays usable until it closes.
    created.Close();
    EXPECT_FALSE(created.IsOpen());
    EXPECT_FALSE(Exists(name));
    EXPECT_EQ(opened.Bytes()[187], 0x5A);
    opened.Close();
}

TEST(SharedBlock, BlockOfAnotherProgramIsKeptAndMappedOnlyAsFarAsItGoes) {
    const std::string name = UniqueName("VQDLQshort");
    // O_EXCL makes the setup fail if the name is taken, so the 100-byte size is certain to be this
    // test's own.
    int fd = ::shm_open(("/" + name).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 100), 0);
    ::close(fd);
    {
        SharedBlock block;
        ASSERT_TRUE(block.OpenOrCreate(name, 188));
        EXPECT_FALSE(block.Created());
        EXPECT_EQ(block.Size(), 100u);  // reading 188 bytes would fault past the end
    }
    EXPECT_TRUE(Exists(name));  // not ours to remove
    ::shm_unlink(("/" + name).c_str());
}

TEST(SharedBlock, RefusesNamesThatAreNotPlain) {
    SharedBlock block;
    for (const char* name : {"", "a/b", "../x"}) EXPECT_FALSE(block.OpenOrCreate(name, 16)) << name;
    // A plain name is still refused when the size is zero.
    EXPECT_FALSE(block.OpenOrCreate(UniqueName("VQDLQzero"), 0));
    EXPECT_FALSE(block.IsOpen());
}
