/*
 * Splits, searches and converts the short texts and numbers that other code exchanges. The text
 * functions step through GBK by whole characters with CharLength, so that the second byte of a
 * character is not taken for a divider or mark. The split functions return one piece and the rest,
 * so a caller can loop by feeding the rest back in. Failure is reported through defaults, empty
 * strings or clamped values, and the conversions to int32_t of a double go through RoundWithin.
 */
#include "core/HUtil32.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/text/Gbk.h"

namespace vq {

namespace {

constexpr size_t kMaxSplitText = 29999;
constexpr size_t kMaxNumberField = 15599;

// Bytes of the character at i: 2 for a double-byte GBK character, else 1.
size_t CharLength(std::string_view text, size_t i) {
    // A lead byte at the very end has no partner and counts as one byte, so stepping by this
    // length does not pass the end.
    return text::IsGbkLeadByte(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

bool IsDivider(std::string_view text, size_t i, std::string_view dividers) {
    // The second byte of a GBK character can equal an ASCII sign, such as 0x5C, the backslash.
    // Callers must therefore stand on a character boundary.
    return CharLength(text, i) == 1 && dividers.find(text[i]) != std::string_view::npos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
char FoldLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The first occurrence of mark that starts on a character boundary; npos when none (or mark is empty).
size_t FindMark(std::string_view text, std::string_view mark) {
    // An empty mark would otherwise match at once at position 0.
    if (mark.empty()) return std::string_view::npos;
    for (size_t i = 0; i + mark.size() <= text.size(); i += CharLength(text, i)) {
        if (text.substr(i, mark.size()) == mark) return i;
    }
    return std::string_view::npos;
}

}  // namespace

// Dividers before the field are skipped, so "//a/b" split at "/" gives "a" and "b", and empty
// fields between dividers vanish. Without a divider after it the field is the whole remainder and
// rest is empty. Both results are built in locals and stored last, so text may be a view of field
// or rest.
void SplitNextField(std::string_view text, std::string_view dividers, std::string& field, std::string& rest) {
    std::string newField;
    std::string newRest;
    // A text of kMaxSplitText bytes or more is not split: field and rest both come back empty.
    if (text.size() < kMaxSplitText) {
        size_t i = 0;
        while (i < text.size()) {
            if (IsDivider(text, i, dividers)) {
                if (!newField.empty()) {
                    newRest = text.substr(i + 1);
                    break;
                }
                ++i;
                continue;
            }
            const size_t length = CharLength(text, i);
            newField.append(text.substr(i, length));
            i += length;
        }
    }
    field = std::move(newField);
    rest = std::move(newRest);
}

std::vector<std::string> SplitAllFields(std::string_view text, std::string_view dividers) {
    std::vector<std::string> fields;
    std::string field, rest(text);
    // Ends when nothing is left: "a/b/" gives two fields, but "a//" gives "a" and an empty one,
    // since its rest "/" is still split once.
    while (!rest.empty()) {
        SplitNextField(std::string(rest), dividers, field, rest);
        fields.push_back(field);
    }
    return fields;
}

// Ends a field at a divider, which is consumed, or at the first character that cannot continue the
// number, which stays in rest: "12.5kg" gives "12.5" and "kg". Text before the first digit is
// collected too, so "abc12" comes back whole.
void SplitNextNumber(std::string_view text, std::string_view dividers, std::string& field, std::string& rest) {
    enum class Mode { NotStarted, Decimal, Hexadecimal };
    Mode mode = Mode::NotStarted;
    std::string newField;
    std::string newRest;
    auto collect = [&](std::string_view part) {
        // Past the bound the field stops growing, but the scan goes on, so rest still begins at
        // the right place.
        if (newField.size() + part.size() <= kMaxNumberField) newField.append(part);
    };
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (IsDivider(text, i, dividers)) {
            if (!newField.empty()) {
                newRest = text.substr(i + 1);
                break;
            }
            ++i;
            continue;
        }
        const size_t length = CharLength(text, i);
        if (mode == Mode::NotStarted) {
            // The prefix counts only with at least one character after it; "0x" alone is read as
            // the decimal 0 followed by "x".
            if (c == '0' && i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
                mode = Mode::Hexadecimal;
                collect(text.substr(i, 2));
                i += 2;
                continue;
            }
            if ((c == '-' && i + 2 < text.size() && IsDigit(text[i + 1])) || IsDigit(c)) mode = Mode::Decimal;
            collect(text.substr(i, length));
            i += length;
            continue;
        }
        const bool continues = length == 1 && (mode == Mode::Hexadecimal ? IsHexDigit(c) : IsDigit(c) || c == '.');
        if (!continues) {
            newRest = text.substr(i);
            break;
        }
        collect(text.substr(i, 1));
        ++i;
    }
    field = std::move(newField);
    rest = std::move(newRest);
}

// "ab#cd!ef" with "#" and "!" gives "cd" and rest "ef"; "ab#cd" gives an empty part and rest
// "#cd", ready for more text to be appended. An empty result can thus mean an unfinished frame, an
// empty one or no opening mark; in the last case rest is left untouched unless text is empty.
std::string ExtractBetween(std::string_view text, std::string_view opening, std::string_view closing,
                           std::string& rest) {
    if (text.empty()) {
        rest.clear();
        return {};
    }
    const size_t open = FindMark(text, opening);
    if (text.size() >= 2 && open != std::string_view::npos) {
        const std::string_view remaining = text.substr(open + opening.size());
        const size_t close = FindMark(remaining, closing);
        std::string part;
        std::string newRest;
        if (close != std::string_view::npos) {
            part = remaining.substr(0, close);
            newRest = remaining.substr(close + closing.size());
        } else {
            // No closing mark yet: keep the frame whole, without what stood before it.
            newRest.append(opening).append(remaining);
        }
        rest = std::move(newRest);
        return part;
    }
    if (open != std::string_view::npos) rest = std::string(text.substr(open));
    return {};
}

bool SameTextStart(std::string_view a, std::string_view b, int count) {
    if (count <= 0) return false;
    const auto n = static_cast<size_t>(count);
    if (a.size() < n || b.size() < n) return false;
    bool trailByte = false;
    for (size_t i = 0; i < n; ++i) {
        // Letters compare without case, but the second byte of a GBK character must match exactly:
        // it may have the code of a letter, and folding it would make two different characters
        // equal.
        if (trailByte ? a[i] != b[i] : FoldLetter(a[i]) != FoldLetter(b[i])) return false;
        trailByte = !trailByte && text::IsGbkLeadByte(static_cast<uint8_t>(a[i]));
    }
    return true;
}

std::string Trim(std::string_view text) {
    // The cast matters: as a signed char, GBK bytes from 0x80 up would be negative and be trimmed
    // as blanks.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// An empty text gives true, so callers that need a number must check for that themselves.
bool IsAllDigits(std::string_view text) {
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// Reads an optional sign and decimal or 0x digits; a stray character or an overflow of the 64-bit
// range gives the default. Of a valid number the low 32 bits are kept, so "4294967295" becomes -1
// and not the default.
int32_t StrToIntSafe(std::string_view text, int32_t defaultValue) {
    if (text.empty() || !(IsDigit(text[0]) || text[0] == '+' || text[0] == '-')) return defaultValue;
    const bool negative = text[0] == '-';
    if (text[0] == '+' || text[0] == '-') text.remove_prefix(1);
    unsigned base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty()) return defaultValue;
    // Decimal magnitudes must fit a signed 64-bit number; hexadecimal ones may use all 64 bits.
    const uint64_t limit = base == 16 ? std::numeric_limits<uint64_t>::max()
                                      : uint64_t{std::numeric_limits<int64_t>::max()} + (negative ? 1 : 0);
    uint64_t magnitude = 0;
    for (char c : text) {
        unsigned digit;
        if (IsDigit(c)) {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && IsHexDigit(c)) {
            digit = static_cast<unsigned>(FoldLetter(c) - 'A' + 10);
        } else {
            return defaultValue;
        }
        // Tested before the multiplication, as the wrapped result could no longer be told from a
        // valid one.
        if (magnitude > (limit - digit) / base) return defaultValue;
        magnitude = magnitude * base + digit;
    }
    // Negated as unsigned, where wrapping is defined; this also covers the magnitude 2^63, which
    // has no positive signed form.
    const uint64_t bits = negative ? 0 - magnitude : magnitude;
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

int32_t NumberAfterTildes(std::string_view text) {
    const size_t tildes = FindMark(text, "~~");
    // -1 stands for both no "~~" and no readable number after it; "ab~~12" gives 12.
    if (tildes == std::string_view::npos) return -1;
    return StrToIntSafe(text.substr(tildes + 2), -1);
}

std::string FloatToTextDigits(double value, int integerDigits, int decimalDigits) {
    if (value == 0) value = 0;  // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string general = buffer;
    // The exponent is written without "+" and without leading zeros: 1E20, 1.5E-7.
    if (const size_t e = general.find('E'); e != std::string::npos) {
        // Skips the "E" and the sign that %G writes after it: "1E+20" leaves "20", and "1.5E-07"
        // leaves "07", cut to "7" below.
        std::string digits = general.substr(e + 2);
        digits.erase(0, digits.find_first_not_of('0'));
        general = general.substr(0, e + 1) + (general[e + 1] == '-' ? "-" : "") + digits;
    }
    const size_t point = general.find('.');
    // Digits are cut, not rounded, and the integer part keeps its first characters: 123.456 with 2
    // and 2 gives "12.45". A minus sign uses up one of integerDigits.
    std::string result = general.substr(0, std::min(point, static_cast<size_t>(std::max(integerDigits, 0))));
    if (point != std::string::npos) {
        result += '.';
        result += general.substr(point + 1, static_cast<size_t>(std::max(decimalDigits, 0)));
    }
    return result;
}

int32_t RoundWithin(double value, int32_t low, int32_t high) {
    // NaN would fail both comparisons below and reach the cast; as 0 it is clamped like other
    // values. The bounds come before the cast because converting a double outside int32_t is
    // undefined.
    if (std::isnan(value)) value = 0;
    if (value <= low) return low;
    if (value >= high) return high;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int32_t>(std::nearbyint(value));
}

int32_t BarFill(int64_t value, int64_t maximum, int32_t full) {
    if (maximum <= 0 || full <= 0) return 0;
    const int64_t part = std::clamp<int64_t>(value, 0, maximum);
    // Multiplied as doubles so that large values cannot overflow. 30 of 120 on a bar of 50 is
    // 12.5, which rounds to 12.
    return RoundWithin(double(full) * double(part) / double(maximum), 0, full);
}

int32_t CeilInt(double value) { return RoundWithin(std::ceil(value), INT32_MIN, INT32_MAX); }

int32_t RoundUpInt(double value) {
    const double whole = std::trunc(value);
    // Truncation already moves negative values up, so only a positive remainder adds one: 1.2
    // gives 2, -1.2 gives -1.
    return RoundWithin(value > whole ? whole + 1 : whole, INT32_MIN, INT32_MAX);
}

// Pads but does not cut: 7 gives "07", 123 stays "123".
std::string TwoDigitText(int32_t value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace vq
