#pragma once
// The Chinese calendar month view: a month grid of Gregorian days with their lunar dates
// and day stem-branches, and a summary of the lunar years that share the Gregorian year.
//
// Failure contract: ChineseCalendar throws Error(Input) for a month outside 1..12 or a year
// outside 1..9999, Error(Range) when the lunar table has no row for 1 January of the year,
// does not reach the lunar New Year, or lacks a day of the month, and Error(Data) when the
// rows of the year contradict the calendar (the walk to the New Year meets a month other
// than the first). Nothing is returned half-built: the caller keeps its previous view and
// shows the message.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "refdata/reference_tables.h"
#include "weekly/cell_lines.h"
#include "words/language.h"

namespace orv {

using MonthGrid = std::array<std::array<CellLines, 8>, 7>;

// A day of the shown month that holds a solar term, with its cell in the grid.
struct MonthDayTerm {
    Date day{};
    int row = 0;     // 1..6
    int column = 0;  // 1..7, the weekday
    int index = 0;   // the term, 0..23
    std::string label;  // "Start of Spring (Lichun)"
    std::string when;   // "2/4/2024 08:27 UTC+00:00", on the user's clock
    std::string time;   // the same without the date where it is `day`: "08:27 UTC+00:00"
    Date clockDay{};        // the date of the user's clock at the term
    std::string clockTime{};  // its time on that clock: "08:27 UTC+00:00"
    friend bool operator==(const MonthDayTerm&, const MonthDayTerm&) = default;
};

struct MonthView {
    // 7 rows x 8 columns, headings included: row 0 "Day", "Sunday" .. "Saturday" (the fourth
    // spelt "Wednseday"), column 0 of rows 1..6 the lines "Date", "Chinese Date",
    // "Stem-Branch"; the day cells "d", the lunar date, the stem-branch; no lines where the
    // week has no day.
    MonthGrid cells;
    std::string summary;  // the text of Text4
    Date StartDate{};     // the first day of the shown month
    // The month's days that hold a solar term; left empty by ChineseCalendar, filled where
    // the term table is at hand (MonthTerms).
    std::vector<MonthDayTerm> terms;
};

// The empty grid with its headings only (what the window shows before the first fill).
MonthGrid MonthGridHeadings(Language language = Language::English);

// Where a day stands in the grid of its month: row 1..6 (the week), column 1..7 (the weekday).
struct MonthGridCell {
    int row = 0;
    int column = 0;
    friend bool operator==(const MonthGridCell&, const MonthGridCell&) = default;
};
// The cell of day in the grid of the month that begins on firstOfMonth; nothing when day
// lies in another month.
std::optional<MonthGridCell> MonthDayCell(Date firstOfMonth, Date day);

// " There is an extra 4th month for this year." for an intercalary month m (1..12).
std::string IntercalarySentence(int m);

// Builds the view of month (1..12) of year; see the failure contract above. The summary's
// extra-month sentence names the first leap month of the lunar year that begins in `year`
// (from its New Year up to the next), so a leap month starting in late December is told
// with its own year.
// Under Chinese the headings, lunar dates, stem-branches and summary are in that language.
MonthView ChineseCalendar(const ReferenceData& data, int year, int month,
                          Language language = Language::English);

}  // namespace orv
