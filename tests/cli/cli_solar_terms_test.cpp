// Solar terms and pillars on the command line: day (text and json), month and now json, and
// the sweep of every day's pillars against an independent ephemeris.

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "test_support.h"

namespace orv::test {
namespace {

nlohmann::json RunJson(const std::string& args, const std::string& env = "") {
    std::string out, err;
    EXPECT_EQ(RunCommand(env + Cli() + " " + args + " --format json", &out, &err), 0) << err;
    return nlohmann::json::parse(out, nullptr, false);
}

TEST(CliDay, TextAddsPillarsAndTheTermAfterTheLegacyLines) {
    const struct {
        const char* date;
        const char* expected;
    } kCases[] = {
        {"2024-02-04",
         "Date: 2/4/2024\nDayNumber: 738925\nWeekday: Sunday\n"
         "Stem-Branch: Wu-Xu (stem 5, branch 11)\nLunar date: 12/25\n"
         "Pillars: year Jia-Chen, month Bing-Yin, day Wu-Xu\n"
         "Solar term: Start of Spring (Lichun) at 08:27 UTC+00:00 (2024-02-04T16:27:00+08:00)\n"},
        {"2024-02-03",
         "Date: 2/3/2024\nDayNumber: 738924\nWeekday: Saturday\n"
         "Stem-Branch: Ding-You (stem 4, branch 10)\nLunar date: 12/24\n"
         "Pillars: year Gui-Mao, month Yi-Chou, day Ding-You\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.date);
        std::string out, err;
        ASSERT_EQ(RunCommand(Cli() + " day " + c.date, &out, &err), 0) << err;
        EXPECT_EQ(out, c.expected);
    }
}

TEST(CliDay, JsonGivesPillarsAndTheTermOrNull) {
    EXPECT_EQ(RunJson("day 2024-02-04"), nlohmann::json::parse(R"({
        "date": "2024-02-04", "dayNumber": 738925, "weekday": "Sunday", "lunar": "12/25",
        "pillars": {"year": "Jia-Chen", "month": "Bing-Yin", "day": "Wu-Xu"},
        "solarTerm": {"name": "Start of Spring", "pinyin": "Lichun",
                      "moment": "2024-02-04T16:27:00+08:00", "beijingDate": "2024-02-04"}})"));
    const auto before = RunJson("day 2024-02-03");
    EXPECT_EQ(before["pillars"]["month"], "Yi-Chou");
    EXPECT_TRUE(before["solarTerm"].is_null());
    // Before 1929 the almanacs' clock is Beijing's mean time, UTC+7:45:40, which RFC 3339
    // cannot write: the moment is given in UTC, its day on the Beijing meridian as its own key.
    const auto qing = RunJson("day 1916-02-05")["solarTerm"];
    EXPECT_EQ(qing["moment"], "1916-02-05T03:14:20Z");
    EXPECT_EQ(qing["beijingDate"], "1916-02-05");
}

TEST(CliMonth, JsonAddsTheMonthsTerms) {
    const auto doc = RunJson("month 2024 2");
    EXPECT_TRUE(doc.contains("summary"));
    EXPECT_EQ(doc["terms"], nlohmann::json::parse(R"([
        {"name": "Start of Spring", "pinyin": "Lichun", "moment": "2024-02-04T16:27:00+08:00",
         "beijingDate": "2024-02-04"},
        {"name": "Rain Water", "pinyin": "Yushui", "moment": "2024-02-19T12:13:00+08:00",
         "beijingDate": "2024-02-19"}])"));
}

// The pillars of a moment change at the term's moment, an instant: the same wall-clock time
// reads differently in another zone.
TEST(CliNow, JsonPillarsAndTermsChangeAtTheTermsMoment) {
    const struct {
        const char* env;
        const char* at;
        const char *year, *month, *day, *hour, *current, *next;
    } kCases[] = {
        {"TZ=Asia/Shanghai ", "2024-02-04 16:26:59", "Gui-Mao", "Yi-Chou", "Wu-Xu", "Geng-Shen",
         "Dahan", "Lichun"},
        {"TZ=Asia/Shanghai ", "2024-02-04 16:27:00", "Jia-Chen", "Bing-Yin", "Wu-Xu", "Geng-Shen",
         "Lichun", "Yushui"},
        {"TZ=UTC ", "2024-02-04 08:26:00", "Gui-Mao", "Yi-Chou", "Wu-Xu", "Bing-Chen", "Dahan",
         "Lichun"},
        // From 23:00 the day and hour are those of the points: the next day's Zi.
        {"TZ=UTC ", "2024-02-04 23:30:00", "Jia-Chen", "Bing-Yin", "Ji-Hai", "Jia-Zi", "Lichun",
         "Yushui"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.env) + c.at);
        const auto doc = RunJson(std::string("now --at \"") + c.at + "\"", c.env);
        EXPECT_TRUE(doc.contains("items"));
        EXPECT_EQ(doc["pillars"]["year"], c.year);
        EXPECT_EQ(doc["pillars"]["month"], c.month);
        EXPECT_EQ(doc["pillars"]["day"], c.day);
        EXPECT_EQ(doc["pillars"]["hour"], c.hour);
        EXPECT_EQ(doc["terms"]["current"]["pinyin"], c.current);
        EXPECT_EQ(doc["terms"]["next"]["pinyin"], c.next);
    }
}

// The text outputs of month and now keep every line they had and add theirs at the end.
TEST(CliTerms, MonthAndNowTextEndWithTheTermsAndPillars) {
    const struct {
        std::string args;
        std::string legacyEnd;  // how the text ended before the new lines
        std::string added;
    } kCases[] = {
        {"month 2024 2",
         "Stem-Branch   Ji-Wei        Geng-Shen     Xin-You       Ren-Xu        Gui-Hai\n\n",
         "Solar term 2/4/2024: Start of Spring (Lichun) at 08:27 UTC+00:00\n"
         "Solar term 2/19/2024: Rain Water (Yushui) at 04:13 UTC+00:00\n"},
        {"now --at \"2024-02-04 17:00:00\"", "\n\n",
         "Pillars: year Jia-Chen, month Bing-Yin, day Wu-Xu, hour Xin-You\n"
         "Solar term: Start of Spring (Lichun) since 2/4/2024 08:27 UTC+00:00\n"
         "Next solar term: Rain Water (Yushui) on 2/19/2024 04:13 UTC+00:00\n"},
        {"now --at \"2024-02-04 08:26:00\"", "\n\n",
         "Pillars: year Gui-Mao, month Yi-Chou, day Wu-Xu, hour Bing-Chen\n"
         "Solar term: Major Cold (Dahan) since 1/20/2024 14:07 UTC+00:00\n"
         "Next solar term: Start of Spring (Lichun) on 2/4/2024 08:27 UTC+00:00\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        ASSERT_EQ(RunCommand("TZ=UTC " + Cli() + " " + c.args, &out, &err), 0) << err;
        ASSERT_GE(out.size(), c.added.size());
        const std::string legacy = out.substr(0, out.size() - c.added.size());
        EXPECT_EQ(out.substr(legacy.size()), c.added);
        ASSERT_GE(legacy.size(), c.legacyEnd.size());
        EXPECT_EQ(legacy.substr(legacy.size() - c.legacyEnd.size()), c.legacyEnd);
    }
}

// Every day of 1901-2100: the year and month pillars the program gives agree with those
// reckoned from python3-ephem, except the days listed (jie terms within minutes of midnight).
TEST(CliPillars, AgreeWithAnIndependentEphemerisEveryDay) {
    const std::filesystem::path python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command =
        "'" + python.string() + "' '" + (SourceDir() / "tools" / "check_solar_terms.py").string() +
        "' '" + (SourceDir() / "data" / "SolarTerm.csv").string() + "' '" + Cli() + "' --known '" +
        (SourceDir() / "tests" / "data" / "ephem_pillar_disagreements.txt").string() + "'";
    std::string out, err;
    EXPECT_EQ(RunCommand(command, &out, &err), 0) << out << err;
}

}  // namespace
}  // namespace orv::test
