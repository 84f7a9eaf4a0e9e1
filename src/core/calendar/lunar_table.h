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
    // Column 1 as stored, e.g. "24/17/29": at most eight characters, kept in the row so that
    // the whole table stays small (a short command's start touches every page of it).
    char text[9] = {};
    int month = 0;        // M as stored (1..12 or 21..32)
    int day = 0;          // D, 1..30
    int length = 0;       // L, 29 or 30

    bool intercalary() const { return month > 20; }
    int monthNumber() const { return month > 20 ? month - 20 : month; }

    friend bool operator==(const LunarMonthRow&, const LunarMonthRow&) = default;
};

// Parses "M/D/L" strictly. Empty optional when the text is not of that form or a number is
// out of range (M 1..12 or 21..32, L 29 or 30, 1 <= D <= L).
std::optional<LunarMonthRow> ParseLunarText(const std::string& text);

// A command that shows a few days loads only the rows around them (LoadReferenceData with a
// span of days): the table then holds that part, with the table's first and last rows for
// its range, and indices count from the table's first row all the same. Reading a row that
// was not loaded is a fault of the caller's span, reported as std::logic_error.
class LunarTable {
public:
    LunarTable() = default;
    // Rows must be first days of consecutive Gregorian months in ascending order; throws
    // Error(Data) naming the row otherwise. The loader builds rows with ParseLunarText.
    explicit LunarTable(std::vector<LunarMonthRow> rows);
    // A part of a table whose first and last rows are given: rows (consecutive months, as
    // above) start `offset` rows after the first. The table's row count follows from its ends.
    LunarTable(std::vector<LunarMonthRow> rows, std::size_t offset, const LunarMonthRow& first,
               const LunarMonthRow& last);

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // The rows loaded: the whole table unless it was loaded in part.
    const std::vector<LunarMonthRow>& rows() const { return rows_; }

    // Index of the row of the month that holds d, or nullopt outside the table.
    std::optional<std::size_t> IndexOfMonth(Date d) const;
    const LunarMonthRow& row(std::size_t i) const;

    Date firstDay() const;  // DayofChristian of the first row
    Date lastDay() const;   // last day of the month of the last row

    // The days that have a lunar date, so the days every view of a day can compute: from
    // the first row's day to the last day the last row's lunar month reaches in its
    // Gregorian month (a later day needs the row after it). Only for a table with rows.
    Date firstComputableDay() const;
    Date lastComputableDay() const;

    // "1/1/1900 to 1/18/2102": the computable days, the one range every message names.
    std::string RangeText() const;

    friend bool operator==(const LunarTable&, const LunarTable&) = default;

private:
    void CheckConsecutive(std::size_t firstRowNumber) const;

    std::vector<LunarMonthRow> rows_;  // the rows loaded, from index offset_ on
    std::size_t offset_ = 0;
    std::size_t size_ = 0;             // the rows of the whole table
    LunarMonthRow first_, last_;       // the table's first and last rows
    long firstMonth_ = 0;  // the first row's month, counted from year 0
};

}  // namespace orv
