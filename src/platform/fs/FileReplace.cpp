/*
 * Writes the bytes to a ".tmp" sibling and renames it over the target only once all are written
 * and the close has succeeded.
 */
#include "platform/fs/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vq::fs {

bool ReplaceFile(const std::string& realPath, std::span<const uint8_t> bytes) {
    const std::string temporary = realPath + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    const uint8_t* at = bytes.data();
    size_t count = bytes.size();
    while (count > 0) {
        ssize_t put = ::write(fd, at, count);
        if (put <= 0) break;
        at += put;
        count -= static_cast<size_t>(put);
    }
    // close stands first so that it also runs after a short write, which leaves count above 0.
    const bool written = ::close(fd) == 0 && count == 0;
    if (!written || std::rename(temporary.c_str(), realPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace vq::fs
