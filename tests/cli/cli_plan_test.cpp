// The planner end to end: the openings of several points in one agenda are the union of
// their find results in time order, grouped where they overlap, filtered by hours, weekdays
// and systems; its calendar file carries the reminders asked for, read back by python3-icalendar.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "calendar/date.h"
#include "calendar/sexagenary.h"
#include "test_support.h"
#include "weekly/system.h"

namespace orv::test {
namespace {

// Set for each run through RunCli, so the offsets in the output don't depend on the zone of the
// machine running the tests.
const std::string kZone = "America/New_York";

// The arguments reach the shell as written, so callers must quote point names that contain spaces.
int RunCli(const std::string& args, std::string* out, std::string* err = nullptr) {
    return RunCommand("TZ=" + kZone + " '" + Cli() + "' " + args,
                      out, err);
}

// A wrong status is recorded without stopping the test; the caller goes on with whatever was
// printed.
std::string Ok(const std::string& args) {
    std::string out, err;
    EXPECT_EQ(RunCli(args, &out, &err), 0) << args << "\n" << err;
    return out;
}

// Parsing is set not to throw: output that isn't JSON comes back as a discarded value, which the
// caller can test for.
nlohmann::json Json(const std::string& args) {
    return nlohmann::json::parse(Ok(args + " --format json"), nullptr, false);
}

// "2004-06-06T09:00:00-04:00": the clock reading and the instant, in minutes.
struct Moment {
    // The clock value is for comparing with hours and weekdays, the instant for ordering and
    // overlap, where a change of offset must not matter.
    long long clock = 0;  // minutes since 1970-01-01 00:00 of the clock
    long long instant = 0;
    Date day{};
    int minuteOfDay = 0;
};
// Reads fixed positions, so the text needs a valid date and a numeric offset; a trailing "Z" would
// make stoi throw. Seconds are dropped. For the example above, minuteOfDay is 9 * 60 = 540 and
// offset is -240, so instant is clock + 240, which is 13:00 UTC.
Moment Read(const std::string& iso) {
    Moment m;
    m.day = *ParseIsoDate(iso.substr(0, 10));
    m.minuteOfDay = std::stoi(iso.substr(11, 2)) * 60 + std::stoi(iso.substr(14, 2));
    m.clock = static_cast<long long>(m.day.time_since_epoch().count()) * 1440 + m.minuteOfDay;
    const int sign = iso[19] == '-' ? -1 : 1;
    const int offset = sign * (std::stoi(iso.substr(20, 2)) * 60 + std::stoi(iso.substr(23, 2)));
    m.instant = m.clock - offset;
    return m;
}

// The lookup is dereferenced unchecked, so id must be a system the program knows.
int MenuOf(const std::string& id) {
    return MenuIndex(FindSystem(id)->system);
}

// The find openings of each point (7 days from 2004-06-06), "point" added, merged in time
// order: by start, then the point's place, then the menu.
nlohmann::json UnionOfFinds(const std::vector<std::string>& points, const std::string& extra = "") {
    std::vector<std::pair<std::size_t, nlohmann::json>> all;
    for (std::size_t p = 0; p < points.size(); ++p) {
        const auto found = Json("find \"" + points[p] + "\" --date 2004-06-06 --days 7" + extra);
        for (const auto& o : found["openings"]) {
            // The point is added exactly as the caller spelled it. The list given here must
            // therefore use the full label that plan prints, such as "LU7 Lieque", or the
            // comparison fails.
            nlohmann::json one = {{"point", points[p]}};
            for (const auto& [k, v] : o.items()) one[k] = v;
            all.emplace_back(p, one);
        }
    }
    // Sorting by instant rather than by the text of the start keeps the order right across
    // different offsets. Being stable, the sort leaves openings with equal keys in the order find
    // gave them.
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        const auto ka = std::tuple(Read(a.second["start"]).instant, a.first, MenuOf(a.second["system"]));
        const auto kb = std::tuple(Read(b.second["start"]).instant, b.first, MenuOf(b.second["system"]));
        return ka < kb;
    });
    nlohmann::json list = nlohmann::json::array();
    for (auto& [p, o] : all) list.push_back(o);
    return list;
}

