/*
 * Runs the string and number helpers of HUtil32 over tables of inputs with exact expected results,
 * one helper call per row. The text rows mix ASCII with GBK characters whose second byte can equal
 * an ASCII separator or letter, so a helper that scans single bytes fails them. Output strings
 * start with a marker value, which tells an emptied output from one left alone. The rounding and
 * ceiling rows go beyond the int32_t range to infinities and NaN, where a bound or 0 is expected.
 */
#include "core/HUtil32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/text/Gbk.h"

using namespace vq;

namespace {

// GBK characters whose second byte is an ASCII separator or letter.
const std::string kTrailBackslash = "\xB0\x5C";  // 癨
const std::string kTrailBar = "\xB0\x7C";        // 皘
const std::string kTrailTilde = "\xB0\x7E";      // 皛

struct SplitCase {
    std::string text;
    std::string dividers;
    std::string field;
    std::string rest;
};

}  // namespace

// The dividers are a set of single characters. Leading ones are skipped, the field runs to the
// next one, that one is dropped, and the rest is what follows: "a b/c" with " /" gives "a" and
// "b/c". A text of 29999 bytes is refused with both outputs empty, while 29998 bytes still split.
TEST(HUtil32, SplitNextField) {
    const std::string sword = GbkText(u8"屠龙刀");
    const std::string oil = GbkText(u8"祝福油");
    const SplitCase cases[] = {
        {",,a,b", ",", "a", "b"},
        {"a", ",", "a", ""},
        {",,", ",", "", ""},
        {"", ",", "", ""},
        {"a b/c", " /", "a", "b/c"},
        {sword + "/" + oil + "/3", "/", sword, oil + "/3"},
        {"/" + kTrailBackslash + "a\\b", "\\/", kTrailBackslash + "a", "b"},
        {kTrailBar + "|" + kTrailBar, "|", kTrailBar, kTrailBar},
        {std::string(29997, 'a') + ",b", ",", "", ""},  // 29999 long: refused
        {std::string(29996, 'a') + ",b", ",", std::string(29996, 'a'), "b"},
    };
    for (const SplitCase& c : cases) {
        // The marker proves that both outputs are overwritten, even for an empty or refused text.
        std::string field = "old";
        std::string rest = "old";
        SplitNextField(c.text, c.dividers, field, rest);
        // The cut keeps a failure message readable for the rows of almost 30000 characters.
        EXPECT_EQ(field, c.field) << c.text.substr(0, 40);
        EXPECT_EQ(rest, c.rest) << c.text.substr(0, 40);
    }
}

// The same string is source and rest here, so the helper must not write the rest before it has
// finished reading the text. After "12" the rest still starts with the second "/", which the next
// call skips as a leading divider, so no empty field appears.
TEST(HUtil32, SplitNextFieldCutsAListInPlace) {
    std::string rest = GbkText(u8"比奇/") + "12//" + GbkText(u8"盟重");
    std::string field;
    std::vector<std::string> fields;
    while (!rest.empty()) {
        SplitNextField(rest, "/", field, rest);
        fields.push_back(field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{GbkText(u8"比奇"), "12", GbkText(u8"盟重")}));
}

