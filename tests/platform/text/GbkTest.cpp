#include "platform/text/Gbk.h"

#include <gtest/gtest.h>

using namespace vq::text;

TEST(Gbk, LiteralConvertsToDoubleByteCodes) {
    std::string s = GbkText(u8"版本号：2.31");
    // 版 = B0 E6, 本 = B1 BE, 号 = BA C5, ： = A3 BA
    EXPECT_EQ(s, "\xB0\xE6\xB1\xBE\xBA\xC5\xA3\xBA" "2.31");
    EXPECT_EQ(GbkToUtf8(s), std::string(reinterpret_cast<const char*>(u8"版本号：2.31")));
    EXPECT_EQ(GbkToUtf32(s), U"版本号：2.31");
    EXPECT_EQ(Utf32ToGbk(U"版本号：2.31"), s);
}

TEST(Gbk, SafeCutNeverSplitsADoubleByteCharacter) {
    std::string s = "a" + GbkText(u8"中文") + "b";  // a, 2 bytes, 2 bytes, b
    struct Case { size_t max; size_t expected; };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 3}, Case{4, 3}, Case{5, 5}, Case{6, 6}, Case{99, 6}}) {
        EXPECT_EQ(GbkSafeCutLength(s, c.max), c.expected) << "max " << c.max;
    }
    // A lone lead byte at the end counts as one byte.
    EXPECT_EQ(GbkSafeCutLength("ab\xB0", 3), 3u);
}

TEST(Gbk, InvalidBytesAreReplaced) {
    EXPECT_EQ(GbkToUtf32("a\xFF" "b"), U"a\uFFFDb");
}

TEST(Gbk, CharacterOutsideGbkBecomesOneQuestionMark) {
    // A four-byte UTF-8 character, then a cut three-byte sequence before an ASCII letter.
    EXPECT_EQ(Utf8ToGbk("a\xF0\x9F\x98\x80" "b\xE4" "c"), "a?b?c");
    EXPECT_EQ(Utf32ToGbk(U"a\U0001F600b"), "a?b");
}
