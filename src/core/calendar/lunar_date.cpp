#include "calendar/lunar_date.h"

#include <charconv>
#include <cstring>

#include "common/error.h"

namespace orv {

namespace {
// Written into a buffer: the lunar command makes one per day of two centuries, and two
// std::to_string calls cost more than finding the month.
std::string Text(bool intercalary, int month, int day) {
    char text[40];
    char* out = text;
    if (intercalary) {
        std::memcpy(out, "Double ", 7);
        out += 7;
    }
    out = std::to_chars(out, text + sizeof text, month).ptr;
    *out++ = '/';
    out = std::to_chars(out, text + sizeof text, day).ptr;
    return std::string(text, out);
}

int NextMonthNumber(int m) { return m % 12 + 1; }  // 12 -> 1, 11 -> 12
}  // namespace

void ThrowOutsideLunarTable(const LunarTable& table, Date day) {
    if (table.empty())
        throw RangeError("no lunar date for " + DateText(day) + ": the lunar table is empty");
    const bool early = day < table.firstComputableDay();
    throw RangeError("no lunar date for " + DateText(day) + ": it lies " +
                     (early ? "before the first" : "after the last") +
                     " day of the calendar table, " +
                     DateText(early ? table.firstComputableDay() : table.lastComputableDay()) +
                     " (the table covers " + table.RangeText() + ")");
}

std::string ChineseDateProcess(const LunarTable& table, Date day) {
    const auto index = table.IndexOfMonth(day);
    if (!index) ThrowOutsideLunarTable(table, day);
    const LunarMonthRow& row = table.row(*index);
    const int k = static_cast<int>((day - row.firstOfMonth).count());  // 0..30
    const int m = row.monthNumber();

    // The day lies in the lunar month that runs on the first of its Gregorian month.
    if (k + row.day <= row.length) return Text(row.intercalary(), m, k + row.day);

    // Otherwise it lies in a later lunar month: the next row tells which.
    if (*index + 1 >= table.size()) ThrowOutsideLunarTable(table, day);  // needs the next row
    const LunarMonthRow& next = table.row(*index + 1);
    const int d = k + row.day - row.length;  // day number in month B, the month after the row's
    const Date startOfB = row.firstOfMonth + std::chrono::days{row.length - row.day + 1};
    const bool nextRowMonthIsB = (next.firstOfMonth - startOfB).count() + 1 == next.day;
    if (nextRowMonthIsB) {
        // The usual case: the following month is the next row's month.
        if (next.intercalary()) return Text(true, next.monthNumber(), d);
        return Text(false, NextMonthNumber(m), d);
    }
    const int dayInNextRowMonth = next.day - static_cast<int>((next.firstOfMonth - day).count());
    if (dayInNextRowMonth >= 1) {
        // One Gregorian month holds two lunar month starts, and the day lies in the second
        // of them: the next row's own day and length count back to it.
        return Text(next.intercalary(), next.monthNumber(), dayInNextRowMonth);
    }
    // The day is in month B, which has no row of its own; name it from its neighbours.
    if (row.intercalary()) return Text(false, NextMonthNumber(m), d);
    if (next.intercalary()) return Text(false, next.monthNumber(), d);
    if (next.monthNumber() == NextMonthNumber(m)) return Text(true, m, d);
    return Text(false, NextMonthNumber(m), d);
}

}  // namespace orv
