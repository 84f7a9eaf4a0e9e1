#include "calendar/lunar_date.h"

#include <charconv>
#include <cstring>

#include "common/error.h"

namespace orv {

namespace {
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

LunarDay LunarDayInMonth(const LunarTable& table, std::size_t index, Date day) {
    const LunarMonthRow& row = table.row(index);
    const int k = static_cast<int>((day - row.firstOfMonth).count());  // 0..30
    const int m = row.monthNumber();

    // The day lies in the lunar month that runs on the first of its Gregorian month.
    if (k + row.day <= row.length) return {row.intercalary(), m, k + row.day};

    // Otherwise it lies in a later lunar month: the next row tells which.
    if (index + 1 >= table.size()) ThrowOutsideLunarTable(table, day);  // needs the next row
    const LunarMonthRow& next = table.row(index + 1);
    const int d = k + row.day - row.length;  // day number in month B, the month after the row's
    const Date startOfB = row.firstOfMonth + std::chrono::days{row.length - row.day + 1};
    const bool nextRowMonthIsB = (next.firstOfMonth - startOfB).count() + 1 == next.day;
    if (nextRowMonthIsB) {
        // The usual case: the following month is the next row's month.
        if (next.intercalary()) return {true, next.monthNumber(), d};
        return {false, NextMonthNumber(m), d};
    }
    const int dayInNextRowMonth = next.day - static_cast<int>((next.firstOfMonth - day).count());
    if (dayInNextRowMonth >= 1) {
        // One Gregorian month holds two lunar month starts, and the day lies in the second
        // of them: the next row's own day and length count back to it.
        return {next.intercalary(), next.monthNumber(), dayInNextRowMonth};
    }
    // The day is in month B, which has no row of its own; name it from its neighbours.
    if (row.intercalary()) return {false, NextMonthNumber(m), d};
    if (next.intercalary()) return {false, next.monthNumber(), d};
    if (next.monthNumber() == NextMonthNumber(m)) return {true, m, d};
    return {false, NextMonthNumber(m), d};
}

LunarDay LunarDayOf(const LunarTable& table, Date day) {
    const auto index = table.IndexOfMonth(day);
    if (!index) ThrowOutsideLunarTable(table, day);
    return LunarDayInMonth(table, *index, day);
}

char* WriteLunarDay(const LunarDay& d, char* out) {
    if (d.intercalary) {
        std::memcpy(out, "Double ", 7);
        out += 7;
    }
    out = std::to_chars(out, out + 2, d.month).ptr;
    *out++ = '/';
    return std::to_chars(out, out + 2, d.day).ptr;
}

std::string LunarDayText(const LunarDay& d) {
    char text[16];
    return std::string(text, WriteLunarDay(d, text));
}

std::string ChineseDateProcess(const LunarTable& table, Date day) {
    return LunarDayText(LunarDayOf(table, day));
}

}  // namespace orv
