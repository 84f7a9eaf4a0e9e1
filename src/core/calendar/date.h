#pragma once
// Calendar dates and their texts. One formatter and one strict parser serve the whole
// program: dates are written month/day/year without leading zeros ("6/9/2004").

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

using Date = std::chrono::sys_days;  // a day without time; the zone is the user's local one

// A local wall-clock moment, as the machine's clock shows it (no zone conversion).
struct LocalDateTime {
    Date date{};
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// Throws Error(Input) when (y, m, d) is not a day of the Gregorian calendar.
Date MakeDate(int year, int month, int day);

int YearOf(Date d);
int MonthOf(Date d);  // 1..12
int DayOf(Date d);    // 1..31
Date FirstOfMonth(Date d);
int DaysInMonth(int year, int month);

// "6/9/2004": the short date text of the whole program.
std::string DateText(Date d);
// Strict reader of DateText: M/D/YYYY, one or two digits for month and day, four for the
// year (1000..9999), nothing else (no blanks, no time). Empty optional when the text is not
// such a date.
std::optional<Date> ParseDateText(std::string_view text);

// "2004-06-09", for the command line and data files.
std::string IsoDateText(Date d);
std::optional<Date> ParseIsoDate(std::string_view text);

// "3:04:05 PM": the time of day as the clock and the current-points view write it.
std::string ClockTimeText(int hour, int minute, int second);

}  // namespace orv
