/*
 * Checks the conversions between dates and their text, in month/day/year and ISO form, and the
 * twelve-hour clock text. The parsers answer bad input with an empty optional while MakeDate
 * throws Error, so the tests look for a value in the one case and for an exception in the other.
 */
#include "calendar/date.h"

#include <gtest/gtest.h>

#include "calendar/sexagenary.h"
#include "common/error.h"

namespace orv {
namespace {

TEST(DateText, WritesMonthDayYearWithoutLeadingZeros) {
    EXPECT_EQ(DateText(MakeDate(2004, 6, 9)), "6/9/2004");
    EXPECT_EQ(DateText(MakeDate(2005, 12, 25)), "12/25/2005");
    EXPECT_EQ(IsoDateText(MakeDate(1900, 1, 31)), "1900-01-31");
}

TEST(ParseDateText, AcceptsOnlyWholeValidDates) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"6/9/2004", true},   {"06/09/2004", true}, {"2/29/2004", true}, {"12/31/2101", true},
        {"2/29/2005", false}, {"13/1/2004", false}, {"0/1/2004", false}, {"6/9/04", false},
        {"6/9/2004 ", false}, {" 6/9/2004", false}, {"6/9", false},      {"", false},
        {"6-9-2004", false},  {"6/9/20045", false}, {"a/b/cdef", false}, {"6//2004", false},
        {"6/9/0999", false},  {"1/1/0000", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDateText(c.text).has_value(), c.ok);
    }
    // Leading zeros are taken on reading though DateText writes none, so a text need not come back
    // unchanged, but its date does.
    EXPECT_EQ(*ParseDateText("06/09/2004"), MakeDate(2004, 6, 9));
    // Every written date reads back as itself.
    for (Date d = MakeDate(1899, 12, 25); d < MakeDate(1901, 1, 10); d += std::chrono::days{1})
        ASSERT_EQ(ParseDateText(DateText(d)), d);
}

TEST(ParseIsoDate, AcceptsOnlyFullIsoDates) {
    EXPECT_EQ(ParseIsoDate("2005-02-09"), MakeDate(2005, 2, 9));
    EXPECT_FALSE(ParseIsoDate("2005-2-9"));
    EXPECT_FALSE(ParseIsoDate("2005-02-30"));
    EXPECT_FALSE(ParseIsoDate("2005-02-09T00"));
}

TEST(MakeDate, RejectsDaysThatDoNotExist) {
    EXPECT_THROW(MakeDate(2005, 2, 29), Error);
    EXPECT_THROW(MakeDate(2005, 0, 1), Error);
    // 1900 divides by 100 but not by 400, so it has no 29 February; 2000 has one.
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
}

TEST(ClockTimeText, TwelveHourClockWithSeconds) {
    // Hour 15 becomes 3 PM by taking off 12; hours 0 and 12 both show as 12, told apart by AM and
    // PM.
    EXPECT_EQ(ClockTimeText(15, 4, 5), "3:04:05 PM");
    EXPECT_EQ(ClockTimeText(0, 0, 0), "12:00:00 AM");
    EXPECT_EQ(ClockTimeText(12, 30, 59), "12:30:59 PM");
    EXPECT_EQ(ClockTimeText(11, 59, 59), "11:59:59 AM");
}

}  // namespace
}  // namespace orv
