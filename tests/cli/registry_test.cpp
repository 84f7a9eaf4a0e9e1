// A sixth, test-only system registered as docs/architecture.md says (a rule and one registry
// entry) shows in the systems listing, the week, current points and the selector without
// an edit anywhere else; and the structured output of the five.

#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/sexagenary.h"
#include "printing/print_records.h"
#include "scoped_system.h"
#include "shipped_data.h"
#include "structured_output.h"
#include "test_support.h"
#include "views/current_points.h"
#include "views/point_selector.h"
#include "weekly/week_format.h"
#include "weekly/week_table.h"

namespace orv::test {
namespace {

using std::chrono::days;

constexpr System kTestSystem = System{7};  // 5 and 6 are the views'

// Opens "ZZ1 Ceshi" in the Wu period (7) of every day, and the day's own stem as a code in
// the second place, so that the test sees which day a cell was made for.
void TestRule(const RuleInput& in, Opening& o) {
    o.groups = {PointGroup{Role::First, {}}, PointGroup{Role::Second, {}}};
    if (in.period == 7) {
        o.groups[0].points.push_back({"ZZ1", "Ceshi"});
        o.groups[1].points.push_back({"S" + std::to_string(in.day.stem.number()), ""});
    }
}

class SixthSystem : public testing::Test {
  protected:
    test::ScopedSystem registered{{.system = kTestSystem, .id = "test-only",
                                   .defaultName = "Test Only", .rule = TestRule}};
};

TEST_F(SixthSystem, ShowsInTheListingTheWeekCurrentPointsAndTheSelector) {
    const ReferenceData& data = ShippedData();
    const auto systems = cli::SystemsJson(data.tables);
    ASSERT_EQ(systems.size(), 6u);
    EXPECT_EQ(systems[5].dump(), R"({"index":7,"id":"test-only","name":"Test Only"})");
    EXPECT_NE(cli::SystemsText(data.tables).find("test-only"), std::string::npos);

    const Date sunday = MakeDate(2005, 12, 25);
    const WeekTable t = FillWeekTable(data, sunday, sunday + days{6}, kTestSystem);
    EXPECT_EQ(t.TechniqueIndex, 7);
    EXPECT_EQ(t.GridRows, 13);
    // Without a layout of its own, the default one: a day-column grid.
    EXPECT_EQ(t.rowHeights, std::vector<int>({900, 500, 500, 500, 500, 500, 500, 500, 500, 500,
                                              500, 500, 500}));
    EXPECT_EQ(t.colWidths, std::vector<int>(8, 1350));
    const PrintJob print = WeeklyPrint(t, "Test Only");  // printed whole: rows 0..12, columns 0..7
    ASSERT_EQ(print.records.size(), 13u);
    EXPECT_EQ(print.records[7].cells[1], "ZZ1 Ceshi; S10");
    EXPECT_EQ(print.records[12].cells[7], "; ");
    // Its groups on one line, "; " between them, as the default layout has it.
    EXPECT_EQ(t.cell(7, 1), CellLines{"ZZ1 Ceshi; S10"});  // 25 Dec 2005 is a Gui day
    EXPECT_EQ(t.cell(6, 1), CellLines{"; "});
    EXPECT_EQ(t.cell(7, 0), CellLines({" 11:00- 12:59", "     Wu"}));
    const auto openings = cli::WeekOpeningsJson(data.tables, t.week);
    ASSERT_EQ(openings.size(), 7u);
    EXPECT_EQ(openings[0]["start"], "2005-12-25T11:00:00+00:00");
    EXPECT_EQ(openings[0]["points"][0].dump(), R"({"code":"ZZ1","name":"Ceshi","role":"first","hanzi":null})");

    const CurrentPointsView now = CurrentPoints(data, LocalDateTime{MakeDate(2005, 12, 28), 12, 30, 0});
    const auto heading = std::find(now.items.begin(), now.items.end(), "Test Only: ");
    ASSERT_NE(heading, now.items.end());
    EXPECT_EQ(*(heading + 1), "      ZZ1 Ceshi; S3");  // a Bing day
    ASSERT_EQ(now.openings.size(), 6u);
    EXPECT_EQ(now.openings.back().system, kTestSystem);

    const auto items = SelectorLines(data, sunday, "ZZ1");
    ASSERT_EQ(items.size(), 10u);  // blank, heading, seven days, closing line
    EXPECT_EQ(items[1], "Test Only: ");
    EXPECT_EQ(items[2], "      Sunday      12/25/2005   11:00- 12:59");
}

TEST(StructuredOutput, SystemsInMenuOrderWithTheirTecNames) {
    EXPECT_EQ(cli::SystemsJson(ShippedData().tables).dump(),
              R"([{"index":0,"id":"heavenly-stem","name":"Heavenly Stem Adopting"},)"
              R"({"index":1,"id":"earthly-branch","name":"Earthly Branch Adopting"},)"
              R"({"index":2,"id":"mysterious-turtle","name":"Mysterious Turtle"},)"
              R"({"index":3,"id":"soaring","name":"Soaring"},)"
              R"({"index":4,"id":"son-generating","name":"Son Generating"}])");
}

TEST(StructuredOutput, WeekOpeningsCarryTheZonesOffsetAndSkipEmptyPeriods) {
    const ReferenceData& data = ShippedData();
    const Date sunday = MakeDate(2005, 12, 25);
    ViewOptions newYork;  // on standard time in December: -05:00
    newYork.basis.zone = MakeTzZone("America/New_York");
    const WeekTable hs =
        FillWeekTable(data, sunday, sunday + days{6}, System::HeavenlyStem, newYork);
    const auto o = cli::WeekOpeningsJson(data.tables, hs.week);
    ASSERT_FALSE(o.empty());
    // Gui-Wei, Ren-Zi: TE1 own, HT3 same clan; the period starts the evening before.
    EXPECT_EQ(o[0].dump(),
              R"({"date":"2005-12-25","start":"2005-12-24T23:00:00-05:00",)"
              R"("end":"2005-12-25T01:00:00-05:00","dayStemBranch":"Gui-Wei",)"
              R"("hourStemBranch":"Ren-Zi","points":[{"code":"TE1","name":"Guanchong",)"
              R"("role":"own","hanzi":"关冲"},{"code":"HT3","name":"Shaohai","role":"same-clan",)"
              R"("hanzi":"少海"}]})");
    for (const auto& each : o) EXPECT_FALSE(each["points"].empty());

    // Earthly Branch: every day of the week, twelve periods each.
    const WeekTable eb = FillWeekTable(data, sunday, sunday + days{6}, System::EarthlyBranch);
    const auto e = cli::WeekOpeningsJson(data.tables, eb.week);
    ASSERT_EQ(e.size(), 84u);
    EXPECT_EQ(e[83]["date"], "2005-12-31");
    EXPECT_EQ(e[0]["points"][0].dump(), R"({"code":"TE3","name":"Zhongzhu","role":"tonify","hanzi":"中渚"})");
}

TEST(StructuredOutput, FindOpeningsAgreeWithTheSelectorLines) {
    const ReferenceData& data = ShippedData();
    const Date start = MakeDate(2005, 2, 6);
    const auto found = FindOpenings(data, start, "TE1");
    const auto j = cli::PointOpeningsJson(found);
    // The selector lists HS on 2/8 and 2/10 and four Son Generating parts.
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(j[0].dump(), R"({"system":"heavenly-stem","date":"2005-02-08",)"
                           R"("start":"2005-02-07T23:00:00+00:00","end":"2005-02-08T01:00:00+00:00",)"
                           R"("role":"own"})");
    EXPECT_EQ(j[1]["role"], "same-clan");
    EXPECT_EQ(j[2]["system"], "son-generating");
    EXPECT_EQ(j[2]["start"], "2005-02-06T03:00:00+00:00");
    EXPECT_EQ(j[2]["end"], "2005-02-06T03:24:00+00:00");
}

// The commands end to end: new keys come after today's, times carry the zone's offset.
TEST(StructuredOutput, CommandsAppendTheirNewKeysInNewYorkSummer) {
    const std::string cli = "TZ=America/New_York " + Cli();
    struct Case {
        std::string args;
        std::vector<std::string> keys;
    } const cases[] = {
        {"systems --format json", {}},
        {"week 2005-06-15 --system 3 --format json",
         {"DaylightOffset", "EndDate", "GridCols", "GridRows", "StartDate", "TechniqueIndex",
          "cells", "openings"}},
        {"now --at '2005-06-15 00:30:00' --format json",
         {"chinese", "gregorian", "items", "time", "systems", "pillars", "terms"}},
        {"find 'TE1 Guanchong' --date 2005-06-12 --format json", {"items", "openings"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out;
        ASSERT_EQ(RunCommand(cli + " " + c.args, &out), 0);
        const auto j = nlohmann::ordered_json::parse(out);
        if (c.keys.empty()) {
            EXPECT_EQ(j, cli::SystemsJson(ShippedData().tables));
            continue;
        }
        std::vector<std::string> keys;
        for (const auto& [k, v] : j.items()) keys.push_back(k);
        EXPECT_EQ(keys, c.keys);
    }
    std::string out;
    ASSERT_EQ(RunCommand(cli + " week 2005-06-15 --system 3 --format json", &out), 0);
    const auto week = nlohmann::json::parse(out);
    // Soaring opens a pair every period: 84 openings, the first at Sunday's midnight (an
    // hour later than the standard-time 23:00), four hours behind UTC.
    ASSERT_EQ(week["openings"].size(), 84u);
    EXPECT_EQ(week["openings"][0]["start"], "2005-06-12T00:00:00-04:00");
    EXPECT_EQ(week["openings"][0]["end"], "2005-06-12T02:00:00-04:00");
    EXPECT_EQ(week["openings"][0]["date"], "2005-06-12");

    ASSERT_EQ(RunCommand(cli + " now --at '2005-06-15 00:30:00' --format json", &out), 0);
    const auto now = nlohmann::json::parse(out);
    ASSERT_EQ(now["systems"].size(), 5u);
    for (const auto& s : now["systems"]) {
        // Son Generating's 24-minute parts: 00:30 lies in the second.
        EXPECT_EQ(s["start"], s["system"] == "son-generating" ? "2005-06-15T00:24:00-04:00"
                                                              : "2005-06-15T00:00:00-04:00")
            << s["system"];
    }
}

}  // namespace
}  // namespace orv::test
