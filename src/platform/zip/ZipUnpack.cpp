/*
 * Unpacks a zip held in memory in three passes of one Unpacker. ReadDirectory turns the archive's
 * names into Entry records, Inflate walks the archive again in step with those records and fills
 * temporary files, and Place renames these over their destinations. The passes must run in that
 * order, each only after the one before returned Ok. The list of pending temporaries is their
 * shared state: what Place has not dealt with is deleted when the Unpacker goes away.
 */
#include "platform/zip/ZipUnpack.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/text/Gbk.h"

namespace vq::zip {
namespace {

// The archive bytes as a read-only stream for minizip.
struct MemoryStream {
    std::span<const uint8_t> bytes;
    // Stays within 0..bytes.size(): MemSeek refuses a target past the end and MemRead stops there.
    uint64_t position = 0;
};

// Hands the opaque pointer back as the stream, so the file name is ignored and the other callbacks
// can cast the stream to MemoryStream.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buffer, uLong size) {
    auto* s = static_cast<MemoryStream*>(stream);
    if (s->position >= s->bytes.size()) return 0;
    // Clips the read at the end: with 10 bytes, position 8 and size 4, two bytes are copied; the
    // next read returns 0.
    uint64_t left = s->bytes.size() - s->position;
    uLong count = left < size ? static_cast<uLong>(left) : size;
    std::memcpy(buffer, s->bytes.data() + s->position, count);
    s->position += count;
    return count;
}

uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* s = static_cast<MemoryStream*>(stream);
    uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = s->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) base = s->bytes.size();
    else if (origin != ZLIB_FILEFUNC_SEEK_SET) return -1;
    // Compared by subtraction because base + offset could wrap round for a huge offset. With 100
    // bytes, SEEK_END accepts offset 0 only; SEEK_CUR from 40 accepts up to 60.
    if (offset > s->bytes.size() || base > s->bytes.size() - offset) return -1;
    s->position = base + offset;
    return 0;
}

int ZCALLBACK MemClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemError(voidpf, voidpf) { return 0; }

struct UnzCloser {
    void operator()(unzFile file) const { unzClose(file); }
};
using UnzHandle = std::unique_ptr<void, UnzCloser>;

constexpr uLong kUtf8NameFlag = 1u << 11;

// Made only from names that passed SplitEntryName, so parts holds at least one component and none
// is empty, "." or "..".
struct Entry {
    std::vector<std::string> parts;  // UTF-8 components below the folder
    bool folder = false;             // a folder entry (its name ends with a separator)
};

std::string Joined(const std::vector<std::string>& parts, size_t count) {
    std::string path;
    for (size_t i = 0; i < count; ++i) path += (i ? "/" : "") + parts[i];
    return path;
}

// The components of an entry name; false when the name is empty or would leave the folder.
bool SplitEntryName(const std::string& name, Entry& entry) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    // Read from the name before splitting, since the trailing separator leaves no component
    // behind.
    entry.folder = name.back() == '/' || name.back() == '\\';
    std::string current;
    // Ends the component gathered so far. Empty ones and "." are dropped, so "./a//b.txt" gives a,
    // b.txt; ".." refuses the name even where it would stay inside, as in "a/../b".
    auto finish = [&]() {
        if (current == "..") return false;
        if (!current.empty() && current != ".") entry.parts.push_back(current);
        current.clear();
        return true;
    };
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
        if (c == '/' || c == '\\') {
            if (!finish()) return false;
        } else {
            current.push_back(c);
        }
    }
    // The last component has no separator after it and is finished here. A name that comes to
    // nothing, such as "./", is refused.
    return finish() && !entry.parts.empty();
}

// Existing components of the entry's path below the folder must be real folders (the last one may be
// a file); a symbolic link could lead anywhere.
bool PathStaysInside(const std::string& folder, const Entry& entry) {
    std::string path = folder;
    for (size_t i = 0; i < entry.parts.size(); ++i) {
        path += "/" + entry.parts[i];
        struct stat st;
        // lstat reports a link itself instead of what it points to, which the next test depends
        // on.
        if (::lstat(path.c_str(), &st) != 0) return true;  // nothing further exists yet
        if (S_ISLNK(st.st_mode)) return false;
        bool last = i + 1 == entry.parts.size();
        // A plain file is accepted only as the last component of a file entry; anywhere else a
        // folder is needed.
        if (!S_ISDIR(st.st_mode) && !(last && !entry.folder)) return false;
    }
    return true;
}

