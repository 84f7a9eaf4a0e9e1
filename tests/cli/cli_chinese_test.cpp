// The command line in Simplified and Traditional Chinese (--lang): the texts of a week, a month,
// a day and a moment against golden files, the words each script must show, and English
// untouched by the option.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "test_support.h"

namespace orv::test {
namespace {

std::string CliText(const std::string& args) {
    std::string out, err;
    EXPECT_EQ(RunCommand(Cli() + " " + args, &out, &err), 0) << args << ": " << err;
    return out;
}

// Goldens made with the program and read line by line by a Chinese reader; refresh one by
// writing the command's output over it when the change is meant.
TEST(CliChinese, TextsMatchTheirGoldenFiles) {
    const struct {
        const char* args;
        const char* golden;
    } kCases[] = {
        {"week 2004-06-09 --system 0 --lang zh-Hans", "week-2004-06-09-s0-hans.txt"},
        {"week 2004-06-09 --system 1 --lang zh-Hant", "week-2004-06-09-s1-hant.txt"},
        {"week 2005-12-25 --system 2 --lang zh-Hans --names both", "week-2005-12-25-s2-hans-both.txt"},
        {"month 2023 3 --lang zh-Hant", "month-2023-03-hant.txt"},
        {"month 2026 12 --lang zh-Hans", "month-2026-12-hans.txt"},
        {"now --at \"2026-12-17 10:00:00\" --lang zh-Hans", "now-2026-12-17-hans.txt"},
        {"now --at \"2026-12-17 23:30:00\" --lang zh-Hant", "now-2026-12-17-late-hant.txt"},
        {"day 2026-12-07 --lang zh-Hant", "day-2026-12-07-hant.txt"},
        {"find \"PC6 Neiguan\" --date 2004-06-06 --lang zh-Hans", "find-pc6-2004-06-06-hans.txt"},
        {"next \"LU7 Lieque\" --at \"2026-12-17 10:00:00\" --lang zh-Hant", "next-lu7-2026-12-17-hant.txt"},
        {"point PC6 --lang zh-Hans", "point-pc6-hans.txt"},
        {"now --at \"2026-06-17 10:00:00\" --place Europe/Madrid --time-basis true-solar --zi late "
         "--turtle-center by-sex --sex female --lang zh-Hans",
         "now-2026-06-17-madrid-true-solar-hans.txt"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(CliText(c.args), ReadFile(SourceDir() / "tests/data/golden/zh" / c.golden))
            << c.args;
    }
}

TEST(CliChinese, EachScriptWritesItsOwnCharacters) {
    const std::string hans = CliText("week 2004-06-09 --system 0 --lang zh-Hans");
    for (const char* word : {"丙辰", "子时", "ST36 足三里", "子午流注纳甲法", "农历"})
        EXPECT_NE(hans.find(word), std::string::npos) << word;
    const std::string hant = CliText("week 2004-06-09 --system 0 --lang zh-Hant");
    for (const char* word : {"子時", "ST36 足三里", "TE1 關衝", "子午流注納甲法", "農曆"})
        EXPECT_NE(hant.find(word), std::string::npos) << word;
    for (const char* word : {"子时", "关冲", "Zusanli", "Stem-Branch"})
        EXPECT_EQ(hant.find(word), std::string::npos) << word;
    EXPECT_NE(CliText("now --at \"2026-12-17 10:00:00\" --lang zh-Hans").find("纳甲法"),
              std::string::npos);
    // Pinyin asked for under Chinese stays pinyin.
    EXPECT_NE(CliText("week 2004-06-09 --system 0 --lang zh-Hans --names pinyin").find("ST36 Zusanli"),
              std::string::npos);
}

// A printed week in Chinese: its title and its cells drawn with characters, which the PDF's
// text gives back.
TEST(CliChinese, APrintedWeekIsDrawnWithCharacters) {
    TempDir dir;
    const std::filesystem::path pdf = dir.path() / "week.pdf";
    CliText("print weekly 2004-06-09 --system 0 --lang zh-Hans --pdf '" + pdf.string() + "'");
    std::string text;
    ASSERT_EQ(RunCommand("pdftotext '" + pdf.string() + "' -", &text), 0);
    for (const char* word : {"每周开穴：子午流注纳甲法", "子时", "丙辰", "四月十九", "足三里", "关冲"})
        EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text.substr(0, 400);
}

// A calendar file names its points as the views do: with --names both or hanzi its summaries
// carry the characters; by default they stay "code pinyin".
TEST(CliChinese, CalendarSummariesNameThePointsAsAsked) {
    const auto unfolded = [](std::string text) {
        for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);
        return text;
    };
    const std::string find = "find \"PC6 Neiguan\" --date 2004-06-06 --format ics";
    EXPECT_NE(unfolded(CliText(find + " --names both")).find("SUMMARY:PC6 Neiguan 内关 open ("),
              std::string::npos);
    EXPECT_NE(unfolded(CliText(find + " --lang zh-Hant")).find("SUMMARY:PC6 內關 open ("),
              std::string::npos);
    EXPECT_NE(unfolded(CliText(find)).find("SUMMARY:PC6 Neiguan open ("), std::string::npos);
    const std::string week = unfolded(CliText("week 2004-06-09 --system 2 --format ics --names hanzi"));
    EXPECT_NE(week.find("SUMMARY:SP4 公孙"), std::string::npos) << week.substr(0, 600);
}

TEST(CliChinese, EnglishAndTheJsonKeysStayAsTheyWere) {
    for (const char* args : {"week 2004-06-09 --system 3", "month 2026 12", "day 2026-12-07",
                             "now --at \"2026-12-17 10:00:00\"", "find \"PC6 Neiguan\" --date 2004-06-06",
                             "next \"LU7 Lieque\" --at \"2026-12-17 10:00:00\"", "point PC6"}) {
        EXPECT_EQ(CliText(std::string(args) + " --lang en"), CliText(args)) << args;
    }
    const auto keys = [](const std::string& text) {
        std::vector<std::string> k;
        const nlohmann::json doc = nlohmann::json::parse(text);
        for (const auto& [key, value] : doc.items()) k.push_back(key);
        return k;
    };
    for (const char* args : {"week 2004-06-09 --system 0", "now --at \"2026-12-17 10:00:00\"",
                             "month 2026 12"}) {
        EXPECT_EQ(keys(CliText(std::string(args) + " --format json --lang zh-Hant")),
                  keys(CliText(std::string(args) + " --format json")))
            << args;
    }
    std::string out, err;
    EXPECT_EQ(RunCommand(Cli() + " week 2004-06-09 --lang fr", &out, &err), 2);
    EXPECT_NE(err.find("--lang"), std::string::npos) << err;
}

}  // namespace
}  // namespace orv::test
