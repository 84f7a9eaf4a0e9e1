// The time-basis options of week, now, find and print end to end: the solar periods wired
// into the views, the late Zi convention, the default output left as it was, and refusals.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "test_support.h"

namespace orv::test {
namespace {

std::string RunCli(const std::string& args, int expectStatus = 0, std::string* errOut = nullptr) {
    std::string out, err;
    EXPECT_EQ(RunCommand(Cli() + " " + args, &out, &err), expectStatus) << args << "\n" << err;
    if (errOut) *errOut = err;
    return out;
}

nlohmann::json RunJson(const std::string& args) {
    return nlohmann::json::parse(RunCli(args + " --format json"), nullptr, false);
}

const char* const kMadrid = "--longitude -3.70 --latitude 40.42";

TEST(CliTimeBasis, MadridAtNoonInSummerIsTheSiPeriodUnderTrueSolarTime) {
    ScopedTimeZone tz("Europe/Madrid");
    const auto solar = RunJson(std::string("now --at \"2026-06-21 12:00:00\" --time-basis "
                                           "true-solar ") + kMadrid);
    // On the clock (an hour forward in summer) Si is 10:00-12:00: the same points.
    const auto clock = RunJson("now --at \"2026-06-21 10:30:00\"");
    EXPECT_EQ(solar["items"], clock["items"]);
    ASSERT_EQ(solar["systems"].size(), clock["systems"].size());
    for (std::size_t i = 0; i < clock["systems"].size(); ++i) {
        EXPECT_EQ(solar["systems"][i]["points"], clock["systems"][i]["points"]) << i;
    }
    EXPECT_EQ(solar["gregorian"], clock["gregorian"]);
    EXPECT_EQ(solar["timeBasis"], "true-solar");
    EXPECT_EQ(solar["place"]["longitude"], -3.70);
    EXPECT_EQ(solar["place"]["latitude"], 40.42);
    EXPECT_EQ(std::string(solar["hourStemBranch"]).substr(std::string(solar["hourStemBranch"]).find('-') + 1), "Si");
    // Solar time about 9:43, and the Si span on the clock about 11:17 to 13:16.
    EXPECT_EQ(std::string(solar["solarTime"]).substr(0, 15), "2026-06-21 09:4");
    // The four pillars' day and hour are those of the basis.
    EXPECT_EQ(solar["pillars"]["hour"], solar["hourStemBranch"]);
    EXPECT_EQ(solar["pillars"]["day"], solar["dayStemBranch"]);
    EXPECT_EQ(std::string(solar["systems"][0]["start"]).substr(0, 14), "2026-06-21T11:");
    EXPECT_EQ(std::string(solar["systems"][0]["start"]).substr(19), "+02:00");

    const std::string text = RunCli(std::string("now --at \"2026-06-21 12:00:00\" --time-basis "
                                             "true-solar ") + kMadrid);
    EXPECT_NE(text.find("Time basis: true solar time at "), std::string::npos) << text;
    EXPECT_NE(text.find("Solar time: 2026-06-21 09:4"), std::string::npos) << text;
    EXPECT_NE(text.find("-Si ("), std::string::npos) << text;
}

// Clock basis and early convention, named or not: byte for byte the output of old; a place
// named by its zone is where the practitioner is: its clock, as if the computer were there.
TEST(CliTimeBasis, TheDefaultBasisNamedChangesNoOutput) {
    ScopedTimeZone tz("America/New_York");
    const char* commands[] = {
        "now --at \"2005-02-12 23:30:00\"",
        "now --at \"2019-07-04 10:00:00\" --format json",
        "week 2019-07-04",
        "week 2005-02-06 --system 4 --format json",
        "week 2005-02-06 --system 1 --format csv",
        "find TE1 --date 2005-02-06",
        "find TE1 --date 2019-07-01 --format json",
    };
    for (const char* c : commands) {
        SCOPED_TRACE(c);
        const std::string old = RunCli(c);
        EXPECT_EQ(RunCli(std::string(c) + " --time-basis clock --zi early"), old);
        std::string madrid;
        {
            ScopedTimeZone there("Europe/Madrid");
            madrid = RunCli(c);
        }
        EXPECT_EQ(RunCli(std::string(c) + " --time-basis clock --place Europe/Madrid"), madrid);
    }
}

// Late convention: from 23:00 to midnight the day keeps its stem-branch and points; only
// the hour is the next day's Zi. After midnight both conventions agree.
TEST(CliTimeBasis, TheLateZiConventionKeepsTheDayUntilMidnight) {
    const auto early = RunJson("now --at \"2005-02-12 23:30:00\" --zi early --time-basis clock");
    const auto late = RunJson("now --at \"2005-02-12 23:30:00\" --zi late");
    EXPECT_EQ(late["chinese"], early["chinese"]);
    EXPECT_EQ(late["hourStemBranch"], "Ren-Zi");   // Sunday 13 Feb (Wu-Chen)'s Zi
    EXPECT_EQ(late["dayStemBranch"], "Ding-Mao");  // Saturday 12 Feb itself
    const auto sundayZi = RunJson("now --at \"2005-02-13 00:30:00\"");
    // The Earthly Branch opening follows the hour alone: as early.
    EXPECT_EQ(late["systems"][1]["points"], sundayZi["systems"][1]["points"]);
    EXPECT_NE(late["items"], sundayZi["items"]);
    const auto lateAfter = RunJson("now --at \"2005-02-13 00:30:00\" --zi late");
    EXPECT_EQ(lateAfter["items"], sundayZi["items"]);
}

// The wired spans of week --format json against the independent ephemeris table.
TEST(CliTimeBasis, WeekSpansAgreeWithTheEphemerisTable) {
    struct Row {
        std::string basis, day;
        int period;
        std::string startClock;
    };
    std::map<std::string, std::vector<Row>> byPlace;
    std::ifstream in(SourceDir() / "tests/data/solar_periods.csv");
    ASSERT_TRUE(in) << "no reference table";
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream s(line);
        std::vector<std::string> f;
        for (std::string x; std::getline(s, x, ',');) f.push_back(x);
        ASSERT_EQ(f.size(), 9u) << line;
        byPlace[f[1] + "," + f[2] + "," + f[3]].push_back({f[4], f[5], std::stoi(f[6]), f[8]});
    }
    struct Case {
        const char* zone;
        const char* lonlat;
        const char* basis;
        const char* day;
    };
    const Case cases[] = {
        {"Europe/Madrid", "-3.7,40.42", "true-solar", "2026-06-21"},
        {"Australia/Sydney", "151.2167,-33.8667", "true-solar", "2026-11-01"},
        {"America/New_York", "-74.0064,40.7142", "true-solar", "2026-02-11"},
        {"America/Santiago", "-70.6667,-33.45", "mean-solar", "2026-07-26"},
    };
    int checked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.basis + " " + c.day);
        const auto key = std::string(c.zone) + "," + c.lonlat;
        ASSERT_TRUE(byPlace.count(key)) << key;
        ScopedTimeZone tz(c.zone);
        const std::string lonlat = c.lonlat;
        const auto comma = lonlat.find(',');
        const auto doc = RunJson(std::string("week ") + c.day + " --from --system 3 --time-basis " +
                                 c.basis + " --longitude " + lonlat.substr(0, comma) +
                                 " --latitude " + lonlat.substr(comma + 1));
        EXPECT_EQ(doc["timeBasis"], c.basis);
        for (const Row& r : byPlace[key]) {
            if (r.basis != c.basis || r.day != c.day) continue;
            SCOPED_TRACE("period " + std::to_string(r.period));
            // "2026-06-21 11:17:23" against "2026-06-21T11:17:20+02:00": within a minute.
            const auto seconds = [](const std::string& t) {
                return std::stoi(t.substr(8, 2)) * 86400 + std::stoi(t.substr(11, 2)) * 3600 +
                       std::stoi(t.substr(14, 2)) * 60 + std::stoi(t.substr(17, 2));
            };
            bool found = false;
            for (const auto& o : doc["openings"]) {
                if (o["date"] != c.day) continue;
                const std::string start = o["start"];
                if (std::abs(seconds(start) - seconds(r.startClock)) <= 60) found = true;
            }
            EXPECT_TRUE(found) << r.startClock;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 4 * 12);
}

TEST(CliTimeBasis, BadValuesAreRefusedBeforeAnythingIsComputed) {
    struct Case {
        const char* args;
        const char* named;
    };
    const Case cases[] = {
        {"now --time-basis sundial", "sundial"},
        {"week --time-basis true-solar --longitude 200 --latitude 0", "200"},
        {"find TE1 --time-basis mean-solar --longitude 0 --latitude -91", "-91"},
        {"now --place Atlantis/Nowhere", "Atlantis/Nowhere"},
        {"week --zi middle", "middle"},
        {"print weekly --pdf /nonexistent/x.pdf --zi noon", "noon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(RunCli(c.args, 2, &err), "");
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace orv::test
