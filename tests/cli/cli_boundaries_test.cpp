// The edges of the lunar table (1/1/1900 to the lunar month that runs on 1/1/2102) through
// every command: the first and last days that have a lunar date, the month views of the
// first and last years offered, the week that crosses into 2102, and dates far outside.

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace orv::test {
namespace {

TEST(CliBoundaries, FirstAndLastDaysOfTheLunarTable) {
    std::string out, err;
    ASSERT_EQ(RunCommand(Cli() + " lunar 1900-01-01", &out, &err), 0) << err;
    EXPECT_EQ(out, "1900-01-01\t12/1\n");
    // 1/1/2102 is day 13 of a 30-day eleventh month: it runs to 1/18/2102.
    ASSERT_EQ(RunCommand(Cli() + " lunar 2101-12-31 2102-01-18", &out, &err), 0) << err;
    EXPECT_TRUE(out.starts_with("2101-12-31\t11/12\n2102-01-01\t11/13\n")) << out;
    EXPECT_TRUE(out.ends_with("2102-01-18\t11/30\n")) << out;
}

TEST(CliBoundaries, ViewsAtTheEdgesWork) {
    const char* commands[] = {
        "month 1900 1",
        "month 1900 12",
        "month 2100 1",
        "month 2100 12",
        "month 2101 12",
        "week 1900-01-01 --from --system 0",  // the Sunday before is outside the table
        "week 2101-12-29 --from --system 2",  // the week that crosses into 2102
        "week 2101-12-29 --from --system 4",
        "week 2102-01-01 --system 3",
        "now --at \"2101-12-31 23:30:00\"",  // period 1 of 1/1/2102, in the next week's table
        "find TE1 --date 2101-12-29",
        "day 2102-01-18",
    };
    for (const char* c : commands) {
        SCOPED_TRACE(c);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c, &out, &err), 0) << err;
        EXPECT_FALSE(out.empty());
    }
}

TEST(CliBoundaries, DatesBeyondTheTableSayWhichDate) {
    const struct {
        std::string args;
        std::string message;  // what stderr must hold after "orvanta-cli: "
    } cases[] = {
        {"lunar 2102-01-19", "no lunar date for 1/19/2102"},
        {"day 1899-12-31", "no lunar date for 12/31/1899"},
        {"week 1900-01-01", "no lunar date for 12/31/1899"},
        {"week 2102-01-15", "no lunar date for 1/19/2102"},
        {"week 9999-12-31 --system 4", "no lunar date for 12/26/9999"},
        {"week 0001-01-01", "no lunar date for"},
        {"week 0000-01-01", "no lunar date for"},
        {"month 1899 12", "no row for 1/1/1899"},
        {"month 9999 12", "no row for 1/1/9999"},
        {"now --at \"1900-01-01 12:00:00\"", "12/31/1899"},
        {"now --at \"2102-01-21 12:00:00\"", "2102"},
        {"find TE1 --date 2102-01-15", "no lunar date for 1/19/2102"},
        {"lunar 10000-01-01", "'10000-01-01' is not a date"},
        {"lunar 1/1/99999", "'1/1/99999' is not a date"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), 1);
        EXPECT_TRUE(err.starts_with("orvanta-cli: ")) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

}  // namespace
}  // namespace orv::test