// A field ends at a divider, which is dropped, or at the first character after its number, which
// stays in the rest: "12ab" gives "12" and "ab". Text before the number belongs to the field, as
// in "x-5y", which gives "x-5" and "y". A hex prefix counts as part of the number when something
// follows it, so "0xz" gives "0x" and "z", but "0x" at the end gives "0" and "x".
TEST(HUtil32, SplitNextNumber) {
    const std::string attack = GbkText(u8"攻击+");
    const SplitCase cases[] = {
        {"12ab", ",", "12", "ab"},
        {"0x1Fz", ",", "0x1F", "z"},
        {"x-5y", ",", "x-5", "y"},
        {"-7,8", ",", "-7", "8"},
        {",,3.5/x", ",/", "3.5", "x"},
        {"0x", ",", "0", "x"},
        {"0xz", ",", "0x", "z"},
        {",,", ",", "", ""},
        {attack + "12|x", "|", attack + "12", "x"},
        {kTrailBar + "5|6", "|", kTrailBar + "5", "6"},
        {"12" + GbkText(u8"中"), "|", "12", GbkText(u8"中")},
    };
    for (const SplitCase& c : cases) {
        std::string field = "old";
        std::string rest = "old";
        SplitNextNumber(c.text, c.dividers, field, rest);
        EXPECT_EQ(field, c.field) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
    // Long fields keep their first 15599 characters; the text itself has no limit.
    std::string field;
    std::string rest;
    // The 24401 digits beyond the limit are dropped. They do not move into the rest, which starts
    // after the comma.
    SplitNextNumber(std::string(40000, '7') + ",1", ",", field, rest);
    EXPECT_EQ(field, std::string(15599, '7'));
    EXPECT_EQ(rest, "1");
}

// Without an opening mark the caller's rest stays untouched, except that an empty text empties it.
// With an opening mark but no closing one the part is empty and the rest starts at the opening
// mark: "x#AB" leaves "#AB", so more text can be appended and tried again.
TEST(HUtil32, ExtractBetween) {
    const std::string notice = GbkText(u8"行会公告");
    struct Case {
        std::string text;
        std::string opening;
        std::string closing;
        std::string part;
        std::string rest;  // "kept" marks the caller's rest left as it was
    };
    const Case cases[] = {
        {"junk#A!tail", "#", "!", "A", "tail"},
        {"#AB", "#", "!", "", "#AB"},
        {"x#AB", "#", "!", "", "#AB"},
        {"abc", "#", "!", "", "kept"},
        {"", "#", "!", "", ""},
        {"#", "#", "!", "", "#"},
        {"!", "#", "!", "", "kept"},
        {"#A!#B!", "#", "!", "A", "#B!"},
        {"#!x", "#", "!", "", "x"},
        {"<" + notice + ">" + notice, "<", ">", notice, notice},
        {kTrailBar + "|abc|z", "|", "|", "abc", "z"},
    };
    for (const Case& c : cases) {
        std::string rest = "kept";
        EXPECT_EQ(ExtractBetween(c.text, c.opening, c.closing, rest), c.part) << c.text;
        EXPECT_EQ(rest, c.rest) << c.text;
    }
    // The rest may be the variable the text is read from.
    std::string buffer = "#1!#2!#3";
    // The buffer shrinks to "#2!#3", then to "#3", where the unfinished piece stays.
    EXPECT_EQ(ExtractBetween(buffer, "#", "!", buffer), "1");
    EXPECT_EQ(ExtractBetween(buffer, "#", "!", buffer), "2");
    EXPECT_EQ(ExtractBetween(buffer, "#", "!", buffer), "");
    EXPECT_EQ(buffer, "#3");
}

// The count is in bytes: three GBK characters and one letter make 7. A count of zero or less, or
// one longer than either text, gives false. "[" and "{" differ by 0x20 just as "A" and "a" do, so
// only real letters may be folded, and never the second byte of a GBK character.
TEST(HUtil32, SameTextStart) {
    struct Case {
        std::string a;
        std::string b;
        int count;
        bool same;
    };
    const std::string sword = GbkText(u8"屠龙刀");
    const Case cases[] = {
        {"abc", "abc", 0, false},
        {"abc", "abc", -1, false},
        {"ABc", "abC", 3, true},
        {"abcd", "ABCE", 3, true},
        {"ab", "abc", 3, false},
        {"[", "{", 1, false},
        {sword + "A", sword + "a", 7, true},
        {"\xB0\x61", "\xB0\x41", 2, false},  // two characters whose second bytes differ only in case
    };
    for (const Case& c : cases) EXPECT_EQ(SameTextStart(c.a, c.b, c.count), c.same) << c.a << " " << c.b;
}

TEST(HUtil32, IsAllDigits) {
    // An empty text counts as all digits, so a caller that needs a number must check for emptiness
    // itself.
    for (std::string text : {"", "0", "0123456789"}) EXPECT_TRUE(IsAllDigits(text)) << text;
    for (std::string text : {std::string("12a"), std::string(" 1"), std::string("-1"), std::string("1.5"), GbkText(u8"５")}) EXPECT_FALSE(IsAllDigits(text)) << text;
}

// The number is read as 64 bits and its low 32 bits are kept, so 2147483648 (0x80000000) becomes
// the smallest int32_t. The default, 99 here, comes back only when the text is no number or does
// not fit in 64 bits; a leading space is enough to refuse it.
TEST(HUtil32, StrToIntSafe) {
    struct Case {
        std::string text;
        int32_t result;
    };
    const Case cases[] = {
        {" 5", 99},
        {"-7", -7},
        {"+5", 5},
        {"", 99},
        {"12a", 99},
        {"-", 99},
        {"4294967295", -1},  // low 32 bits
        {"2147483648", std::numeric_limits<int32_t>::min()},
        {"9223372036854775807", -1},
        {"-9223372036854775808", 0},
        {"9223372036854775808", 99},  // beyond 64 bits
        {"0x1F", 31},
        {"-0x10", -16},
        {"0x", 99},
        {GbkText(u8"５"), 99},
    };
    for (const Case& c : cases) EXPECT_EQ(StrToIntSafe(c.text, 99), c.result) << c.text;
}

// The bytes of the first GBK row are B0 7E 7E 35, so a plain byte search would find "~~" inside
// the character and return 5.
TEST(HUtil32, NumberAfterTildes) {
    struct Case {
        std::string text;
        int32_t result;
    };
    const Case cases[] = {
        {"x~~25", 25},  {"25", -1},  {"~~", -1},    {"~~-3", -3}, {"a~~b~~3", -1},
        {kTrailTilde + "~5", -1},  // the character's second byte is no tilde
        {kTrailTilde + "~~5", 5},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberAfterTildes(c.text), c.result) << c.text;
}

// Digits are cut from the finished text, not rounded to the asked count: 12345.678 keeps "123" and
// "6". An exponent is cut like digits, so 0.00001 leaves "1E-".
TEST(HUtil32, FloatToTextDigits) {
    struct Case {
        double value;
        int integerDigits;
        int decimalDigits;
        std::string text;
    };
    const Case cases[] = {
        {12345.678, 3, 1, "123.6"}, {99.5, 3, 1, "99.5"},   {100, 3, 1, "100"},    {100.0 / 3, 3, 2, "33.33"},
        {-12.5, 3, 1, "-12.5"},     {-0.0, 3, 1, "0"},      {0.05, 3, 1, "0.0"},   {0.00001, 3, 2, "1E-"},
        {1.5e20, 3, 2, "1.5E"},     {2.0 / 3, 1, 15, "0.666666666666667"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatToTextDigits(c.value, c.integerDigits, c.decimalDigits), c.text) << c.value;
    }
}

// Both helpers round towards positive infinity, so -1.5 gives -1, and share one table because they
// must agree on every row.
TEST(HUtil32, CeilIntAndRoundUpInt) {
    struct Case {
        double value;
        int32_t result;
    };
    const Case cases[] = {
        {1.0, 1}, {1.2, 2}, {-1.5, -1}, {-0.2, 0}, {0, 0}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}, {NAN, 0},
        {1e300, INT32_MAX}, {-INFINITY, INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CeilInt(c.value), c.result) << c.value;
        EXPECT_EQ(RoundUpInt(c.value), c.result) << c.value;
    }
}