// The groups partition the openings in order, each a chain of overlapping spans, and no
// group overlaps the next.
void ExpectGroupsPartition(const nlohmann::json& doc) {
    const auto& openings = doc["openings"];
    // Runs on across the groups: each index must equal the next number, so no opening is repeated,
    // skipped or out of order, and the last check shows that none is left over.
    std::size_t next = 0;
    long long lastEnd = -1;
    for (const auto& g : doc["groups"]) {
        ASSERT_FALSE(g["openings"].empty());
        EXPECT_GE(Read(g["start"]).instant, lastEnd) << g.dump();
        long long end = -1;
        std::set<std::string> points;
        for (const auto& i : g["openings"]) {
            ASSERT_EQ(i.get<std::size_t>(), next++);
            const auto& o = openings[i.get<std::size_t>()];
            // The first opening of a group has nothing to overlap, which end = -1 marks. With
            // spans 240-360 and 300-420, the second passes as 300 < 360 and end becomes 420. One
            // starting exactly at 420 belongs to the next group, which the check on lastEnd
            // allows.
            if (end >= 0) {
                EXPECT_LT(Read(o["start"]).instant, end) << "not overlapping: " << g.dump();
            }
            // The maximum is needed because an earlier, longer opening can outlast the ones that
            // start after it.
            end = std::max(end, Read(o["end"]).instant);
            points.insert(o["point"].get<std::string>());
        }
        EXPECT_EQ(Read(g["start"]).instant, Read(openings[g["openings"][0].get<std::size_t>()]["start"]).instant);
        EXPECT_EQ(Read(g["end"]).instant, end);
        // Compared as sets, so the order of a group's points is not checked here.
        EXPECT_EQ(std::set<std::string>(g["points"].begin(), g["points"].end()), points);
        lastEnd = end;
    }
    EXPECT_EQ(next, openings.size());
}

TEST(CliPlan, OpeningsAreTheUnionOfTheFindsInTimeOrderGroupedWhereTheyOverlap) {
    const std::vector<std::string> points = {"LU7 Lieque", "PC6 Neiguan"};
    const auto doc = Json("plan \"LU7 Lieque\" \"PC6 Neiguan\" --date 2004-06-06 --days 7");
    ASSERT_FALSE(doc.is_discarded());
    EXPECT_EQ(doc["points"], nlohmann::json(points));
    EXPECT_EQ(doc["openings"], UnionOfFinds(points));
    ExpectGroupsPartition(doc);
    // Some openings of the two fall together.
    EXPECT_TRUE(std::any_of(doc["groups"].begin(), doc["groups"].end(),
                            [](const auto& g) { return g["points"].size() == 2; }));

    // The same under other view options, which plan takes as find does.
    const std::string turtle = " --turtle-center by-sex --sex female --time-basis true-solar --place Europe/Madrid";
    // The short and lower-case spellings, with no --days, must give the same list as seven-day
    // finds under the full names. This also checks how names are resolved and the default length.
    const auto other = Json("plan LU7 pc6 --date 2004-06-06" + turtle);
    EXPECT_EQ(other["openings"], UnionOfFinds(points, turtle));
    ExpectGroupsPartition(other);
    EXPECT_EQ(other["timeBasis"], "true-solar");
}

