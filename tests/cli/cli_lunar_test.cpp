// The lunar and day commands end to end, and the exit-status contract every command shares.

#include <gtest/gtest.h>

#include "test_support.h"

namespace orv::test {
namespace {

TEST(CliLunar, OneLinePerDayWithTab) {
    std::string out;
    ASSERT_EQ(RunCommand(Cli() + " lunar 2005-02-08 2005-02-10", &out), 0);
    EXPECT_EQ(out, "2005-02-08\t12/30\n2005-02-09\t1/1\n2005-02-10\t1/2\n");
}

// Before 1929 the days are counted at the Beijing meridian (UTC+7:45:40): these new moons
// fall minutes before midnight there, minutes after it in UTC+8. A Qing almanac's month
// begins where the almanac began it: 1906's month 4 a day after its new moon's day.
TEST(CliLunar, MonthsBeganAtTheBeijingMeridianBefore1929) {
    const struct {
        const char* range;
        const char* expected;
    } kCases[] = {
        {"1906-04-23 1906-04-24", "1906-04-23\t3/30\n1906-04-24\t4/1\n"},
        {"1914-11-16 1914-11-17", "1914-11-16\t9/29\n1914-11-17\t10/1\n"},
        {"1916-02-02 1916-02-04", "1916-02-02\t12/29\n1916-02-03\t1/1\n1916-02-04\t1/2\n"},
        {"1920-11-09 1920-11-10", "1920-11-09\t9/29\n1920-11-10\t10/1\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.range);
        std::string out;
        ASSERT_EQ(RunCommand(Cli() + " lunar " + c.range, &out), 0);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(CliDay, NamesNumberWeekdayStemBranchAndLunarDate) {
    std::string out;
    ASSERT_EQ(RunCommand(Cli() + " day 2000-01-01", &out), 0);
    EXPECT_NE(out.find("DayNumber: 730125"), std::string::npos) << out;
    EXPECT_NE(out.find("Weekday: Saturday"), std::string::npos) << out;
    EXPECT_NE(out.find("Stem-Branch: Wu-Wu"), std::string::npos) << out;
    EXPECT_NE(out.find("Lunar date: 11/25"), std::string::npos) << out;
}

TEST(CliErrors, BadInputIsStatusOneBadUsageStatusTwo) {
    struct Case {
        std::string args;
        int status;
        std::string message;  // part of what stderr must say
    } cases[] = {
        {"lunar 2005-02-30", 1, "orvanta-cli: '2005-02-30' is not a date"},
        {"lunar 2005-02-10 2005-02-01", 1, "lies before"},
        {"lunar 1899-12-31", 1, "no lunar date for 12/31/1899"},
        {"--db /nonexistent/chronoac.db day 2005-02-09", 1, "/nonexistent/chronoac.db"},
        {"lunar", 2, "FROM"},
        {"frobnicate", 2, ""},
        {"", 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace orv::test
