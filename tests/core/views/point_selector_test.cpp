// The open point selector on the shipped reference data. The week of 2/6/2005 runs from a
// Xin day (stem 8) to a Ding day (stem 4).

#include "views/point_selector.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shipped_data.h"

namespace orv {
namespace {

using test::ShippedData;

std::vector<std::string> Find(const std::string& key, Date start = MakeDate(2005, 2, 6)) {
    return SelectorLines(ShippedData(), start, key);
}

// The index of the channel table's "Everyday" line; items.size() when there is none.
std::size_t EverydayItem(const SelectorList& list) {
    return static_cast<std::size_t>(
        std::find_if(list.items.begin(), list.items.end(),
                     [](const std::string& s) { return s.find("Everyday") != s.npos; }) -
        list.items.begin());
}

// Headings and blanks stand for nothing; result lines for at least one opening.
void ExpectSpansOnResultLinesOnly(const SelectorList& list) {
    ASSERT_EQ(list.spans.size(), list.items.size());
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        const bool line = list.items[i].size() > 6 && list.items[i].rfind("      ", 0) == 0;
        EXPECT_EQ(!list.spans[i].empty(), line) << list.items[i];
    }
}

TEST(SelectorLines, ListsDayDateAndPeriodInPaddedColumns) {
    // TE1 Guanchong opens at Ren-Zi on a Gui day, is the same-clan point of Ding-Chou, and
    // opens the first fifth of the San Jiao periods; "TE10 Tianjing" must not count.
    const std::vector<std::string> expected = {
        " ",
        "Heavenly Stem Adopting: ",
        // Tuesday's Zi period starts on Monday evening: the clock's date, and whose it is.
        "      Monday      2/7/2005     23:00-  0:59 (Zi of Tuesday)",
        "      Thursday    2/10/2005    1:00-  2:59",
        "      ",
        "Son Generating: ",
        "      Sunday      2/6/2005     3:00 - 3:23",
        "      Monday      2/7/2005     23:00 - 23:23 (Zi of Tuesday)",
        "      Thursday    2/10/2005    15:00 - 15:23",
        "      Saturday    2/12/2005    11:00 - 11:23",
        "      ",
    };
    EXPECT_EQ(Find("TE1"), expected);
}

TEST(SelectorLines, EarthlyBranchShowsOnlyTheLastMatchInColumnOrder) {
    // LU9 Taiyuan is the Tonify point of Mao (row 4) and an Even point of Yin (row 3); the
    // scan goes column by column, so Yin in the last column comes last.
    const auto items = Find("LU9 Taiyuan");
    const auto heading = std::find(items.begin(), items.end(), "Earthly Branch Adopting: ");
    ASSERT_NE(heading, items.end());
    ASSERT_LT(heading + 2, items.end());
    EXPECT_EQ(*(heading + 1), "      Everyday" + std::string(16, ' ') + " 3:00-  4:59");
    EXPECT_EQ(*(heading + 2), "      ");
}

TEST(SelectorLines, KeyRunningOnIntoADigitGivesTheNoMatchMessage) {
    // Every LU1.. in the tables is LU10 or LU11.
    const std::vector<std::string> message = {
        "There is no specific time ", "period with the asigned days ", "open to the acupoint LU1."};
    EXPECT_EQ(Find("LU1"), message);
    EXPECT_NE(Find("LU10"), Find("LU1"));
}

TEST(SelectorLines, EmptyKeyOpensEveryCellOfTheWeekFromAnyWeekday) {
    const auto items = Find("", MakeDate(2005, 2, 9));  // a Wednesday, not moved to Sunday
    // Per block: heading, one line per cell (7 days x 12 periods, x 5 for Son Generating;
    // one line for Earthly Branch), closing item.
    const struct {
        std::string heading;
        std::size_t lines;
    } blocks[] = {{"Heavenly Stem Adopting: ", 84},
                  {"Earthly Branch Adopting: ", 1},
                  {"Mysterious Turtle: ", 84},
                  {"Soaring: ", 84},
                  {"Son Generating: ", 420}};
    std::size_t at = 1;
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.heading);
        ASSERT_LT(at + b.lines + 1, items.size() + 1);
        EXPECT_EQ(items[at], b.heading);
        EXPECT_EQ(items[at + b.lines + 1], "      ");
        at += b.lines + 2;
    }
    EXPECT_EQ(items.size(), at);
    // The Zi period of Wednesday starts on Tuesday evening: the line gives the clock's date
    // and says whose period it is.
    EXPECT_EQ(items[2], "      Tuesday     2/8/2005     23:00-  0:59 (Zi of Wednesday)");
    EXPECT_EQ(items[86 + 2], "      Everyday" + std::string(16, ' ') + " 21:00- 22:59");
}

