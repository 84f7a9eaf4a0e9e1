#pragma once
// The Chinese calendar month view: a month grid of Gregorian days with their lunar dates
// and day stem-branches, and a summary of the lunar years that share the Gregorian year.

#include <array>
#include <string>

#include "calendar/date.h"
#include "refdata/reference_tables.h"

namespace orv {

struct MonthView {
    // 7 rows x 8 columns, headings included: row 0 "Day", "Sunday" .. "Saturday" (the fourth
    // spelt "Wednseday"), column 0 of rows 1..6 "Date\rChinese Date\rStem-Branch"; the day
    // cells "d\rLunarDateText\rStem-Branch", empty where the week has no day.
    std::array<std::array<std::string, 8>, 7> cells;
    std::string summary;  // the text of Text4
    Date StartDate{};     // the first day of the shown month
};

// The empty grid with its headings only (what the window shows before the first fill).
std::array<std::array<std::string, 8>, 7> MonthGridHeadings();

// Builds the view of month (1..12) of year. Throws Error(Range) when the lunar table has
// no row for 1 January of the year (the caller keeps its previous view and shows the
// message) or when a day of the month lies outside the table.
MonthView ChineseCalendar(const ReferenceData& data, int year, int month);

}  // namespace orv
