/*
 * Builds a zip archive by letting minizip write through callbacks into a memory buffer. BuildZip
 * passes its MemoryFile as the opaque pointer, Open returns that same pointer as the stream, and
 * the read, write, tell and seek callbacks work on its bytes and position. Each entry is opened,
 * written and closed in turn; closing the archive adds the central directory, so the bytes are
 * complete only after that.
 */
#include "lib/ZipFile.h"

#include <minizip/zip.h>

#include <algorithm>
#include <cstring>

namespace vq::tools {
namespace {

// A growing byte buffer as minizip's output file.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    uint64_t position = 0;
};

voidpf ZCALLBACK Open(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* f = static_cast<MemoryFile*>(stream);
    uLong count = 0;
    // Reading at or past the end returns 0 bytes.
    if (f->position < f->bytes.size()) {
        count = static_cast<uLong>(std::min<uint64_t>(size, f->bytes.size() - f->position));
        std::memcpy(buffer, f->bytes.data() + f->position, count);
        f->position += count;
    }
    return count;
}

uLong ZCALLBACK Write(voidpf, voidpf stream, const void* buffer, uLong size) {
    auto* f = static_cast<MemoryFile*>(stream);
    // The buffer grows only when a write passes its end. Otherwise bytes are replaced in place,
    // which minizip needs when it seeks back to fill in an entry's checksum and sizes.
    if (f->bytes.size() < f->position + size) f->bytes.resize(f->position + size);
    std::memcpy(f->bytes.data() + f->position, buffer, size);
    f->position += size;
    return size;
}

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* f = static_cast<MemoryFile*>(stream);
    uint64_t base = origin == ZLIB_FILEFUNC_SEEK_CUR ? f->position
                  : origin == ZLIB_FILEFUNC_SEEK_END ? f->bytes.size()
                                                     : 0;
    f->position = base + offset;
    return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }
int ZCALLBACK Error(voidpf, voidpf) { return 0; }

}  // namespace

std::vector<uint8_t> BuildZip(const std::vector<ZipEntry>& entries) {
    MemoryFile file;
    // The callbacks must follow the field order of the struct, and file must outlive the zip
    // handle.
    zlib_filefunc64_def functions{Open, Read, Write, Tell, Seek, Close, Error, &file};
    zipFile zip = zipOpen2_64("archive", APPEND_STATUS_CREATE, nullptr, &functions);
    if (!zip) return {};
    bool ok = true;
    for (const ZipEntry& entry : entries) {
        zip_fileinfo info{};
        // Once a step fails, ok stays false and the remaining entry steps are skipped.
        ok = ok && zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, Z_DEFAULT_COMPRESSION) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())) ==
                       ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // zipClose stands before ok in the condition so that it runs even after a failure and releases
    // the handle.
    ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    return ok ? file.bytes : std::vector<uint8_t>{};
}

}  // namespace vq::tools
