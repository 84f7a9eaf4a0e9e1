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
    return FindingPoints(ShippedData(), {}, start, key);
}

TEST(FindingPoints, ListsDayDateAndPeriodInPaddedColumns) {
    // TE1 Guanchong opens at Ren-Zi on a Gui day, is the same-clan point of Ding-Chou, and
    // opens the first fifth of the San Jiao periods; "TE10 Tianjing" must not count.
    const std::vector<std::string> expected = {
        " ",
        "Heavenly Stem Adopting: ",
        "      Tuesday     2/8/2005     23:00-  0:59",
        "      Thursday    2/10/2005    1:00-  2:59",
        "      ",
        "Son Generating: ",
        "      Sunday      2/6/2005     3:00 - 3:23",
        "      Tuesday     2/8/2005     23:00 - 23:23",
        "      Thursday    2/10/2005    15:00 - 15:23",
        "      Saturday    2/12/2005    11:00 - 11:23",
        "      ",
    };
    EXPECT_EQ(Find("TE1"), expected);
}

TEST(FindingPoints, EarthlyBranchShowsOnlyTheLastMatchInColumnOrder) {
    // LU9 Taiyuan is the Tonify point of Mao (row 4) and an Even point of Yin (row 3); the
    // scan goes column by column, so Yin in the last column comes last.
    const auto items = Find("LU9 Taiyuan");
    const auto heading = std::find(items.begin(), items.end(), "Earthly Branch Adopting: ");
    ASSERT_NE(heading, items.end());
    ASSERT_LT(heading + 2, items.end());
    EXPECT_EQ(*(heading + 1), "      Everyday" + std::string(16, ' ') + " 3:00-  4:59");
    EXPECT_EQ(*(heading + 2), "      ");
}

TEST(FindingPoints, KeyRunningOnIntoADigitGivesTheNoMatchMessage) {
    // Every LU1.. in the tables is LU10 or LU11.
    const std::vector<std::string> message = {
        "There is no specific time ", "period with the asigned days ", "open to the acupoint LU1."};
    EXPECT_EQ(Find("LU1"), message);
    EXPECT_NE(Find("LU10"), Find("LU1"));
}

TEST(FindingPoints, EmptyKeyOpensEveryCellOfTheWeekFromAnyWeekday) {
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
    EXPECT_EQ(items[2], "      Wednesday   2/9/2005     23:00-  0:59");
    EXPECT_EQ(items[86 + 2], "      Everyday" + std::string(16, ' ') + " 21:00- 22:59");
}

}  // namespace
}  // namespace orv
