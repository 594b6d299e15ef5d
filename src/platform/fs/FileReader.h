#pragma once
// Positioned reads and writes of one regular file, kept open while the object lives. Only regular
// files open: a folder, a device or a pipe standing where a file is expected is refused, so it is
// never read as endless or empty data.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace vq::fs {

class FileReader {
public:
    // The regular file at a real path, opened for reading; nothing when it cannot be.
    static std::unique_ptr<FileReader> Open(const std::string& realPath);
    virtual ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // The file's size now (0 when it cannot be told).
    uint64_t Size() const;
    // True only when all `count` bytes at `offset` were read.
    bool ReadAt(uint64_t offset, void* out, size_t count) const;

protected:
    explicit FileReader(int fd) : fd_(fd) {}
    // The regular file at `realPath` opened with `flags`, or -1.
    static int OpenRegular(const std::string& realPath, int flags);
    int fd_;
};

// An existing regular file opened for reading and writing in place.
class FileWriter final : public FileReader {
public:
    static std::unique_ptr<FileWriter> Open(const std::string& realPath);

    // True only when all of `bytes` were written at `offset`.
    bool WriteAt(uint64_t offset, std::span<const uint8_t> bytes);
    // Flushes what was written to the disk.
    bool Sync();

private:
    using FileReader::FileReader;
};

// The whole of the regular file at a real path; nothing when it is missing, not a regular file,
// unreadable or larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::string& realPath, uint64_t maxBytes);

// True when anything (a file, a folder, ...) stands at the real path.
bool PathExists(const std::string& realPath);

}  // namespace vq::fs
