// Whole weeks on the shipped database, compared with reviewed golden files, and cells
// checked against openings derived by hand from the classical tables.
// ORVANTA_UPDATE_GOLDEN=1 rewrites the golden files instead of comparing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "calendar/sexagenary.h"
#include "shipped_data.h"
#include "weekly/week_table.h"

namespace orv {
namespace {

using std::chrono::days;
using test::ShippedData;

// One cell per line, "\r" and "\\" written as escapes, so that a diff shows every byte.
std::string Escaped(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\r')
            out += "\\r";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '\\')
            out += "\\\\";
        else
            out += ch;
    }
    return out;
}

std::string Numbers(const std::vector<int>& v) {
    std::string out;
    for (int x : v) out += " " + std::to_string(x);
    return out;
}

std::string Serialized(const WeekTable& t) {
    std::string out = "StartDate " + DateText(t.StartDate) + "\nEndDate " + DateText(t.EndDate) +
                      "\nTechniqueIndex " + std::to_string(t.TechniqueIndex) + "\nGridRows " +
                      std::to_string(t.GridRows) + "\nGridCols " + std::to_string(t.GridCols) +
                      "\nDaylightOffset " + std::to_string(t.DaylightOffset) +
                      "\nDaylightSavingsTime " + (t.daylightLabelVisible ? "shown" : "hidden") +
                      "\nrowHeights" + Numbers(t.rowHeights) + "\ncolWidths" +
                      Numbers(t.colWidths) + "\n";
    for (int r = 0; r < t.GridRows; ++r) {
        for (int c = 0; c < t.GridCols; ++c) {
            out += "[" + std::to_string(r) + "," + std::to_string(c) + "] " +
                   Escaped(JoinedLines(t.cell(r, c))) + "\n";  // the stored form
        }
    }
    return out;
}

// The week as the program shows it in the zone tz (the system zone).
WeekTable FillIn(const std::string& tz, Date start, int system) {
    test::ScopedTimeZone zone(tz);
    return FillWeekTable(ShippedData(), start, start + days{6}, SystemOfStoredNumber(system));
}

struct GoldenCase {
    const char* file;
    const char* tz;
    int year, month, day, system;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.file;
}