TEST(FindingPointsList, EveryItemHasTheSpansOfTheOpeningsItShows) {
    struct Case {
        const char* key;
        std::size_t item;            // an item to look at
        std::size_t spans;           // how many spans it stands for
        LocalDateTime firstStart;    // its first span's start
    };
    const Case cases[] = {
        // Tuesday's first period starts on Monday evening.
        {"TE1", 2, 1, {MakeDate(2005, 2, 7), 23, 0, 0}},
        {"TE1", 6, 1, {MakeDate(2005, 2, 6), 3, 0, 0}},
        // The channel table's one line stands for its period on every day of the week.
        {"LU9 Taiyuan", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const SelectorList list = FindingPointsList(ShippedData(), MakeDate(2005, 2, 6), c.key);
        EXPECT_EQ(list.items, Find(c.key));
        ExpectSpansOnResultLinesOnly(list);
        ASSERT_EQ(list.spans[c.item].size(), c.spans);
        if (c.spans > 0) {
            EXPECT_EQ(list.spans[c.item][0].start, c.firstStart);
        }
    }
    const SelectorList branch =
        FindingPointsList(ShippedData(), MakeDate(2005, 2, 6), "LU9 Taiyuan");
    const std::size_t everyday = EverydayItem(branch);
    ASSERT_LT(everyday, branch.items.size());
    const auto& spans = branch.spans[everyday];
    ASSERT_EQ(spans.size(), 7u);
    EXPECT_EQ(spans[0].start, (LocalDateTime{MakeDate(2005, 2, 6), 3, 0, 0}));
    EXPECT_EQ(spans[6].end, (LocalDateTime{MakeDate(2005, 2, 12), 5, 0, 0}));
    const SelectorList none = FindingPointsList(ShippedData(), MakeDate(2005, 2, 6), "LU1");
    EXPECT_EQ(none.spans, std::vector<std::vector<TimeSpan>>(3));
}

// Over several weeks the lines carry their spans too, so that the desktop marks the next
// opening in 2, 4 or 12 weeks as in one; the channel table's line stands for every day.
TEST(SelectorListOver, FourWeeksOfLinesWithTheirSpans) {
    const Date start = MakeDate(2005, 2, 6);
    const Date last = ShippedData().lunar.lastComputableDay();
    for (const char* key : {"TE1", "LU9 Taiyuan"}) {
        SCOPED_TRACE(key);
        const SelectorList list = SelectorListOver(ShippedData(), start, 28, key, last);
        EXPECT_EQ(list.items, SelectorLinesOver(ShippedData(), start, 28, key, last));
        ExpectSpansOnResultLinesOnly(list);
    }
    const SelectorList lu9 = SelectorListOver(ShippedData(), start, 28, "LU9 Taiyuan", last);
    const std::size_t everyday = EverydayItem(lu9);
    ASSERT_LT(everyday, lu9.items.size());
    const auto& spans = lu9.spans[everyday];
    ASSERT_EQ(spans.size(), 28u);
    EXPECT_EQ(spans[27].start, (LocalDateTime{MakeDate(2005, 3, 5), 3, 0, 0}));
}

TEST(NextOpeningItems, MarksWhatIsOpenNowElseWhatOpensFirst) {
    // TE1 in the week of 2/6/2005: items 2 (Heavenly Stem, Mon 23:00-1:00) and 7 (Son
    // Generating, Mon 23:00-23:24) open together; 6 is Sun 3:00-3:24, 9 Sat 11:00-11:24.
    const SelectorList te1 = FindingPointsList(ShippedData(), MakeDate(2005, 2, 6), "TE1");
    const SelectorList lu9 =
        FindingPointsList(ShippedData(), MakeDate(2005, 2, 6), "LU9 Taiyuan");
    const std::size_t everyday = EverydayItem(lu9);
    struct Case {
        const char* name;
        const SelectorList& list;
        LocalDateTime now;
        std::vector<std::size_t> marked;
    };
    const Date sun = MakeDate(2005, 2, 6), mon = MakeDate(2005, 2, 7), sat = MakeDate(2005, 2, 12);
    const Case cases[] = {
        {"before the week's first opening", te1, {MakeDate(2005, 2, 1), 12, 0, 0}, {6}},
        {"the day's first opening ahead", te1, {sun, 0, 0, 0}, {6}},
        {"an opening in progress", te1, {sun, 3, 23, 59}, {6}},
        {"its end is not in it", te1, {sun, 3, 24, 0}, {2, 7}},
        {"two systems open at once", te1, {mon, 22, 59, 0}, {2, 7}},
        {"the shorter one over", te1, {mon, 23, 30, 0}, {2}},
        {"the last opening in progress", te1, {sat, 11, 23, 0}, {9}},
        {"nothing left in the week", te1, {sat, 11, 24, 0}, {}},
        {"every day's period of a channel table", lu9, {sat, 4, 59, 0}, {everyday}},
        {"the channel table's last day over", lu9, {sat, 5, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> marked = NextOpeningItems(c.list.spans, AsSeconds(c.now));  // in UTC;
        if (&c.list == &lu9) {
            // Other systems open LU9 too; only the channel table's line is looked at here.
            marked.erase(std::remove_if(marked.begin(), marked.end(),
                                        [&](std::size_t i) { return i != everyday; }),
                         marked.end());
        }
        EXPECT_EQ(marked, c.marked);
    }
}

}  // namespace
}  // namespace orv
