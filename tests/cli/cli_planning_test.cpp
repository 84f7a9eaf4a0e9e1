// Planning over several weeks and calendar files, end to end: find over N days, next, and
// the iCalendar export of find and week, read back by an independent parser.

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <map>
#include <set>
#include <sstream>

#include "calendar/date.h"
#include "export/opening_event.h"
#include "shipped_data.h"
#include "test_support.h"
#include "weekly/opening.h"
#include "weekly/system.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Every run in one zone with daylight saving, so the exported times carry its offsets.
const std::string kZone = "America/New_York";

int RunCli(const std::string& args, std::string* out, std::string* err = nullptr) {
    return RunCommand("TZ=" + kZone + " '" + Cli() + "' " + args,
                      out, err);
}

std::string Ok(const std::string& args) {
    std::string out, err;
    EXPECT_EQ(RunCli(args, &out, &err), 0) << args << "\n" << err;
    return out;
}

nlohmann::json Json(const std::string& args) {
    return nlohmann::json::parse(Ok(args + " --format json"), nullptr, false);
}

// "2004-06-06T09:00:00-04:00" -> the wall clock.
LocalDateTime Wall(const std::string& iso) {
    LocalDateTime t;
    t.date = *ParseIsoDate(iso.substr(0, 10));
    t.hour = std::stoi(iso.substr(11, 2));
    t.minute = std::stoi(iso.substr(14, 2));
    t.second = std::stoi(iso.substr(17, 2));
    return t;
}

// The VEVENT blocks of a calendar text, sorted.
std::multiset<std::string> Events(const std::string& ics) {
    std::multiset<std::string> events;
    for (auto at = ics.find("BEGIN:VEVENT"); at != std::string::npos;
         at = ics.find("BEGIN:VEVENT", at + 1)) {
        // DTSTAMP is the export's own first day, so it differs between exports of one event.
        std::string e = ics.substr(at, ics.find("END:VEVENT", at) - at);
        const auto stamp = e.find("DTSTAMP:");
        if (stamp != std::string::npos) e.erase(stamp, e.find('\n', stamp) + 1 - stamp);
        events.insert(e);
    }
    return events;
}

const char* const kWeeks[] = {"2004-06-06", "2004-06-13", "2004-06-20", "2004-06-27"};

// Four weeks in one file: python3-icalendar reads one event per opening the four one-week
// finds list (UID, summary, description, wall-clock start and end, the zone's VTIMEZONE
// checked against the tz database), and the events are those of four one-week exports.
TEST(CliFindCalendar, FourWeeksAreTheOpeningsOfFourOneWeekFinds) {
    TempDir dir;
    const fs::path ics = dir.path() / "st36.ics", tsv = dir.path() / "expected.tsv";
    EXPECT_EQ(Ok("find \"ST36 Zusanli\" --date 2004-06-06 --days 28 --format ics --output '" +
                 ics.string() + "'"),
              "");
    const std::string four = ReadFile(ics);

    std::multiset<std::string> weekly;
    std::size_t openings = 0;
    {
        std::ofstream out(tsv, std::ios::binary);
        for (const char* week : kWeeks) {
            SCOPED_TRACE(week);
            for (const auto& e : Events(Ok(std::string("find \"ST36 Zusanli\" --date ") + week +
                                           " --days 7 --format ics")))
                weekly.insert(e);
            const auto doc = Json(std::string("find \"ST36 Zusanli\" --date ") + week);
            for (const auto& o : doc["openings"]) {
                ++openings;
                const SystemInfo& info = *FindSystem(o["system"].get<std::string>());
                const std::string name = SystemName(ShippedData().tables, info);
                const std::string role = o["role"];
                const std::string start = o["start"], end = o["end"];
                out << OpeningUid({MenuIndex(info.system), "ST36", Wall(start), role}) << '\t'
                    << "ST36 Zusanli open (" << name << ")\t"
                    << "System: " << name << "\\nRole: " << role << '\t' << start << '\t'
                    << end << '\t' << kZone << '\n';
            }
        }
    }
    ASSERT_GT(openings, 20u) << "ST36 opens under several systems every week";
    EXPECT_EQ(Events(four), weekly);
    EXPECT_EQ(Events(four).size(), openings);

    // The file's events are in system order, the expected lines week by week: sort both the
    // same way by writing the expected lines in the file's order of UIDs.
    std::vector<std::string> lines;
    {
        std::ifstream in(tsv);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    std::vector<std::string> uids;
    const std::regex uid("UID:([^\r]+)\r\n");
    for (std::sregex_iterator it(four.begin(), four.end(), uid), e; it != e; ++it)
        uids.push_back((*it)[1]);
    ASSERT_EQ(uids.size(), lines.size());
    {
        std::ofstream out(tsv, std::ios::binary);
        for (const auto& u : uids) {
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(u + "\t", 0) == 0;
            });
            ASSERT_NE(line, lines.end()) << "an event no one-week find lists: " << u;
            out << *line << '\n';
        }
    }
    std::string out, err;
    const std::string check = "/usr/bin/python3 '" +
                              (SourceDir() / "tests/core/export/check_ical.py").string() + "' '" +
                              ics.string() + "' '" + tsv.string() + "'";
    EXPECT_EQ(RunCommand(check, &out, &err), 0) << out << err;

    // The same request again gives the same file: UIDs and the stamp come from the input.
    EXPECT_EQ(Ok("find st36 --date 2004-06-06 --days 28 --format ics"), four);
}