class GoldenWeek : public testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenWeek, MatchesTheReviewedTable) {
    const GoldenCase& c = GetParam();
    const WeekTable t = FillIn(c.tz, MakeDate(c.year, c.month, c.day), c.system);
    const std::string actual = Serialized(t);
    const auto path = test::SourceDir() / "tests/data/golden" / c.file;
    const char* update = std::getenv("ORVANTA_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "rewrote " << path;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " (run with ORVANTA_UPDATE_GOLDEN=1)";
    EXPECT_EQ(actual, test::ReadFile(path)) << "differs from " << path;
}

// 25 Dec 2005: an ordinary week (lunar months 11 and 12). 19 Mar 2023: the leap second
// month starts on the Wednesday. 9 Jun 2004: a week from a Wednesday. 12 Jun 2005 in New
// York: daylight saving, labels an hour later.
INSTANTIATE_TEST_SUITE_P(
    Weeks, GoldenWeek,
    testing::Values(GoldenCase{"week-2005-12-25-s0.txt", "UTC", 2005, 12, 25, 0},
                    GoldenCase{"week-2005-12-25-s1.txt", "UTC", 2005, 12, 25, 1},
                    GoldenCase{"week-2005-12-25-s2.txt", "UTC", 2005, 12, 25, 2},
                    GoldenCase{"week-2005-12-25-s3.txt", "UTC", 2005, 12, 25, 3},
                    GoldenCase{"week-2005-12-25-s4.txt", "UTC", 2005, 12, 25, 4},
                    GoldenCase{"week-2023-03-19-s0.txt", "UTC", 2023, 3, 19, 0},
                    GoldenCase{"week-2023-03-19-s3.txt", "UTC", 2023, 3, 19, 3},
                    GoldenCase{"week-2004-06-09-s2.txt", "UTC", 2004, 6, 9, 2},
                    GoldenCase{"week-2004-06-09-s4.txt", "UTC", 2004, 6, 9, 4},
                    GoldenCase{"week-2005-06-12-ny-s0.txt", "America/New_York", 2005, 6, 12, 0},
                    GoldenCase{"week-2005-06-12-ny-s1.txt", "America/New_York", 2005, 6, 12, 1},
                    GoldenCase{"week-2005-06-12-ny-s3.txt", "America/New_York", 2005, 6, 12, 3},
                    GoldenCase{"week-2005-06-12-ny-s4.txt", "America/New_York", 2005, 6, 12, 4}),
    [](const testing::TestParamInfo<GoldenCase>& param) {
        std::string name = param.param.file;
        name = name.substr(0, name.find('.'));
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// Openings worked out by hand from the sixty-opening table, the partner stems and the
// partner periods, for the week of 25 Dec 2005 (Gui-Wei, Jia-Shen, Yi-You, ...).
TEST(HeavenlyStemOnShippedData, CellsFollowTheClassicalCycle) {
    struct Case {
        const char* why;
        int day, period;  // December 2005, period 1..12
        const char* expected;
    };
    const Case cases[] = {
        {"Gui day, Ren-Zi: the Ren cycle's TE1 past midnight; clan Ding-Chou on a Geng day", 25, 1,
         "TE1 Guanchong\r\rHT3 Shaohai"},
        {"Gui day, Gui-Hai: KI1; clan Wu-Yin, first found on a Yi day", 25, 12,
         "KI1 Yongquan\r\rST43 Xiangu, GB40 Qiuxu"},
        {"Jia day, Jia-Zi: nothing own; mutual Ji day GB38; clan Ji-Chou on a Bing day", 26, 1,
         "\rGB38 Yangfu\rSP3 Taibai, LR3 Taichong"},
        {"Yi day, Bing-Zi: the Jia cycle's SI2 past midnight; clan Xin-Chou on a Ren day", 27, 1,
         "SI2 Qiangu\r\rPC3 Quze"},
        {"Jia day, Jia-Xu: the Jia cycle opens with GB44; clan Ji-Mao on a Geng day", 26, 11,
         "GB44 Zuqiaoyin\r\rPC5 Jianshi"},
    };
    const WeekTable t = FillIn("UTC", MakeDate(2005, 12, 25), kHeavenlyStem);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(JoinedLines(t.cell(c.period, c.day - 24)), c.expected);
    }
}

// Each of the sixty openings is keyed to a day and hour that exist, so over ten days
// (every day stem once) line 1 shows sixty points: six on a Jia day, two on a Gui day.
TEST(HeavenlyStemOnShippedData, TenDaysShowEverySixtyOpeningsOnce) {
    const Date start = MakeDate(2005, 12, 25);  // Gui
    const WeekTable a = FillIn("UTC", start, kHeavenlyStem);
    const WeekTable b = FillIn("UTC", start + days{7}, kHeavenlyStem);
    int total = 0;
    std::array<int, 11> byStem{};
    for (int k = 0; k < 10; ++k) {
        const WeekTable& t = k < 7 ? a : b;
        const int column = k % 7 + 1;
        const Stem stem = DayStem(DayNumber(start + days{k}));
        for (int p = 1; p <= 12; ++p) {
            const CellLines& cell = t.cell(p, column);
            ASSERT_EQ(cell.size(), 3u);  // own, mutual, same clan
            if (cell.front().empty()) continue;
            ++total;
            ++byStem[stem.number()];
        }
    }
    EXPECT_EQ(total, 60);
    EXPECT_EQ(byStem[1], 6);
    EXPECT_EQ(byStem[10], 2);
}

}  // namespace
}  // namespace orv
