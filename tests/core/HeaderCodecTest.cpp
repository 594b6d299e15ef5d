/*
 * Checks the six-bit text code and the message header built on it. Three bytes become four
 * characters from '<' (60) to '{' (123), each holding six bits, highest first. A header is 24
 * bytes in 32 characters, with its first two characters swapped and the session added to the
 * ident. Tests that look at raw header bytes therefore undo the swap before unpacking, while
 * DecodeHeader undoes both steps.
 */
#include "core/HeaderCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/text/Gbk.h"

using namespace vq;

namespace {

// The default capacity leaves room for the tests' short inputs; the capacity tests pass their own.
std::string Pack(const std::vector<uint8_t>& bytes, size_t capacity = kHeaderCodecCapacity) {
    std::string code;
    PackSixBit(bytes, capacity, code);
    return code;
}

std::vector<uint8_t> Unpack(std::string_view code, size_t capacity = kHeaderCodecCapacity) {
    std::string bytes;
    UnpackSixBit(code, capacity, bytes);
    return {bytes.begin(), bytes.end()};
}

std::string Chars(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

}  // namespace

// For 0x61 (01100001) the first six bits are 24, and 60 + 24 is 'T'. The remaining 01 is filled up
// with zeros to 16, and 60 + 16 is 'L'.
TEST(SixBitCode, WorkedExamples) {
    struct Case {
        std::vector<uint8_t> source;
        std::string code;
    };
    const Case cases[] = {
        {{0x61}, "TL"},
        {{0x61, 0x62}, "TRD"},
        {{0x61, 0x62, 0x63}, "TRE_"},
        {{0x61, 0x62, 0x63, 0x64}, "TRE_U<"},
        {{0x00, 0x00, 0x00}, Chars({60, 60, 60, 60})},
        {{0xFF, 0xFF, 0xFF}, Chars({123, 123, 123, 123})},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pack(c.source), c.code);
        EXPECT_EQ(Unpack(c.code), c.source) << c.code;
    }
}

TEST(SixBitCode, RoundTripsEveryShortLength) {
    const std::vector<uint8_t> patterns[] = {
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        {0x00, 0xFF, 0x01, 0x80, 0x7F, 0xFE, 0x00},
        {0xFF, 0x00, 0xA5, 0x5A, 0xC3, 0x3C, 0xFF},
    };
    for (const auto& pattern : patterns) {
        // Lengths 0 to 7 reach each remainder of a three-byte group, both alone and after full
        // groups. Seven bytes make 4 + 4 + 2 = 10 characters.
        for (size_t length = 0; length <= 7; ++length) {
            const std::vector<uint8_t> source(pattern.begin(), pattern.begin() + static_cast<long>(length));
            const std::string code = Pack(source);
            EXPECT_EQ(code.size(), SixBitLength(length));
            for (char c : code) EXPECT_TRUE(c >= '<' && c <= '{');
            EXPECT_EQ(Unpack(code), source) << "length " << length;
        }
    }
}

TEST(SixBitCode, AnyCharacterBelowTheAlphabetEmptiesTheResult) {
    // One bad character discards the bytes decoded before it as well. The explicit length 7 keeps
    // the embedded zero in the string, which would otherwise end at "TRE_".
    for (const std::string& code : {std::string("TRE_U<;"), std::string(";TRE_"), std::string("TR E_"), std::string("TRE_\0U<", 7)}) {
        EXPECT_TRUE(Unpack(code).empty()) << code;
        EXPECT_TRUE(DecodeText(code).empty()) << code;
    }
    // A single trailing character carries no whole byte.
    EXPECT_EQ(Unpack("TRE_U"), (std::vector<uint8_t>{0x61, 0x62, 0x63}));
}

TEST(SixBitCode, OutputIsCutAtTheCapacity) {
    const std::vector<uint8_t> abcd = {0x61, 0x62, 0x63, 0x64};
    struct Case {
        size_t capacity;
        std::string code;
    };
    // A group's fourth character needs a place of room behind it; the first three do not, so a cut
    // can drop a fourth character and still write the next one.
    for (Case c : {Case{0, ""}, Case{2, "TR"}, Case{3, "TRE"}, Case{4, "TREU"}, Case{5, "TRE_U"}, Case{6, "TRE_U<"}}) {
        // At capacity 4 the '_' finds no spare place and is dropped, then 'U' takes the fourth
        // place. A cut code is thus not always a prefix of the full one.
        EXPECT_EQ(Pack(abcd, c.capacity), c.code) << "capacity " << c.capacity;
    }
    const std::vector<uint8_t> decoded = {0x61, 0x62, 0x63, 0x64};
    // Capacity 5 exceeds the four decoded bytes, so the expected length is held at 4.
    for (size_t capacity = 0; capacity <= 5; ++capacity) {
        const std::vector<uint8_t> expected(decoded.begin(), decoded.begin() + static_cast<long>(std::min<size_t>(capacity, 4)));
        EXPECT_EQ(Unpack("TRE_U<", capacity), expected) << "capacity " << capacity;
    }
    // A damaged character is seen up to the character that finds the output full, not after it.
    EXPECT_EQ(Unpack("TRE_;", 3), std::vector<uint8_t>{});
    // Here 'U' finds the output full and ends the reading before ';'. In the row above, ';' itself
    // is the character that finds it full, so it is still checked.
    EXPECT_EQ(Unpack("TRE_U;", 3), (std::vector<uint8_t>{0x61, 0x62, 0x63}));
}

