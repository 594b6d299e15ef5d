// Resources: whole files read from disk or from attached zip packs, full paths and file searches.
#include <minizip/unzip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/EngImpl.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"

namespace vq::engine {

namespace {

// A pack entry is read in pieces as it inflates: its declared size allocates nothing, and no entry
// grows past this. An entry that does not inflate to its declared size is damaged.
constexpr size_t kMaxPackEntryBytes = 256u << 20;
constexpr size_t kReadPiece = 64u << 10;
// Entry names longer than this are not compared in full.
constexpr size_t kMaxEntryName = 260;

class TResource final : public TInterfacedObject<IResource> {
public:
    explicit TResource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    const void* Data() override { return bytes_.data(); }
    uint32_t Size() override { return uint32_t(bytes_.size()); }

private:
    std::vector<uint8_t> bytes_;
};

bool IsAbsoluteName(std::string_view name) {
    return !name.empty() && (name[0] == '/' || name[0] == ':' || name[0] == '\\');
}

// Upper case of the ASCII letters outside double-byte characters, and "\" for "/": the form in
// which pack names and entry names are compared.
std::string PackKey(std::string_view gbk) {
    std::string key(gbk);
    for (size_t i = 0; i < key.size(); ++i) {
        auto c = uint8_t(key[i]);
        if (text::IsGbkLeadByte(c) && i + 1 < key.size()) {
            ++i;
        } else if (c == '/') {
            key[i] = '\\';
        } else if (c >= 'a' && c <= 'z') {
            key[i] = char(c - 'a' + 'A');
        }
    }
    return key;
}

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using ZipHandle = std::unique_ptr<void, ZipCloser>;

ZipHandle OpenPack(const std::string& gbkPath) { return ZipHandle(unzOpen(fs::ResolvePath(gbkPath).c_str())); }

// The current entry's bytes; false when it does not inflate, grows too large, or does not match its
// declared size and checksum.
bool ReadCurrentEntry(void* zip, uint64_t declaredSize, std::vector<uint8_t>& bytes) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    bool ok = true;
    for (;;) {
        size_t at = bytes.size();
        if (at >= kMaxPackEntryBytes) {
            // One more byte would be past the limit.
            uint8_t probe;
            ok = unzReadCurrentFile(zip, &probe, 1) == 0;
            break;
        }
        bytes.resize(at + std::min(kReadPiece, kMaxPackEntryBytes - at));
        int got = unzReadCurrentFile(zip, bytes.data() + at, unsigned(bytes.size() - at));
        if (got < 0) {
            ok = false;
            break;
        }
        bytes.resize(at + size_t(got));
        if (got == 0) break;
    }
    // Closing checks the checksum of an entry read to its end.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    return ok && bytes.size() == declaredSize;
}

bool ReadWholeFile(const std::string& utf8Path, std::vector<uint8_t>& bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(utf8Path, ec)) return false;
    std::ifstream file(utf8Path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad() && bytes.size() <= UINT32_MAX;
}

// Windows wildcards: "*" any run, "?" one character; letters match in either case.
bool MatchesMask(std::string_view name, std::string_view mask) {
    size_t n = 0, m = 0, starM = std::string_view::npos, starN = 0;
    auto same = [](char a, char b) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        return lower(a) == lower(b);
    };
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || same(mask[m], name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starM = m++;
            starN = n;
        } else if (starM != std::string_view::npos) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

std::string TEngImpl::Resource_FullPath(const char* name) {
    if (!name)
        pathWork_ = appFolder_;
    else if (IsAbsoluteName(name))
        pathWork_ = name;
    else
        pathWork_ = appFolder_ + name;
    std::replace(pathWork_.begin(), pathWork_.end(), '/', '\\');
    return pathWork_;
}

Ref<IResource> TEngImpl::Resource_Read(const char* name, uint32_t* size) {
    if (!name) return nullptr;
    auto fail = [&] {
        PostError(std::string("Can't load resource: ") + name);
        return Ref<IResource>();
    };
    std::vector<uint8_t> bytes;
    if (!IsAbsoluteName(name)) {
        const std::string wanted = PackKey(name);
        for (const std::string& pack : packs_) {
            ZipHandle zip = OpenPack(pack);
            if (!zip) continue;
            for (int step = unzGoToFirstFile(zip.get()); step == UNZ_OK; step = unzGoToNextFile(zip.get())) {
                char entryName[kMaxEntryName + 1] = {};
                unz_file_info64 info{};
                if (unzGetCurrentFileInfo64(zip.get(), &info, entryName, sizeof entryName - 1, nullptr, 0, nullptr,
                                            0) != UNZ_OK)
                    continue;
                if (PackKey(entryName) != wanted) continue;
                if (!ReadCurrentEntry(zip.get(), info.uncompressed_size, bytes)) return fail();
                if (size) *size = uint32_t(bytes.size());
                return Ref<IResource>(new TResource(std::move(bytes)));
            }
        }
    }
    if (!ReadWholeFile(fs::ResolvePath(name), bytes)) return fail();
    if (size) *size = uint32_t(bytes.size());
    return Ref<IResource>(new TResource(std::move(bytes)));
}

bool TEngImpl::Resource_AddPack(const std::string& zipFile) {
    std::string key = PackKey(Resource_FullPath(zipFile.c_str()));
    if (std::find(packs_.begin(), packs_.end(), key) != packs_.end()) return false;
    if (!OpenPack(key)) return false;
    packs_.insert(packs_.begin(), std::move(key));
    return true;
}

void TEngImpl::Resource_DropPack(const std::string& zipFile) {
    auto it = std::find(packs_.begin(), packs_.end(), PackKey(Resource_FullPath(zipFile.c_str())));
    if (it != packs_.end()) packs_.erase(it);
}

void TEngImpl::Resource_DropAllPacks() { packs_.clear(); }

// A search lists the folder of the mask once; the two searches share it and take the next entry
// of their own kind.
std::string TEngImpl::NextFound(const char* mask, bool folders) {
    if (mask) {
        search_.reset();
        std::string full = Resource_FullPath(mask);
        size_t cut = full.find_last_of('\\');
        std::string folder = cut == std::string::npos ? "." : full.substr(0, cut + 1);
        std::string pattern = cut == std::string::npos ? full : full.substr(cut + 1);
        std::error_code ec;
        std::filesystem::directory_iterator it(fs::ResolvePath(folder), ec), end;
        if (ec) return "";
        search_.emplace();
        for (; it != end; it.increment(ec)) {
            if (ec) break;
            std::string name = text::Utf8ToGbk(it->path().filename().string());
            if (MatchesMask(name, pattern)) search_->push_back({name, it->is_directory(ec)});
        }
        searchAt_ = 0;
    }
    if (!search_) return "";
    while (searchAt_ < search_->size()) {
        const FoundEntry& entry = (*search_)[searchAt_++];
        if (entry.folder != folders) continue;
        if (folders && entry.name[0] == '.') continue;
        return entry.name;
    }
    search_.reset();
    return "";
}

std::string TEngImpl::Resource_FindFiles(const char* mask) { return NextFound(mask, false); }
std::string TEngImpl::Resource_FindFolders(const char* mask) { return NextFound(mask, true); }

}  // namespace vq::engine
