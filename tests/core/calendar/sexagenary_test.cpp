/*
 * Checks the arithmetic that turns a date into a running day number and reads stem, branch,
 * weekday and two-hour periods off it. Stems run from 1 to 10, branches from 1 to 12 and weekdays
 * from 1 (Sunday) to 7, so a wrong offset in any of the cycles shows up on the known days. Year
 * stems and branches need only the year number.
 */
#include "calendar/sexagenary.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(DayNumber, CountsFromYearOnePlusSix) {
    EXPECT_EQ(DayNumber(MakeDate(1, 1, 1)), 6);
    EXPECT_EQ(DayNumber(MakeDate(2000, 1, 1)), 730125);
    // The closed formula with Y = year - 1, checked on a spread of days.
    for (Date d = MakeDate(1899, 1, 1); d < MakeDate(2103, 1, 1); d += std::chrono::days{97}) {
        const long y = YearOf(d) - 1;
        const long dayOfYear = (d - MakeDate(YearOf(d), 1, 1)).count();
        ASSERT_EQ(DayNumber(d), dayOfYear + 365 * y + y / 4 + y / 400 - y / 100 + 6);
        ASSERT_EQ(DateOfDayNumber(DayNumber(d)), d);
    }
}

TEST(Sexagenary, KnownDays) {
    struct Case {
        Date day;
        int stem, branch, weekday;
    } cases[] = {
        {MakeDate(2000, 1, 1), 5, 7, 7},     // Wu-Wu, Saturday
        {MakeDate(2005, 12, 25), 10, 8, 1},  // Gui-Wei, Sunday
        {MakeDate(1984, 2, 2), 3, 3, 5},     // Chinese New Year 1984, a Bing-Yin Thursday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DateText(c.day));
        const DayNo n = DayNumber(c.day);
        EXPECT_EQ(DayStem(n).number(), c.stem);
        EXPECT_EQ(DayBranch(n).number(), c.branch);
        EXPECT_EQ(WeekdayNumber(n), c.weekday);
    }
}

TEST(Sexagenary, PeriodsOfADay) {
    const DayNo n = DayNumber(MakeDate(2000, 1, 1));
    EXPECT_EQ(HourStem(n, 1).number(), 9);
    for (int p = 1; p <= 12; ++p) EXPECT_EQ(HourBranch(n, p).number(), p);
    // A Jia or Ji day starts with a Jia-Zi period; the next day's first period follows the
    // previous day's last one in the sixty cycle.
    for (DayNo d = n; d < n + 20; ++d) {
        // Twenty days meet each of the ten stems twice, so this condition holds four times.
        if (DayStem(d).number() == 1 || DayStem(d).number() == 6) {
            EXPECT_EQ(HourStem(d, 1).number(), 1);
        }
        // Twelve periods move the stem on by two a day: 1 January 2000 runs from stem 9 to 10 (9 +
        // 11 = 20), and the next day starts at FromRemainder(11), which is 1.
        EXPECT_EQ(HourStem(d + 1, 1).number(), Stem::FromRemainder(HourStem(d, 12).number() + 1).number());
    }
}

TEST(Sexagenary, StartHourAndPartners) {
    EXPECT_EQ(StartHour(1, 0), 23);
    EXPECT_EQ(StartHour(2, 0), 1);
    EXPECT_EQ(StartHour(12, 0), 21);
    // An offset of -1 starts the period an hour later, and 23 + 1 wraps to 0.
    EXPECT_EQ(StartHour(1, -1), 0);
    EXPECT_EQ(StartHour(12, -1), 22);
    // Index 0 is padding for the one-based branches. Partners add up to 3 or 15, such as 1 + 2 and
    // 3 + 12.
    const int partnerBranch[] = {0, 2, 1, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3};
    for (int b = 1; b <= 12; ++b)
        EXPECT_EQ(PartnerBranch(Branch::FromRemainder(b)).number(), partnerBranch[b]);
    const int partnerStem[] = {0, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5};
    for (int s = 1; s <= 10; ++s) EXPECT_EQ(PartnerStem(Stem::FromRemainder(s)).number(), partnerStem[s]);
}

TEST(Sexagenary, YearStemBranch) {
    EXPECT_EQ(YearStem(2005).number(), 2);
    EXPECT_EQ(YearBranch(2005).number(), 10);
    EXPECT_EQ(YearStem(2004).number(), 1);
    EXPECT_EQ(YearBranch(2004).number(), 9);
    EXPECT_EQ(YearStem(1984).number(), 1);
    EXPECT_EQ(YearBranch(1984).number(), 1);
}

}  // namespace
}  // namespace orv
