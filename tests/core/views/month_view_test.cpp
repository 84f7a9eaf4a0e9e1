#include "views/month_view.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "views_fixture.h"

namespace orv {
namespace {

using test::NamesWithLunarYears;

TEST(MonthGridHeadings, NameTheWeekdaysAndTheThreeLinesOfADayCell) {
    const MonthGrid g = MonthGridHeadings();
    const std::array<CellLines, 8> row0 = {{{"Day"},       {"Sunday"},   {"Monday"}, {"Tuesday"},
                                            {"Wednseday"}, {"Thursday"}, {"Friday"}, {"Saturday"}}};
    EXPECT_EQ(g[0], row0);
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(g[r][0], CellLines({"Date", "Chinese Date", "Stem-Branch"}));
        for (int c = 1; c <= 7; ++c) EXPECT_TRUE(g[r][c].empty()) << r << "," << c;
    }
}

// Where the days of a month land: the row holding the 1st, its column, the cell of the last
// day, and the rows left empty.
struct LayoutCase {
    int year, month;
    std::array<const char*, 12> rows;  // the lunar rows of the year
    int firstCol;
    CellLines firstCell;
    int lastRow, lastCol;
    CellLines lastCell;
};

TEST(ChineseCalendar, PlacesEveryDayInItsWeekRowAndWeekdayColumn) {
    const LayoutCase cases[] = {
        // January 2000: 31 days from a Saturday, so all six rows.
        {2000, 1, test::k2000, 7, {"1", "11/25", "Wu-Wu"}, 6, 2, {"31", "12/25", "Wu-Zi"}},
        // February 2015: a common year's February from a Sunday fills exactly four rows.
        {2015, 2, test::k2015, 1, {"1", "12/13", "Wu-Shen"}, 4, 7, {"28", "1/10", "Yi-Hai"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        const MonthView v =
            ChineseCalendar(NamesWithLunarYears({{c.year, c.rows}}), c.year, c.month);
        EXPECT_EQ(v.StartDate, MakeDate(c.year, c.month, 1));
        EXPECT_EQ(v.cells[1][c.firstCol], c.firstCell);
        for (int col = 1; col < c.firstCol; ++col) EXPECT_TRUE(v.cells[1][col].empty());
        EXPECT_EQ(v.cells[c.lastRow][c.lastCol], c.lastCell);
        for (int col = c.lastCol + 1; col <= 7; ++col) EXPECT_TRUE(v.cells[c.lastRow][col].empty());
        for (int r = c.lastRow + 1; r <= 6; ++r) {
            for (int col = 1; col <= 7; ++col) EXPECT_TRUE(v.cells[r][col].empty()) << r << "," << col;
        }
        EXPECT_EQ(v.cells[0][4], CellLines{"Wednseday"});
    }
    // The 2nd of January 2000, a Sunday, opens the second row.
    EXPECT_EQ(ChineseCalendar(NamesWithLunarYears({{2000, test::k2000}}), 2000, 1).cells[2][1],
              CellLines({"2", "11/26", "Ji-Wei"}));
}

TEST(ChineseCalendar, SummaryNamesTheOldAndTheNewLunarYear) {
    const ReferenceData data = NamesWithLunarYears({{2005, test::k2005}});
    EXPECT_EQ(ChineseCalendar(data, 2005, 2).summary,
              "Chinese Lunar Calendar: From 1/1/2005 to 2/8/2005 is the year of Monkey "
              "(Jia-Shen). From 2/9/2005 to 12/31/2005 is the year of Rooster (Yi-You).");
}

TEST(ChineseCalendar, SummaryEndsWithTheFirstIntercalaryMonthOfTheYear) {
    const ReferenceData data = NamesWithLunarYears(
        {{2004, test::k2004},
         {2005, test::k2005},
         {2006, test::k2006},
         // Made-up rows: an intercalary first month and, later, a second intercalary row.
         {2007,
          {"12/2/29", "1/4/30", "21/2/29", "2/4/30", "3/4/29", "4/6/30", "5/6/29", "6/8/30",
           "27/9/29", "8/10/30", "9/11/30", "10/11/29"}}});
    const struct {
        int year;
        std::string ending;
    } cases[] = {
        {2004, "(Jia-Shen). There is an extra 2nd month for this year."},
        {2005, "(Yi-You)."},
        {2006, "(Bing-Xu). There is an extra 7th month for this year."},
        {2007, "(Ding-Hai). There is an extra 1st month for this year."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const std::string s = ChineseCalendar(data, c.year, 3).summary;
        ASSERT_GE(s.size(), c.ending.size());
        EXPECT_EQ(s.substr(s.size() - c.ending.size()), c.ending);
    }
    // A leap month that begins after the row of 1 December belongs to the lunar year that
    // began in the same Gregorian year, not to the next one, whose rows first show it.
    const ReferenceData late = NamesWithLunarYears({{2033, test::k2033}, {2034, test::k2034}});
    EXPECT_EQ(ChineseCalendar(late, 2033, 1).summary,
              "Chinese Lunar Calendar: From 1/1/2033 to 1/30/2033 is the year of Rat (Ren-Zi). "
              "From 1/31/2033 to 12/31/2033 is the year of Ox (Gui-Chou). There is an extra 11th "
              "month for this year.");
    EXPECT_EQ(ChineseCalendar(late, 2034, 1).summary,
              "Chinese Lunar Calendar: From 1/1/2034 to 2/18/2034 is the year of Ox (Gui-Chou). "
              "From 2/19/2034 to 12/31/2034 is the year of Tiger (Jia-Yin).");
    EXPECT_EQ(IntercalarySentence(3), " There is an extra 3rd month for this year.");
    EXPECT_EQ(IntercalarySentence(4), " There is an extra 4th month for this year.");
    EXPECT_EQ(IntercalarySentence(11), " There is an extra 11th month for this year.");
}

TEST(ChineseCalendar, RefusesWhatItCannotShowWithAMessage) {
    const ReferenceData data = NamesWithLunarYears({{2005, test::k2005}});
    const struct {
        int year, month;
        Error::Kind kind;
        std::string says;
    } cases[] = {
        {2004, 6, Error::Kind::Range, "no row for 1/1/2004"},
        {2006, 1, Error::Kind::Range, "no row for 1/1/2006"},
        {2005, 13, Error::Kind::Input, "month 13"},
        {2005, 0, Error::Kind::Input, "month 0"},
        {0, 1, Error::Kind::Input, "year 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        try {
            ChineseCalendar(data, c.year, c.month);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST(ChineseCalendar, RowsThatContradictTheNewYearAreReported) {
    // The walk from 1 January meets month 2 before any first month.
    const ReferenceData data = NamesWithLunarYears(
        {{2005,
          {"11/21/29", "12/23/30", "2/21/29", "3/23/30", "4/23/29", "5/25/30", "6/25/29", "7/27/30",
           "8/28/30", "9/28/29", "10/30/30", "11/1/30"}}});
    try {
        ChineseCalendar(data, 2005, 1);
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Data);
        EXPECT_NE(std::string(e.what()).find("3/1/2005"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace orv
