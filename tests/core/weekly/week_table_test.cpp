// The frame of the weekly table on an in-code data set: layout, headers, labels, daylight
// shift, and the failure contract with its one recovery.

#include "weekly/week_table.h"

#include <gtest/gtest.h>

#include "weekly_fixture.h"

namespace orv {
namespace {

using std::chrono::days;
using test::FixtureData;

// The fixture's lunar table runs from 1 May to 16 July 2004, so the week from this Sunday lies
// inside it. Tests that need a lunar date to fail have to choose other dates.
const Date kSunday = MakeDate(2004, 6, 6);  // Bing-Chen, lunar 4/19

ViewOptions StandardTime() {
    ViewOptions o;
    o.basis.zone = MakeTzZone("UTC");
    return o;
}

ViewOptions SummerOf2004() {  // a zone on summer time in June 2004
    ViewOptions o;
    o.basis.zone = MakeTzZone("America/New_York");
    return o;
}

// The stored number is converted inside this call, so a number that names no system throws from
// here just as a failed fill does, and a test can catch both around one call.
WeekTable Fill(const ReferenceData& data, const ViewOptions& o, Date s, Date e, int system) {
    return FillWeekTable(data, s, e, SystemOfStoredNumber(system), o);
}

TEST(FillWeekTable, LayoutAndCornerFollowTheSystem) {
    struct Case {
        int system, rows, cols, rowHeight, colWidth;
        CellLines corner;
    };
    const CellLines dayCorner = {"Day", "Date", "Stem-Branch", "Chinese Date"};
    // Row 0 is the header, which leaves 12 rows for one per period and 60 for five per period.
    // Each layout has the same total width: 8 columns of 1350 and 5 of 2160 both make 10800.
    const Case cases[] = {
        {kHeavenlyStem, 13, 8, 800, 1350, dayCorner},
        {kEarthlyBranch, 13, 5, 500, 2160, {}},
        {kMysteriousTurtle, 13, 8, 500, 1350, dayCorner},
        {kSoaring, 13, 8, 500, 1350, dayCorner},
        {kSonGenerating, 61, 8, 300, 1350, dayCorner},
    };
    const ReferenceData data = FixtureData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        const WeekTable t = Fill(data, StandardTime(), kSunday, kSunday + days{6}, c.system);
        EXPECT_EQ(t.TechniqueIndex, c.system);
        // These size checks are fatal because the later lines index row 0 and column 0, which must
        // exist by then.
        ASSERT_EQ(t.GridRows, c.rows);
        ASSERT_EQ(t.GridCols, c.cols);
        ASSERT_EQ(t.cells.size(), static_cast<size_t>(c.rows));
        for (const auto& row : t.cells) ASSERT_EQ(row.size(), static_cast<size_t>(c.cols));
        std::vector<int> heights(c.rows, c.rowHeight);
        // The header row is 900 high whatever the system; only the rows below it take the height
        // of the case.
        heights[0] = 900;
        EXPECT_EQ(t.rowHeights, heights);
        EXPECT_EQ(t.colWidths, std::vector<int>(c.cols, c.colWidth));
        EXPECT_EQ(t.cell(0, 0), c.corner);
        // UTC has no summer time, so the offset stays 0 and the daylight label stays hidden.
        EXPECT_EQ(t.DaylightOffset, 0);
        EXPECT_FALSE(t.daylightLabelVisible);
    }
}

TEST(FillWeekTable, DayHeadersCarryWeekdayDateStemBranchAndLunarDate) {
    const ReferenceData data = FixtureData();
    // A Wednesday start: names come from each day's own number, not the column.
    const Date wednesday = MakeDate(2004, 6, 9);
    const WeekTable t = Fill(data, StandardTime(), wednesday, wednesday + days{6}, kSoaring);
    // Lunar 4/19 on 6 June gives 4/22 on the 9th. Four days later the stem has gone from Ji to Gui
    // and the branch from Wei to Hai, the last of each cycle, so the Tuesday in column 7 also
    // shows both cycles starting again: Jia-Zi on the 14th, Yi-Chou on the 15th.
    EXPECT_EQ(t.cell(0, 1), CellLines({"Wednesday", "6/9/2004", "Ji-Wei", "4/22"}));
    EXPECT_EQ(t.cell(0, 5), CellLines({"Sunday", "6/13/2004", "Gui-Hai", "4/26"}));
    EXPECT_EQ(t.cell(0, 7), CellLines({"Tuesday", "6/15/2004", "Yi-Chou", "4/28"}));
}

TEST(FillWeekTable, EarthlyBranchShowsNaZiWithItsColumnNames) {
    const ReferenceData data = FixtureData();
    const WeekTable t =
        Fill(data, StandardTime(), kSunday, kSunday + days{6}, kEarthlyBranch);
    // The four names come from the NaZi table of the data, not from the days of the week. The
    // corner above the period labels is empty.
    const std::vector<CellLines> header = {{}, {"Meridian"}, {"Tonify"}, {"Sedate"}, {"Even or Missed"}};
    EXPECT_EQ(t.cells[0], header);
    const std::vector<CellLines> zi = {{" 23:00-  0:59", "     Zi"}, {"M1"}, {"T1"}, {"S1"}, {"E1"}};
    EXPECT_EQ(t.cells[1], zi);
    EXPECT_EQ(t.cell(12, 0), CellLines({" 21:00- 22:59", "     Hai"}));
    // Row r of the grid shows NaZi row r counted from 1, so the last period reads the entry at
    // index 11, which the fixture fills with E12.
    EXPECT_EQ(t.cell(12, 4), CellLines{"E12"});
}

TEST(FillWeekTable, DaylightSavingShiftsEveryLabelByTheBias) {
    const ReferenceData data = FixtureData();
    const ViewOptions summer = SummerOf2004();
    for (int system : {kHeavenlyStem, kEarthlyBranch, kMysteriousTurtle, kSoaring}) {
        SCOPED_TRACE(system);
        const WeekTable t = Fill(data, summer, kSunday, kSunday + days{6}, system);
        // The offset is negative while the labels move forward: with -1, Zi goes from 23:00-0:59
        // to 0:00-1:59, the clock time that people read in summer.
        EXPECT_EQ(t.DaylightOffset, -1);
        EXPECT_TRUE(t.daylightLabelVisible);
        EXPECT_EQ(t.cell(1, 0), CellLines({"  0:00-  1:59", "     Zi"}));
        EXPECT_EQ(t.cell(2, 0), CellLines({"  2:00-  3:59", "     Chou"}));
        EXPECT_EQ(t.cell(12, 0), CellLines({" 22:00- 23:59", "     Hai"}));
    }
    const WeekTable son = Fill(data, summer, kSunday, kSunday + days{6}, kSonGenerating);
    // A period of 120 minutes has five parts of 24. The fifth part of Zi starts 4 x 24 = 96
    // minutes after 0:00, at 1:36, and row 60 is the fifth part of period 12.
    EXPECT_EQ(son.cell(1, 0), CellLines({"0:00 - 0:23", "     Zi"}));
    EXPECT_EQ(son.cell(5, 0), CellLines({"1:36 - 1:59", "     Zi"}));
    EXPECT_EQ(son.cell(60, 0), CellLines({"23:36 - 23:59", "     Hai"}));
    // Without daylight saving the first sub-period starts at 23 the evening before.
    const WeekTable winter =
        Fill(data, StandardTime(), kSunday, kSunday + days{6}, kSonGenerating);
    // The third part starts 48 minutes after 23:00 and ends past midnight, so the label has to
    // wrap from 23:48 to 0:11.
    EXPECT_EQ(winter.cell(3, 0), CellLines({"23:48 - 0:11", "     Zi"}));
    EXPECT_EQ(winter.cell(60, 0), CellLines({"22:36 - 22:59", "     Hai"}));
}

TEST(FillWeekTable, PointCellsComeFromTheDayAndPeriodOfTheirPosition) {
    ReferenceData data = FixtureData();
    // 9 June 2004 (column 4) is a Ji day (stem 6): period 3 is Bing-Yin, period 12 Yi-Hai.
    data.tables.NajiaTable(6, 3, 3) = Value("own");
    // Both entries have 2 as their second index, the number of the stem Yi. The cell is expected
    // to join them in the order of the first index.
    data.tables.SoaringTable[0][2] = Value("a");
    data.tables.SoaringTable[1][2] = Value("b");
    // The second index, 4, is the part within the period. The entries at 3 and 8 are expected
    // together in one cell.
    data.tables.YangziTable[3][4] = Value("y3");
    data.tables.YangziTable[8][4] = Value("y8");
    const Date end = kSunday + days{6};
    // Heavenly Stem gives each group a line (own, mutual, same clan); the others one line.
    EXPECT_EQ(Fill(data, StandardTime(), kSunday, end, kHeavenlyStem).cell(3, 4),
              CellLines({"own", "", ""}));
    EXPECT_EQ(Fill(data, StandardTime(), kSunday, end, kSoaring).cell(12, 4), CellLines{"a; b"});
    // Son Generating: period 3 of the Wu day occupies rows 11..15; part 4 is row 14.
    EXPECT_EQ(Fill(data, StandardTime(), kSunday, end, kSonGenerating).cell(14, 4),
              CellLines{"y3; y8"});
}

// A failure anywhere in the week fails the whole fill; its message names the date or table.
TEST(FillWeekTable, FailuresAreFillErrorsNamingTheCause) {
    // Each case damages its own copy of the data through spoil, a plain function pointer, so the
    // lambdas given for it cannot capture anything.
    struct Case {
        const char* name;
        Date start, end;
        int system;
        void (*spoil)(ReferenceData&);
        const char* mentions;
    };
    const auto none = [](ReferenceData&) {};
    // Lunar month 5 is at day 14 on 1 July and has 29 days, so the table ends on 16 July and the
    // 17th is the first date without an entry. The Earthly Branch cases show that dates and week
    // length matter even where the grid has no day columns. Indices in isNull count from 0 and
    // rows in messages from 1, so [4][2] is reported as row 5, column Sedate.
    const Case cases[] = {
        {"the last day lies past the lunar table", MakeDate(2004, 7, 11), MakeDate(2004, 7, 17),
         kHeavenlyStem, none, "7/17/2004"},
        {"the first day lies before the lunar table", MakeDate(2004, 4, 25), MakeDate(2004, 5, 1),
         kEarthlyBranch, none, "4/25/2004"},
        {"an eighth day column", kSunday, kSunday + days{7}, kMysteriousTurtle, none, "8 days"},
        {"a week of three days", kSunday, kSunday + days{2}, kSoaring, none, "3 days"},
        {"a week that ends before it starts", kSunday, kSunday - days{1}, kEarthlyBranch, none,
         "before it starts"},
        {"NaZi with 11 rows", kSunday, kSunday + days{6}, kEarthlyBranch,
         [](ReferenceData& d) { d.nazi.rows.pop_back(); }, "11 rows"},
        {"NaZi with 3 columns", kSunday, kSunday + days{6}, kEarthlyBranch,
         [](ReferenceData& d) { d.nazi.columnNames.pop_back(); }, "3 columns"},
        {"a NULL in NaZi", kSunday, kSunday + days{6}, kEarthlyBranch,
         [](ReferenceData& d) { d.nazi.isNull[4][2] = true; }, "row 5: column Sedate is NULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The data is built anew for each case, so that the damage done by one spoil does not
        // reach the next.
        ReferenceData data = FixtureData();
        c.spoil(data);
        try {
            Fill(data, StandardTime(), c.start, c.end, c.system);
            ADD_FAILURE() << "the fill succeeded";
        } catch (const FillError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
            // The recovery start depends only on the end date, however wrong the start is: the
            // three-day week ending on 8 June gives 2 June.
            EXPECT_EQ(e.recoveryStart(), c.end - days{6});
        }
    }
}

TEST(FillWeekTable, AnUnknownSystemIsAnInputErrorWithoutRecovery) {
    const ReferenceData data = FixtureData();
    // One number lies below the range and two above the five systems; 5 belongs to the Chinese
    // calendar.
    for (int system : {-1, 5, 6}) {
        SCOPED_TRACE(system);
        try {
            Fill(data, StandardTime(), kSunday, kSunday + days{6}, system);
            ADD_FAILURE() << "the fill succeeded";
        } catch (const FillError&) {
            // Handlers are tried from the top, so a FillError ends here as a failure before the
            // handler for Error is considered.
            ADD_FAILURE() << "an unknown system must not trigger the recovery";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Input);
        }
    }
}

TEST(FillWithRecovery, FallsBackToTheSevenDaysEndingOnEndDate) {
    const ReferenceData data = FixtureData();
    // The end is Monday 14 June, and six days before it is Tuesday 8 June, the start expected
    // after the fallback.
    const Date end = kSunday + days{8};  // nine days: the eighth column fails
    const FillOutcome filled =
        FillWithRecovery(data, kSunday, end, System::HeavenlyStem, StandardTime());
    // This check is fatal because the optional is dereferenced below.
    ASSERT_TRUE(filled.movedTo.has_value());
    EXPECT_EQ(*filled.movedTo, MakeDate(2004, 6, 8));
    EXPECT_NE(filled.movedBecause.find("9 days"), std::string::npos) << filled.movedBecause;
    const WeekTable& t = filled.table;
    EXPECT_EQ(t.StartDate, *filled.movedTo);
    EXPECT_EQ(t.EndDate, end);
    EXPECT_EQ(t.cell(0, 1).at(0), "Tuesday");
    EXPECT_EQ(t.cell(0, 7).at(0), "Monday");
    EXPECT_EQ(t.cell(0, 7).at(1).substr(0, 1), "6");
}

TEST(FillWithRecovery, LeavesTheWeekAloneWhenNothingFails) {
    const ReferenceData data = FixtureData();
    const FillOutcome filled =
        FillWithRecovery(data, kSunday, kSunday + days{6}, System::Soaring, StandardTime());
    EXPECT_EQ(filled.table.StartDate, kSunday);
    EXPECT_FALSE(filled.movedTo.has_value());
    // An empty reason goes with an empty movedTo, so a caller can tell an untouched week by
    // either.
    EXPECT_TRUE(filled.movedBecause.empty());
}

TEST(FillWithRecovery, ASecondFailurePropagatesNamingTheDate) {
    const ReferenceData data = FixtureData();
    // Eight days ending past the table: the fallback week fails on its last day too.
    const Date end = MakeDate(2004, 7, 20);
    // The outer macro checks only the type of the exception, so the message is checked in the
    // inner handler. The fallback week is 14 to 20 July, and the message names the 17th, its first
    // day past the table.
    EXPECT_THROW(
        {
            try {
                FillWithRecovery(data, end - days{7}, end, System::Soaring, StandardTime());
            } catch (const FillError& e) {
                EXPECT_NE(std::string(e.what()).find("no lunar date for 7/17/2004"),
                          std::string::npos)
                    << e.what();
                // The rethrow lets the outer macro see the exception; without it the test would
                // report that nothing was thrown.
                throw;
            }
        },
        FillError);
}

}  // namespace
}  // namespace orv
