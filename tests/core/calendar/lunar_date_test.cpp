#include "calendar/lunar_date.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

using std::chrono::days;

LunarTable Table(std::initializer_list<std::pair<Date, const char*>> rows) {
    std::vector<LunarMonthRow> parsed;
    for (const auto& [date, text] : rows) {
        auto row = ParseLunarText(text);
        EXPECT_TRUE(row) << text;
        row->firstOfMonth = date;
        parsed.push_back(*row);
    }
    return LunarTable(parsed);
}

struct DayCase {
    Date day;
    const char* expected;
};

void ExpectDays(const LunarTable& table, std::initializer_list<DayCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(DateText(c.day));
        EXPECT_EQ(ChineseDateProcess(table, c.day), c.expected);
    }
}

TEST(ParseLunarText, AcceptsOnlyTheMonthDayLengthForm) {
    auto row = ParseLunarText("24/17/29");
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->intercalary());
    EXPECT_EQ(row->monthNumber(), 4);
    EXPECT_EQ(row->day, 17);
    EXPECT_EQ(row->length, 29);
    for (const char* bad : {"", "12/3", "12/3/31", "13/1/30", "0/1/30", "20/1/30", "33/1/30",
                            "1/0/30", "1/30/29", "1/1/30 ", "a/b/cd", "1//30", "-1/1/30", "1/1/030"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseLunarText(bad));
    }
}

TEST(ChineseDateProcess, CountsWithinAndPastTheRowsMonth) {
    // The lunar month 1 that runs on 1 March ends on 22 March; month 2 (29 days) follows.
    ExpectDays(Table({{MakeDate(2001, 3, 1), "1/9/30"}, {MakeDate(2001, 4, 1), "2/10/29"}}),
               {{MakeDate(2001, 3, 1), "1/9"},
                {MakeDate(2001, 3, 22), "1/30"},
                {MakeDate(2001, 3, 23), "2/1"},
                {MakeDate(2001, 3, 31), "2/9"}});
    // The same, with an intercalary first month following.
    ExpectDays(Table({{MakeDate(2001, 3, 1), "1/9/30"}, {MakeDate(2001, 4, 1), "21/10/29"}}),
               {{MakeDate(2001, 3, 23), "Double 1/1"}});
    // An intercalary row: the month after it is the next month, without prefix.
    ExpectDays(Table({{MakeDate(2001, 6, 1), "24/10/29"}, {MakeDate(2001, 7, 1), "5/11/30"}}),
               {{MakeDate(2001, 6, 1), "Double 4/10"},
                {MakeDate(2001, 6, 20), "Double 4/29"},
                {MakeDate(2001, 6, 21), "5/1"}});
    // Month 12 is followed by 1, month 11 by 12.
    ExpectDays(Table({{MakeDate(2001, 1, 1), "12/20/30"}, {MakeDate(2001, 2, 1), "1/21/29"}}),
               {{MakeDate(2001, 1, 12), "1/1"}});
    ExpectDays(Table({{MakeDate(2001, 1, 1), "11/20/30"}, {MakeDate(2001, 2, 1), "12/21/29"}}),
               {{MakeDate(2001, 1, 12), "12/1"}});
}

TEST(ChineseDateProcess, GregorianMonthWithTwoLunarMonthStarts) {
    // 1 January is the last day of month 5; month 6 (29 days) runs 2-30 January and month 7
    // starts on the 31st, so the 1 February row reads 7/2.
    ExpectDays(Table({{MakeDate(2001, 1, 1), "5/30/30"}, {MakeDate(2001, 2, 1), "7/2/30"}}),
               {{MakeDate(2001, 1, 1), "5/30"},
                {MakeDate(2001, 1, 2), "6/1"},
                {MakeDate(2001, 1, 30), "6/29"},
                {MakeDate(2001, 1, 31), "7/1"}});
    // The month between the two rows is intercalary when the next row carries the month
    // number that follows the row's own.
    ExpectDays(Table({{MakeDate(2001, 1, 1), "5/30/30"}, {MakeDate(2001, 2, 1), "6/2/30"}}),
               {{MakeDate(2001, 1, 2), "Double 5/1"}, {MakeDate(2001, 1, 31), "6/1"}});
    // ... and the second start is intercalary when the next row says so.
    ExpectDays(Table({{MakeDate(2001, 1, 1), "5/30/30"}, {MakeDate(2001, 2, 1), "26/2/30"}}),
               {{MakeDate(2001, 1, 2), "6/1"}, {MakeDate(2001, 1, 31), "Double 6/1"}});
}

