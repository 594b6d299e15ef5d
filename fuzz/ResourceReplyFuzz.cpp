// Feeds arbitrary resource-server bytes to both reply parsers, whole and in pieces, and checks that the
// pieces give exactly the replies the whole gives. Every archive that comes out is unpacked into a
// scratch folder, which must hold nothing afterwards but what lies below it.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/ResourceLinksReplies.h"
#include "platform/zip/ZipUnpack.h"

using namespace vq;

namespace {

const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vqfuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

template <typename Parser, typename Reply>
std::vector<Reply> Parse(std::span<const uint8_t> data, size_t stride) {
    std::vector<Reply> replies;
    Parser parser([&](Reply&& reply) { replies.push_back(std::move(reply)); });
    for (size_t at = 0; at < data.size(); at += stride) parser.Feed(data.subspan(at, std::min(stride, data.size() - at)));
    return replies;
}

bool Same(const TReceivedImage& a, const TReceivedImage& b) {
    return a.LibraryId == b.LibraryId && a.Index == b.Index && a.Payload == b.Payload;
}
bool Same(const TFileReply& a, const TFileReply& b) {
    return a.Kind == b.Kind && a.TargetPath == b.TargetPath && a.Archive == b.Archive;
}

template <typename Reply>
void CheckSame(const std::vector<Reply>& whole, const std::vector<Reply>& pieces) {
    if (whole.size() != pieces.size()) std::abort();
    for (size_t i = 0; i < whole.size(); ++i) {
        if (!Same(whole[i], pieces[i])) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    size_t stride = 1 + data[0] % 64;
    std::span<const uint8_t> bytes(data + 1, size - 1);

    auto images = Parse<ImageReplyParser, TReceivedImage>(bytes, bytes.size() + 1);
    CheckSame(images, Parse<ImageReplyParser, TReceivedImage>(bytes, stride));

    auto files = Parse<FileReplyParser, TFileReply>(bytes, bytes.size() + 1);
    CheckSame(files, Parse<FileReplyParser, TFileReply>(bytes, stride));

    // The input itself is also tried as an archive.
    files.push_back({kMapArchiveIdent, {}, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    const std::filesystem::path target = ScratchFolder() / "Map";
    for (const TFileReply& reply : files) {
        zip::UnpackZip(reply.Archive, target.string(), {1 << 20, 64});
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), error)) {
            if (entry.path() != target) std::abort();
        }
        std::filesystem::remove_all(target, error);
    }
    return 0;
}
