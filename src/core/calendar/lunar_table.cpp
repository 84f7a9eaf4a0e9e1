/*
 * Turns "M/D/L" texts into month rows and finds the row of a day by subtracting month numbers
 * instead of searching. That works only while rows run one per month, so both constructors check
 * this before the table can be used. A table may hold just a slice of its rows; indices still
 * count from the whole table's first row, and the kept end rows answer range questions.
 */
#include "calendar/lunar_table.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "common/error.h"

namespace orv {

namespace {
// Months since year 0, so that consecutive Gregorian months differ by one.
// One calendar conversion: every lunar date looks its month up here.
long MonthIndex(Date d) {
    const std::chrono::year_month_day ymd{d};
    return static_cast<long>(static_cast<int>(ymd.year())) * 12 +
           (static_cast<long>(static_cast<unsigned>(ymd.month())) - 1);
}

// Takes the whole run of digits before judging its length, so "123" with two allowed fails instead
// of being read as 12. On success pos stands on the first non-digit, where the caller expects its
// separator.
bool ReadPart(const std::string& text, size_t& pos, int maxDigits, int& out) {
    size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
    if (pos == start || pos - start > static_cast<size_t>(maxDigits)) return false;
    std::from_chars(text.data() + start, text.data() + pos, out);
    return true;
}
}  // namespace

std::optional<LunarMonthRow> ParseLunarText(const std::string& text) {
    LunarMonthRow row;
    size_t pos = 0;
    if (!ReadPart(text, pos, 2, row.month) || pos >= text.size() || text[pos++] != '/')
        return std::nullopt;
    if (!ReadPart(text, pos, 2, row.day) || pos >= text.size() || text[pos++] != '/')
        return std::nullopt;
    if (!ReadPart(text, pos, 2, row.length) || pos != text.size()) return std::nullopt;
    // "24/17/29" passes as intercalary month 4; months 13 to 20 match neither range.
    bool monthOk = (row.month >= 1 && row.month <= 12) || (row.month >= 21 && row.month <= 32);
    if (!monthOk || (row.length != 29 && row.length != 30) || row.day < 1 || row.day > row.length)
        return std::nullopt;
    // copy adds no terminating zero; the zero-filled member supplies it, and the last byte is left
    // alone for that.
    text.copy(row.text, sizeof row.text - 1);  // ReadPart let through at most eight
    return row;
}

LunarTable::LunarTable(std::vector<LunarMonthRow> rows) : rows_(std::move(rows)) {
    CheckConsecutive(1);
    size_ = rows_.size();
    if (!rows_.empty()) {
        first_ = rows_.front();
        last_ = rows_.back();
        firstMonth_ = MonthIndex(first_.firstOfMonth);
    }
}

LunarTable::LunarTable(std::vector<LunarMonthRow> rows, std::size_t offset,
                       const LunarMonthRow& first, const LunarMonthRow& last)
    : rows_(std::move(rows)), offset_(offset), first_(first), last_(last) {
    CheckConsecutive(offset + 1);
    firstMonth_ = MonthIndex(first_.firstOfMonth);
    // Both ends count: January 1900 to January 1901 is 22812 - 22800 + 1 = 13 rows.
    const long count = MonthIndex(last_.firstOfMonth) - firstMonth_ + 1;
    // count < 1 is tested before the cast to an unsigned type further on, which would turn a
    // negative count into a huge one. An empty slice is accepted; row() then throws for every
    // index.
    if (DayOf(first_.firstOfMonth) != 1 || DayOf(last_.firstOfMonth) != 1 || count < 1 ||
        (!rows_.empty() &&
         (MonthIndex(rows_.front().firstOfMonth) - firstMonth_ != static_cast<long>(offset) ||
          offset + rows_.size() > static_cast<std::size_t>(count)))) {
        throw DataError("table CalendarComparasing: the rows from " + DateText(first_.firstOfMonth) +
                        " to " + DateText(last_.firstOfMonth) + " are not one row a month");
    }
    size_ = static_cast<std::size_t>(count);
}

void LunarTable::CheckConsecutive(std::size_t firstRowNumber) const {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Date f = rows_[i].firstOfMonth;
        if (DayOf(f) != 1) {
            throw DataError("table CalendarComparasing, row " + std::to_string(i + firstRowNumber) +
                            ": " + DateText(f) + " is not the first day of a month");
        }
        if (i > 0 && MonthIndex(f) != MonthIndex(rows_[i - 1].firstOfMonth) + 1) {
            const Date prev = rows_[i - 1].firstOfMonth;
            const Date expected = Date{std::chrono::year_month_day{prev} + std::chrono::months{1}};
            throw DataError("table CalendarComparasing, row " + std::to_string(i + firstRowNumber) +
                            ": " + DateText(f) + " follows " + DateText(prev) + "; the row for " +
                            DateText(expected) + " is missing or out of order");
        }
    }
}

const LunarMonthRow& LunarTable::row(std::size_t i) const {
    // The lower bound comes first because i - offset_ is unsigned and would wrap. With offset 100
    // and three rows loaded, 100 to 102 are valid.
    if (i < offset_ || i - offset_ >= rows_.size()) {
        throw std::logic_error("lunar table row " + std::to_string(i + 1) +
                               " was not loaded (the view asked for a day beyond its span)");
    }
    return rows_[i - offset_];
}

std::optional<std::size_t> LunarTable::IndexOfMonth(Date d) const {
    if (size_ == 0) return std::nullopt;
    // Signed, so a day before the table gives a negative index. A result means the month belongs
    // to the table, not that its row is loaded.
    long i = MonthIndex(d) - firstMonth_;
    if (i < 0 || i >= static_cast<long>(size_)) return std::nullopt;
    return static_cast<std::size_t>(i);
}

Date LunarTable::firstDay() const { return first_.firstOfMonth; }

Date LunarTable::lastDay() const {
    const Date f = last_.firstOfMonth;
    return f + std::chrono::days{DaysInMonth(YearOf(f), MonthOf(f)) - 1};
}

Date LunarTable::firstComputableDay() const { return firstDay(); }

Date LunarTable::lastComputableDay() const {
    // length - day is how many days of the lunar month remain after the 1st: day 12 of 29 leaves
    // 17, so the 18th is the last. The minimum keeps the result inside the Gregorian month when
    // the lunar month outlasts it.
    return std::min(lastDay(), last_.firstOfMonth + std::chrono::days{last_.length - last_.day});
}

std::string LunarTable::RangeText() const {
    if (size_ == 0) return "no dates (the table is empty)";
    return DateText(firstComputableDay()) + " to " + DateText(lastComputableDay());
}

}  // namespace orv
