// The month, now and find commands end to end: their json documents, their text output and
// their refusals.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_support.h"

namespace orv::test {
namespace {

// Appends --format json itself, so callers pass only the command and its own options. The status
// check is an EXPECT and the parse is told not to throw, so after a failed command control still
// returns to the caller, with a discarded value if the output was not JSON.
nlohmann::json RunJson(const std::string& args) {
    std::string out, err;
    EXPECT_EQ(RunCommand(Cli() + " " + args + " --format json", &out, &err), 0) << err;
    return nlohmann::json::parse(out, nullptr, false);
}

TEST(CliMonth, JsonHoldsTheSummaryAndTheWholeGrid) {
    const auto doc = RunJson("month 2005 2");
    EXPECT_EQ(doc["summary"],
              "Chinese Lunar Calendar: From 1/1/2005 to 2/8/2005 is the year of Monkey "
              "(Jia-Shen). From 2/9/2005 to 12/31/2005 is the year of Rooster (Yi-You).");
    // The sizes are asserted before any cell is read because operator[] on a const json array does
    // not check its bounds. Row 0 holds the weekday names and column 0 the labels, which leaves
    // six weeks of seven days.
    ASSERT_EQ(doc["cells"].size(), 7u);
    for (const auto& row : doc["cells"]) ASSERT_EQ(row.size(), 8u);
    EXPECT_EQ(doc["cells"][0][4], "Wednseday");
    EXPECT_EQ(doc["cells"][1][0], "Date\rChinese Date\rStem-Branch");
    // 1 February 2005 is a Tuesday, in row 1, column 3, so Wednesday the 9th falls in row 2,
    // column 4.
    EXPECT_EQ(doc["cells"][2][4], "9\r1/1\rJia-Zi");
    // Row 5 holds Sunday the 27th and Monday the 28th in columns 1 and 2. Column 3 would be 1
    // March, and days of the next month are left blank.
    EXPECT_EQ(doc["cells"][5][3], "");
}

// The cell of day `day` in a month view's grid, empty when there is none.
std::string DayCell(const nlohmann::json& doc, int day) {
    // The "\r" ends the day number. Without it, day 1 would also match a cell such as
    // "17\r10/1\rDing-Wei".
    const std::string prefix = std::to_string(day) + "\r";
    for (const auto& row : doc["cells"])
        for (const auto& cell : row)
            if (cell.is_string() && cell.get<std::string>().rfind(prefix, 0) == 0) return cell;
    // An empty result differs from each expected cell, so a missing day shows up as a failed
    // comparison in the caller.
    return "";
}

// Months that the Beijing meridian (UTC+7:45:40, the reckoning before 1929) starts a day
// earlier than UTC+8 would: the grid and the year summary follow the lunar table.
TEST(CliMonth, MonthsReckonedAtTheBeijingMeridianBefore1929) {
    // Each chosen day is the first of a lunar month, where a shift of one day changes the cell's
    // second line: reckoned a day later, 17 November 1914 would still belong to lunar month 9. In
    // the 1916 case that day is also the New Year, so the summary's boundary of 2/3 has to move
    // together with the grid.
    const struct {
        const char* args;
        int day;
        const char* cell;
        const char* summary;
    } kCases[] = {
        {"month 1914 11", 17, "17\r10/1\rDing-Wei",
         "Chinese Lunar Calendar: From 1/1/1914 to 1/25/1914 is the year of Ox (Gui-Chou). "
         "From 1/26/1914 to 12/31/1914 is the year of Tiger (Jia-Yin). "
         "There is an extra 5th month for this year."},
        {"month 1916 2", 3, "3\r1/1\rGeng-Wu",
         "Chinese Lunar Calendar: From 1/1/1916 to 2/2/1916 is the year of Rabbit (Yi-Mao). "
         "From 2/3/1916 to 12/31/1916 is the year of Dragon (Bing-Chen)."},
        {"month 1920 11", 10, "10\r10/1\rRen-Shen",
         "Chinese Lunar Calendar: From 1/1/1920 to 2/19/1920 is the year of Goat (Ji-Wei). "
         "From 2/20/1920 to 12/31/1920 is the year of Monkey (Geng-Shen)."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        const auto doc = RunJson(c.args);
        EXPECT_EQ(doc["summary"], c.summary);
        EXPECT_EQ(DayCell(doc, c.day), c.cell);
    }
}

TEST(CliNow, JsonIsTheViewOfTheMomentGiven) {
    const auto doc = RunJson("now --at \"2005-02-12 23:30:00\"");
    EXPECT_EQ(doc["gregorian"], "Saturday 2/12/2005");
    EXPECT_EQ(doc["time"], "11:30:00 PM");
    // At 23:30 the date texts still describe Saturday the 12th: with 2/9 as 1/1 and Jia-Zi, three
    // days on gives 1/4 and Ding-Mao. Only the points below have already passed to Sunday.
    EXPECT_EQ(doc["chinese"], "Day of Ding-Mao, 1/4, Year of Rooster (Yi-You).");
    ASSERT_GE(doc["items"].size(), 3u);
    EXPECT_EQ(doc["items"][0], " ");
    EXPECT_EQ(doc["items"][1], "Heavenly Stem Adopting: ");
    // Period 1 of Sunday, which began at 23:00.
    EXPECT_EQ(doc["items"][2], "      Mutual Open Points: TE1 Guanchong, Same Clan: HT3 Shaohai");
}

TEST(CliNow, WithoutAMomentDescribesThePresent) {
    // The result depends on the clock at the time of the run, so only the presence of the keys can
    // be checked, not their values.
    const auto doc = RunJson("now");
    for (const char* key : {"gregorian", "time", "chinese", "items"}) {
        EXPECT_TRUE(doc.contains(key)) << key;
    }
}

TEST(CliFind, JsonItemsAndTheNoMatchMessage) {
    const auto doc = RunJson("find TE1 --date 2005-02-06");
    ASSERT_GE(doc["items"].size(), 3u);
    // The line gives the clock date on which the period starts, Monday, and names in brackets the
    // day it counts for, Tuesday.
    EXPECT_EQ(doc["items"][2], "      Monday      2/7/2005     23:00-  0:59 (Zi of Tuesday)");
    // The calendar file starts that opening on the same clock date.
    std::string ics;
    ASSERT_EQ(RunCommand(Cli() + " find TE1 --date 2005-02-06 --format ics", &ics), 0);
    // The final Z means UTC, so the 23:00 here matches the line above only when the command runs
    // in a zone that is at UTC on that date.
    EXPECT_NE(ics.find("DTSTART:20050207T230000Z"), std::string::npos);
    // LU1 is not in the point list: find refuses it rather than search for the text (the
    // no-match message stays with the selector report, see CliPrint).
    std::string out, err;
    // Status 2 is the one given for wrong usage. An impossible date, by contrast, ends with 1.
    EXPECT_EQ(RunCommand(Cli() + " find LU1 --date 2005-02-06 --format json", &out, &err), 2);
    EXPECT_NE(err.find("'LU1' is not a point of the point list; nearest: LU5 Chize"),
              std::string::npos)
        << err;
}

TEST(CliViews, TextOutputCarriesTheSameContent) {
    const struct {
        std::string args;
        // Each text is searched for on its own anywhere in the output; their order and the layout
        // between them are not checked.
        std::vector<std::string> shows;
    } cases[] = {
        {"month 2005 2",
         {"is the year of Rooster (Yi-You).", "Wednseday", "1/1", "Jia-Zi", "Chinese Date"}},
        {"now --at \"2005-02-09 10:30:00\"",
         {"Wednesday 2/9/2005", "10:30:00 AM", "Day of Jia-Zi, 1/1, Year of Rooster (Yi-You).",
          "Earthly Branch Adopting:", "   Tonify: ST41 Jiexi", "      LR4 Zhongfeng; LI5 Yangxi"}},
        {"find TE1 --date 2005-02-06",
         {"Son Generating:", "      Saturday    2/12/2005    11:00 - 11:23"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        // ASSERT leaves the whole test at the first command that fails, so later cases do not run.
        ASSERT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), 0) << err;
        for (const auto& text : c.shows) EXPECT_NE(out.find(text), std::string::npos) << text;
        // In the JSON a "\r" separates the lines within a cell. The text form has to lay those
        // lines out, so none may remain.
        EXPECT_EQ(out.find('\r'), std::string::npos);
    }
}

// Two kinds of refusal are told apart. Status 2 is for a command line that does not fit the usage,
// such as month 13 or a missing POINT. Status 1 is for dates and moments that are malformed, do
// not exist, or lie where the lunar data cannot serve them, such as 1/1/2103.
TEST(CliViews, RefuseWhatTheyCannotShow) {
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"month 2103 1", 1, "no row for 1/1/2103"},
        {"month 2102 1", 1, "before the lunar New Year"},
        {"month 2005 13", 2, "MONTH"},
        {"now --at \"2005-02-30 10:00:00\"", 1, "'2005-02-30 10:00:00' is not a moment"},
        {"now --at 2005-02-09", 1, "is not a moment"},
        {"now --at \"2103-01-01 10:00:00\"", 1, "1/1/2103"},
        {"find LU9 --date 2005-13-01", 1, "'2005-13-01' is not a date"},
        {"find", 2, "POINT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        // EXPECT rather than ASSERT, so a wrong status still lets the message be compared and the
        // remaining cases run.
        EXPECT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace orv::test
