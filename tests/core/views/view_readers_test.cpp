// The small readers the views parse cell and summary texts with. They must give a value for
// every text the program writes and nothing (never a crash) for anything else.

#include <gtest/gtest.h>

#include <random>

#include "views/current_points.h"
#include "views/point_selector.h"

namespace orv {
namespace {

// Times become minutes after midnight, so 23:48 is 23 * 60 + 48 = 1428. An end smaller than the
// start, as in 1380 to 59, is valid and means the period runs over midnight. Blanks may stand
// around a time but not inside it, hours run to 23, minutes need two digits up to 59, and a second
// dash spoils the label.
TEST(ReadPeriodLabel, ReadsTheLayoutsOfBothKindsOfTable) {
    const struct {
        std::string label;
        std::optional<PeriodSpan> span;
    } cases[] = {
        {" 23:00-  0:59\r     Zi", PeriodSpan{23 * 60, 59}},
        {"  1:00-  2:59\r     Chou", PeriodSpan{60, 179}},
        {" 21:00- 22:59\r     Hai", PeriodSpan{21 * 60, 22 * 60 + 59}},
        {"23:48 - 0:11\r", PeriodSpan{23 * 60 + 48, 11}},
        {"0:12 - 0:35\r", PeriodSpan{12, 35}},
        {"1:00-2:59", PeriodSpan{60, 179}},  // no line break at all
        {"", std::nullopt},
        {"\r1:00-2:59", std::nullopt},  // only the first line counts
        {"1:00 2:59", std::nullopt},
        {"24:00-0:59", std::nullopt},
        {"1:60-2:59", std::nullopt},
        {"1:5-2:59", std::nullopt},
        {"-1:00-2:59", std::nullopt},
        {"1:00-2:59-3:00", std::nullopt},
        {"1 :00-2:59", std::nullopt},
        {"123:00-2:59", std::nullopt},
        {":00-2:59", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ReadPeriodLabel(c.label), c.span);
    }
}

// A start greater than the end marks a span over midnight, which holds the minutes from the start
// on and those up to the end: 1380 to 1439 and 0 to 59 for the night span. Since the end minute
// itself belongs to the span, 179 is inside the day span and 180 is already the next period's.
TEST(PeriodContains, IncludesBothEndsAndRunsOverMidnight) {
    const PeriodSpan day{60, 179};        // 1:00 to 2:59
    const PeriodSpan night{23 * 60, 59};  // 23:00 to 0:59
    const struct {
        PeriodSpan span;
        int minute;
        bool in;
    } cases[] = {
        {day, 59, false},     {day, 60, true},     {day, 179, true},    {day, 180, false},
        {night, 1379, false}, {night, 1380, true}, {night, 1439, true}, {night, 0, true},
        {night, 59, true},    {night, 60, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minute);
        EXPECT_EQ(PeriodContains(c.span, c.minute), c.in);
    }
}

// The wording matters as much as the dates: YearDesignation finds its way by "to", "is", "of" and
// the full stop, and takes the date after the first "to" as the old year's last day.
const char* const kSummary2005 =
    "Chinese Lunar Calendar: From 1/1/2005 to 2/8/2005 is the year of Monkey (Jia-Shen). From "
    "2/9/2005 to 12/31/2005 is the year of Rooster (Yi-You).";

// The two sides of the new year give texts of different shape. Up to and including the eve,
// 2/8/2005, the result is the bare name, "Monkey (Jia-Shen)". From 2/9/2005 on it is the rest of
// the summary from the second "of", full stop included.
TEST(YearDesignation, OldYearUpToTheEveNewYearFromTheNewYearOn) {
    // The closing sentence on the extra month shows that the later designation runs to the end of
    // the summary and does not stop at the first full stop after the name.
    const std::string leap2006 =
        "Chinese Lunar Calendar: From 1/1/2006 to 1/28/2006 is the year of Rooster (Yi-You). "
        "From 1/29/2006 to 12/31/2006 is the year of Dog (Bing-Xu). There is an extra 7th month "
        "for this year.";
    // The malformed summaries give no value on either side of the date: the one without a full
    // stop is asked about 3/1/2005, well after the eve, and still yields nothing.
    const struct {
        std::string summary;
        Date today;
        std::optional<std::string> designation;
    } cases[] = {
        {kSummary2005, MakeDate(2005, 1, 1), "Monkey (Jia-Shen)"},
        {kSummary2005, MakeDate(2005, 2, 8), "Monkey (Jia-Shen)"},
        {kSummary2005, MakeDate(2005, 2, 9), "of Rooster (Yi-You)."},
        {kSummary2005, MakeDate(2005, 12, 31), "of Rooster (Yi-You)."},
        {leap2006, MakeDate(2006, 1, 28), "Rooster (Yi-You)"},
        {leap2006, MakeDate(2006, 1, 29),
         "of Dog (Bing-Xu). There is an extra 7th month for this year."},
        {"", MakeDate(2005, 1, 1), std::nullopt},
        {"From 1/1/2005 to 2/8/2005 is", MakeDate(2005, 1, 1), std::nullopt},     // no "of"
        {"From 1/1/2005 to 2/8/2005 is of", MakeDate(2005, 3, 1), std::nullopt},  // no "."
        {"is to 2/8/2005 is of x.", MakeDate(2005, 1, 1), std::nullopt},  // "is" before "to"
        {"to 2/30/2005 is of x.", MakeDate(2005, 1, 1), std::nullopt},    // not a date
        {"to 2/8/2005 is . of", MakeDate(2005, 1, 1), std::nullopt},      // "." before "of"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summary + " / " + DateText(c.today));
        EXPECT_EQ(YearDesignation(c.summary, c.today), c.designation);
    }
}

// The breaks settle which part is which: the text before the first is the plain point, the text
// between them the mutual points, the text after the last the same clan. An absent part takes its
// label and comma with it. A text without breaks counts as the last part, so it gets the "Same
// Clan" label.
TEST(HeavenlyStemText, JoinsThePartsThatArePresent) {
    const struct {
        std::string cell;
        std::string text;
    } cases[] = {
        {"GB44 Zuqiaoyin\rSI1 Shaoze\rLR1 Dadun",
         "GB44 Zuqiaoyin, Mutual Open Points: SI1 Shaoze, Same Clan: LR1 Dadun"},
        {"\rSI1 Shaoze\r", "Mutual Open Points: SI1 Shaoze"},
        {"GB44 Zuqiaoyin\r\r", "GB44 Zuqiaoyin"},
        {"\r\rLR1 Dadun", "Same Clan: LR1 Dadun"},
        {"\r\r", ""},
        {"", ""},
        {"TE1 Guanchong", "Same Clan: TE1 Guanchong"},  // a text without breaks stays whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(HeavenlyStemText(c.cell), c.text);
    }
}

// The digit rule keeps a short point code from matching a longer one: in "LU10 Yuji" the key "LU1"
// is followed by 0, so the cell does not open LU1, while in "LU1 Zhongfu" a blank follows.
TEST(CellOpensPoint, FirstOccurrenceMustNotRunOnIntoADigit) {
    const struct {
        std::string cell, key;
        bool opens;
    } cases[] = {
        {"LU10 Yuji", "LU1", false},
        {"LU1 Zhongfu", "LU1", true},
        {"KI6 Zhaohai; LU7 Lieque", "LU7", true},
        {"KI6 Zhaohai; LU7", "LU7", true},         // the key ends the cell
        {"LU10 Yuji, LU1 Zhongfu", "LU1", false},  // only the first occurrence is looked at
        {"LU9 Taiyuan", "lu9", false},             // case counts
        {"LU9 Taiyuan", "", true},
        {"9 Taiyuan", "", false},  // the empty key is followed by the first character
        {"", "", false},
        {"", "LU9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.cell + "' / '" + c.key + "'");
        EXPECT_EQ(CellOpensPoint(c.cell, c.key), c.opens);
    }
}

// Random texts built from the characters the readers look for: any answer is fine, a crash
// or a sanitizer report is not.
TEST(ViewReaders, SurviveArbitraryText) {
    // Holds the digits and separators of labels and dates, the letters of "to", "is" and "of", the
    // line break, and a few others, so random texts often come close to a readable one.
    const std::string alphabet = "0123456789:- \r.toisf/()x";
    // The fixed seed, with plain remainders in place of library distributions, gives the same
    // texts on every run and platform, so a failure can be repeated.
    std::mt19937 rng(20050209);
    for (int i = 0; i < 20000; ++i) {
        // Lengths run from 0 to 39, so the empty text is tried too.
        std::string s(rng() % 40, ' ');
        for (char& ch : s) ch = alphabet[rng() % alphabet.size()];
        // Whatever is accepted must lie within one day, whose last minute, 23:59, is 1439.
        if (auto span = ReadPeriodLabel(s)) {
            EXPECT_LT(span->start, 1440);
            EXPECT_LT(span->end, 1440);
        }
        YearDesignation(s, MakeDate(2005, 2, 9));
        HeavenlyStemText(s);
        // The key is the text's own beginning, so it is found at once and the check of the
        // character after it gets exercised; texts of one or two characters give an empty key.
        CellOpensPoint(s, s.substr(0, s.size() / 3));
    }
}

}  // namespace
}  // namespace orv
