#pragma once
// Calendar times without a locale: a wall-clock time as seconds counted from 1970-01-01 00:00:00 of
// the same calendar (no time zone applied), its fixed text forms, and the local time now.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vq::sys {

// "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss" (hours 0..23) of a year from 1900 to 2100; nullopt otherwise.
std::optional<int64_t> ParseCalendarTime(std::string_view text);
// The date and the time of day of a calendar time.
struct CalendarFields {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
CalendarFields SplitCalendarTime(int64_t seconds);
// "yyyy-MM-dd" of a calendar time.
std::string CalendarDateText(int64_t seconds);
// "hh:mm:ss" of the time of day (a span shorter than a day reads as its hours, minutes and seconds).
std::string ClockTimeText(int64_t seconds);
// The local wall-clock time now, as a calendar time.
int64_t LocalCalendarNow();

}  // namespace vq::sys
