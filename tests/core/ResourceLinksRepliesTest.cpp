/*
 * Checks that the parsers cut the byte stream of a connection back into whole replies, however the
 * reads happen to fall. A test builds a stream out of replies and junk, feeds it through FeedCut
 * or byte by byte, and looks at what the parser hands to its callback. A parser keeps an
 * unfinished reply from one Feed to the next; CarriedBytes tells how much it still holds, and
 * Reset has to come between two connections.
 */
#include "core/ResourceLinksReplies.h"

#include <gtest/gtest.h>

#include "support/FakeResourceServer.h"

namespace vq {
namespace {

using test::FileReplyBytes;
using test::ImageReplyBytes;

// Byte i is (7 * i + seed) modulo 256, so seed 1 gives 1, 8, 15 and so on. Two seeds used here
// differ at every position, so a payload that is shifted or mixed with another one does not
// compare equal.
std::string Pattern(size_t size, int seed) {
    std::string bytes;
    for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>((i * 7 + static_cast<size_t>(seed)) & 0xFF));
    return bytes;
}

// The stream fed in pieces ending at the given cut positions (then the rest).
template <typename Parser>
void FeedCut(Parser& parser, const std::string& stream, const std::vector<size_t>& cuts) {
    // The cuts are positions in the whole stream, ascending and not beyond its end. Cuts {10, 20}
    // feed bytes 0 to 9, then 10 to 19, then the rest; no cuts feed everything at once.
    size_t from = 0;
    for (size_t cut : cuts) {
        parser.Feed(std::span(reinterpret_cast<const uint8_t*>(stream.data()) + from, cut - from));
        from = cut;
    }
    parser.Feed(std::span(reinterpret_cast<const uint8_t*>(stream.data()) + from, stream.size() - from));
}

TEST(ImageReplyParser, RepliesComeOutWholeAndInOrderHoweverTheReadsFall) {
    // Leading garbage (with a near-header: right ident, wrong mark), then a 10000-byte picture directly
    // followed by a small one.
    std::string nearHeader = ImageReplyBytes(9, 9, "").substr(0, 16) + std::string(8, '\0');
    // 4 bytes of junk and 24 of near-header make 28, so the cuts at 10 and 20 both fall inside the
    // near-header.
    std::string garbage = "junk" + nearHeader;
    std::string big = Pattern(10000, 1), small = Pattern(40, 2);
    // The numbers of the second reply are large on purpose: 300 does not fit in one byte and 70000
    // not in two, so a field read too narrowly would show.
    std::string first = ImageReplyBytes(17, 5, big), second = ImageReplyBytes(300, 70000, small);
    std::string stream = garbage + first + second;
    size_t secondAt = garbage.size() + first.size();

    struct Case {
        const char* what;
        std::vector<size_t> cuts;
    } cases[] = {
        {"one read", {}},
        {"two replies in one read after the garbage", {garbage.size()}},
        {"picture in three reads", {garbage.size() + 3000, garbage.size() + 7000}},
        {"second header split over two reads", {secondAt + 10}},
        {"header split right after garbage", {garbage.size() + 5}},
        {"cut inside the garbage's near-header", {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TReceivedImage> got;
        ImageReplyParser parser([&](TReceivedImage&& image) { got.push_back(std::move(image)); });
        FeedCut(parser, stream, c.cuts);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].LibraryId, 17);
        EXPECT_EQ(got[0].Index, 5);
        EXPECT_EQ(std::string(got[0].Payload.begin(), got[0].Payload.end()), big);
        EXPECT_EQ(got[1].LibraryId, 300);
        EXPECT_EQ(got[1].Index, 70000);
        EXPECT_EQ(std::string(got[1].Payload.begin(), got[1].Payload.end()), small);
        // Nothing may be left over after the last reply, neither junk nor a part of a header.
        EXPECT_EQ(parser.CarriedBytes(), 0u);
    }
}

TEST(ImageReplyParser, ByteByByteDeliveryQueuesThePictureOnceAtItsLastByte) {
    std::string stream = ImageReplyBytes(2, 3, Pattern(10000, 3));
    int count = 0;
    ImageReplyParser parser([&](TReceivedImage&&) { ++count; });
    // Stops one byte short of the end, so the count must still be 0 with everything but the last
    // byte delivered.
    for (size_t i = 0; i + 1 < stream.size(); ++i) parser.Feed(std::span(reinterpret_cast<const uint8_t*>(&stream[i]), 1));
    EXPECT_EQ(count, 0);
    parser.Feed(std::span(reinterpret_cast<const uint8_t*>(&stream.back()), 1));
    EXPECT_EQ(count, 1);
}

// The two bad headers stand directly before a good reply. A parser that believed either length
// would wait for a payload that never comes, or swallow the good reply as part of it.
TEST(ImageReplyParser, ImpossibleLengthsAreNotHeaders) {
    auto withLength = [](int32_t length) {
        std::string header = ImageReplyBytes(1, 1, "");
        // Overwrites bytes 12 to 15, the payload length, lowest byte first: 258 becomes 02 01 00
        // 00, and -1 becomes four bytes of FF. The cast to unsigned keeps the shift free of sign
        // bits.
        for (int i = 0; i < 4; ++i) header[12 + static_cast<size_t>(i)] = static_cast<char>(static_cast<uint32_t>(length) >> (8 * i));
        return header;
    };
    std::string stream = withLength(-1) + withLength(kMaxImagePayload + 1) + ImageReplyBytes(4, 8, "ok");
    std::vector<TReceivedImage> got;
    ImageReplyParser parser([&](TReceivedImage&& image) { got.push_back(std::move(image)); });
    FeedCut(parser, stream, {});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Index, 8);
    EXPECT_EQ(parser.CarriedBytes(), 0u);

}

