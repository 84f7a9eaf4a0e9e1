#pragma once
// The records a print writes into Printingtable: one record per grid row or list line,
// copied from the texts of the shown view exactly as they stand ("\r" line breaks kept).
//
// Failure contract: the builders throw Error(Data) when a view does not have the extent its
// print copies (a week table with fewer rows or columns than its system prints); they never
// return a partial set of records.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "weekly/week_table.h"

namespace orv {

// One row of Printingtable. A position the print does not write stays empty (NULL), which
// the report writer shows as the empty text.
struct PrintRecord {
    std::array<std::optional<std::string>, 8> cells;  // positions 0..7
    std::optional<std::string> Title;                 // position 8, named Title
    int Tech = 0;                                     // position 9, the view code
    // Position 10: lines the report prints under its title ("\r" between them), written in
    // the first record only: the pillars and solar terms of a current-points print, the
    // month's solar terms of a calendar print.
    std::optional<std::string> Notes;

    friend bool operator==(const PrintRecord&, const PrintRecord&) = default;
};

// The two report templates, by their file names in the program folder.
inline constexpr const char* kGridReport = "Weeklypoint.rpt";   // weekly grid, calendar
inline constexpr const char* kListReport = "currentpoint.rpt";  // current points, selector

// What one print hands to the store and the report writer.
struct PrintJob {
    int viewCode = 0;            // Tech of every record; TechniqueIndex while printing
    std::string reportTemplate;  // kGridReport or kListReport
    std::vector<PrintRecord> records;
};

// "Weekly Open Points": rows 0..12 (0..60 for system 4) of the table, positions 0..7
// (0..4 for system 1), title "Open Point for <name> Technique", Tech = the system.
// techniqueName is TechniqueNames[table.TechniqueIndex].
// dayTerms, one label per day column (empty where no term falls), puts a day's solar term
// under its heading as the grid shows it; leave it empty for a grid without day columns.
PrintJob WeeklyPrint(const WeekTable& table, const std::string& techniqueName,
                     const std::vector<std::string>& dayTerms = {});

// "Chinese Calendar": the 7 rows of the month grid, headings included, title
// "Chinese Calendar for <month text>, <year text>", Tech 5. The two texts are those of the
// month and year choosers. Each of the month's solar terms is marked on its day (a line
// after the day's own) and listed under the title (MonthTermLines).
PrintJob CalendarPrint(const MonthGrid& grid, const std::string& monthText,
                       const std::string& yearText, const std::vector<MonthDayTerm>& terms = {},
                       Language language = Language::English);

// "Current Open Points": a header record (Title, the Gregorian line with the clock text as
// shown, the Chinese line split at its first "."; the pillars and the solar terms of
// view.calendar as its Notes), then one record per list item, all with Tech 6.
PrintJob CurrentPointsPrint(const CurrentPointsView& view, const std::string& clockText,
                            Language language = Language::English);

// "Open Point Selector": a header record titled with the key and the week, then one record
// per list item, all with Tech -1.
PrintJob SelectorPrint(const std::string& key, Date startDate, Date endDate,
                       const std::vector<std::string>& items,
                       Language language = Language::English);

// The Chinese line of the current-points header, split for positions 2 and 3: with p the
// position of the first "." (from 1; 0 when there is none), a "." before the last character
// splits the text after it; otherwise the whole text goes into position 2. A text without
// "." therefore leaves "Chinese Calendar: " alone in position 2 and itself in position 3.
struct ChineseLineSplit {
    std::string position2;
    std::optional<std::string> position3;
};
ChineseLineSplit SplitChineseLine(const std::string& text);

}  // namespace orv
