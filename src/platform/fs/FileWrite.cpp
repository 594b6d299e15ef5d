/*
 * Writes whole files through a ".part" sibling that is renamed into place, appends to files up to
 * a size limit, and creates folders. The two calls that take a game path resolve it first; the
 * others use the path as given. Each write goes through WriteAll.
 */
#include "platform/fs/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/fs/GamePath.h"

namespace vq::fs {

namespace {

// Writes every byte to the open file; false when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
    // write may take only part of the bytes, so each round goes on from where the last one
    // stopped.
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteGameFile(std::string_view gbkPath, std::string_view bytes) { return WriteWholeFile(ResolvePath(gbkPath), bytes); }

bool WriteWholeFile(const std::string& path, std::string_view bytes) {
    const std::string temporary = path + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool written = WriteAll(fd, bytes);
    // close comes first in the condition so the descriptor is released even when the write failed.
    written = ::close(fd) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The limit is tested against the size before the append, so it can be passed once: with a limit
// of 100, a file of 99 bytes still takes 50 more.
Appended AppendBelowLimit(const std::string& path, std::string_view bytes, uint64_t limit) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return Appended::Failed;
    struct stat info {};
    Appended result = Appended::Failed;
    if (::fstat(fd, &info) == 0)
        result = static_cast<uint64_t>(info.st_size) >= limit ? Appended::FileFull
                 : WriteAll(fd, bytes)                         ? Appended::Written
                                                               : Appended::Failed;
    ::close(fd);
    return result;
}

bool CreateGameFolder(std::string_view gbkPath) {
    const std::string path = ResolvePath(gbkPath);
    if (::mkdir(path.c_str(), 0755) == 0) return true;
    struct stat info {};
    // mkdir also fails when the name exists; that counts as success only if a folder stands there.
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace vq::fs