// Over N days the text lists each system once, with the lines of the one-week texts one after
// another (the channel table's "Everyday" line once); seven days are today's output.
TEST(CliFindDays, SeveralWeeksJoinTheOneWeekLines) {
    for (const char* format : {"", " --format json"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(Ok(std::string("find \"ST36 Zusanli\" --date 2004-06-06 --days 7") + format),
                  Ok(std::string("find \"ST36 Zusanli\" --date 2004-06-06") + format));
    }
    // system heading -> its lines
    auto sections = [](const std::string& text) {
        std::map<std::string, std::vector<std::string>> s;
        std::string heading;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) {
            if (l.empty()) continue;
            if (l.rfind("      ", 0) != 0) {
                heading = l;
            } else if (!heading.empty()) {
                if (l.find("Everyday") == std::string::npos ||
                    std::find(s[heading].begin(), s[heading].end(), l) == s[heading].end())
                    s[heading].push_back(l);
            }
        }
        return s;
    };
    std::map<std::string, std::vector<std::string>> joined;
    for (const char* week : kWeeks) {
        for (auto& [h, ls] : sections(Ok(std::string("find ST36 --date ") + week)))
            for (auto& l : ls)
                if (l.find("Everyday") == std::string::npos ||
                    std::find(joined[h].begin(), joined[h].end(), l) == joined[h].end())
                    joined[h].push_back(l);
    }
    const auto many = sections(Ok("find ST36 --date 2004-06-06 --days 28"));
    EXPECT_EQ(many, joined);
    EXPECT_GE(many.size(), 3u);

    // Ten days: the first week and the three days after it.
    const auto ten = Json("find ST36 --date 2004-06-06 --days 10");
    const auto first = Json("find ST36 --date 2004-06-06");
    const auto next = Json("find ST36 --date 2004-06-13");
    std::size_t expected = first["openings"].size();
    for (const auto& o : next["openings"])
        if (o["date"] <= "2004-06-15") ++expected;
    EXPECT_EQ(ten["openings"].size(), expected);
    for (const auto& o : ten["openings"]) {
        EXPECT_GE(o["date"], "2004-06-06");
        EXPECT_LE(o["date"], "2004-06-15");
    }
}

// next: an opening that holds the moment is the next one; its end is not inside it any more.
TEST(CliNext, FromInsideAnOpeningGivesThatOpening) {
    const auto week = Json("find ST36 --date 2004-06-06");
    std::map<std::string, nlohmann::json> firstOf;
    for (const auto& o : week["openings"])
        if (!firstOf.count(o["system"].get<std::string>()))
            firstOf[o["system"].get<std::string>()] = o;
    ASSERT_GE(firstOf.size(), 2u);
    for (const auto& [system, o] : firstOf) {
        SCOPED_TRACE(system);
        const LocalDateTime start = Wall(o["start"].get<std::string>());
        const LocalDateTime end = Wall(o["end"].get<std::string>());
        const auto at = [](const LocalDateTime& t) {
            return IsoDateText(t.date) + " " + (t.hour < 10 ? "0" : "") + std::to_string(t.hour) +
                   ":" + (t.minute < 10 ? "0" : "") + std::to_string(t.minute) + ":00";
        };
        const LocalDateTime inside = AddMinutes(start, 5);  // openings last over five minutes
        const LocalDateTime lastMinute = AddMinutes(end, -1);
        for (const LocalDateTime& m : {start, inside, lastMinute}) {
            SCOPED_TRACE(at(m));
            const auto doc = Json("next \"ST36 Zusanli\" --at \"" + at(m) + "\"");
            const auto found = std::find_if(
                doc["openings"].begin(), doc["openings"].end(),
                [&](const nlohmann::json& n) { return n["system"] == system; });
            ASSERT_NE(found, doc["openings"].end());
            EXPECT_EQ((*found)["start"], o["start"]);
            EXPECT_EQ((*found)["end"], o["end"]);
        }
        // At its end the opening is over: the next one starts later.
        const auto after = Json("next ST36 --at \"" + at(end) + "\"");
        for (const auto& n : after["openings"]) {
            if (n["system"] != system) continue;
            EXPECT_TRUE(Wall(n["start"].get<std::string>()) >= end);
        }
    }
    const std::string text = Ok("next zusanli --at \"2004-06-06 12:00:00\"");
    EXPECT_NE(text.find("Next openings of ST36 Zusanli from 2004-06-06 12:00:00\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Heavenly Stem Adopting: 2004-06-"), std::string::npos) << text;
}

