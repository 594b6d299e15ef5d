// Calendar times in fixed forms, without a locale.
#include <gtest/gtest.h>

#include <array>

#include "platform/sys/CalendarTime.h"

using namespace vq::sys;

// Times are seconds from the start of 1970, so 01:02:03 is 3600 + 120 + 3 = 3723. The refused
// dates include 1899-12-31 and 2101-01-01, and a month of one digit.
TEST(CalendarTime, ParsesTheFixedFormsWithinTheYears) {
    EXPECT_EQ(ParseCalendarTime("1970-01-02"), 86400);
    EXPECT_EQ(ParseCalendarTime("1970-01-01 01:02:03"), 3723);
    EXPECT_EQ(ParseCalendarTime("2024-02-29"), ParseCalendarTime("2024-02-28").value() + 86400);
    for (const char* bad : {"2023-02-29", "1899-12-31", "2101-01-01", "2026-3-01", "2026-03-01T10:00:00",
                            "2026-03-01 10:00", "2026-03-01 10:60:00", "", "abcd-ef-gh"})
        EXPECT_FALSE(ParseCalendarTime(bad).has_value()) << bad;
}

TEST(CalendarTime, WritesDatesAndTimesOfDay) {
    const int64_t lost = ParseCalendarTime("2026-01-10 08:30:00").value();
    // Sixty days from 10 January: 21 reach the 31st, 28 fill February, and 11 are left for March.
    EXPECT_EQ(CalendarDateText(lost + 60 * 86400), "2026-03-11");
    EXPECT_EQ(CalendarDateText(ParseCalendarTime("1900-01-01").value()), "1900-01-01");
    EXPECT_EQ(ClockTimeText(21 * 3600 + 5 * 60 + 9), "21:05:09");
    EXPECT_EQ(ClockTimeText(0), "00:00:00");
    // This time is -2, so the day must round down: day -1 and second 86398, which is 23:59:58.
    const CalendarFields f = SplitCalendarTime(ParseCalendarTime("1969-12-31 23:59:58").value());
    EXPECT_EQ((std::array{f.year, f.month, f.day, f.hour, f.minute, f.second}), (std::array{1969, 12, 31, 23, 59, 58}));
}
