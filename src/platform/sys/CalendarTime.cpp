/*
 * Converts between calendar dates and a count of seconds using integer arithmetic alone. Text is
 * checked field by field and turned into days since 1970 plus the time of day; splitting reverses
 * this, rounding days downwards so that times before 1970 work too. Only reading the current time
 * consults the system's time zone, and its result is then treated like any other calendar time.
 */
#include "platform/sys/CalendarTime.h"

#include <cstdio>
#include <ctime>

namespace vq::sys {
namespace {

constexpr int64_t kDaySeconds = 86400;
constexpr int kFirstYear = 1900, kLastYear = 2100;

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last: January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before that month: 0, 31, 61, 92
    // and so on.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years or 146097 days, and 719468 moves day 0 to 1970-01-01. For that date y is
    // 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil(). Day 11016 gives era 4, doe 146096, yoe 399, doy 365 and mp 11, which
// is 2000-02-29.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365, so the last day of a leap year does not
    // spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

unsigned DaysInMonth(int64_t y, unsigned m) {
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The table is indexed by m - 1, so m must already be within 1 to 12.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The number of `width` digits at `at`, or -1.
int Digits(std::string_view text, size_t at, size_t width) {
    if (at + width > text.size()) return -1;
    int value = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<int64_t> ParseCalendarTime(std::string_view text) {
    constexpr size_t kDateLength = 10, kDateTimeLength = 19;
    if (text.size() != kDateLength && text.size() != kDateTimeLength) return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    // A failed Digits() is -1 and falls out of each range. The month is tested before
    // DaysInMonth() uses it as an index.
    if (text[4] != '-' || text[7] != '-' || year < kFirstYear || year > kLastYear || month < 1 || month > 12 ||
        day < 1 || unsigned(day) > DaysInMonth(year, unsigned(month)))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (text.size() == kDateTimeLength) {
        hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':' || hour < 0 || hour > 23 || minute < 0 ||
            minute > 59 || second < 0 || second > 59)
            return std::nullopt;
    }
    return DaysFromCivil(year, unsigned(month), unsigned(day)) * kDaySeconds + hour * 3600 + minute * 60 + second;
}

CalendarFields SplitCalendarTime(int64_t seconds) {
    int64_t y = 0;
    unsigned m = 0, d = 0;
    // Rounds down for negative times: -1 gives day -1, leaving 86399 seconds in the day, so it
    // reads 1969-12-31 23:59:59.
    const int64_t days = seconds >= 0 ? seconds / kDaySeconds : -((-seconds + kDaySeconds - 1) / kDaySeconds);
    CivilFromDays(days, y, m, d);
    const int64_t inDay = seconds - days * kDaySeconds;
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d), static_cast<int>(inDay / 3600),
            static_cast<int>(inDay % 3600 / 60), static_cast<int>(inDay % 60)};
}

std::string CalendarDateText(int64_t seconds) {
    const CalendarFields f = SplitCalendarTime(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", f.year, f.month, f.day);
    return text;
}

std::string ClockTimeText(int64_t seconds) {
    // The second remainder lifts negative values into the day: -1 becomes 86399, or 23:59:59.
    // Whole days drop out, so 86400 reads 00:00:00.
    const int64_t inDay = ((seconds % kDaySeconds) + kDaySeconds) % kDaySeconds;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(inDay / 3600), int(inDay % 3600 / 60), int(inDay % 60));
    return text;
}

int64_t LocalCalendarNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0. The local fields are encoded without their zone
    // offset, so the value jumps when daylight saving changes.
    return DaysFromCivil(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday)) * kDaySeconds +
           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace vq::sys
