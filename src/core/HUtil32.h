#pragma once
// Small text and number helpers used everywhere: cutting server texts and data-file lines into fields,
// safe number conversion, case-insensitive prefix tests. Texts are GBK bytes; a double-byte character
// is never cut in two and its second byte is never taken for a divider, a mark or a letter.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vq {

// Cuts the next field off text at any of the divider characters: leading dividers are skipped, the
// field runs to the next divider, and rest is everything after that divider. A text of 29999
// characters or more, or one made only of dividers, gives an empty field and rest. field and rest may
// be the variable text views.
void SplitNextField(std::string_view text, std::string_view dividers, std::string& field, std::string& rest);

// Every field of text, cut one after another as SplitNextField cuts them, until nothing is left.
std::vector<std::string> SplitAllFields(std::string_view text, std::string_view dividers);

// The same for a field holding a number: once a number has started (a digit, "-" before a digit, or
// "0x" for hexadecimal) the first character that cannot continue it ends the field and stays in rest.
// Characters before the number are kept in the field. At most 15599 characters of a field are kept.
void SplitNextNumber(std::string_view text, std::string_view dividers, std::string& field, std::string& rest);

// The part of text between the first opening mark and the next closing mark; rest becomes what follows
// the closing mark. Without a closing mark the part is empty and rest holds the opening mark and what
// followed it. Without an opening mark the part is empty and rest is left as it was (or, for a
// one-character text that is the opening mark, becomes that text).
std::string ExtractBetween(std::string_view text, std::string_view opening, std::string_view closing,
                           std::string& rest);

// True when count > 0, both texts have at least count characters and those agree, letters compared
// without case (a-z and A-Z only).
bool SameTextStart(std::string_view a, std::string_view b, int count);

// The text without the blanks and control characters at its two ends.
std::string Trim(std::string_view text);

// True when no character lies outside "0".."9" (also for the empty text).
bool IsAllDigits(std::string_view text);

// The text as a 64-bit number (decimal, or hexadecimal after "0x"), kept to its low 32 bits; the default
// when the text is empty, does not begin with a digit, "+" or "-", or does not convert whole.
int32_t StrToIntSafe(std::string_view text, int32_t defaultValue);

// The number after the first "~~" of the text; -1 when there is none or it does not convert.
int32_t NumberAfterTildes(std::string_view text);

// The number in the general format with 15 significant digits, keeping at most integerDigits characters
// before the decimal point (sign included) and at most decimalDigits after it.
std::string FloatToTextDigits(double value, int integerDigits, int decimalDigits);

inline int32_t IntMin(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t IntMax(int32_t a, int32_t b) { return a > b ? a : b; }
// A sum or product worked out in 64 bits, held to the 32-bit range (a server value may be any).
inline int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}
// value rounded to the nearest integer (halves to even), held to low .. high; NaN reads as 0. A value
// worked out from the server's numbers becomes an int only through this (or BarFill).
int32_t RoundWithin(double value, int32_t low, int32_t high);
// The same held to the 32-bit range.
inline int32_t RoundHalfEven(double value) { return RoundWithin(value, INT32_MIN, INT32_MAX); }
// The length of a bar full long that value of maximum fills, rounded (halves to even) and held to the
// bar: a value above its maximum fills it, one below 0 leaves it empty, and so does a maximum of 0 or
// below (a window that shows such a bar full says so itself).
int32_t BarFill(int64_t value, int64_t maximum, int32_t full);
// The smallest integer not below value, held to the 32-bit range (NaN gives 0).
int32_t CeilInt(double value);
// The same result, reached as value truncated toward zero plus 1 when value lies above that.
int32_t RoundUpInt(double value);

// The decimal number with a leading "0" below 10.
std::string TwoDigitText(int32_t value);

}  // namespace vq
