/*
 * Cuts whole replies out of a byte stream that arrives in arbitrary pieces. Feed appends each read
 * to carry_ and alternates between two states, searching for a header and waiting for the payload
 * that header announced; a finished reply goes to the sink and the unused tail stays for the next
 * call. The format type supplies the header test, header size and fields, so both links share one
 * parser. Nothing here locks, so Feed and Reset of one parser must not overlap, nor may the sink
 * call them.
 */
#include "core/ResourceLinksReplies.h"

#include "platform/bytes/LittleEndian.h"

namespace vq {
namespace {

using bytes::LoadI32;
using bytes::LoadU16;
using bytes::LoadU32;

bool LengthInRange(int32_t length, int32_t max) { return length >= 0 && length <= max; }

}  // namespace

bool ImageReplyFormat::IsHeader(const uint8_t* at) {
    return LoadU16(at + 4) == kImageReplyIdent && LoadU32(at + 16) == kImageReplyMark &&
           LengthInRange(LoadI32(at + 12), kMaxImagePayload);
}

size_t ImageReplyFormat::HeaderSize(const uint8_t*, size_t) { return kResourceReplyHeaderSize; }

TReceivedImage ImageReplyFormat::Read(const uint8_t* at, size_t& payloadLength) {
    // IsHeader has already refused a negative length, so the cast cannot produce a huge size.
    payloadLength = static_cast<size_t>(LoadI32(at + 12));
    return {LoadI32(at + 8), LoadI32(at), {}};
}

bool FileReplyFormat::IsHeader(const uint8_t* at) {
    uint16_t kind = LoadU16(at + 4);
    return (kind == kMapArchiveIdent || kind == kSoundArchiveIdent) && LoadU32(at + 8) == kFileReplyMark &&
           LoadU32(at + 12) == kFileReplyMark && LoadU32(at + 16) == kFileReplyMark &&
           LengthInRange(LoadI32(at), kMaxArchivePayload);
}

// The header is followed by the target path's length byte and the path.
size_t FileReplyFormat::HeaderSize(const uint8_t* at, size_t available) {
    // The path's length byte is the 25th byte, so it is read only once 25 have arrived. A 10-byte
    // path makes the header 24 + 1 + 10 = 35 bytes; with 30 present the answer is 0 and Feed
    // waits.
    if (available <= kResourceReplyHeaderSize) return 0;
    size_t size = kResourceReplyHeaderSize + 1 + at[kResourceReplyHeaderSize];
    return available >= size ? size : 0;
}

TFileReply FileReplyFormat::Read(const uint8_t* at, size_t& payloadLength) {
    payloadLength = static_cast<size_t>(LoadI32(at));
    const char* path = reinterpret_cast<const char*>(at) + kResourceReplyHeaderSize + 1;
    return {LoadU16(at + 4), std::string(path, at[kResourceReplyHeaderSize]), {}};
}

template <typename Format>
void ReplyParser<Format>::Feed(std::span<const uint8_t> block) {
    carry_.insert(carry_.end(), block.begin(), block.end());
    size_t pos = 0;
    for (;;) {
        size_t remain = carry_.size() - pos;
        if (payloadPending_) {
            if (remain < payloadLength_) break;
            auto first = carry_.begin() + static_cast<std::ptrdiff_t>(pos);
            Format::Attach(reply_, std::vector<uint8_t>(first, first + static_cast<std::ptrdiff_t>(payloadLength_)));
            pos += payloadLength_;
            payloadPending_ = false;
            sink_(std::move(reply_));
            reply_ = {};
            continue;
        }
        // Every position that still has a whole header behind it is tried; the last few bytes, which
        // may be the start of a header, stay for the next read.
        size_t found = pos;
        while (carry_.size() - found >= kResourceReplyHeaderSize && !Format::IsHeader(carry_.data() + found)) ++found;
        // No header was found: of 100 junk bytes, 77 are dropped and the last 23 kept.
        if (carry_.size() - found < kResourceReplyHeaderSize) {
            pos = found;
            break;
        }
        size_t headerSize = Format::HeaderSize(carry_.data() + found, carry_.size() - found);
        pos = found;
        if (headerSize == 0) break;
        reply_ = Format::Read(carry_.data() + found, payloadLength_);
        payloadPending_ = true;
        pos += headerSize;
    }
    carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(pos));
}

template <typename Format>
void ReplyParser<Format>::Reset() {
    carry_.clear();
    // Otherwise the next connection's first bytes would be taken as the rest of the old payload.
    payloadPending_ = false;
    reply_ = {};
}

template class ReplyParser<ImageReplyFormat>;
template class ReplyParser<FileReplyFormat>;

}  // namespace vq
