#pragma once
// Unpacking a zip archive held in memory into a folder, for archives that come from outside.
//
// The archive is checked whole before anything is written: an entry whose name is absolute, holds a
// ".." or a drive/stream colon, or runs through a symbolic link already in the folder refuses the whole
// archive. Entries are then inflated one by one into temporary files beside their destinations; only
// when every entry has inflated completely with a good checksum are they renamed into place, so a
// damaged or oversized archive leaves no file changed. Sizes the archive declares are never trusted:
// the inflated bytes are counted against the limit as they come. An existing file without write
// permission is left as it is and its entry skipped. Entry names are GBK unless the archive marks them
// UTF-8; "\" and "/" both separate folders, and sub-folders are created as needed. Entry attributes are
// not applied: files are created with the ordinary permissions.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vq::zip {

struct UnpackLimits {
    uint64_t maxTotalBytes = 256ull << 20;  // all entries together, inflated
    size_t maxEntries = 4096;
};

enum class UnpackStatus {
    Ok,
    NotAnArchive,  // no readable central directory
    UnsafeEntry,   // an entry would land outside the folder: nothing written
    TooLarge,      // more entries or inflated bytes than the limits allow: nothing written
    Damaged,       // an entry does not inflate or fails its checksum: nothing written
    WriteFailed,   // the folder or a temporary file could not be written, or a folder stands where a
                   // file goes: nothing placed (a rename that fails keeps the entries placed before it)
};

struct UnpackResult {
    UnpackStatus status = UnpackStatus::Ok;
    std::vector<std::string> written;  // entries placed, as relative UTF-8 paths with "/"
    std::vector<std::string> kept;     // existing read-only files left unchanged
};

// Unpacks into folder (a UTF-8 file-system path, created when missing).
UnpackResult UnpackZip(std::span<const uint8_t> archive, const std::string& folder,
                       const UnpackLimits& limits = {});

}  // namespace vq::zip