// Rounding halves to even inside bounds; a value far outside, an infinity or NaN lands on a bound (NaN
// read as 0).
TEST(HUtil32, RoundWithin) {
    struct Case {
        double value;
        int32_t low, high, result;
    };
    // The bound has to be applied before narrowing to 32 bits: 4.29e9 would wrap to -4967296 and
    // land on the low bound 0 instead of 100. NaN read as 0 is still bounded, so the range 5 to 7
    // gives 5.
    const Case cases[] = {
        {2.5, 0, 10, 2},        {3.5, 0, 10, 4},      {-2.5, -10, 10, -2},
        {4.29e9, 0, 100, 100},  {-4.29e9, 0, 100, 0}, {1e300, INT32_MIN, INT32_MAX, INT32_MAX},
        {INFINITY, 0, 7, 7},    {-INFINITY, -3, 7, -3}, {NAN, -3, 7, 0},
        {NAN, 5, 7, 5},         {2147483647.4, INT32_MIN, INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) EXPECT_EQ(RoundWithin(c.value, c.low, c.high), c.result) << c.value;
}

// A bar's fill never leaves its frame, whatever the value and maximum.
TEST(HUtil32, BarFill) {
    struct Case {
        int64_t value, maximum;
        int32_t full, result;
    };
    // The fill is value * full / maximum, so 50 of 100 in a frame of 80 gives 40. A maximum or
    // frame of zero or less gives 0. The 64-bit inputs keep 2'200'000'000 positive, where 32 bits
    // would turn it negative and empty the bar.
    const Case cases[] = {
        {50, 100, 80, 40},          {1, 200, 100, 0} /* 0.5 to the even 0 */, {3, 200, 100, 2} /* 1.5 to 2 */,
        {INT32_MAX, 1, 80, 80},     {UINT32_MAX, 1, 80, 80},  {2'200'000'000, 100, 80, 80}, {-1, 100, 80, 0},
        {INT32_MIN, 1, 80, 0},      {50, 0, 80, 0},           {50, -1, 80, 0},              {50, INT64_MIN, 80, 0},
        {UINT32_MAX - 1, UINT32_MAX, 80, 80},                 {50, 100, 0, 0},              {50, 100, -5, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BarFill(c.value, c.maximum, c.full), c.result) << c.value << "/" << c.maximum;
}

// Two digits are a minimum width, so 100 is not cut.
TEST(HUtil32, TwoDigitText) {
    EXPECT_EQ(TwoDigitText(0), "00");
    EXPECT_EQ(TwoDigitText(5), "05");
    EXPECT_EQ(TwoDigitText(10), "10");
    EXPECT_EQ(TwoDigitText(100), "100");
}
