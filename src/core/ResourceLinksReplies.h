#pragma once
// The replies of the resource server's two links, cut out of the byte stream as it arrives. A reply can
// be split over any number of reads and several can share one read; what does not yet make a whole
// reply is carried over to the next read.
//
// Image link: a 24-byte header (index, 60001, library number, payload length, mark 0x5555AAAA) and one
// picture record. Bytes that do not start a header are skipped until one does.
//
// Map/sound link: a 24-byte header (payload length, 60003 or 60005, three marks 0xFFFFAAAA), a length
// byte, that many bytes of target path, then a zip archive. Bytes that do not start a header are
// skipped until one does.
//
// Lengths are checked before anything is taken on trust: a negative or oversized length means the
// bytes are not a header.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vq {

inline constexpr size_t kResourceReplyHeaderSize = 24;
inline constexpr uint16_t kImageReplyIdent = 60001;
inline constexpr uint32_t kImageReplyMark = 0x5555AAAA;
inline constexpr uint16_t kMapArchiveIdent = 60003;
inline constexpr uint16_t kSoundArchiveIdent = 60005;
inline constexpr uint32_t kFileReplyMark = 0xFFFFAAAA;
inline constexpr int32_t kMaxImagePayload = 16 << 20;
inline constexpr int32_t kMaxArchivePayload = 64 << 20;

// A received picture, as queued for the main thread.
struct TReceivedImage {
    int32_t LibraryId = 0;
    int32_t Index = 0;
    std::vector<uint8_t> Payload;
};

// A received map or sound archive with the target path the server named (GBK, not to be trusted).
struct TFileReply {
    uint16_t Kind = 0;  // kMapArchiveIdent or kSoundArchiveIdent
    std::string TargetPath;
    std::vector<uint8_t> Archive;
};

// What tells one kind of reply: its header test, the size of its whole header (0 while not all of it
// has arrived), and the reply its header starts (with the payload length still to come).
struct ImageReplyFormat {
    using Reply = TReceivedImage;
    static bool IsHeader(const uint8_t* at);
    static size_t HeaderSize(const uint8_t* at, size_t available);
    static Reply Read(const uint8_t* at, size_t& payloadLength);
    static void Attach(Reply& reply, std::vector<uint8_t>&& payload) { reply.Payload = std::move(payload); }
};

struct FileReplyFormat {
    using Reply = TFileReply;
    static bool IsHeader(const uint8_t* at);
    static size_t HeaderSize(const uint8_t* at, size_t available);
    static Reply Read(const uint8_t* at, size_t& payloadLength);
    static void Attach(Reply& reply, std::vector<uint8_t>&& payload) { reply.Archive = std::move(payload); }
};

template <typename Format>
class ReplyParser {
public:
    using Reply = typename Format::Reply;
    using Sink = std::function<void(Reply&&)>;
    explicit ReplyParser(Sink sink) : sink_(std::move(sink)) {}

    // Takes the bytes of one read; hands every whole reply to the sink, in order.
    void Feed(std::span<const uint8_t> block);
    // Forgets a partial reply (the connection it came on has ended).
    void Reset();
    size_t CarriedBytes() const { return carry_.size(); }

private:
    Sink sink_;
    std::vector<uint8_t> carry_;
    bool payloadPending_ = false;
    Reply reply_;
    size_t payloadLength_ = 0;
};

using ImageReplyParser = ReplyParser<ImageReplyFormat>;
using FileReplyParser = ReplyParser<FileReplyFormat>;

}  // namespace vq
