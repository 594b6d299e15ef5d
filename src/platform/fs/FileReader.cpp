/*
 * Wraps one file descriptor, owned by the object and closed in its destructor, for reads and
 * writes at explicit offsets. Both Open functions go through OpenRegular, which lets only regular
 * files become objects. ReadWholeFile builds on the reader and adds a size limit.
 */
#include "platform/fs/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq::fs {

int FileReader::OpenRegular(const std::string& realPath, int flags) {
    int fd = ::open(realPath.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    // Checked on the open descriptor rather than the path, so the file tested is the very one that
    // will be used.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::unique_ptr<FileReader> FileReader::Open(const std::string& realPath) {
    int fd = OpenRegular(realPath, O_RDONLY);
    return fd < 0 ? nullptr : std::unique_ptr<FileReader>(new FileReader(fd));
}

FileReader::~FileReader() { ::close(fd_); }

uint64_t FileReader::Size() const {
    struct stat st;
    return ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

bool FileReader::ReadAt(uint64_t offset, void* out, size_t count) const {
    auto* bytes = static_cast<uint8_t*>(out);
    while (count > 0) {
        // pread may return fewer bytes than asked, hence the loop; it leaves the descriptor's own
        // position alone, so calls do not depend on each other's order.
        ssize_t got = ::pread(fd_, bytes, count, static_cast<off_t>(offset));
        // Zero means the file ended before count bytes were read, which is a failure here.
        if (got <= 0) return false;
        bytes += got;
        offset += static_cast<uint64_t>(got);
        count -= static_cast<size_t>(got);
    }
    return true;
}

std::unique_ptr<FileWriter> FileWriter::Open(const std::string& realPath) {
    int fd = OpenRegular(realPath, O_RDWR);
    return fd < 0 ? nullptr : std::unique_ptr<FileWriter>(new FileWriter(fd));
}

bool FileWriter::WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
    const uint8_t* at = bytes.data();
    size_t count = bytes.size();
    while (count > 0) {
        ssize_t put = ::pwrite(fd_, at, count, static_cast<off_t>(offset));
        if (put <= 0) return false;
        at += put;
        offset += static_cast<uint64_t>(put);
        count -= static_cast<size_t>(put);
    }
    return true;
}

bool FileWriter::Sync() { return ::fdatasync(fd_) == 0; }

std::optional<std::string> ReadWholeFile(const std::string& realPath, uint64_t maxBytes) {
    std::unique_ptr<FileReader> file = FileReader::Open(realPath);
    if (!file) return std::nullopt;
    uint64_t size = file->Size();
    // Tested before the string is allocated, so an oversized file costs no memory.
    if (size > maxBytes) return std::nullopt;
    std::string text(static_cast<size_t>(size), '\0');
    // A file that shrank since Size was asked fails here instead of giving a text padded with
    // NULs.
    if (!file->ReadAt(0, text.data(), text.size())) return std::nullopt;
    return text;
}

bool PathExists(const std::string& realPath) {
    struct stat st;
    // lstat does not follow links, so a symbolic link counts even when its target is missing.
    return ::lstat(realPath.c_str(), &st) == 0;
}

}  // namespace vq::fs
