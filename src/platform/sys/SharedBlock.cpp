/*
 * Maps a named POSIX shared memory object, creating it when it does not exist. OpenOrCreate drops
 * any earlier view first and sets the members only once mapping has succeeded, so a failed call
 * leaves the object closed. Close relies on created_ to decide whether the name is removed too.
 */
#include "platform/sys/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace vq::sys {
namespace {

// Refusing '/' keeps the slash that OpenOrCreate puts in front the only one in the object name.
bool IsValidName(const std::string& name) {
    return !name.empty() && name.size() < 200 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    });
}

}  // namespace

SharedBlock::~SharedBlock() { Close(); }

bool SharedBlock::OpenOrCreate(const std::string& name, size_t size) {
    Close();
    if (!IsValidName(name) || size == 0) return false;
    std::string objectName = "/" + name;
    bool created = false;
    int fd = ::shm_open(objectName.c_str(), O_RDWR, 0);
    if (fd < 0 && errno == ENOENT) {
        // O_EXCL lets one of two racing programs be the creator; the other gets EEXIST and opens
        // that block instead.
        fd = ::shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) {
            created = true;
            // New memory reads as zeros.
            if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
                ::close(fd);
                ::shm_unlink(objectName.c_str());
                return false;
            }
        } else if (errno == EEXIST) {  // created by someone else just now
            fd = ::shm_open(objectName.c_str(), O_RDWR, 0);
        }
    }
    if (fd < 0) return false;
    struct stat st;
    size_t mapped = 0;
    // Mapping stops at the object's end, since touching pages past it raises SIGBUS. An object of
    // size zero fails the call, as mmap refuses an empty mapping.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) mapped = std::min(size, static_cast<size_t>(st.st_size));
    void* view = mapped ? ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) : MAP_FAILED;
    ::close(fd);  // the mapping keeps the memory
    if (view == MAP_FAILED) {
        if (created) ::shm_unlink(objectName.c_str());
        return false;
    }
    data_ = static_cast<uint8_t*>(view);
    size_ = mapped;
    created_ = created;
    objectName_ = std::move(objectName);
    return true;
}

void SharedBlock::Close() {
    if (data_) ::munmap(data_, size_);
    if (created_) ::shm_unlink(objectName_.c_str());
    data_ = nullptr;
    size_ = 0;
    created_ = false;
    objectName_.clear();
}

}  // namespace vq::sys