TEST(MessageHeader, WorkedExamples) {
    // 1062 is 0x0426, stored as bytes 26 04 at offset 4. With the zero byte before them they split
    // into 0, 2, 24 and 4, which gives '<' and the codes 62, 84, 64.
    const std::string plain = EncodeHeader(BuildHeader(1062, 0, 0, 0, 0, 0));
    EXPECT_EQ(plain, std::string(5, '<') + Chars({62, 84, 64}) + std::string(24, '<'));

    const std::string withSession = EncodeHeader(BuildHeader(1009, 7, 0, 0, 0, 1));
    ASSERT_EQ(withSession.size(), kEncodedHeaderLength);
    // Recog 7 encodes as "=l<<", and the swap makes it "l=<<". The ident travels as 1009 + 1 =
    // 1010.
    EXPECT_EQ(withSession.substr(0, 8), "l=<<<KD?");
    EXPECT_EQ(withSession.substr(0, 8), Chars({108, 61, 60, 60, 60, 75, 68, 63}));
    EXPECT_EQ(DecodeHeader(withSession), BuildHeader(1009, 7, 0, 0, 0, 1));
}

TEST(MessageHeader, IdentTravelsWithTheSessionAddedModulo65536) {
    struct Case {
        uint16_t ident;
        int32_t session;
        uint16_t onWire;
    };
    // Only the low 16 bits of the session count: 0x12340005 adds 5, and -1 turns 7 into 6.
    for (Case c : {Case{1009, 1, 1010}, Case{65535, 2, 1}, Case{100, 0x12340005, 105}, Case{7, -1, 6}}) {
        const TMessageHeader header = BuildHeader(c.ident, 1, 2, 3, 4, c.session);
        std::string code = EncodeHeader(header);
        ASSERT_EQ(code.size(), kEncodedHeaderLength);
        // Puts the first two characters back in order, since Unpack knows nothing of the header's
        // swap.
        std::swap(code[0], code[1]);
        const std::vector<uint8_t> bytes = Unpack(code);
        ASSERT_EQ(bytes.size(), kMessageHeaderSize);
        EXPECT_EQ(bytes[4] | bytes[5] << 8, c.onWire) << c.ident << "+" << c.session;
        EXPECT_EQ(DecodeHeader(EncodeHeader(header)), header);
    }
}

TEST(MessageHeader, FieldsAreLittleEndianAndRoundTrip) {
    // Session 0 leaves the ident unchanged, so its bytes show up as EF BE.
    const TMessageHeader header = BuildHeader(0xBEEF, -2, 0x01020304, INT32_MIN, INT32_MAX, 0);
    std::string code = EncodeHeader(header);
    std::swap(code[0], code[1]);
    const std::vector<uint8_t> bytes = Unpack(code);
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0, 0, 0x04, 0x03, 0x02, 0x01,
                                           0,    0,    0,    0x80, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(DecodeHeader(EncodeHeader(header)), header);
}

TEST(MessageHeader, DecodingReadsOnlyTheFirst32CharactersAndZerosWhatIsMissing) {
    const TMessageHeader header = BuildHeader(1062, 5, 6, 7, 8, 9);
    const std::string code = EncodeHeader(header);
    EXPECT_EQ(DecodeHeader(code + "TRE_U<body"), header);

    // 12 characters carry 9 bytes: Recog, Ident, the unused pair and the low byte of Param.
    const TMessageHeader shortHeader = DecodeHeader(EncodeHeader(BuildHeader(1062, 5, 0x106, 7, 8, 0)).substr(0, 12));
    // Param 0x106 loses its high byte and becomes 6; the later fields read as zero.
    EXPECT_EQ(shortHeader, BuildHeader(1062, 5, 6, 0, 0, 0));

    EXPECT_EQ(DecodeHeader(""), TMessageHeader{});
    EXPECT_EQ(DecodeHeader("<"), TMessageHeader{});
    std::string damaged = code;
    // A single bad character zeroes the whole header, including the fields encoded before it.
    damaged[20] = ' ';
    EXPECT_EQ(DecodeHeader(damaged), TMessageHeader{});
}

TEST(TextCode, RoundTripsGbkAndEndsAtTheFirstZero) {
    const std::string text = GbkText(u8"屠龙刀/祝福油") + "/12";
    EXPECT_EQ(DecodeText(EncodeText(text)), text);
    // The encoder is given all five bytes, but the decoded text stops before the zero.
    EXPECT_EQ(DecodeText(EncodeText(std::string("ab\0cd", 5))), "ab");
    EXPECT_EQ(EncodeText(""), "");
}
