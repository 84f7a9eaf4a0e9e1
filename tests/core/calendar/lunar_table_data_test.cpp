// The shipped lunar table data/CalendarComparasing.csv: reproducible from its generator, in
// agreement with an independent implementation except for documented months, and right at
// well-known dates.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using orv::test::ReadFile;
using orv::test::RunCommand;
using orv::test::SourceDir;
using orv::test::ToolsDir;

fs::path TablePath() {
    return SourceDir() / "data" / "CalendarComparasing.csv";
}
fs::path Generator() {
    return ToolsDir() / "gen_lunar_table";
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LunarTableData, CommittedTableIsWhatTheGeneratorProduces) {
    std::string generated, err;
    ASSERT_EQ(RunCommand(Quoted(Generator()), &generated, &err), 0) << err;
    const std::string committed = ReadFile(TablePath());
    if (generated == committed) return;

    // Name the first differing line rather than dumping 2,400 rows.
    auto a = Lines(committed), b = Lines(generated);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    ADD_FAILURE() << TablePath() << " differs from what gen_lunar_table prints, first at line "
                  << i + 1 << ": committed '" << (i < a.size() ? a[i] : "<end>") << "', generated '"
                  << (i < b.size() ? b[i] : "<end>") << "'";
}

// Every day that python3-lunardate covers is compared; the days on which it disagrees must be
// exactly those listed, with the reason, in tests/data/lunardate_disagreements.txt.
TEST(LunarTableData, AgreesWithLunardateExceptDocumentedMonths) {
    const fs::path python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command =
        Quoted(python) + " " + Quoted(SourceDir() / "tools" / "check_lunar_table.py") + " " +
        Quoted(TablePath()) + " " + Quoted(Generator()) + " --known " +
        Quoted(SourceDir() / "tests" / "data" / "lunardate_disagreements.txt");
    std::string out, err;
    EXPECT_EQ(RunCommand(command, &out, &err), 0) << out << err;
}

struct Row {
    sys_days first;
    int month, day, length;
};

std::vector<Row> ReadRows() {
    std::vector<Row> rows;
    auto lines = Lines(ReadFile(TablePath()));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        int y, mo, d, m, ld, len;
        if (std::sscanf(lines[i].c_str(), "%d-%d-%d,%d/%d/%d", &y, &mo, &d, &m, &ld, &len) != 6)
            ADD_FAILURE() << "line " << i + 1 << ": " << lines[i];
        else
            rows.push_back({sys_days{year{y} / mo / d}, m, ld, len});
    }
    return rows;
}

// Lunar months that begin on a known date: new years and leap months of published calendars.
struct MonthStart {
    year_month_day start;
    int month;  // as the table writes it, 20 + n for the leap month repeating n
};

TEST(LunarTableData, KnownMonthStarts) {
    const MonthStart kCases[] = {
        {2005y / 2 / 9, 1},    {1984y / 2 / 2, 1},    {2000y / 2 / 5, 1},   {2024y / 2 / 10, 1},
        {1900y / 1 / 31, 1},   {2023y / 3 / 22, 22},  {2020y / 5 / 23, 24}, {2017y / 7 / 23, 26},
        {2033y / 12 / 22, 31}, {1984y / 11 / 23, 30}, {2012y / 5 / 21, 24}, {2025y / 7 / 25, 26},
        {2033y / 1 / 31, 1},   {2034y / 2 / 19, 1},
        // Before 1929 the days are counted at the Beijing meridian (UTC+7:45:40): these new
        // moons fall minutes before midnight there and minutes after it in UTC+8.
        {1914y / 11 / 17, 10}, {1916y / 2 / 3, 1},    {1920y / 11 / 10, 10},
        // The first new moons counted in UTC+8.
        {1929y / 1 / 11, 12},  {1929y / 2 / 10, 1},
    };
    const std::vector<Row> rows = ReadRows();
    ASSERT_FALSE(rows.empty());
    for (const MonthStart& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "lunar month starting " << int(c.start.year()) << "-"
                     << unsigned(c.start.month()) << "-" << unsigned(c.start.day()));
        // The first row on or after the start lies in that lunar month (no month in this list
        // fits between two firsts of a Gregorian month).
        const sys_days start{c.start};
        auto row =
            std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.first >= start; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->first - days{row->day - 1}, start);
        EXPECT_EQ(row->month, c.month);
    }
}

}  // namespace
