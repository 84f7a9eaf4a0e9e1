// The point command: every point's json against the reference table (tests/data/
// point_reference.md, the table the point data was written from), the text form, the ways a
// point can be named and the refusal of a text that names none.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace orv::test {
namespace {

using ::testing::HasSubstr;

// Strips blanks only, so a tab or carriage return stays; a text of nothing but blanks gives the
// empty string.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    // The length counts both ends: for " PC6 " the first character is at 1 and the last at 3, so 3
    // - 1 + 1 = 3 are taken.
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The rows of the markdown table, cells trimmed; the heading and the rule line left out.
std::vector<std::vector<std::string>> ReferenceRows() {
    std::istringstream in(ReadFile(SourceDir() / "tests/data/point_reference.md"));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    while (std::getline(in, line)) {
        // A rule line is dropped by the first test only as long as no blank follows its opening
        // bar.
        if (!line.starts_with("| ") || line.starts_with("| Code")) continue;
        std::vector<std::string> cells;
        // Starting at 1 skips the opening bar. Each later bar closes a cell, so "| a | b |" gives
        // "a" and "b", and text after the last bar is lost.
        std::size_t start = 1;
        for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
            cells.push_back(Trim(line.substr(start, bar - start)));
        rows.push_back(std::move(cells));
    }
    return rows;
}

// The table writes a dash where a point has no phase or vessel; the json has null there, while the
// text form prints the dash.
nlohmann::json NoneIsNull(const std::string& cell) {
    return cell == "—" ? nlohmann::json(nullptr) : nlohmann::json(cell);
}

TEST(CliPoint, EveryPointsJsonMatchesTheReferenceTable) {
    const auto rows = ReferenceRows();
    // Without this count an empty table would pass, since the loop below would check nothing.
    ASSERT_EQ(rows.size(), 72u);
    for (const auto& r : rows) {
        // Guards the indexes r[0] to r[9] used below.
        ASSERT_EQ(r.size(), 10u);
        SCOPED_TRACE(r[0]);
        std::string out, err;
        ASSERT_EQ(RunCommand(Cli() + " point " + r[0] + " --format json", &out, &err), 0) << err;
        // With exceptions off, bad json comes back as a discarded value, so the next check can
        // show the output.
        const auto doc = nlohmann::json::parse(out, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << out;
        EXPECT_EQ(doc["code"], r[0]);
        EXPECT_EQ(doc["name"], r[0] + " " + r[1]);
        EXPECT_EQ(doc["pinyin"], r[1]);
        EXPECT_EQ(doc["pinyinTones"], r[2]);
        EXPECT_EQ(doc["hanzi"], r[3]);
        EXPECT_EQ(doc["traditional"], r[4]);
        EXPECT_EQ(doc["english"], r[5]);
        EXPECT_EQ(doc["channel"], r[6]);
        EXPECT_EQ(doc["category"], r[7]);
        EXPECT_EQ(doc["phase"], NoneIsNull(r[8]));
        EXPECT_EQ(doc["vessel"], NoneIsNull(r[9]));
    }
}

TEST(CliPoint, TextFormAndTheWaysToNameAPoint) {
    const std::string expected =
        "Point: PC6 Neiguan\n"
        "Pinyin: Nèiguān\n"
        "Simplified: 内关\n"
        "Traditional: 內關\n"
        "English: Inner Pass\n"
        "Channel: Pericardium\n"
        "Category: Luo-Connecting; Confluent\n"
        "Phase: —\n"
        "Vessel: Yin Wei Mai\n";
    // The inner quotes are for the shell, which then passes code and name as one argument.
    for (const char* name : {"PC6", "pc6", "\"PC6 Neiguan\"", "neiguan", "內關"}) {
        SCOPED_TRACE(name);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " point " + name, &out, &err), 0) << err;
        EXPECT_EQ(out, expected);
    }
    std::string out;
    ASSERT_EQ(RunCommand(Cli() + " point ST36 --format json", &out), 0);
    const auto doc = nlohmann::json::parse(out);
    // The phase is kept out of the categories; only the reference line adds it, as "(Earth)".
    EXPECT_EQ(doc["categories"], nlohmann::json::array({"He-Sea"}));
    EXPECT_EQ(doc["reference"], "ST36 Zúsānlǐ 足三里 · Leg Three Li · Stomach channel · He-Sea (Earth)");
}

TEST(CliPoint, ATextThatNamesNoPointIsAUsageError) {
    // "ST3" and "Zusanl" are beginnings of ST36 and Zusanli: a partial match must not count.
    for (const char* text : {"LU1", "ST3", "Zusanl", "\"\""}) {
        SCOPED_TRACE(text);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " point " + text + " --format json", &out, &err), 2);
        EXPECT_EQ(out, "");
        // The shell removes the quotes, so the message shows an empty name.
        const std::string shown = std::string(text) == "\"\"" ? "" : text;
        EXPECT_THAT(err, HasSubstr("'" + shown + "' names no point of the point list"));
    }
    std::string out, err;
    // ST36 is a valid point, so status 2 here comes from the format.
    EXPECT_EQ(RunCommand(Cli() + " point ST36 --format csv", &out, &err), 2);
}

}  // namespace
}  // namespace orv::test
