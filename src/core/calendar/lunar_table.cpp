#include "calendar/lunar_table.h"

#include <algorithm>
#include <charconv>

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
    bool monthOk = (row.month >= 1 && row.month <= 12) || (row.month >= 21 && row.month <= 32);
    if (!monthOk || (row.length != 29 && row.length != 30) || row.day < 1 || row.day > row.length)
        return std::nullopt;
    row.text = text;
    return row;
}

LunarTable::LunarTable(std::vector<LunarMonthRow> rows) : rows_(std::move(rows)) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        const Date f = rows_[i].firstOfMonth;
        if (DayOf(f) != 1) {
            throw DataError("table CalendarComparasing, row " + std::to_string(i + 1) + ": " +
                            DateText(f) + " is not the first day of a month");
        }
        if (i > 0 && MonthIndex(f) != MonthIndex(rows_[i - 1].firstOfMonth) + 1) {
            const Date prev = rows_[i - 1].firstOfMonth;
            const Date expected = Date{std::chrono::year_month_day{prev} + std::chrono::months{1}};
            throw DataError("table CalendarComparasing, row " + std::to_string(i + 1) + ": " +
                            DateText(f) + " follows " + DateText(prev) + "; the row for " +
                            DateText(expected) + " is missing or out of order");
        }
    }
    if (!rows_.empty()) firstMonth_ = MonthIndex(rows_.front().firstOfMonth);
}

std::optional<std::size_t> LunarTable::IndexOfMonth(Date d) const {
    if (rows_.empty()) return std::nullopt;
    long i = MonthIndex(d) - firstMonth_;
    if (i < 0 || i >= static_cast<long>(rows_.size())) return std::nullopt;
    return static_cast<std::size_t>(i);
}

Date LunarTable::firstDay() const { return rows_.front().firstOfMonth; }

Date LunarTable::lastDay() const {
    const Date f = rows_.back().firstOfMonth;
    return f + std::chrono::days{DaysInMonth(YearOf(f), MonthOf(f)) - 1};
}

Date LunarTable::firstComputableDay() const { return firstDay(); }

Date LunarTable::lastComputableDay() const {
    const LunarMonthRow& last = rows_.back();
    return std::min(lastDay(), last.firstOfMonth + std::chrono::days{last.length - last.day});
}

std::string LunarTable::RangeText() const {
    if (rows_.empty()) return "no dates (the table is empty)";
    return DateText(firstComputableDay()) + " to " + DateText(lastComputableDay());
}

}  // namespace orv
