#include "views/month_view.h"
#include "words/chinese_words.h"

#include <optional>

#include "calendar/lunar_date.h"
#include "calendar/sexagenary.h"
#include "common/error.h"

namespace orv {

namespace {

using std::chrono::days;

// On consistent data the New Year lies in the row of February or March; a longer walk means
// the rows are wrong.
constexpr std::size_t kNewYearWalkLimit = 12;
// A lunar year of thirteen months touches at most fourteen Gregorian months.
constexpr std::size_t kLunarYearRows = 14;

std::string StemBranchText(const ReferenceTables& t, Stem s, Branch b) {
    return t.StemNames[s.number()] + "-" + t.BranchNames[b.number()];
}

std::string YearOfText(const ReferenceTables& t, int x) {
    const Stem s = YearStem(x);
    const Branch b = YearBranch(x);
    return "the year of " + t.ZodiacNames[b.number()] + " (" + StemBranchText(t, s, b) + ").";
}

std::size_t RowOfNewYearsDay(const LunarTable& table, int year) {
    const auto index = table.IndexOfMonth(MakeDate(year, 1, 1));
    if (!index) {
        throw RangeError("no Chinese calendar for " + std::to_string(year) +
                         ": the lunar table has no row for 1/1/" + std::to_string(year) +
                         " (it covers " + table.RangeText() + ")");
    }
    return *index;
}

// The day the lunar year that begins in `year` starts on: the row the walk from 1 January
// stops at (the first whose month number is 3 or less) counted back to its day 1.
Date LunarNewYear(const LunarTable& table, int year) {
    const std::size_t first = RowOfNewYearsDay(table, year);
    for (std::size_t i = first; i < table.size() && i < first + kNewYearWalkLimit; ++i) {
        const LunarMonthRow& row = table.row(i);
        if (row.monthNumber() > 3) continue;
        if (row.month != 1) {
            throw DataError("table CalendarComparasing, row of " + DateText(row.firstOfMonth) +
                            ": lunar date " + std::string(row.text) + " where the walk from 1/1/" +
                            std::to_string(year) + " expects the first lunar month");
        }
        return row.firstOfMonth - days{row.day - 1};
    }
    if (first + kNewYearWalkLimit > table.size()) {
        throw RangeError("no Chinese calendar for " + std::to_string(year) +
                         ": the lunar table ends before the lunar New Year (it covers " +
                         table.RangeText() + ")");
    }
    throw DataError("table CalendarComparasing: no first lunar month among the twelve rows from " +
                    DateText(table.row(first).firstOfMonth));
}

std::string OrdinalText(int m) {
    switch (m) {
        case 1:
            return "1st";
        case 2:
            return "2nd";
        case 3:
            return "3rd";
        default:
            return std::to_string(m) + "th";
    }
}

// The month repeated in the lunar year that begins on newYear: the first intercalary row from
// that day on, before the month numbers start again. Counting by the lunar year rather than
// by the rows of 1 January to 1 December keeps a leap month that begins in late December
// (the eleventh month of 2033) with its own year instead of the next one.
std::optional<int> IntercalaryMonth(const LunarTable& table, Date newYear) {
    const auto index = table.IndexOfMonth(newYear);
    if (!index) return std::nullopt;
    std::size_t i = *index;
    if (table.row(i).firstOfMonth < newYear) ++i;
    int previous = 1;
    for (std::size_t seen = 0; i < table.size() && seen < kLunarYearRows; ++i, ++seen) {
        const LunarMonthRow& row = table.row(i);
        if (row.monthNumber() < previous) break;  // the next lunar year has begun
        if (row.intercalary()) return row.monthNumber();
        previous = row.monthNumber();
    }
    return std::nullopt;
}

std::string YearSummary(const ReferenceData& data, int year) {
    const ReferenceTables& t = data.tables;
    const Date newYear = LunarNewYear(data.lunar, year);
    const Date eve = newYear - days{1};
    const std::string y = std::to_string(year);
    std::string text = "Chinese Lunar Calendar: From 1/1/" + y + " to " + DateText(eve) + " is " +
                       YearOfText(t, year - 1) + " From " + DateText(newYear) + " to 12/31/" +
                       std::to_string(YearOf(eve)) + " is " + YearOfText(t, year);
    if (auto m = IntercalaryMonth(data.lunar, newYear)) text += IntercalarySentence(*m);
    return text;
}

// "农历：2026年1月1日至2026年2月16日为乙巳蛇年；2026年2月17日至2026年12月31日为丙午马年。本年有闰六月。"
std::string ChineseYearSummary(const ReferenceData& data, int year, Language l) {
    const Date newYear = LunarNewYear(data.lunar, year);
    const Date eve = newYear - days{1};
    const bool hant = l == Language::Traditional;
    std::string text = std::string(zh::WordText(zh::Word::ChineseCalendar, l)) + "：" +
                       zh::DateText(MakeDate(year, 1, 1)) + "至" + zh::DateText(eve) +
                       (hant ? "為" : "为") + zh::LunarYearText(year - 1, l) + "；" +
                       zh::DateText(newYear) + "至" + zh::DateText(MakeDate(YearOf(eve), 12, 31)) +
                       (hant ? "為" : "为") + zh::LunarYearText(year, l) + "。";
    if (auto m = IntercalaryMonth(data.lunar, newYear)) {
        text += "本年有" + zh::LunarMonthText(*m, true, l) + "。";
    }
    return text;
}

void CheckMonthAndYear(int year, int month) {
    if (month < 1 || month > 12) {
        throw InputError("month " + std::to_string(month) + " is not a month (1..12)");
    }
    if (year < 1 || year > 9999) {
        throw InputError("year " + std::to_string(year) + " is outside 1..9999");
    }
}

}  // namespace

std::optional<MonthGridCell> MonthDayCell(Date firstOfMonth, Date day) {
    const int offset = static_cast<int>((day - firstOfMonth).count());  // 0..30 in the month
    if (offset < 0 || MonthOf(day) != MonthOf(firstOfMonth) || YearOf(day) != YearOf(firstOfMonth))
        return std::nullopt;
    // A row ends on Saturday: the 1st stands after WeekdayNumber - 1 empty cells.
    const int lead = WeekdayNumber(firstOfMonth) - 1;
    return MonthGridCell{1 + (lead + offset) / 7, WeekdayNumber(day)};
}

MonthGrid MonthGridHeadings(Language language) {
    MonthGrid g;  // not g{}: clang 14 crashes on value-initialising an array of strings
    if (IsChinese(language)) {
        using zh::Word;
        g[0][0] = {std::string(zh::WordText(Word::Sunday, language))};
        for (int c = 1; c <= 7; ++c)
            g[0][c] = {std::string(zh::WeekdayText(MakeDate(2006, 1, c)))};  // a Sunday
        for (int r = 1; r <= 6; ++r) {
            g[r][0] = {std::string(zh::WordText(Word::Date, language)),
                       std::string(zh::WordText(Word::ChineseDate, language)),
                       std::string(zh::WordText(Word::StemBranch, language))};
        }
        return g;
    }
    constexpr const char* kHeadings[] = {"Day",      "Sunday",   "Monday", "Tuesday",
                                         "Wednseday", "Thursday", "Friday", "Saturday"};
    for (int c = 0; c < 8; ++c) g[0][c] = {kHeadings[c]};
    for (int r = 1; r <= 6; ++r) g[r][0] = {"Date", "Chinese Date", "Stem-Branch"};
    return g;
}

std::string IntercalarySentence(int m) {
    return " There is an extra " + OrdinalText(m) + " month for this year.";
}

MonthView ChineseCalendar(const ReferenceData& data, int year, int month, Language language) {
    CheckMonthAndYear(year, month);
    MonthView view;
    const bool chinese = IsChinese(language);
    view.summary = chinese ? ChineseYearSummary(data, year, language) : YearSummary(data, year);
    view.cells = MonthGridHeadings(language);

    const Date first = MakeDate(year, month, 1);
    view.StartDate = first;
    const int length = DaysInMonth(year, month);
    int row = 1;
    for (int k = 0; k < length; ++k) {
        const Date d = first + days{k};
        const DayNo n = DayNumber(d);
        const int col = WeekdayNumber(n);  // 1 = Sunday .. 7 = Saturday
        if (chinese) {
            view.cells[row][col] = {std::to_string(k + 1),
                                    zh::LunarDayText(LunarDayOf(data.lunar, d), language),
                                    zh::StemBranchText(DayStem(n), DayBranch(n))};
        } else {
            view.cells[row][col] = {std::to_string(k + 1), ChineseDateProcess(data.lunar, d),
                                    StemBranchText(data.tables, DayStem(n), DayBranch(n))};
        }
        if (col == 7) ++row;  // a Saturday ends the week row; 31 days span at most six rows
    }
    return view;
}

}  // namespace orv