// Bad input never passes: a clear message naming the value, and nothing half-written.
TEST(CliPlanning, RefusesBadInputNamingTheValue) {
    const struct {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"find ST36 --date 2004-06-06 --days 0", 2, "0"},
        {"find ST36 --date 2004-06-06 --days 367", 2, "367"},
        {"find ST36 --date 2300-01-01", 1, "no lunar date for"},  // the one-week selector's message
        {"find ST36 --date 2300-01-01 --days 28", 2, "2300-01-01"},
        {"find ST36 --date 1850-01-01 --format ics", 2, "1850-01-01"},
        {"find XY99 --date 2004-06-06 --days 28", 2, "XY99"},
        {"find XY99 --date 2004-06-06 --format ics", 2, "XY99"},
        {"next XY99 --at \"2004-06-06 12:00:00\"", 2, "XY99"},
        {"next ST36 --at \"2300-01-01 12:00:00\"", 2, "2300-01-01"},
        {"find ST36 --date 2004-06-06 --output x.ics", 2, "--output"},
        {"find ST36 --date 2004-06-06 --format ics --output /nonexistent-folder/x.ics", 1,
         "/nonexistent-folder/x.ics"},
        {"week 2004-06-06 --format ics --output /nonexistent-folder/x.ics", 1,
         "/nonexistent-folder/x.ics"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCli(c.args, &out, &err), c.status);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
    EXPECT_FALSE(fs::exists("/nonexistent-folder"));
}

// From the last days of the lunar table: a clear message, not an empty answer or a crash.
TEST(CliNext, AtTheEndOfTheTableSaysSo) {
    const Date last = ShippedData().lunar.lastComputableDay();
    for (const int back : {0, 3}) {
        const std::string day = IsoDateText(last - std::chrono::days{back});
        SCOPED_TRACE(day);
        std::string out, err;
        EXPECT_EQ(RunCli("next ST36 --at \"" + day + " 12:00:00\"", &out, &err), 1);
        EXPECT_NE(err.find("lunar table"), std::string::npos) << err;
        EXPECT_NE(err.find(IsoDateText(last)), std::string::npos) << err;
    }
    // A month before the end: what lies before the end is given, and the cut is told.
    const std::string day = IsoDateText(last - std::chrono::days{40});
    std::string out, err;
    EXPECT_EQ(RunCli("next ST36 --at \"" + day + " 12:00:00\" --format json", &out, &err), 0) << err;
    EXPECT_FALSE(nlohmann::json::parse(out)["openings"].empty());
    EXPECT_NE(err.find("not a whole year"), std::string::npos) << err;
}

// week --format ics: one event per opening with points, at its instants (in UTC), the same
// file from each export.
TEST(CliWeekCalendar, OneEventPerOpeningOfTheWeek) {
    for (int system = 0; system < 5; ++system) {
        const std::string args = "week 2004-06-06 --system " + std::to_string(system);
        SCOPED_TRACE(args);
        const auto doc = Json(args);
        const std::string ics = Ok(args + " --format ics");
        const auto events = Events(ics);
        EXPECT_EQ(events.size(), doc["openings"].size());
        const std::string firstStart = doc["openings"][0]["start"];
        // June in New York: 04:00 behind UTC.
        ASSERT_EQ(firstStart.substr(19), "-04:00");
        const LocalDateTime utc = FromSeconds(AsSeconds(Wall(firstStart)) + std::chrono::hours{4});
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", YearOf(utc.date),
                      MonthOf(utc.date), DayOf(utc.date), utc.hour, utc.minute, utc.second);
        EXPECT_NE(ics.find(std::string("DTSTART:") + stamp + "\r\n"), std::string::npos) << stamp;
        EXPECT_EQ(ics.find("TZID"), std::string::npos);
        EXPECT_EQ(Ok(args + " --format ics"), ics);
    }
}

}  // namespace
}  // namespace orv::test
