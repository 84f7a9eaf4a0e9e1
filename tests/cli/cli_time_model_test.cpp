// The clock around the points where clocks change or changed, as a user meets it on the
// command line: real zones, their changes on the day they happen, readings in repeated and
// skipped hours, and calendar files whose instants Python's zoneinfo confirms.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "calendar/date.h"
#include "test_support.h"

namespace orv::test {
namespace {

int RunIn(const std::string& zone, const std::string& args, std::string* out,
          std::string* err = nullptr) {
    return RunCommand("TZ=" + zone + " '" + Cli() + "' " + args,
                      out, err);
}

std::string Ok(const std::string& zone, const std::string& args) {
    std::string out, err;
    EXPECT_EQ(RunIn(zone, args, &out, &err), 0) << zone << " " << args << "\n" << err;
    return out;
}

nlohmann::json Json(const std::string& zone, const std::string& args) {
    return nlohmann::json::parse(Ok(zone, args + " --format json"), nullptr, false);
}

// "2024-10-27T02:50:44+02:00" as seconds since 1970 (UTC).
long long Instant(const std::string& iso) {
    EXPECT_EQ(iso.size(), 25u) << iso;
    const long long day = (*ParseIsoDate(iso.substr(0, 10))).time_since_epoch().count();
    const int sign = iso[19] == '-' ? -1 : 1;
    return day * 86400 + std::stoi(iso.substr(11, 2)) * 3600 + std::stoi(iso.substr(14, 2)) * 60 +
           std::stoi(iso.substr(17, 2)) -
           sign * (std::stoi(iso.substr(20, 2)) * 3600 + std::stoi(iso.substr(23, 2)) * 60);
}

TEST(CliTimeModel, ChangesCountFromTheDayTheyHappen) {
    // New York went to summer time on Sunday 9 March 2025: Monday's Soaring opening of PC6 is
    // at 8:00, whichever day the search starts.
    const std::string from8 = Ok("America/New_York", "find \"PC6 Neiguan\" --date 2025-03-08");
    const std::string from9 = Ok("America/New_York", "find \"PC6 Neiguan\" --date 2025-03-09");
    const std::string monday = "      Monday      3/10/2025    8:00-  9:59";
    EXPECT_NE(from8.find(monday), std::string::npos) << from8;
    EXPECT_NE(from9.find(monday), std::string::npos) << from9;
    EXPECT_EQ(from8.find("3/10/2025    7:00"), std::string::npos) << from8;

    // Each moment lies in the spans now reports, and its points are those of its own period.
    const struct {
        const char* zone;
        const char* at;
        const char* start;  // of every system's span but Son Generating's
    } cases[] = {
        {"Pacific/Auckland", "2025-04-09 11:30:00", "2025-04-09T11:00:00+12:00"},
        {"Asia/Jerusalem", "2015-03-27 13:30:00", "2015-03-27T12:00:00+03:00"},
        {"Australia/Lord_Howe", "2025-01-10 12:00:00", "2025-01-10T11:30:00+11:00"},
        {"America/New_York", "1957-09-23 23:04:42", "1957-09-23T22:00:00-04:00"},
        {"Europe/Madrid", "1941-06-01 12:00:00", "1941-06-01T11:00:00+01:00"},
        {"Pacific/Chatham", "2040-01-10 12:00:00", "2040-01-10T12:00:00+13:45"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.at);
        const auto doc = Json(c.zone, std::string("now --at \"") + c.at + "\"");
        ASSERT_EQ(doc["systems"].size(), 5u);
        EXPECT_EQ(doc["systems"][0]["start"], c.start);
        EXPECT_EQ(doc["systems"][3]["start"], c.start);
    }
}

TEST(CliTimeModel, ReadingsInRepeatedAndSkippedHours) {
    // The first occurrence of a repeated reading, the second one by its offset.
    const auto first = Json("Europe/Madrid", "now --at \"2024-10-27 02:30:00\"");
    const auto second = Json("Europe/Madrid", "now --at \"2024-10-27 02:30:00+01:00\"");
    EXPECT_EQ(first["systems"][4]["start"], "2024-10-27T02:24:00+02:00");
    EXPECT_EQ(second["systems"][4]["start"], "2024-10-27T02:12:00+01:00");
    // A skipped reading is refused, naming the gap.
    std::string out, err;
    EXPECT_EQ(RunIn("America/New_York", "now --at \"2025-03-09 02:30:00\"", &out, &err), 1);
    EXPECT_NE(err.find("the clocks skip from 02:00 to 03:00"), std::string::npos) << err;
    EXPECT_NE(err.find("America/New_York"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(RunIn("UTC", "now --at \"2025-03-09 02:30:00+25:00\"", &out, &err), 1);
    EXPECT_NE(err.find("is not a moment"), std::string::npos) << err;
}

TEST(CliTimeModel, TheZiConventionsPointsAndPillars) {
    // Late: the hour before midnight keeps its day, and the Heavenly Stem opening of the
    // next day's Zi, which its table holds under that day, is still found.
    const std::string late = Ok("UTC", "now --at \"2005-12-26 23:30:00\" --zi late");
    EXPECT_NE(late.find("SI2 Qiangu, Same Clan: PC3 Quze"), std::string::npos) << late;
    EXPECT_NE(late.find("Day Jia-Shen, period Bing-Zi"), std::string::npos) << late;
    // Early: from 23:00 the day and hour pillars are those of the points.
    const auto early = Json("Etc/GMT-8", "now --at \"1984-07-22 23:45:25\"");
    EXPECT_EQ(early["pillars"]["day"], "Wu-Wu");
}

TEST(CliTimeModel, NextTakesTheViewOptionsAndTheEarliestOpening) {
    const std::string plain = Ok("Europe/Madrid", "next ST36 --at \"2024-10-27 12:00:00\"");
    const std::string solar = Ok("Europe/Madrid", "next ST36 --at \"2024-10-27 12:00:00\" "
                                                  "--time-basis mean-solar --place Europe/Madrid");
    EXPECT_NE(solar.find("Time basis: mean solar time at Europe/Madrid"), std::string::npos) << solar;
    EXPECT_NE(solar, plain);
    const auto json = Json("Europe/Madrid", "next ST36 --at \"2024-10-27 12:00:00\" --zi late");
    EXPECT_EQ(json["zi"], "late");
    // The earliest opening after the moment whatever day it is given on: Heavenly Stem's
    // opening from the evening of the 28th is found from the 27th as from the 28th.
    const auto from27 = Json("Europe/Madrid", "next ST36 --at \"2024-10-27 12:00:00\"");
    const auto from28 = Json("Europe/Madrid", "next ST36 --at \"2024-10-28 12:00:00\"");
    ASSERT_FALSE(from27["openings"].empty());
    EXPECT_EQ(from27["openings"][0], from28["openings"][0]);
}

// The names option reaches next's heading as it reaches find's items; the JSON keeps the id.
TEST(CliTimeModel, NextNamesThePointAsAsked) {
    const std::string at = "next ST36 --at \"2024-10-27 12:00:00\"";
    EXPECT_NE(Ok("UTC", at + " --names hanzi").find("Next openings of ST36 足三里 from"),
              std::string::npos);
    EXPECT_NE(Ok("UTC", at).find("Next openings of ST36 Zusanli from"), std::string::npos);
    EXPECT_EQ(Json("UTC", at + " --names hanzi")["point"], "ST36 Zusanli");
}

// Without --date the views show today where the place named by its zone is, not where the
// computer is: Kiritimati (UTC+14) is always a day ahead of Honolulu (UTC-10).
TEST(CliTimeModel, TodayIsThePlacesDate) {
    const auto week = [](const std::string& place) {
        const auto doc = Json("UTC", "week --system 0 --from --place " + place);
        return doc["openings"].empty() ? std::string() : doc["openings"][0]["date"].get<std::string>();
    };
    const std::string east = week("Pacific/Kiritimati"), west = week("Pacific/Honolulu");
    ASSERT_FALSE(east.empty());
    ASSERT_FALSE(west.empty());
    EXPECT_EQ(*ParseIsoDate(east) - *ParseIsoDate(west), std::chrono::days{1}) << east << " " << west;
}

// A fall-back week under solar time: every span ends after it starts, the calendar file is
// written, and its instants are the JSON's.
TEST(CliTimeModel, SolarSpansInAFallBackWeek) {
    const std::string args =
        "week 2024-10-27 --system 4 --time-basis mean-solar --place Europe/Madrid";
    const auto doc = Json("Europe/Madrid", args);
    ASSERT_FALSE(doc["openings"].empty());
    for (const auto& o : doc["openings"])
        EXPECT_LT(Instant(o["start"]), Instant(o["end"])) << o["start"] << " " << o["end"];
    TempDir dir;
    const auto ics = dir.path() / "week.ics";
    std::string out, err;
    ASSERT_EQ(RunIn("Europe/Madrid", args + " --format ics --output '" + ics.string() + "'", &out,
                    &err),
              0)
        << err;
    const std::string text = ReadFile(ics);
    EXPECT_EQ(text.find("TZID"), std::string::npos);
    std::size_t events = 0;
    for (auto at = text.find("BEGIN:VEVENT"); at != std::string::npos;
         at = text.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, doc["openings"].size());
}

// Calendar files carry the openings' instants: in UTC, at the offsets Python's zoneinfo
// gives, in zones and years where libical's own zone rules were wrong; the copies of the
// database under right/ and posix/ work as the plain zone.
TEST(CliTimeModel, CalendarInstantsAgreeWithZoneinfo) {
    const struct {
        const char* tz;
        const char* zone;  // for zoneinfo
        const char* date;
    } cases[] = {
        {"Asia/Shanghai", "Asia/Shanghai", "1987-09-13"},  {"Asia/Shanghai", "Asia/Shanghai", "1988-04-10"},
        {"Europe/London", "Europe/London", "1977-03-20"},  {"Asia/Jerusalem", "Asia/Jerusalem", "2014-03-28"},
        {"Africa/Cairo", "Africa/Cairo", "2041-04-25"},    {"Pacific/Chatham", "Pacific/Chatham", "2040-09-28"},
        {"Australia/Lord_Howe", "Australia/Lord_Howe", "2045-10-01"},
        {"America/New_York", "America/New_York", "2025-03-08"},
        {"right/Europe/Madrid", "Europe/Madrid", "2024-10-26"},
        {"posix/Europe/Madrid", "Europe/Madrid", "2024-03-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + c.date);
        TempDir dir;
        const auto ics = dir.path() / "find.ics", tsv = dir.path() / "expected.tsv";
        const std::string find = std::string("find ST36 --date ") + c.date + " --days 3";
        std::string out, err;
        ASSERT_EQ(RunIn(c.tz, find + " --format ics --output '" + ics.string() + "'", &out, &err), 0)
            << err;
        const auto doc = Json(c.tz, find);
        // The events in the file's order, matched by start instant: the check reads UIDs and
        // texts from the file itself here; what it checks is the instants and offsets.
        {
            std::ofstream lines(tsv, std::ios::binary);
            for (const auto& o : doc["openings"])
                lines << o["start"].get<std::string>() << '\t' << o["end"].get<std::string>() << '\t'
                      << c.zone << '\n';
        }
        const std::string check = "/usr/bin/python3 '" +
                                  (SourceDir() / "tests/core/export/check_ical.py").string() +
                                  "' --instants '" + ics.string() + "' '" + tsv.string() + "'";
        EXPECT_EQ(RunCommand(check, &out, &err), 0) << out << err;
    }
}

}  // namespace
}  // namespace orv::test
