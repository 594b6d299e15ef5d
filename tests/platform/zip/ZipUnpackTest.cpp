#include "platform/zip/ZipUnpack.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "lib/ZipFile.h"
#include "platform/text/Gbk.h"
#include "support/TempFolder.h"

namespace vq::zip {
namespace {

namespace fs = std::filesystem;
using tools::BuildZip;
using tools::ZipEntry;

// Every file below the folder, as relative paths.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ZipUnpack, WritesEntriesIntoSubFoldersAndReplacesFiles) {
    test::TempFolder temp;
    temp.Write("Map/old.map", "old");
    std::string gbkName = "sub\\" + GbkText(u8"地图") + ".map";
    auto archive = BuildZip({{"old.map", "new"}, {gbkName, "cells"}, {"a/b/", ""}, {"a/b/c.txt", "c"}});
    ASSERT_FALSE(archive.empty());

    UnpackResult result = UnpackZip(archive, (temp.Path() / "Map").string());

    EXPECT_EQ(result.status, UnpackStatus::Ok);
    EXPECT_EQ(temp.Read("Map/old.map"), "new");
    EXPECT_EQ(temp.Read("Map/sub/地图.map"), "cells");
    EXPECT_EQ(temp.Read("Map/a/b/c.txt"), "c");
    EXPECT_EQ(result.written.size(), 3u);
    // No temporary file stays behind.
    EXPECT_EQ(FilesBelow(temp.Path()),
              (std::vector<std::string>{"Map/a/b/c.txt", "Map/old.map", "Map/sub/地图.map"}));
}

TEST(ZipUnpack, RefusesTheWholeArchiveForAnEntryLeavingTheFolder) {
    for (std::string bad : {"../x", "..\\x", "a/../../x", "/etc/x", "\\x", "C:\\x", "x:stream", "..", "./"}) {
        SCOPED_TRACE(bad);
        test::TempFolder temp;
        auto archive = BuildZip({{"good.map", "g"}, {bad, "evil"}});
        ASSERT_FALSE(archive.empty());
        UnpackResult result = UnpackZip(archive, (temp.Path() / "Map").string());
        EXPECT_EQ(result.status, UnpackStatus::UnsafeEntry);
        EXPECT_TRUE(FilesBelow(temp.Path()).empty());
        EXPECT_FALSE(fs::exists(temp.Path() / "Map"));
    }
}

TEST(ZipUnpack, RefusesAPathThroughASymbolicLink) {
    test::TempFolder temp;
    temp.Write("outside/keep.txt", "keep");
    fs::create_directories(temp.Path() / "Map");
    fs::create_directory_symlink(temp.Path() / "outside", temp.Path() / "Map" / "link");
    auto archive = BuildZip({{"link/keep.txt", "evil"}});

    EXPECT_EQ(UnpackZip(archive, (temp.Path() / "Map").string()).status, UnpackStatus::UnsafeEntry);
    EXPECT_EQ(temp.Read("outside/keep.txt"), "keep");
}

TEST(ZipUnpack, LeavesReadOnlyFilesAlone) {
    test::TempFolder temp;
    std::string locked = temp.Write("wav/locked.wav", "mine");
    ::chmod(locked.c_str(), 0444);
    auto archive = BuildZip({{"locked.wav", "theirs"}, {"free.wav", "f"}});

    UnpackResult result = UnpackZip(archive, (temp.Path() / "wav").string());

    EXPECT_EQ(result.status, UnpackStatus::Ok);
    EXPECT_EQ(temp.Read("wav/locked.wav"), "mine");
    EXPECT_EQ(temp.Read("wav/free.wav"), "f");
    EXPECT_EQ(result.kept, std::vector<std::string>{"locked.wav"});
}

TEST(ZipUnpack, WritesNothingWhenAnyEntryFails) {
    std::string noise;
    for (uint32_t x = 1; noise.size() < 4096;) noise.push_back(static_cast<char>((x = x * 1103515245 + 12345) >> 16));
    auto good = BuildZip({{"first.map", "first"}, {"second.map", noise}});
    // Damage the second entry's compressed data, well behind its local header.
    const std::string kLocalHeader = "PK\x03\x04";
    std::string bytes(good.begin(), good.end());
    size_t second = bytes.find(kLocalHeader, bytes.find(kLocalHeader) + 1);
    ASSERT_NE(second, std::string::npos);
    auto damaged = good;
    damaged[second + 200] ^= 0x55;
    std::vector<uint8_t> garbage(200, 0x41);
    struct Case {
        const char* what;
        std::vector<uint8_t> archive;
        UnpackLimits limits;
        UnpackStatus status;
        bool folderInTheWay = false;
    } cases[] = {
        {"damaged", damaged, {}, UnpackStatus::Damaged},
        {"over the size bound", good, {4000, 4096}, UnpackStatus::TooLarge},
        {"too many entries", good, {1 << 20, 1}, UnpackStatus::TooLarge},
        {"not an archive", garbage, {}, UnpackStatus::NotAnArchive},
        {"a folder where a file goes", good, {}, UnpackStatus::WriteFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempFolder temp;
        temp.Write("Map/first.map", "before");
        if (c.folderInTheWay) fs::create_directories(temp.Path() / "Map" / "second.map");
        EXPECT_EQ(UnpackZip(c.archive, (temp.Path() / "Map").string(), c.limits).status, c.status);
        EXPECT_EQ(FilesBelow(temp.Path()), std::vector<std::string>{"Map/first.map"});
        EXPECT_EQ(temp.Read("Map/first.map"), "before");
    }
}

}  // namespace
}  // namespace vq::zip
