// The shipped table of solar terms data/SolarTerm.csv: reproducible from its generator and in
// agreement with published almanac moments.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using orv::test::ReadFile;
using orv::test::RunCommand;
using orv::test::SourceDir;
using orv::test::ToolsDir;

fs::path TablePath() {
    return SourceDir() / "data" / "SolarTerm.csv";
}

// A newline at the end of the text gives no empty last line, since getline then has nothing more
// to read.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SolarTermData, CommittedTableIsWhatTheGeneratorProduces) {
    std::string generated, err;
    ASSERT_EQ(RunCommand("'" + (ToolsDir() / "gen_lunar_table").string() + "' --solar-terms",
                         &generated, &err),
              0)
        << err;
    const std::string committed = ReadFile(TablePath());
    // The whole texts decide the result; splitting them into lines only serves to name the first
    // difference.
    if (generated == committed) return;
    auto a = Lines(committed), b = Lines(generated);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // The index is zero-based, hence the + 1. When one table is a prefix of the other, it stops at
    // the end of the shorter one, and that side prints the end marker instead of reading out of
    // bounds.
    ADD_FAILURE() << TablePath() << " differs from what gen_lunar_table --solar-terms prints, "
                  << "first at line " << i + 1 << ": committed '" << (i < a.size() ? a[i] : "<end>")
                  << "', generated '" << (i < b.size() ? b[i] : "<end>") << "'";
}

// Moments as the almanacs print them (Hong Kong Observatory, UTC+8, to the minute). The table
// must give the same day and a minute at most one off (the almanacs' own rounding and TT - UT).
TEST(SolarTermData, AgreesWithPublishedAlmanacMoments) {
    const struct {
        int longitude;
        const char* moment;  // YYYY-MM-DDTHH:MM, UTC+8
    } kPublished[] = {
        {285, "2024-01-06T04:49"}, {300, "2024-01-20T22:07"}, {315, "2024-02-04T16:27"},
        {330, "2024-02-19T12:13"}, {345, "2024-03-05T10:23"}, {0, "2024-03-20T11:06"},
        {15, "2024-04-04T15:02"},  {30, "2024-04-19T21:59"},  {45, "2024-05-05T08:10"},
        {60, "2024-05-20T20:59"},  {75, "2024-06-05T12:10"},  {90, "2024-06-21T04:51"},
        {105, "2024-07-06T22:20"}, {120, "2024-07-22T15:44"}, {135, "2024-08-07T08:09"},
        {150, "2024-08-22T22:55"}, {165, "2024-09-07T11:11"}, {180, "2024-09-22T20:44"},
        {195, "2024-10-08T03:00"}, {210, "2024-10-23T06:15"}, {225, "2024-11-07T06:20"},
        {240, "2024-11-22T03:56"}, {255, "2024-12-06T23:17"}, {270, "2024-12-21T17:21"},
        {315, "1984-02-04T23:19"}, {315, "2000-02-04T20:40"}, {270, "2000-12-21T21:37"},
        {315, "2008-02-04T19:00"}, {315, "2020-02-04T17:03"}, {90, "2020-06-21T05:43"},
        {270, "2020-12-21T18:02"}, {315, "2021-02-03T22:59"}, {270, "2021-12-21T23:59"},
        {315, "2022-02-04T04:51"}, {270, "2022-12-22T05:48"}, {315, "2023-02-04T10:42"},
        {270, "2023-12-22T11:27"}, {315, "2025-02-03T22:10"}, {270, "2025-12-21T23:03"},
    };
    const std::string table = ReadFile(TablePath());
    // Each moment is searched for in the full text, so the list above needs no particular order.
    for (const auto& p : kPublished) {
        SCOPED_TRACE(std::string(p.moment) + " (" + std::to_string(p.longitude) + " deg)");
        const std::string day(p.moment, 10);
        const std::string prefix = std::to_string(p.longitude) + "," + day + "T";
        // The leading newline ties the match to the start of a row; without it, longitude 15 could
        // match inside a row for 315. It also means a row is found only if a line precedes it,
        // which the header provides for the first one.
        const auto at = table.find("\n" + prefix);
        ASSERT_NE(at, std::string::npos) << "no such term on that day";
        // The match begins at the newline, so 1 plus the prefix length lands on the hour. The
        // prefix "315,2024-02-04T" has 15 characters, and the five after it are the time.
        const std::string ours = table.substr(at + 1 + prefix.size(), 5);  // HH:MM
        const int theirs = std::stoi(std::string(p.moment + 11, 2)) * 60 + std::stoi(p.moment + 14);
        const int mine = std::stoi(ours.substr(0, 2)) * 60 + std::stoi(ours.substr(3));
        // Both counts are minutes of the same day (16:27 is 987), so nothing wraps at midnight.
        // For the solstice of 2021 at 23:59 the tolerance therefore works only downwards: a table
        // moment of 00:00 would fall on the next day and fail the lookup above.
        EXPECT_LE(std::abs(mine - theirs), 1) << "table gives " << ours;
        // The minutes are comparable only if the table uses the almanacs' own offset.
        EXPECT_EQ(table.substr(at + 1 + prefix.size() + 5, 6), "+08:00");
    }
}

}  // namespace
