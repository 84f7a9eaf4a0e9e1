#pragma once
// The lunar date of a day (LunarDateText): "1/9", "Double 4/27".
//
// Counted forward from the table row of the day's Gregorian month, stepping into the next
// lunar month when the count passes the month's length. A Gregorian month that holds two
// lunar month starts is resolved with the next row's own day and length.
// Throws Error(Range) naming the date and the table's range when the day's month, or the
// row after it that the count needs, is not in the table.

#include <string>

#include "calendar/date.h"
#include "calendar/lunar_table.h"

namespace orv {

std::string ChineseDateProcess(const LunarTable& table, Date day);

// The same as numbers, for a caller that writes many days: "Double 4/27" is
// {true, 4, 27}. LunarDayInMonth takes the row of the day's month (IndexOfMonth) as known.
struct LunarDay {
    bool intercalary = false;
    int month = 0;
    int day = 0;
};
LunarDay LunarDayOf(const LunarTable& table, Date day);
LunarDay LunarDayInMonth(const LunarTable& table, std::size_t monthIndex, Date day);
// Writes the text of ChineseDateProcess at out (at most 13 characters); returns its end.
char* WriteLunarDay(const LunarDay& d, char* out);
// That text: "11/25", "Double 4/27".
std::string LunarDayText(const LunarDay& d);

// Throws Error(Range) for a day without a lunar date: "no lunar date for DAY: it lies
// before the first (after the last) day of the calendar table, ..." with the table's range.
[[noreturn]] void ThrowOutsideLunarTable(const LunarTable& table, Date day);

}  // namespace orv
