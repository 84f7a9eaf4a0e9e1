// The shipped reference data: its content follows the classical rules, and the tables agree
// with one another.

#include "refdata/reference_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "calendar/sexagenary.h"
#include "shipped_data.h"

namespace orv {
namespace {

using test::ShippedData;

std::vector<std::string> SplitPoints(const std::string& cell) {
    std::vector<std::string> points;
    std::size_t start = 0;
    for (std::size_t at; (at = cell.find(", ", start)) != std::string::npos; start = at + 2)
        points.push_back(cell.substr(start, at - start));
    points.push_back(cell.substr(start));
    return points;
}

TEST(ShippedReferenceData, NamesAndSmallTables) {
    const ReferenceTables& t = ShippedData().tables;
    EXPECT_EQ(t.BranchNames[1], "Zi");
    EXPECT_EQ(t.BranchNames[12], "Hai");
    EXPECT_EQ(t.StemNames[1], "Jia");
    EXPECT_EQ(t.StemNames[10], "Gui");
    EXPECT_EQ(t.ZodiacNames[8], "Goat");
    EXPECT_EQ(t.MonthNames[1], Value("January"));
    EXPECT_EQ(t.MonthNames[12], Value("December"));
    const char* techniques[] = {
        "Heavenly Stem Adopting", "Earthly Branch Adopting", "Mysterious Turtle",  "Soaring",
        "Son Generating",         "Chinese Calendar",        "Current Open Points"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(t.TechniqueNames[i], Value(techniques[i])) << i;

    EXPECT_EQ(t.LingGuiTable[0][1], Value("BL62 Shenmai"));
    EXPECT_EQ(t.LingGuiTable[1][9], Value("KI6 Zhaohai"));
    EXPECT_TRUE(t.LingGuiTable[0][0].IsEmpty());
    EXPECT_EQ(t.SoaringTable[0][10], Value("BL62 Shenmai"));
    EXPECT_EQ(t.YangziTable[10][3], Value("HT7 Shenmen, KI3 Taixi, PC7 Daling"));
    EXPECT_EQ(t.YangziTable[12][5], Value("PC3 Quze"));

    // The turtle numbers of the songs; the stem columns of rows 11 and 12 hold 0.
    const int expected[13][4] = {{},
                                 {10, 7, 9, 9},
                                 {9, 10, 8, 8},
                                 {7, 8, 7, 7},
                                 {8, 8, 6, 6},
                                 {7, 10, 5, 5},
                                 {10, 7, 9, 4},
                                 {9, 7, 8, 9},
                                 {7, 10, 7, 8},
                                 {8, 9, 6, 7},
                                 {7, 9, 5, 6},
                                 {0, 10, 0, 5},
                                 {0, 7, 0, 4}};
    for (int r = 1; r <= 12; ++r) {
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE("row " + std::to_string(r) + ", column " + std::to_string(c));
            EXPECT_TRUE(t.StemBranchPointTable[r][c].IsNumber());
            EXPECT_EQ(t.StemBranchPointTable[r][c].AsNumber(), expected[r][c]);
        }
    }
}

TEST(ShippedReferenceData, ListsAndNaZi) {
    const ReferenceData& d = ShippedData();
    EXPECT_EQ(d.nazi.columnNames,
              (std::vector<std::string>{"Meridian", "Tonify", "Sedate", "Even or Missed"}));
    ASSERT_EQ(d.nazi.rows.size(), 12u);
    EXPECT_EQ(d.nazi.rows[0][0], Value("Gallbladder (GB)"));
    EXPECT_EQ(d.nazi.rows[11][3], Value("TE6 Zhigou, TE4 Yangchi"));
    for (const auto& nulls : d.nazi.isNull)
        EXPECT_EQ(std::count(nulls.begin(), nulls.end(), true), 0);

    ASSERT_EQ(d.years.size(), 201u);
    EXPECT_EQ(d.years.front(), 1900);
    EXPECT_EQ(d.years.back(), 2100);
    EXPECT_TRUE(std::is_sorted(d.years.begin(), d.years.end()));
    ASSERT_EQ(d.monthList.size(), 12u);
    EXPECT_EQ(d.monthList.front(), "January");
    EXPECT_EQ(d.acupoints.front(), "LU5 Chize");  // the point chooser shows it at start

    EXPECT_EQ(d.lunar.firstDay(), MakeDate(1900, 1, 1));
    EXPECT_EQ(d.lunar.lastDay(), MakeDate(2102, 1, 31));
}

// Each day stem opens a cycle of six openings, one every other period, starting at the last
// period of its own day whose hour stem is the day stem; the cycle runs on into the next
// day, and the table keys each opening by the day on which its hour falls.
TEST(ShippedReferenceData, NajiaOpeningsFollowTheCyclesAndTheirHours) {
    const ReferenceTables& t = ShippedData().tables;
    int filled = 0;
    for (int s = 1; s <= 10; ++s)
        for (int h = 1; h <= 10; ++h)
            for (int b = 1; b <= 12; ++b) filled += !t.NajiaTable(s, h, b).IsEmpty();
    EXPECT_EQ(filled, 60);  // so the walk below accounts for every entry

    std::vector<int> openingsPerDay(11, 0);
    for (int s = 1; s <= 10; ++s) {
        DayNo n = s;  // a day whose stem is s
        int p = 12;
        while (HourStem(n, p).number() != s) --p;
        for (int k = 0; k < 6; ++k, p += 2) {
            if (p > 12) {
                p -= 12;
                ++n;
            }
            const int day = DayStem(n).number();
            const Value& cell =
                t.NajiaTable(day, HourStem(n, p).number(), HourBranch(n, p).number());
            SCOPED_TRACE("cycle " + std::to_string(s) + ", opening " + std::to_string(k + 1));
            ASSERT_FALSE(cell.IsEmpty());
            ++openingsPerDay[day];
            // Son Generating compresses the first five openings of the cycle into one period.
            if (k < 5) {
                EXPECT_EQ(cell, t.YangziTable[s][k + 1]);
            }
            // The sixth opening is the San Jiao point on yang days, the Pericardium point on yin.
            if (k == 5) {
                EXPECT_EQ(cell.AsText().substr(0, 2), s % 2 ? "TE" : "PC");
            }
        }
    }
    EXPECT_EQ(openingsPerDay[1], 6);   // Jia
    EXPECT_EQ(openingsPerDay[10], 2);  // Gui: Ren-Zi and Gui-Hai
    // A Yi day's Zi hour is Bing-Zi, the second opening of the Jia cycle.
    EXPECT_EQ(t.NajiaTable(2, 3, 1), Value("SI2 Qiangu"));
}

TEST(ShippedReferenceData, AcuPointListsExactlyThePointsTheSystemsOpen) {
    const ReferenceData& d = ShippedData();
    const ReferenceTables& t = d.tables;
    std::set<std::string> opened;
    auto add = [&](const Value& v) {
        if (v.IsEmpty()) return;
        for (const auto& p : SplitPoints(v.AsText())) opened.insert(p);
    };
    t.NajiaTable.ForEach([&](int, int, int, const Value& v) { add(v); });
    for (const auto& row : t.YangziTable)
        for (const Value& v : row) add(v);
    for (int c = 0; c < 2; ++c) {
        for (const Value& v : t.LingGuiTable[c]) add(v);
        for (const Value& v : t.SoaringTable[c]) add(v);
    }
    for (const auto& row : d.nazi.rows)
        for (std::size_t c = 1; c < row.size(); ++c) add(row[c]);  // column 0 names the channel

    const std::set<std::string> listed(d.acupoints.begin(), d.acupoints.end());
    EXPECT_EQ(listed.size(), d.acupoints.size()) << "a point is listed twice";
    EXPECT_EQ(listed, opened);

    // Channel order, then number: "LU5 Chize" sorts as (0, 5).
    const std::vector<std::string> channels = {"LU", "LI", "ST", "SP", "HT", "SI",
                                               "BL", "KI", "PC", "TE", "GB", "LR"};
    auto key = [&](const std::string& point) {
        const std::size_t digits = point.find_first_of("0123456789");
        const auto channel = std::find(channels.begin(), channels.end(), point.substr(0, digits));
        return std::make_pair(channel - channels.begin(), std::stoi(point.substr(digits)));
    };
    for (std::size_t i = 1; i < d.acupoints.size(); ++i)
        EXPECT_LT(key(d.acupoints[i - 1]), key(d.acupoints[i])) << d.acupoints[i];
    for (const auto& p : d.acupoints) EXPECT_LT(key(p).first, 12) << "unknown channel in " << p;
}

}  // namespace
}  // namespace orv