TEST(CliPlan, HoursWeekdaysAndSystemsKeepExactlyTheOpeningsTheyName) {
    const std::string base = "plan \"LU7 Lieque\" \"PC6 Neiguan\" SP4 --date 2004-06-06 --days 14";
    const auto all = Json(base)["openings"];
    // Guards the cases below: with few openings, a filter could match by chance.
    ASSERT_GT(all.size(), 50u);
    struct Case {
        const char* options;
        // A plain function pointer accepts only lambdas without captures. That is why the helpers
        // they call are static: static locals can be used without capturing them.
        bool (*keeps)(const Moment& start, const Moment& end, const std::string& system);
    };
    // Whether [start, end) on the clock overlaps [from, to) of a day it touches that passes.
    static const auto overlaps = [](const Moment& s, const Moment& e, int from, int to,
                                    bool (*day)(Date)) {
        // Tries each date from the start to the end, so an opening that crosses midnight can
        // qualify through either day. For 08:00-19:00 (480 to 1140), an opening 07:00-09:00 is
        // kept, as 420 < 1140 and 480 < 540. One at 06:00-08:00 is not, as 480 < 480 is false. An
        // opening ending exactly at midnight doesn't count for the new day.
        for (Date d = s.day; d <= e.day; d += std::chrono::days{1}) {
            const long long midnight = static_cast<long long>(d.time_since_epoch().count()) * 1440;
            if (day(d) && s.clock < midnight + to && midnight + from < e.clock) return true;
        }
        return false;
    };
    static const auto anyDay = [](Date) { return true; };
    static const auto workday = [](Date d) { return WeekdayNumber(d) >= 2 && WeekdayNumber(d) <= 6; };
    const Case cases[] = {
        {"--hours 08:00-19:00",
         [](const Moment& s, const Moment& e, const std::string&) { return overlaps(s, e, 480, 1140, anyDay); }},
        {"--weekdays mon-fri",
         [](const Moment& s, const Moment& e, const std::string&) { return overlaps(s, e, 0, 1440, workday); }},
        {"--hours 08:00-19:00 --weekdays Mon-Fri --systems 2,soaring",
         [](const Moment& s, const Moment& e, const std::string& system) {
             // The option mixes a number with a name, and "2" has to select mysterious-turtle.
             return (system == "mysterious-turtle" || system == "soaring") &&
                    overlaps(s, e, 480, 1140, workday);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        nlohmann::json want = nlohmann::json::array();
        // Filtering the unfiltered plan keeps its order, so the comparison below checks the order
        // as well as the choice.
        for (const auto& o : all)
            if (c.keeps(Read(o["start"]), Read(o["end"]), o["system"])) want.push_back(o);
        const auto doc = Json(base + " " + c.options);
        EXPECT_EQ(doc["openings"], want);
        // Together with the next line this shows that the filter removed something and kept
        // something; otherwise an ignored option could pass.
        EXPECT_LT(want.size(), all.size());
        EXPECT_FALSE(want.empty());
        ExpectGroupsPartition(doc);
    }
    // Hours no opening overlaps: an empty agenda, said so.
    EXPECT_EQ(Ok(base + " --systems 0 --hours 00:00-00:01 --weekdays sun"),
              "No opening of these points in these days and hours.\n");
}

TEST(CliPlan, TextGroupsThePointsThatOpenTogether) {
    const std::string text = Ok("plan LU7 KI6 --date 2004-06-06 --days 1 --systems mysterious-turtle");
    // rfind with position 0 can match only at the start, so the day heading must be the first
    // line.
    EXPECT_EQ(text.rfind("Sunday 2004-06-06\n", 0), 0u) << text;
    EXPECT_NE(text.find("  04:00-06:00  LU7 Lieque and KI6 Zhaohai both open, Mysterious Turtle "
                        "(second, first)\n"),
              std::string::npos)
        << text;
    // Points named by their characters and English names, with hanzi shown.
    const std::string hanzi = Ok("plan 列缺 \"shining SEA\" --date 2004-06-06 --days 1 --systems 2 --names both");
    EXPECT_NE(hanzi.find("列缺"), std::string::npos) << hanzi;
}

// The VEVENT blocks of a calendar text without their VALARMs, sorted.
std::multiset<std::string> Events(const std::string& ics) {
    // A multiset keeps duplicates, so an event written twice makes the comparison fail.
    std::multiset<std::string> events;
    for (auto at = ics.find("BEGIN:VEVENT"); at != std::string::npos;
         at = ics.find("BEGIN:VEVENT", at + 1)) {
        std::string ev = ics.substr(at, ics.find("END:VEVENT", at) - at);
        // The 12 is the length of "END:VALARM", 10, plus the CR and LF after it. Only the first
        // alarm is cut out, so a second one in the same event would remain and show up as a
        // difference.
        if (const auto alarm = ev.find("BEGIN:VALARM"); alarm != std::string::npos)
            ev.erase(alarm, ev.find("END:VALARM") + 12 - alarm);
        events.insert(ev);
    }
    return events;
}

TEST(CliPlan, CalendarFileHasOneReminderPerEventWhenAsked) {
    TempDir dir;
    const std::string plan = "plan \"LU7 Lieque\" \"PC6 Neiguan\" --date 2004-06-06 --days 7";
    const std::size_t count = Json(plan)["openings"].size();
    ASSERT_GT(count, 10u);
    // Here "none" leaves the option out, while "0" still asks for a reminder. The script is given
    // the same word, so it knows which of the two to expect.
    for (const std::string alarm : {"10", "0", "none"}) {
        SCOPED_TRACE(alarm);
        const auto ics = dir.path() / ("plan-" + alarm + ".ics");
        const std::string option = alarm == "none" ? "" : " --alarm " + alarm;
        Ok(plan + " --format ics --output '" + ics.string() + "'" + option);
        std::string out, err;
        const std::string check = "/usr/bin/python3 '" +
                                  (SourceDir() / "tests/cli/check_alarms.py").string() + "' '" +
                                  ics.string() + "' " + std::to_string(count) + " " + alarm;
        EXPECT_EQ(RunCommand(check, &out, &err), 0) << out << err;
    }
    // The events are those of each point's own calendar file, the same UIDs and times.
    std::multiset<std::string> finds = Events(Ok("find \"LU7 Lieque\" --date 2004-06-06 --format ics"));
    // merge moves the second point's events in, duplicates included. DTSTAMP stays in the compared
    // text, which works because the plan and both finds start on the same day.
    finds.merge(Events(Ok("find \"PC6 Neiguan\" --date 2004-06-06 --format ics")));
    EXPECT_EQ(Events(Ok(plan + " --format ics --alarm 10")), finds);
}

TEST(CliPlan, BadValuesAreRefusedNamingTheOption) {
    struct Case {
        const char* args;
        const char* named;  // in the message
    };
    // Some values are refused only for their context: --alarm 10 is accepted elsewhere with
    // --format ics, but here that format is absent. In "0,turtle" one unknown entry is enough to
    // refuse the whole list.
    const Case cases[] = {
        {"plan LU7 --hours 19:00-08:00", "--hours"},
        {"plan LU7 --hours 8-19", "--hours"},
        {"plan LU7 --weekdays monday-friday", "--weekdays"},
        {"plan LU7 --systems 9", "--systems"},
        {"plan LU7 --systems 0,turtle", "--systems"},
        {"plan LU7 --alarm 10", "--alarm"},
        {"plan LU7 --format ics --alarm -5", "--alarm"},
        {"plan LU7 --days 85", "--days"},
        {"plan LU7 --output x.ics", "--output"},
        {"plan LU7 Lieque", "POINT"},
        {"plan LU7 NoSuchPoint", "NoSuchPoint"},
        {"plan", "POINT"},
        {"plan LU7 --turtle-center by-sex", "--sex"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCli(std::string(c.args) + " --date 2004-06-06", &out, &err), 2);
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
        // A refused command must leave standard output empty, so a script reading it can't mistake
        // part of an agenda for an answer.
        EXPECT_EQ(out, "");
    }
}

}  // namespace
}  // namespace orv::test
