#pragma once
// The lunar table CalendarComparasing in memory: for the first day of every Gregorian month
// the lunar date of that day as M/D/L (M the month, 21..32 for an intercalary month that
// repeats month M-20; D the lunar day; L the length of that lunar month, 29 or 30).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"

namespace orv {

struct LunarMonthRow {
    Date firstOfMonth{};  // DayofChristian: day 1 of a Gregorian month
    std::string text;     // column 1 as stored, e.g. "24/17/29"
    int month = 0;        // M as stored (1..12 or 21..32)
    int day = 0;          // D, 1..30
    int length = 0;       // L, 29 or 30

    bool intercalary() const { return month > 20; }
    int monthNumber() const { return month > 20 ? month - 20 : month; }
};

// Parses "M/D/L" strictly. Empty optional when the text is not of that form or a number is
// out of range (M 1..12 or 21..32, L 29 or 30, 1 <= D <= L).
std::optional<LunarMonthRow> ParseLunarText(const std::string& text);

class LunarTable {
public:
    LunarTable() = default;
    // Rows must be first days of consecutive Gregorian months in ascending order; throws
    // Error(Data) naming the row otherwise. The loader builds rows with ParseLunarText.
    explicit LunarTable(std::vector<LunarMonthRow> rows);

    bool empty() const { return rows_.empty(); }
    std::size_t size() const { return rows_.size(); }
    const std::vector<LunarMonthRow>& rows() const { return rows_; }

    // Index of the row of the month that holds d, or nullopt outside the table.
    std::optional<std::size_t> IndexOfMonth(Date d) const;
    const LunarMonthRow& row(std::size_t i) const { return rows_[i]; }

    Date firstDay() const;  // DayofChristian of the first row
    Date lastDay() const;   // last day of the month of the last row

    // The days that have a lunar date, so the days every view of a day can compute: from
    // the first row's day to the last day the last row's lunar month reaches in its
    // Gregorian month (a later day needs the row after it). Only for a table with rows.
    Date firstComputableDay() const;
    Date lastComputableDay() const;

    // "1/1/1900 to 1/18/2102": the computable days, the one range every message names.
    std::string RangeText() const;

private:
    std::vector<LunarMonthRow> rows_;
    long firstMonth_ = 0;  // the first row's month, counted from year 0
};

}  // namespace orv
