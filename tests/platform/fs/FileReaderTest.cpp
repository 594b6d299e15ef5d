/*
 * Checks reads at a given position, in-place writes and the path helpers against real files in a
 * temporary folder. Failure shows in the return value: a null pointer from Open, nullopt from
 * ReadWholeFile, false from a single read or write.
 */
#include "platform/fs/FileReader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace vq::fs {
namespace {

TEST(FileReader, ReadsWholeRangesAtPositionsOrNothing) {
    test::TempFolder folder;
    auto file = FileReader::Open(folder.Write("data.bin", "0123456789"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Size(), 10u);
    char out[4] = {};
    // Bytes 6 to 9 are the last four of ten, so a read that ends exactly at the file's end still
    // succeeds.
    EXPECT_TRUE(file->ReadAt(6, out, 4));
    EXPECT_EQ(std::string(out, 4), "6789");
    EXPECT_FALSE(file->ReadAt(8, out, 4));  // past the end: not a partial read
    // As a signed 64-bit offset this position would be -2; it has to be refused like any other
    // beyond the end.
    EXPECT_FALSE(file->ReadAt(UINT64_MAX - 1, out, 1));
}

TEST(FileReader, OpensRegularFilesOnly) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "folder.bin");
    EXPECT_EQ(FileReader::Open((folder.Path() / "folder.bin").string()), nullptr);
    EXPECT_EQ(FileReader::Open((folder.Path() / "missing.bin").string()), nullptr);
    // The path exists but is a character device, so existing is not enough to be opened.
    EXPECT_EQ(FileReader::Open("/dev/zero"), nullptr);
    EXPECT_EQ(FileWriter::Open((folder.Path() / "folder.bin").string()), nullptr);

    EXPECT_EQ(ReadWholeFile((folder.Path() / "folder.bin").string(), 1 << 20), std::nullopt);
    // The limit is inclusive and never truncates: five bytes against 4 give nothing, four bytes
    // are returned whole.
    EXPECT_EQ(ReadWholeFile(folder.Write("big.txt", "12345"), 4), std::nullopt);
    EXPECT_EQ(ReadWholeFile(folder.Write("small.txt", "1234"), 4), "1234");
    EXPECT_TRUE(PathExists((folder.Path() / "folder.bin").string()));
    EXPECT_FALSE(PathExists((folder.Path() / "missing.bin").string()));
}

TEST(FileWriter, WritesInPlaceAndGrowsAtTheEnd) {
    test::TempFolder folder;
    const std::string path = folder.Write("data.bin", "abcdef");
    auto file = FileWriter::Open(path);
    ASSERT_NE(file, nullptr);
    const uint8_t patch[] = {'X', 'Y'};
    EXPECT_TRUE(file->WriteAt(2, patch));
    // The first patch stayed inside the six bytes, so Size() is still 6 here and this one is
    // appended.
    EXPECT_TRUE(file->WriteAt(file->Size(), patch));
    EXPECT_TRUE(file->Sync());
    EXPECT_EQ(folder.Read("data.bin"), "abXYefXY");
    EXPECT_EQ(FileWriter::Open((folder.Path() / "missing.bin").string()), nullptr);  // never creates
}

}  // namespace
}  // namespace vq::fs