bool MakeFolders(const std::string& folder, const std::vector<std::string>& parts, size_t count) {
    std::string path = folder;
    for (size_t i = 0; i < count; ++i) {
        path += "/" + parts[i];
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
        struct stat st;
        // EEXIST also comes for a file or a link of that name, so what stands there is looked at
        // again; a link is refused even if it leads to a folder.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    }
    return true;
}

bool MakeFolderTree(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // Asked separately because create_directories returns false for a folder that already exists.
    return std::filesystem::is_directory(folder, error);
}

// One inflated entry waiting for its rename; relative is the path reported to the caller.
struct Pending {
    std::string temp;
    std::string destination;
    std::string relative;
};

class Unpacker {
public:
    Unpacker(unzFile file, const std::string& folder, const UnpackLimits& limits)
        : file_(file), folder_(folder), limits_(limits) {}
    ~Unpacker() {
        for (const Pending& p : pending_) ::unlink(p.temp.c_str());
    }

    UnpackStatus ReadDirectory(std::vector<Entry>& entries) {
        unz_global_info64 global{};
        if (unzGetGlobalInfo64(file_, &global) != UNZ_OK) return UnpackStatus::NotAnArchive;
        if (global.number_entry > limits_.maxEntries) return UnpackStatus::TooLarge;
        int rc = unzGoToFirstFile(file_);
        while (rc == UNZ_OK) {
            // Counted again while walking, so the limit does not rest on the number the archive
            // declares.
            if (entries.size() >= limits_.maxEntries) return UnpackStatus::TooLarge;
            unz_file_info64 info{};
            char name[65536];
            if (unzGetCurrentFileInfo64(file_, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
                return UnpackStatus::NotAnArchive;
            }
            std::string raw(name, std::min<size_t>(info.size_filename, sizeof name - 1));
            if (raw.size() != std::strlen(name)) return UnpackStatus::UnsafeEntry;  // a zero byte inside
            Entry entry;
            // Converted before splitting: the second byte of a GBK character can be 0x5C, the code
            // of "\", and would be taken for a separator.
            std::string utf8 = (info.flag & kUtf8NameFlag) ? raw : text::GbkToUtf8(raw);
            if (!SplitEntryName(utf8, entry) || !PathStaysInside(folder_, entry)) return UnpackStatus::UnsafeEntry;
            entries.push_back(std::move(entry));
            rc = unzGoToNextFile(file_);
        }
        return rc == UNZ_END_OF_LIST_OF_FILE ? UnpackStatus::Ok : UnpackStatus::NotAnArchive;
    }

    // Inflates every file entry into its temporary file.
    UnpackStatus Inflate(const std::vector<Entry>& entries, UnpackResult& result) {
        if (unzGoToFirstFile(file_) != UNZ_OK) return UnpackStatus::NotAnArchive;
        for (size_t i = 0; i < entries.size(); ++i) {
            // Every directory entry gave exactly one record, so stepping once per record keeps
            // entries[i] and minizip's current file the same. Skipped entries must still take this
            // step.
            if (i > 0 && unzGoToNextFile(file_) != UNZ_OK) return UnpackStatus::NotAnArchive;
            const Entry& entry = entries[i];
            if (entry.folder) {
                if (!MakeFolders(folder_, entry.parts, entry.parts.size())) return UnpackStatus::WriteFailed;
                continue;
            }
            std::string relative = Joined(entry.parts, entry.parts.size());
            std::string destination = folder_ + "/" + relative;
            struct stat st;
            if (::lstat(destination.c_str(), &st) == 0) {
                if (!S_ISREG(st.st_mode)) return UnpackStatus::WriteFailed;  // a folder stands in the way
                // Looks at the owner's write bit, not at whether this process could write; the
                // later rename would replace a read-only file without complaint.
                if (!(st.st_mode & S_IWUSR)) {
                    result.kept.push_back(relative);
                    continue;
                }
            }
            if (!MakeFolders(folder_, entry.parts, entry.parts.size() - 1)) return UnpackStatus::WriteFailed;
            UnpackStatus status = InflateEntry(destination, relative);
            if (status != UnpackStatus::Ok) return status;
        }
        return UnpackStatus::Ok;
    }

    // A failed rename does not stop the rest. Entries with the same name each have their own
    // temporary, so the later one wins and the path is listed twice.
    void Place(UnpackResult& result) {
        for (const Pending& p : pending_) {
            if (::rename(p.temp.c_str(), p.destination.c_str()) == 0) {
                result.written.push_back(p.relative);
            } else {
                ::unlink(p.temp.c_str());
                result.status = UnpackStatus::WriteFailed;
            }
        }
        pending_.clear();
    }

private:
    UnpackStatus InflateEntry(const std::string& destination, const std::string& relative) {
        size_t slash = destination.rfind('/');
        // "/out/a/b.txt" becomes "/out/a/.b.txt.XXXXXX", whose X's mkstemp fills in. Being in the
        // destination's own folder keeps the rename within one file system.
        std::string temp = destination.substr(0, slash + 1) + "." + destination.substr(slash + 1) + ".XXXXXX";
        int fd = ::mkstemp(temp.data());
        if (fd < 0) return UnpackStatus::WriteFailed;
        ::fchmod(fd, 0644);
        // Listed before anything is inflated, so every later failure leaves the temporary to the
        // destructor.
        pending_.push_back({temp, destination, relative});
        if (unzOpenCurrentFile(file_) != UNZ_OK) {
            ::close(fd);
            return UnpackStatus::Damaged;
        }
        UnpackStatus status = UnpackStatus::Ok;
        char buffer[65536];
        for (;;) {
            int n = unzReadCurrentFile(file_, buffer, sizeof buffer);
            if (n < 0) {
                status = UnpackStatus::Damaged;
                break;
            }
            if (n == 0) break;
            // Runs across all entries and is tested before writing: with a limit of 100, entries
            // of 60 and 50 bytes fail at 110.
            total_ += static_cast<uint64_t>(n);
            if (total_ > limits_.maxTotalBytes) {
                status = UnpackStatus::TooLarge;
                break;
            }
            if (!WriteAll(fd, buffer, static_cast<size_t>(n))) {
                status = UnpackStatus::WriteFailed;
                break;
            }
        }
        int closeRc = unzCloseCurrentFile(file_);
        // minizip reports a checksum mismatch only on closing a fully read entry. An earlier
        // failure keeps its own status.
        if (status == UnpackStatus::Ok && closeRc != UNZ_OK) status = UnpackStatus::Damaged;
        if (::close(fd) != 0 && status == UnpackStatus::Ok) status = UnpackStatus::WriteFailed;
        return status;
    }

    static bool WriteAll(int fd, const char* data, size_t size) {
        while (size > 0) {
            ssize_t n = ::write(fd, data, size);
            // A write may be interrupted or take only part of the data; the loop goes on with the
            // remainder.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }

    unzFile file_;
    // This and the limits are references to the caller's objects, which must outlive the Unpacker.
    const std::string& folder_;
    const UnpackLimits& limits_;
    uint64_t total_ = 0;
    std::vector<Pending> pending_;
};

}  // namespace

UnpackResult UnpackZip(std::span<const uint8_t> archive, const std::string& folder, const UnpackLimits& limits) {
    UnpackResult result;
    // Declared before the archive handle so that it is destroyed after it: minizip keeps the
    // pointer and closes through it.
    MemoryStream stream{archive, 0};
    zlib_filefunc64_def functions{MemOpen, MemRead, MemWrite, MemTell, MemSeek, MemClose, MemError, &stream};
    UnzHandle file(unzOpen2_64("archive", &functions));
    if (!file) {
        result.status = UnpackStatus::NotAnArchive;
        return result;
    }
    Unpacker unpacker(file.get(), folder, limits);
    std::vector<Entry> entries;
    result.status = unpacker.ReadDirectory(entries);
    if (result.status != UnpackStatus::Ok) return result;
    if (!MakeFolderTree(folder)) {
        result.status = UnpackStatus::WriteFailed;
        return result;
    }
    result.status = unpacker.Inflate(entries, result);
    if (result.status != UnpackStatus::Ok) {
        // Files noted as kept before the failure are dropped, so a refused archive reports no
        // paths at all.
        result.kept.clear();
        return result;
    }
    unpacker.Place(result);
    return result;
}

}  // namespace vq::zip
