// Map and sound files: their requests, and the archives that answer them.
#include <algorithm>
#include <optional>
#include <vector>

#include "core/BodyCodec.h"
#include "core/ResourceLinks.h"
#include "platform/fs/GamePath.h"
#include "platform/text/Gbk.h"
#include "platform/zip/ZipUnpack.h"

namespace vq {
namespace {

// File requests kept at most; the oldest goes first.
constexpr size_t kMaxFileRequests = 256;

using text::SameTextNoCase;

// A game path cut into its components ("\" and "/" separate; the second byte of a GBK character never
// does). Empty when the path is absolute, names a drive, holds a ".." or a control byte, or ends in a
// separator; leading "." components are dropped.
std::vector<std::string> SafeComponents(std::string_view path) {
    std::vector<std::string> parts;
    if (path.empty() || path[0] == '\\' || path[0] == '/') return {};
    std::string current;
    for (size_t i = 0; i < path.size(); ++i) {
        auto byte = static_cast<uint8_t>(path[i]);
        if (text::IsGbkLeadByte(byte) && i + 1 < path.size()) {
            current += path.substr(i, 2);
            ++i;
        } else if (byte == '\\' || byte == '/') {
            parts.push_back(std::move(current));
            current.clear();
        } else if (byte < 0x20 || byte == ':') {
            return {};
        } else {
            current.push_back(path[i]);
        }
    }
    parts.push_back(std::move(current));
    while (!parts.empty() && parts.front() == ".") parts.erase(parts.begin());
    for (const std::string& part : parts) {
        if (part.empty() || part == "." || part == "..") return {};
    }
    return parts;
}

std::string JoinFolder(const std::vector<std::string>& parts) {
    std::string folder;
    for (size_t i = 0; i + 1 < parts.size(); ++i) folder += (i ? "\\" : "") + parts[i];
    return folder;
}

bool FolderAllowed(ResourceFileKind kind, const std::string& folder) {
    if (kind == ResourceFileKind::Sound) return SameTextNoCase(folder, "wav");
    return SameTextNoCase(folder, "Map") || SameTextNoCase(folder, "Vq\\Map");
}

}  // namespace

bool ResourceLinks::RequestMapDownload(const std::string& path) {
    return RequestFile(ResourceFileKind::Map, kMapRequestIdent, path);
}

bool ResourceLinks::RequestSoundDownload(const std::string& path) {
    return RequestFile(ResourceFileKind::Sound, kSoundRequestIdent, path);
}

bool ResourceLinks::RequestFile(ResourceFileKind kind, uint16_t ident, const std::string& path) {
    std::vector<std::string> parts = SafeComponents(path);
    if (parts.empty()) return false;
    TFileRequest request{kind, JoinFolder(parts), parts.back()};
    if (!FolderAllowed(kind, request.Folder)) return false;

    // Recorded before it is sent: the reader thread may take the answer before the send returns.
    bool added = false;
    {
        TGList<TFileRequest>::Guard guard(fileRequests_);
        const bool pending = std::any_of(fileRequests_.begin(), fileRequests_.end(), [&](const TFileRequest& r) {
            return r.Kind == kind && SameTextNoCase(r.Folder, request.Folder) && SameTextNoCase(r.Name, request.Name);
        });
        if (!pending) {
            if (fileRequests_.Count() >= kMaxFileRequests) fileRequests_.Delete(0);
            fileRequests_.Add(request);
            added = true;
        }
    }
    if (SendFileLink(RequestText(ident, 0, 0, EncodeBodyText(path)))) return true;
    if (added) ForgetFileRequest(request);
    return false;
}

void ResourceLinks::ForgetFileRequest(const TFileRequest& request) {
    TGList<TFileRequest>::Guard guard(fileRequests_);
    for (size_t i = 0; i < fileRequests_.Count(); ++i) {
        const TFileRequest& r = fileRequests_[i];
        if (r.Kind == request.Kind && r.Folder == request.Folder && r.Name == request.Name) {
            fileRequests_.Delete(i);
            return;
        }
    }
}

void ResourceLinks::HandleFileReply(TFileReply&& reply) {
    ResourceFileKind kind = reply.Kind == kMapArchiveIdent ? ResourceFileKind::Map : ResourceFileKind::Sound;
    std::vector<std::string> target = SafeComponents(reply.TargetPath);
    if (target.empty()) return;  // a path that leaves the game folder answers nothing we asked for
    std::string targetFolder = JoinFolder(target);

    // The pending request for this file, preferring one in the folder the server names.
    std::optional<TFileRequest> request;
    {
        TGList<TFileRequest>::Guard guard(fileRequests_);
        for (const TFileRequest& r : fileRequests_) {
            if (r.Kind != kind || !SameTextNoCase(r.Name, target.back())) continue;
            if (!request || SameTextNoCase(r.Folder, targetFolder)) request = r;
        }
    }
    if (!request) return;

    zip::UnpackResult result = zip::UnpackZip(reply.Archive, fs::ResolvePath(request->Folder));
    if (result.status != zip::UnpackStatus::Ok) return;  // the archive is lost; the file is asked for again

    if (kind == ResourceFileKind::Map) mapReloadWanted_ = true;
    ForgetFileRequest(*request);
}

}  // namespace vq