TEST(ImageReplyParser, ResetForgetsAPartialReply) {
    // A connection ends in the middle of a picture; the next connection's reply stands on its own.
    std::string cut = ImageReplyBytes(1, 1, Pattern(500, 6)).substr(0, 100);
    std::string next = ImageReplyBytes(2, 2, "fresh");
    std::vector<TReceivedImage> got;
    ImageReplyParser parser([&](TReceivedImage&& image) { got.push_back(std::move(image)); });
    FeedCut(parser, cut, {});
    // Without this the parser would take the next reply for the missing rest of the 500-byte
    // picture, and the callback would never see "fresh".
    parser.Reset();
    FeedCut(parser, next, {});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::string(got[0].Payload.begin(), got[0].Payload.end()), "fresh");
}

TEST(FileReplyParser, ArchivesComeOutWholeAfterGarbageAndSplitHeaders) {
    std::string map = Pattern(5000, 4), sound = Pattern(300, 5);
    std::string first = FileReplyBytes(kMapArchiveIdent, "Vq\\Map\\abc.map", map);
    std::string second = FileReplyBytes(kSoundArchiveIdent, "wav\\hit.wav", sound);
    std::string garbage = "PK garbage";
    std::string stream = garbage + first + second;
    size_t firstAt = garbage.size(), secondAt = firstAt + first.size();

    // One read first, then cuts near the start of the first reply, inside its 5000-byte archive,
    // and near the start of the second reply.
    for (std::vector<size_t> cuts : std::vector<std::vector<size_t>>{
             {}, {firstAt + 24}, {firstAt + 30}, {firstAt + 1000, firstAt + 3000}, {secondAt + 3}, {secondAt + 25}}) {
        // The first cut names the failing round; 0 stands for the single read.
        SCOPED_TRACE(cuts.empty() ? 0 : cuts[0]);
        std::vector<TFileReply> got;
        FileReplyParser parser([&](TFileReply&& reply) { got.push_back(std::move(reply)); });
        FeedCut(parser, stream, cuts);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].Kind, kMapArchiveIdent);
        EXPECT_EQ(got[0].TargetPath, "Vq\\Map\\abc.map");
        EXPECT_EQ(std::string(got[0].Archive.begin(), got[0].Archive.end()), map);
        EXPECT_EQ(got[1].Kind, kSoundArchiveIdent);
        EXPECT_EQ(got[1].TargetPath, "wav\\hit.wav");
        EXPECT_EQ(std::string(got[1].Archive.begin(), got[1].Archive.end()), sound);
        EXPECT_EQ(parser.CarriedBytes(), 0u);
    }
}

TEST(FileReplyParser, GarbageIsNotKeptWithoutBound) {
    FileReplyParser parser([](TFileReply&&) { FAIL() << "no reply expected"; });
    std::string junk(100000, 'x');
    FeedCut(parser, junk, {4096, 8192});
    // A tail shorter than a header may still be the start of one, so it can be kept. Anything
    // longer has to be dropped as it is scanned, or junk would pile up for as long as the
    // connection lasts.
    EXPECT_LT(parser.CarriedBytes(), kResourceReplyHeaderSize);
}

}  // namespace
}  // namespace vq
