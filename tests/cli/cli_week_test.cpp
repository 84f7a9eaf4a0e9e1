// The week command end to end: its three formats carry the core's cell texts unchanged.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "calendar/sexagenary.h"
#include "shipped_data.h"
#include "test_support.h"
#include "weekly/week_table.h"

namespace orv::test {
namespace {

// The core's cells in their stored form, each cell's lines joined by "\r".
std::vector<std::vector<std::string>> CoreCells(Date start, int system) {
    // The last day is included, so start plus six days makes a full week. The table is built in
    // the test's own process, which gives the command's output something to be compared with cell
    // by cell.
    return JoinedGrid(FillWeekTable(ShippedData(), start, start + std::chrono::days{6},
                                    SystemOfStoredNumber(system))
                          .cells);
}

// RFC 4180 reader: quoted fields may hold commas, quotes (doubled) and line breaks;
// records end with CRLF.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Reading starts with one record of one empty field, and each separator adds the next, so
    // records.back().back() exists at every step.
    std::vector<std::vector<std::string>> records(1, std::vector<std::string>(1));
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Taken anew for each character, because adding a field or a record may move the strings
        // in memory and leave an older reference dangling.
        std::string& field = records.back().back();
        if (quoted) {
            // The doubled quote has to be tested before the closing one: "a""b" in quotes reads as
            // a"b, and the other order would end the field after a.
            if (ch == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                // Commas and line breaks inside quotes land here as plain data, which keeps the
                // "\r" between a cell's lines.
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            records.back().emplace_back();
        } else if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Steps over the "\n" of the pair. A "\r" without one is not a record end and is kept
            // in the field.
            ++i;
            records.emplace_back(1);
        } else {
            field += ch;
        }
    }
    // The CRLF after the last record has already opened another one: "a,b\r\n" gives {a, b} and
    // then a record with one empty field, which is dropped here. Empty text therefore gives no
    // records.
    if (records.back() == std::vector<std::string>(1)) records.pop_back();
    return records;
}

TEST(CliWeek, JsonAndCsvCarryTheCoreTableOfTheWeeksSunday) {
    struct Case {
        std::string args;
        // The first day expected in the table, not the day typed. Without --from the week goes
        // back to its Sunday, so Saturday 2023-03-25 gives 2023-03-19; with --from, Wednesday
        // 2004-06-09 stays the start.
        Date start;
        int system;
    } cases[] = {
        {"2005-12-28", MakeDate(2005, 12, 25), 0},  // a Wednesday: its week's Sunday
        {"12/25/2005 --system 1", MakeDate(2005, 12, 25), 1},
        {"2004-06-09 --from --system 4", MakeDate(2004, 6, 9), 4},
        {"2023-03-25 --system 2", MakeDate(2023, 3, 19), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto expected = CoreCells(c.start, c.system);
        std::string out;
        ASSERT_EQ(RunCommand(Cli() + " week " + c.args + " --format json", &out), 0);
        const auto j = nlohmann::json::parse(out);
        EXPECT_EQ(j["StartDate"], IsoDateText(c.start));
        EXPECT_EQ(j["EndDate"], IsoDateText(c.start + std::chrono::days{6}));
        EXPECT_EQ(j["TechniqueIndex"], c.system);
        EXPECT_EQ(j["GridRows"], expected.size());
        EXPECT_EQ(j["GridCols"], expected[0].size());
        // One of the cases is a week in June, so this also needs the command to run in a zone
        // without summer time then.
        EXPECT_EQ(j["DaylightOffset"], 0);
        EXPECT_EQ(j["cells"].get<std::vector<std::vector<std::string>>>(), expected);

        ASSERT_EQ(RunCommand(Cli() + " week " + c.args + " --format csv", &out), 0);
        EXPECT_EQ(ParseCsv(out), expected);
    }
}

TEST(CliWeek, DaylightSavingComesFromTheSystemZone) {
    std::string out;
    ASSERT_EQ(RunCommand("TZ=America/New_York " + Cli() + " week 2005-06-15 --format json", &out),
              0);
    const auto j = nlohmann::json::parse(out);
    EXPECT_EQ(j["StartDate"], "2005-06-12");
    // The offset leads from clock time back to standard time: 0:00 on the summer clock less one
    // hour is 23:00, where Zi begins. The row labels move the other way, so Zi reads 0:00 to 1:59
    // and Hai starts at 22:00 instead of 21:00.
    EXPECT_EQ(j["DaylightOffset"], -1);
    EXPECT_EQ(j["cells"][1][0], "  0:00-  1:59\r     Zi");
    EXPECT_EQ(j["cells"][12][0], " 22:00- 23:59\r     Hai");
}

TEST(CliWeek, TextLaysCellLinesUnderOneAnotherInAlignedColumns) {
    std::string out;
    ASSERT_EQ(RunCommand(Cli() + " week 2005-12-25", &out), 0);
    EXPECT_EQ(out.find('\r'), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // output begins with the heading.
    EXPECT_EQ(out.rfind("Heavenly Stem Adopting Technique\nWeek 12/25/2005 to 12/31/2005\n", 0), 0u)
        << out;
    // The label's two lines and the cell's three lines, column 1 starting at one position.
    const std::string expected = " 23:00-  0:59 | TE1 Guanchong ";
    const size_t at = out.find(expected);
    ASSERT_NE(at, std::string::npos) << out;
    // Goes back to the start of the line holding the match, so that the bar can be measured as a
    // column within its line.
    const size_t lineStart = out.rfind('\n', at) + 1;
    const size_t next = out.find('\n', at) + 1;
    // The time label is 13 characters wide. "     Zi" is padded to that width, and the separator
    // of three brings the piece to 16.
    EXPECT_EQ(out.substr(next, 16), "     Zi       | ");
    const size_t bar = out.find('|', lineStart) - lineStart;
    EXPECT_EQ(out.find('|', next) - next, bar);
}

// For a date outside the lunar data, the message names the first day of the week that has none,
// not the day typed: 2102-03-01 is a Wednesday, and its Sunday is 2/26/2102.
TEST(CliWeek, ErrorsNameTheDateAndUsageErrorsAreStatusTwo) {
    struct Case {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"1899-12-31", 1, "no lunar date for 12/31/1899"},
        {"2102-03-01", 1, "no lunar date for 2/26/2102"},
        {"2005-02-30", 1, "'2005-02-30' is not a date"},
        {"2005-12-25 --system 5", 2, "--system"},
        {"2005-12-25 --format xml", 2, "--format"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " week " + c.args, &out, &err), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // A refused command writes nothing to standard output, so a redirected file never holds
        // part of a table.
        EXPECT_TRUE(out.empty()) << out;
    }
}

}  // namespace
}  // namespace orv::test