TEST(ChineseDateProcess, DaysOutsideTheTableAreErrorsNamingTheDate) {
    const LunarTable table =
        Table({{MakeDate(2001, 3, 1), "1/9/30"}, {MakeDate(2001, 4, 1), "2/10/29"}});
    // The last day with a lunar date is the last the second row's lunar month reaches: the
    // messages name that day, not the end of the row's Gregorian month.
    EXPECT_EQ(table.firstComputableDay(), MakeDate(2001, 3, 1));
    EXPECT_EQ(table.lastComputableDay(), MakeDate(2001, 4, 20));
    EXPECT_EQ(table.RangeText(), "3/1/2001 to 4/20/2001");
    const struct {
        Date day;
        const char* end;
    } outside[] = {{MakeDate(2001, 2, 28), "before the first day of the calendar table, 3/1/2001"},
                   {MakeDate(2001, 5, 1), "after the last day of the calendar table, 4/20/2001"},
                   {MakeDate(2001, 4, 21), "after the last day of the calendar table, 4/20/2001"}};
    for (const auto& c : outside) {
        SCOPED_TRACE(DateText(c.day));
        try {
            ChineseDateProcess(table, c.day);
            ADD_FAILURE() << DateText(c.day) << " gave a lunar date";
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "no lunar date for " + DateText(c.day) + ": it lies " +
                                                 c.end +
                                                 " (the table covers 3/1/2001 to 4/20/2001)");
        }
    }
    EXPECT_EQ(ChineseDateProcess(table, MakeDate(2001, 3, 1)), "1/9");
    EXPECT_EQ(ChineseDateProcess(table, MakeDate(2001, 4, 20)), "2/29");
}

TEST(LunarTable, RejectsGapsAndDaysOtherThanTheFirst) {
    EXPECT_THROW(Table({{MakeDate(2001, 3, 1), "1/9/30"}, {MakeDate(2001, 5, 1), "3/10/29"}}), Error);
    EXPECT_THROW(Table({{MakeDate(2001, 3, 2), "1/9/30"}}), Error);
}

// The committed lunar table, read straight from its text source.
LunarTable CommittedTable() {
    std::ifstream in(test::SourceDir() / "data" / "CalendarComparasing.csv");
    EXPECT_TRUE(in) << "data/CalendarComparasing.csv is missing";
    std::string line;
    std::getline(in, line);  // header
    std::vector<LunarMonthRow> rows;
    while (std::getline(in, line)) {
        const auto comma = line.find(',');
        auto row = ParseLunarText(line.substr(comma + 1));
        EXPECT_TRUE(row) << line;
        if (!row) break;
        row->firstOfMonth = *ParseIsoDate(line.substr(0, comma));
        rows.push_back(*row);
    }
    return LunarTable(rows);
}

struct Lunar {
    bool leap;
    int month, day;
};

Lunar Read(const std::string& text) {
    Lunar l{};
    std::string rest = text;
    if (rest.rfind("Double ", 0) == 0) {
        l.leap = true;
        rest = rest.substr(7);
    }
    std::istringstream s(rest);
    char slash;
    s >> l.month >> slash >> l.day;
    return l;
}

// Walks every day of the committed table and checks what the calendar must satisfy.
TEST(ChineseDateProcess, SweepOfTheWholeTable) {
    const LunarTable table = CommittedTable();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(table.firstDay(), MakeDate(1900, 1, 1));
    ASSERT_GE(table.lastDay(), MakeDate(2101, 12, 31));

    Lunar prev = Read(ChineseDateProcess(table, MakeDate(1900, 1, 31)));
    ASSERT_FALSE(prev.leap);
    ASSERT_EQ(prev.month, 1);
    ASSERT_EQ(prev.day, 1);  // the lunar New Year of 1900
    int monthLength = 1;
    int leapMonths = 0;
    for (Date d = MakeDate(1900, 2, 1); d <= MakeDate(2101, 12, 31); d += days{1}) {
        const std::string text = ChineseDateProcess(table, d);
        const Lunar cur = Read(text);
        SCOPED_TRACE(DateText(d) + " " + text);
        ASSERT_TRUE(cur.month >= 1 && cur.month <= 12);
        if (cur.day == prev.day + 1) {
            ASSERT_EQ(cur.month, prev.month);
            ASSERT_EQ(cur.leap, prev.leap);
            ++monthLength;
            prev = cur;
            continue;
        }
        // A new month starts after day 29 or 30.
        ASSERT_EQ(cur.day, 1);
        ASSERT_TRUE(prev.day == 29 || prev.day == 30);
        ASSERT_EQ(prev.day, monthLength);
        if (cur.leap) {
            ASSERT_FALSE(prev.leap);
            ASSERT_EQ(cur.month, prev.month);
            ++leapMonths;
        } else {
            ASSERT_EQ(cur.month, prev.month % 12 + 1);
        }
        // The row of a month whose first day starts a lunar month agrees with the count.
        if (DayOf(d) == 1) {
            const auto& row = table.row(*table.IndexOfMonth(d));
            ASSERT_EQ(row.day, 1);
        }
        prev = cur;
        monthLength = 1;
    }
    // 202 years hold about 74 leap months (7 in every 19 years).
    EXPECT_GE(leapMonths, 72);
    EXPECT_LE(leapMonths, 76);
}

}  // namespace
}  // namespace orv
