/*
 * Checks that bytes and texts packed into six-bit characters, four for three bytes, come back the
 * same, and what becomes of damaged, short and oversized input. Records decode into a buffer whose
 * size the caller sets, texts come back as strings. Codes longer than the encoders give are built
 * with PackSixBit and SIZE_MAX as its limit.
 */
#include "core/BodyCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "core/HeaderCodec.h"
#include "platform/text/Gbk.h"

using namespace vq;

namespace {

// The odd factor 37 takes the low byte through 256 different values before it repeats (11, 48, 85
// and so on), so lost or shifted bytes show in a comparison.
std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    return bytes;
}

}  // namespace

TEST(BodyCodec, RecordsRoundTripAtEveryShortLength) {
    // Lengths 0 to 7 cover the empty record, whole groups of three bytes, and groups with one or
    // two bytes left over.
    for (size_t size = 0; size <= 7; ++size) {
        for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
            std::vector<uint8_t> record(size, fill);
            if (size > 1) record[size / 2] = static_cast<uint8_t>(~fill);
            // 0x55 differs from both fills, so a byte the decoder leaves untouched fails the
            // comparison.
            std::vector<uint8_t> decoded(size, 0x55);
            DecodeBodyBytes(EncodeBodyBytes(record), decoded);
            EXPECT_EQ(decoded, record) << "size " << size << " fill " << int{fill};
        }
    }
}

TEST(BodyCodec, AShortOrDamagedBodyReadsAsZeros) {
    const std::vector<uint8_t> sent = {1, 2, 3, 4, 5};
    std::array<uint8_t, 8> record;
    record.fill(0xEE);
    DecodeBodyBytes(EncodeBodyBytes(sent), record);
    EXPECT_EQ(record, (std::array<uint8_t, 8>{1, 2, 3, 4, 5, 0, 0, 0}));

    record.fill(0xEE);
    DecodeBodyBytes("TRE_ U<", record);
    EXPECT_EQ(record, (std::array<uint8_t, 8>{}));

    // Only the first bytes are taken from a longer body.
    std::array<uint8_t, 2> small{};
    DecodeBodyBytes(EncodeBodyBytes(sent), small);
    EXPECT_EQ(small, (std::array<uint8_t, 2>{1, 2}));
}

TEST(BodyCodec, TextsRoundTripAndEndAtTheFirstZero) {
    const std::string text = GbkText(u8"沃玛教主/比奇城") + "/7";
    EXPECT_EQ(DecodeBodyText(EncodeBodyText(text)), text);
    // The length 9 is needed: without it the string would end at the zero and the tail would never
    // reach the encoder.
    EXPECT_EQ(DecodeBodyText(EncodeBodyText(std::string("head\0tail", 9))), "head");
    EXPECT_EQ(DecodeBodyText(EncodeBodyText("")), "");
    EXPECT_EQ(DecodeBodyText("TRE_ U<"), "");
}

TEST(BodyCodec, CapacityEdges) {
    // 14997 bytes make 19996 characters: the largest whole-group body that fits.
    const std::vector<uint8_t> fits = Pattern(14997);
    const std::string code = EncodeBodyBytes(fits);
    EXPECT_EQ(code.size(), 19996u);
    std::vector<uint8_t> back(fits.size());
    DecodeBodyBytes(code, back);
    EXPECT_EQ(back, fits);

    // Bodies past the capacity are a caller's mistake: refused loudly in a debug build, cut at run time.
    std::string cut;
    // A debug build runs the statement in a child process that must die, so cut stays empty here.
    // With NDEBUG the statement runs in place, which is why the results are checked under that
    // condition alone.
    EXPECT_DEBUG_DEATH(cut = EncodeBodyBytes(Pattern(kMaxBodyRecordSize)), "capacity");
#ifdef NDEBUG
    std::string whole;
    PackSixBit(Pattern(kMaxBodyRecordSize), SIZE_MAX, whole);
    EXPECT_EQ(cut.size(), kBodyCodecCapacity);
    EXPECT_EQ(cut.substr(0, 19999), whole.substr(0, 19999));
#endif
    std::string tooLarge = "x";
    EXPECT_DEBUG_DEATH(tooLarge = EncodeBodyBytes(Pattern(kBodyCodecCapacity)), "takes");
#ifdef NDEBUG
    EXPECT_EQ(tooLarge, "");
#endif
    std::string text = "x";
    // 15000 bytes are 5000 groups and would need 20000 characters, one more than a text gets.
    EXPECT_DEBUG_DEATH(text = EncodeBodyText(std::string(15000, 'a')), "capacity");
#ifdef NDEBUG
    EXPECT_EQ(text.size(), 19999u);  // the last group's fourth character has no room
#endif
}

TEST(BodyCodec, DecodingStopsAt20000Bytes) {
    // 30000 characters carry 22500 bytes; only the first 20000 are decoded, the rest of a record is zero.
    const std::string longText(22500, 'a');
    std::string textCode;
    PackSixBit({reinterpret_cast<const uint8_t*>(longText.data()), longText.size()}, SIZE_MAX, textCode);
    ASSERT_EQ(textCode.size(), 30000u);
    EXPECT_EQ(DecodeBodyText(textCode), std::string(kBodyCodecCapacity, 'a'));

    const std::vector<uint8_t> source = Pattern(22500);
    std::string code;
    PackSixBit(source, SIZE_MAX, code);

    // Eight bytes more than the capacity, prefilled with 0xEE, so the zeros expected there must
    // come from the decoder.
    std::vector<uint8_t> record(kBodyCodecCapacity + 8, 0xEE);
    EXPECT_DEBUG_DEATH(DecodeBodyBytes(code, record), "capacity");
#ifdef NDEBUG
    EXPECT_TRUE(std::equal(source.begin(), source.begin() + kBodyCodecCapacity, record.begin()));
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + kBodyCodecCapacity, record.end()), std::vector<uint8_t>(8, 0));
#endif
}

TEST(BodyCodec, ConvertersAreSafeFromSeveralThreads) {
    // Each thread decodes its own records through the shared work area; none may see another's bytes.
    constexpr int kThreads = 4;
    std::vector<std::thread> threads;
    std::array<int, kThreads> failures{};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures] {
            const std::vector<uint8_t> record(396, static_cast<uint8_t>(t + 1));
            const std::string code = EncodeBodyBytes(record);
            const std::string text(300, static_cast<char>('a' + t));
            for (int i = 0; i < 2000; ++i) {
                std::vector<uint8_t> back(record.size());
                DecodeBodyBytes(code, back);
                // Each thread counts in its own array element, so no lock is needed; the counts
                // are read after the joins.
                if (back != record || DecodeBodyText(EncodeBodyText(text)) != text) ++failures[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, (std::array<int, kThreads>{}));
}
