// The records each view prints: their count, positions, titles and view codes.

#include "printing/print_records.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// A table whose cell (r, c) has the lines "r<r>", "c<c>" (stored "r<r>\rc<c>"), so every
// position can be traced back.
WeekTable MakeTable(int tech, int rows, int cols) {
    WeekTable t;
    t.TechniqueIndex = tech;
    t.StartDate = MakeDate(2005, 12, 25);
    t.GridRows = rows;
    t.GridCols = cols;
    // Gives every row its full width up front, so the loops below can assign by index.
    t.cells.assign(rows, std::vector<CellLines>(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            t.cells[r][c] = {"r" + std::to_string(r), "c" + std::to_string(c)};
    }
    return t;
}

// A record has eight positions whatever the system. System 1 has five columns, so positions 0 to 4
// carry text and 5 to 7 must stay unset, which is not the same as empty text. System 4 prints 61
// rows and the others 13, one record for each row.
TEST(WeeklyPrint, RowsAndPositionsBySystem) {
    struct Case {
        int tech, rows, cols;
        int lastCol;  // the last position written
    } cases[] = {{0, 13, 8, 7}, {1, 13, 5, 4}, {2, 13, 8, 7}, {3, 13, 8, 7}, {4, 61, 8, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE("system " + std::to_string(c.tech));
        const PrintJob job = WeeklyPrint(MakeTable(c.tech, c.rows, c.cols), "Soaring");
        EXPECT_EQ(job.viewCode, c.tech);
        EXPECT_EQ(job.reportTemplate, kGridReport);
        // Ends the test on a wrong count, because the loop below indexes the records up to c.rows.
        ASSERT_EQ(job.records.size(), static_cast<std::size_t>(c.rows));
        for (int r = 0; r < c.rows; ++r) {
            const PrintRecord& rec = job.records[r];
            for (int p = 0; p < 8; ++p) {
                if (p <= c.lastCol) {
                    // The cell's lines are joined by a carriage return, with none after the last:
                    // row 2, column 3 gives "r2\rc3".
                    EXPECT_EQ(rec.cells[p], "r" + std::to_string(r) + "\rc" + std::to_string(p));
                } else {
                    EXPECT_EQ(rec.cells[p], std::nullopt) << "row " << r << " position " << p;
                }
            }
            EXPECT_EQ(rec.Title, "Open Point for Soaring Technique");
            EXPECT_EQ(rec.Tech, c.tech);
        }
    }
}

// Three ways to be refused: system 4 with 13 rows where it needs 61, system 0 with 5 columns where
// it needs 8, and index 5, which is no weekly system even though the table has a usual size.
TEST(WeeklyPrint, TableTooSmallForItsSystemIsAnErrorNotAShortReport) {
    EXPECT_THROW(WeeklyPrint(MakeTable(4, 13, 8), "Son Generating"), Error);
    EXPECT_THROW(WeeklyPrint(MakeTable(0, 13, 5), "Heavenly Stem Adopting"), Error);
    EXPECT_THROW(WeeklyPrint(MakeTable(5, 13, 8), "Chinese Calendar"), Error);
}

TEST(CalendarPrint, SevenRowsHeadingsIncluded) {
    // The headings fill row 0 and column 0, so the days of the month go into rows 1 to 6 and
    // columns 1 to 7.
    MonthGrid grid = MonthGridHeadings();
    grid[1][7] = {"1", "11/25", "Wu-Wu"};
    const PrintJob job = CalendarPrint(grid, "January", "2000");
    EXPECT_EQ(job.viewCode, 5);
    EXPECT_EQ(job.reportTemplate, kGridReport);
    ASSERT_EQ(job.records.size(), 7u);
    EXPECT_EQ(job.records[0].cells[0], "Day");
    EXPECT_EQ(job.records[0].cells[1], "Sunday");
    EXPECT_EQ(job.records[1].cells[0], "Date\rChinese Date\rStem-Branch");
    EXPECT_EQ(job.records[1].cells[7], "1\r11/25\rWu-Wu");
    EXPECT_EQ(job.records[6].cells[3], "");  // an empty day cell is written, as the empty text
    for (const auto& rec : job.records) {
        EXPECT_EQ(rec.Title, "Chinese Calendar for January, 2000");
        EXPECT_EQ(rec.Tech, 5);
    }
}

// The solar terms the screens show reach the reports: under a day's heading in the weekly
// grid, on its day and listed under the title in the calendar, the pillars and the terms
// around the moment in the current points' header.
TEST(PrintRecords, SolarTermsAndPillarsAsTheScreensShowThem) {
    const WeekTable table = MakeTable(0, 13, 8);
    // The seven terms belong to the seven day columns. Column 0 holds the row headings, so the
    // term at index 4 lands in position 5, and only in the first record; the same column one row
    // down is unchanged.
    const PrintJob weekly = WeeklyPrint(table, "X", {"", "", "", "", "Winter Solstice (Dongzhi)", "", ""});
    EXPECT_EQ(weekly.records[0].cells[5], "r0\rc5\rWinter Solstice (Dongzhi)");
    EXPECT_EQ(weekly.records[0].cells[4], "r0\rc4");
    EXPECT_EQ(weekly.records[1].cells[5], "r1\rc5");
    // Weekly terms go into the heading cells and leave Notes unset.
    EXPECT_EQ(weekly.records[0].Notes, std::nullopt);

    MonthGrid grid = MonthGridHeadings();
    grid[4][5] = {"22", "11/22", "Geng-Chen"};
    // The 4 and 5 after the date are the grid row and column of the term's day, the same cell that
    // was filled in the line above.
    MonthDayTerm solstice{MakeDate(2005, 12, 22), 4, 5, 23, "Winter Solstice (Dongzhi)",
                          "12/22/2005 02:35 UTC+08:00", "02:35 UTC+08:00"};
    // The term appears twice: its name as a fourth line in the day's cell, and a full line in the
    // first record's Notes. That line puts the date in front itself, so it takes the short time
    // text, not the one that already contains the date.
    const PrintJob calendar = CalendarPrint(grid, "December", "2005", {solstice});
    EXPECT_EQ(calendar.records[4].cells[5], "22\r11/22\rGeng-Chen\rWinter Solstice (Dongzhi)");
    EXPECT_EQ(calendar.records[0].Notes,
              "Solar term 12/22/2005: Winter Solstice (Dongzhi) at 02:35 UTC+08:00");
    EXPECT_EQ(calendar.records[1].Notes, std::nullopt);

    CurrentPointsView v;
    v.calendar = {"Pillars: year Yi-You, month Wu-Zi, day Geng-Chen, hour Ji-Mao",
                  "Solar term: Winter Solstice (Dongzhi) since 12/22/2005 02:35 UTC+08:00"};
    const PrintJob current = CurrentPointsPrint(v, "6:00:00 AM");
    // The calendar lines are joined by a carriage return into the header's Notes. With no such
    // lines, Notes stays unset instead of becoming empty text.
    EXPECT_EQ(current.records[0].Notes, v.calendar[0] + "\r" + v.calendar[1]);
    EXPECT_EQ(CurrentPointsPrint(CurrentPointsView{}, "").records[0].Notes, std::nullopt);
}

// The view's own time and the time passed in differ on purpose, 9:00:00 against 9:00:07: the
// header has to print the one passed in.
TEST(CurrentPointsPrint, HeaderThenOneRecordPerLine) {
    CurrentPointsView v;
    v.gregorian = "Friday 2/11/2005";
    v.time = "9:00:00 AM";
    v.chinese = "Day of Jia-Zi, 1/3, Year of Rooster (Yi-You).";
    v.items = {" ", "Soaring: ", "      SI-3; BL-62", "      "};
    const PrintJob job = CurrentPointsPrint(v, "9:00:07 AM");
    EXPECT_EQ(job.viewCode, 6);
    EXPECT_EQ(job.reportTemplate, kListReport);
    // One header and four lines. Item i is therefore record i + 1, and its text is kept with its
    // leading blanks, even when it is nothing but blanks.
    ASSERT_EQ(job.records.size(), 5u);
    const PrintRecord& h = job.records[0];
    EXPECT_EQ(h.Title, "Current Open Points");
    // Position 0 is where the list lines go, so the header leaves it unset and starts at position
    // 1.
    EXPECT_EQ(h.cells[0], std::nullopt);
    EXPECT_EQ(h.cells[1], "Gregorian Calendar: Friday 2/11/2005  9:00:07 AM");
    EXPECT_EQ(h.cells[2], "Chinese Calendar: Day of Jia-Zi, 1/3, Year of Rooster (Yi-You).");
    EXPECT_EQ(h.cells[3], std::nullopt);
    for (std::size_t i = 0; i < v.items.size(); ++i) {
        EXPECT_EQ(job.records[i + 1].cells[0], v.items[i]);
        EXPECT_EQ(job.records[i + 1].Title, std::nullopt);
        EXPECT_EQ(job.records[i + 1].Tech, 6);
    }
}

// The text is cut after its first full stop, and the rest keeps its leading blank. For "a.b." the
// first stop is not the last character, so position 2 gets "a." and position 3 gets "b.". If
// nothing follows the stop, position 3 stays unset.
TEST(CurrentPointsPrint, ChineseLineSplitsAfterItsFirstFullStop) {
    struct Case {
        std::string text, position2;
        std::optional<std::string> position3;
    } cases[] = {
        // No ".": position 2 holds the prefix alone, position 3 the whole text.
        {"Day of Jia-Zi, 12/30, Year Monkey (Jia-Shen)",
         "Chinese Calendar: ", "Day of Jia-Zi, 12/30, Year Monkey (Jia-Shen)"},
        // The only "." is the last character: everything in position 2.
        {"Day of Yi-Chou, 1/1, Year of Rooster (Yi-You).",
         "Chinese Calendar: Day of Yi-Chou, 1/1, Year of Rooster (Yi-You).", std::nullopt},
        // A "." before the end: split right after it.
        {"Day of Yi-Chou, 1/1, Year of Dog (Bing-Xu). There is an extra 7th month for this year.",
         "Chinese Calendar: Day of Yi-Chou, 1/1, Year of Dog (Bing-Xu).",
         " There is an extra 7th month for this year."},
        {"", "Chinese Calendar: ", std::nullopt},
        {".", "Chinese Calendar: .", std::nullopt},
        {"a.b.", "Chinese Calendar: a.", "b."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CurrentPointsView v;
        v.chinese = c.text;
        // Copies the record, because the print job it comes from is a temporary that is gone after
        // this statement.
        const PrintRecord h = CurrentPointsPrint(v, "").records.at(0);
        EXPECT_EQ(h.cells[2], c.position2);
        EXPECT_EQ(h.cells[3], c.position3);
    }
}

// A point with no open periods still prints one record, with the title and no cells, so the report
// can say which point and week were searched. The selector's view code is -1, and its records
// carry the same number in Tech.
TEST(SelectorPrint, TitleNamesPointAndWeekEvenWithoutLines) {
    const PrintJob job =
        SelectorPrint("LU-8 Jingqu", MakeDate(2004, 6, 9), MakeDate(2004, 6, 15), {});
    EXPECT_EQ(job.viewCode, -1);
    EXPECT_EQ(job.reportTemplate, kListReport);
    ASSERT_EQ(job.records.size(), 1u);
    EXPECT_EQ(job.records[0].Title,
              "The Open Time Periods for LU-8 Jingqu from 6/9/2004 to 6/15/2004");
    EXPECT_EQ(job.records[0].Tech, -1);
    for (const auto& cell : job.records[0].cells) EXPECT_EQ(cell, std::nullopt);

    const std::vector<std::string> items = {
        " ", "Soaring: ", "      Sunday      6/13/2004    23:00-  0:59", "      "};
    const PrintJob full =
        SelectorPrint("SI-3", MakeDate(2004, 6, 13), MakeDate(2004, 6, 19), items);
    ASSERT_EQ(full.records.size(), 5u);
    // The header takes index 0, so the third line is found in record 3.
    EXPECT_EQ(full.records[3].cells[0], items[2]);
    EXPECT_EQ(full.records[3].Tech, -1);
}

}  // namespace
}  // namespace orv
