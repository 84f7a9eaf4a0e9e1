// The point rules of the five systems and the time labels, on small in-code tables.

#include "weekly/systems.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "calendar/sexagenary.h"
#include "common/error.h"

namespace orv {
namespace {

// Shorthand for the tables of cases below, which pass stems as 1 to 10 and branches as 1 to 12.
Stem S(int n) {
    return Stem::FromRemainder(n);
}
Branch B(int n) {
    return Branch::FromRemainder(n);
}

// PeriodLabel takes the starting hour, not the period's number, so a daylight shift is expressed
// by passing 0 instead of 23 for Zi. The end is the next hour's 59th minute, with the hour wrapped
// at 24.
TEST(PeriodLabels, TwoHourLabelsRightAlignHoursInThreeCharacters) {
    EXPECT_EQ(PeriodLabel(23, "Zi"), " 23:00-  0:59\r     Zi");
    EXPECT_EQ(PeriodLabel(1, "Chou"), "  1:00-  2:59\r     Chou");
    EXPECT_EQ(PeriodLabel(21, "Hai"), " 21:00- 22:59\r     Hai");
    EXPECT_EQ(PeriodLabel(0, "Zi"), "  0:00-  1:59\r     Zi");
    EXPECT_EQ(PeriodLabel(22, "Hai"), " 22:00- 23:59\r     Hai");
}

TEST(PeriodLabels, SubPeriodLabelsCrossTheHourAndMidnight) {
    const std::array<std::string, 5> standardZi = {
        "23:00 - 23:23\r", "23:24 - 23:47\r", "23:48 - 0:11\r", "0:12 - 0:35\r", "0:36 - 0:59\r"};
    EXPECT_EQ(SubPeriodLabels(23), standardZi);
    const std::array<std::string, 5> daylightZi = {
        "0:00 - 0:23\r", "0:24 - 0:47\r", "0:48 - 1:11\r", "1:12 - 1:35\r", "1:36 - 1:59\r"};
    EXPECT_EQ(SubPeriodLabels(0), daylightZi);
    // Index 2 is the third part: it starts 48 minutes after 9:00 and its last minute is 23 later,
    // 10:11.
    EXPECT_EQ(SubPeriodLabels(9)[2], "9:48 - 10:11\r");
}

// The labels are written digit by digit; every hour of the day must give the printf layouts.
TEST(PeriodLabels, EveryStartHourGivesThePrintfLayouts) {
    for (int h = 0; h < 24; ++h) {
        SCOPED_TRACE(h);
        char want[48];
        std::snprintf(want, sizeof want, "%3d:%02d-%3d:%02d\r     Wei", h, 0, (h + 1) % 24, 59);
        EXPECT_EQ(PeriodLabel(h, "Wei"), want);
        const auto parts = SubPeriodLabels(h);
        for (int k = 0; k < 5; ++k) {
            // Minutes are counted from midnight and wrapped only when printed. For h = 23 and k =
            // 2, a is 1428 and b is 1451, which print as 23:48 and 0:11.
            const int a = h * 60 + 24 * k, b = a + 23;
            std::snprintf(want, sizeof want, "%d:%02d - %d:%02d\r", a / 60 % 24, a % 60,
                          b / 60 % 24, b % 60);
            EXPECT_EQ(parts[k], want) << "part " << k + 1;
        }
    }
}

// NajiaTable entries are set per case; the cell must show own, partner, then same clan.
TEST(HeavenlyStem, ThreeLinesWithSameClanSearchAfterTheOwnStem) {
    // One opening to place in NajiaTable, keyed by day stem, hour stem and hour branch.
    struct Entry {
        int day, hour, branch;
        const char* text;
    };
    struct Case {
        const char* name;
        int dayStem, hourStem, hourBranch;
        std::vector<Entry> entries;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing anywhere gives two CRs", 1, 1, 1, {}, "\r\r"},
        {"own, partner (stem 6) and same clan in partner period Ji-Chou",
         1,
         1,
         1,
         {{1, 1, 1, "own"}, {6, 1, 1, "mutual"}, {4, 6, 2, "clan"}},
         "own\rmutual\rclan"},
        {"no own opening: the cell begins with CR", 2, 3, 1, {{7, 3, 1, "mutual"}}, "\rmutual\r"},
        {"first stem after the own one wins, not the lowest",
         4,
         1,
         1,
         {{2, 6, 2, "two"}, {7, 6, 2, "seven"}, {9, 6, 2, "nine"}},
         "\r\rseven"},
        {"stem 10 searches 1..9 in order",
         10,
         1,
         1,
         {{3, 6, 2, "three"}, {1, 6, 2, "one"}},
         "\r\rone"},
        {"the own stem is never tried for line 3",
         5,
         1,
         1,
         {{5, 6, 2, "own-partner-period"}},
         "\r\r"},
        {"the partner stem counts as another stem",
         5,
         1,
         1,
         {{10, 6, 2, "partner day"}},
         "\r\rpartner day"},
        {"branch 3 pairs with 12", 1, 3, 3, {{2, 8, 12, "Xin-Hai"}}, "\r\rXin-Hai"},
        {"branch 12 pairs with 3", 1, 8, 12, {{2, 3, 3, "Bing-Yin"}}, "\r\rBing-Yin"},
        {"an empty text does not stop the search",
         1,
         1,
         1,
         {{2, 6, 2, ""}, {3, 6, 2, "three"}},
         "\r\rthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh tables for each case keep one case's openings from being found by the search of
        // the next.
        ReferenceTables t;
        for (const Entry& e : c.entries) t.NajiaTable(e.day, e.hour, e.branch) = Value(e.text);
        // The three lines are always joined by two CRs, so an empty line keeps its place and a
        // reader can still tell which line a text belongs to.
        EXPECT_EQ(HeavenlyStemCell(t, S(c.dayStem), S(c.hourStem), B(c.hourBranch)), c.expected);
    }
}

// Rows of Pointforstembranch chosen so that the four numbers add up to a wanted sum.
ReferenceTables TurtleTables(double dayStemNumber) {
    ReferenceTables t;
    // Each text carries its row number, so the cell itself tells which row was read.
    for (int r = 1; r <= 9; ++r) {
        t.LingGuiTable[0][r] = Value("host" + std::to_string(r));
        t.LingGuiTable[1][r] = Value("guest" + std::to_string(r));
    }
    t.StemBranchPointTable[1][0] = Value(dayStemNumber);  // day stem 1 or 2 -> row 1 or 2
    // Both stem rows get the same number, so a case can change the parity of the day stem without
    // changing the sum.
    t.StemBranchPointTable[2][0] = Value(dayStemNumber);
    t.StemBranchPointTable[1][1] = Value(1.0);  // day branch 1
    t.StemBranchPointTable[1][2] = Value(2.0);  // hour stem 1
    t.StemBranchPointTable[1][3] = Value(3.0);  // hour branch 1
    return t;
}

// The sum is divided by 9 on odd day stems and by 6 on even ones, and a remainder of 0 reads as
// the divisor itself, since rows start at 1. The same sum of 7 therefore gives row 7 on stem 1 but
// row 1 on stem 2.
TEST(MysteriousTurtle, SumReducedByNineOnOddStemsAndBySixOnEvenStems) {
    struct Case {
        int dayStem;
        double firstNumber;  // the sum is this + 6
        int turtle;
    };
    const Case cases[] = {
        {1, 1, 7},   // 7 mod 9
        {1, 3, 9},   // 9: a multiple of 9 reads as row 9
        {1, 12, 9},  // 18
        {1, 4, 1},   // 10
        {2, 1, 1},   // 7 mod 6
        {2, 0, 6},   // 6: a multiple of 6 reads as row 6
        {2, 6, 6},   // 12
        {2, 2, 2},   // 8: the odd-day row 8 is out of reach
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stem " << c.dayStem << " sum " << c.firstNumber + 6);
        const ReferenceTables t = TurtleTables(c.firstNumber);
        EXPECT_EQ(TurtleNumber(t, S(c.dayStem), B(1), S(1), B(1)), c.turtle);
        const std::string r = std::to_string(c.turtle);
        // The cell must use the row TurtleNumber returned, for host and guest alike.
        EXPECT_EQ(MysteriousTurtleCell(t, S(c.dayStem), B(1), S(1), B(1)),
                  "host" + r + "; guest" + r);
    }
}

TEST(MysteriousTurtle, MissingTextsStillJoinWithOneSeparator) {
    ReferenceTables t = TurtleTables(3);  // sum 9 on stem 1 -> row 9
    // The host text goes missing only further down, so the first check shows that the separator
    // stays even with nothing after it.
    t.LingGuiTable[1][9] = Value();
    EXPECT_EQ(MysteriousTurtleCell(t, S(1), B(1), S(1), B(1)), "host9; ");
    t.LingGuiTable[0][9] = Value();
    EXPECT_EQ(MysteriousTurtleCell(t, S(1), B(1), S(1), B(1)), "; ");
}

TEST(MysteriousTurtle, ASumThatCannotChooseARowIsADataErrorNamingTheTable) {
    // With the fixed 6 added the sums are -14, which is negative, and 6.5, which is not whole;
    // neither may be rounded or wrapped into a row.
    for (double bad : {-20.0, 0.5}) {
        SCOPED_TRACE(bad);
        const ReferenceTables t = TurtleTables(bad);
        try {
            TurtleNumber(t, S(1), B(1), S(1), B(1));
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Data);
            EXPECT_NE(std::string(e.what()).find("Pointforstembranch"), std::string::npos)
                << e.what();
        }
    }
}

// The first index chooses the half of the pair, the second is the hour stem. Stem 3 has no texts
// here, yet the separator is still written.
TEST(Soaring, PairOfTheHourStemOrSeparatorAlone) {
    ReferenceTables t;
    t.SoaringTable[0][10] = Value("SP4 Gongsun");
    t.SoaringTable[1][10] = Value("PC6 Neiguan");
    EXPECT_EQ(SoaringCell(t, S(10)), "SP4 Gongsun; PC6 Neiguan");
    EXPECT_EQ(SoaringCell(t, S(3)), "; ");
}

TEST(SonGenerating, EveryDayHasExactlyOneSpecialPeriod) {
    // Sixty consecutive days run through every day stem-branch.
    for (DayNo n = 730125; n < 730125 + 60; ++n) {
        int specials = 0, specialPeriod = 0;
        for (int p = 1; p <= 12; ++p) {
            // Rows 1 to 10 belong to the hour stems; 11 and 12 are the special rows that replace
            // them in one period of the day.
            if (YangziRow(DayStem(n), HourStem(n, p), HourBranch(n, p)) >= 11) {
                ++specials;
                specialPeriod = p;
            }
        }
        SCOPED_TRACE(testing::Message() << "day " << n << ", stem " << DayStem(n).number());
        EXPECT_EQ(specials, 1);
        // A fixed point for the search: on stem 2 days the special period must be the ninth, not
        // merely unique.
        if (DayStem(n).number() == 2) {
            EXPECT_EQ(specialPeriod, 9);
        }
        // The parity of the day stem decides which special row applies: 12 on odd stems, 11 on
        // even ones.
        const int expectedRow = DayStem(n).odd() ? 12 : 11;
        EXPECT_EQ(YangziRow(DayStem(n), HourStem(n, specialPeriod), HourBranch(n, specialPeriod)),
                  expectedRow);
    }
}

TEST(SonGenerating, StemRowWithPartnerOrSpecialRowAlone) {
    ReferenceTables t;
    // Row 3 and its partner 8, five further on, make an ordinary pair, and 11 is a special row.
    // The other rows stay empty for the missing-row checks at the end.
    for (int r : {3, 8, 11}) {
        for (int k = 1; k <= 5; ++k)
            t.YangziTable[r][k] = Value("r" + std::to_string(r) + "k" + std::to_string(k));
    }
    // Hour stem 3 on a stem 1 day is an ordinary period, so each of the five cells joins rows 3
    // and 8. Array index 0 holds part 1, hence k1 in the first and k5 in the last.
    const auto plain = SonGeneratingCells(t, S(1), S(3), B(5));
    EXPECT_EQ(plain[0], "r3k1; r8k1");
    EXPECT_EQ(plain[4], "r3k5; r8k5");
    // Day stem 6, Wu-Chen (5, 5): the San Jiao row alone, no separator.
    EXPECT_EQ(SonGeneratingCells(t, S(6), S(5), B(5))[2], "r11k3");
    // Missing rows: both stem rows gone reads "; ", a missing special row reads "".
    EXPECT_EQ(SonGeneratingCells(t, S(1), S(1), B(1))[0], "; ");
    // On a stem 1 day this period reads special row 12, which was not filled. A special row stands
    // alone, so its absence leaves no separator behind.
    EXPECT_EQ(SonGeneratingCells(t, S(1), S(10), B(10))[0], "");
}

}  // namespace
}  // namespace orv
