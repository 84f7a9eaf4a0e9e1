// The time model over zones across the world and moments from 1901 to 2100: the spans `now`
// reports hold the moment, and a day's spans run on without gap or overlap over the day's
// true length, at plain moments and at the seconds around each change of a zone's offset.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "calendar/utc_offset.h"
#include "shipped_data.h"
#include "views/current_points.h"
#include "weekly/week_table.h"

namespace orv {
namespace {

using namespace std::chrono;
using test::ShippedData;

// Half-hour and 45-minute offsets and summer times, weekday changes, southern summers,
// zones that moved their standard offset, and one that skipped a day.
const char* const kZones[] = {
    "America/New_York", "Europe/Madrid",      "Europe/London",    "Europe/Dublin",
    "Australia/Lord_Howe", "Pacific/Chatham", "Pacific/Auckland", "Asia/Jerusalem",
    "Africa/Cairo",     "America/Sao_Paulo",  "America/Santiago", "Asia/Shanghai",
    "Asia/Kolkata",     "America/St_Johns",   "Asia/Kathmandu",   "Pacific/Apia",
    "UTC",
};

ViewOptions In(const char* zone) {
    ViewOptions o;
    o.basis.zone = MakeTzZone(zone);
    return o;
}

// The moments of a zone: one in each of a spread of years, and those around its offset
// changes in a few years (the second before, the change, half an hour after).
std::vector<sys_seconds> Moments(const UtcOffsetSource& zone) {
    std::vector<sys_seconds> out;
    for (int y = 1902; y <= 2099; y += 13) out.push_back(sys_days{year{y} / 5 / 17} + 7h + 41min);
    for (int y : {1918, 1942, 1957, 1975, 1987, 2011, 2015, 2025, 2041, 2045, 2090}) {
        sys_seconds t = sys_days{year{y} / 1 / 1};
        const sys_seconds end = sys_days{year{y + 1} / 1 / 1};
        for (int k = 0; k < 4; ++k) {
            const ZoneSegment s = zone.SegmentAt(t);
            if (s.end >= end || s.end <= t) break;
            for (const seconds d : {-1s, 0s, 1800s}) out.push_back(s.end + d);
            t = s.end;
        }
    }
    return out;
}

TEST(TimeModel, EverySpanNowReportsHoldsTheMoment) {
    for (const char* name : kZones) {
        SCOPED_TRACE(name);
        const ViewOptions options = In(name);
        ASSERT_TRUE(options.basis.zone) << name << " is not in the tz database";
        for (const sys_seconds t : Moments(*options.basis.zone)) {
            SCOPED_TRACE(t.time_since_epoch().count());
            const CurrentPointsView v = CurrentPoints(ShippedData(), t, options);
            ASSERT_EQ(v.openings.size(), 5u);
            for (const SystemOpening& s : v.openings) {
                EXPECT_TRUE(s.opening.span.Contains(t))
                    << InfoOf(s.system).id << " " << s.opening.span.startAt.time_since_epoch().count()
                    << ".." << s.opening.span.endAt.time_since_epoch().count();
                // The texts are the zone's clock at the instants.
                EXPECT_EQ(s.opening.span.start, UtcToClock(s.opening.span.startAt, *options.basis.zone));
            }
        }
    }
}

TEST(TimeModel, ADaysSpansRunOnOverItsTrueLength) {
    for (const char* name : kZones) {
        SCOPED_TRACE(name);
        const ViewOptions options = In(name);
        const UtcOffsetSource& zone = *options.basis.zone;
        for (const sys_seconds t : Moments(zone)) {
            const Date sunday = SundayOnOrBefore(floor<days>(t + zone.OffsetAt(t)));
            for (const System system : {System::Soaring, System::SonGenerating}) {
                const Week w = BuildWeek(ShippedData(), sunday, sunday + days{6}, system, options);
                std::optional<sys_seconds> previousEnd;
                for (const WeekDay& day : w.days) {
                    SCOPED_TRACE(DateText(day.date));
                    const auto& o = day.openings;
                    for (std::size_t i = 0; i < o.size(); ++i) {
                        // Empty only where a change of standard time skips the whole span.
                        EXPECT_LE(o[i].span.startAt, o[i].span.endAt);
                        if (i > 0) EXPECT_EQ(o[i].span.startAt, o[i - 1].span.endAt);
                    }
                    if (previousEnd) EXPECT_EQ(o.front().span.startAt, *previousEnd);
                    previousEnd = o.back().span.endAt;
                    // 24 hours of the zone's standard time: shorter or longer only by a change
                    // of the standard offset within the day (Madrid 1940, Apia 2011).
                    const sys_seconds a = o.front().span.startAt, b = o.back().span.endAt;
                    EXPECT_EQ(b - a, hours{24} - (zone.StandardOffsetAt(b - 1s) -
                                                  zone.StandardOffsetAt(a)));
                }
            }
        }
    }
}

// The zone's offsets against cases worked out from the tz database by hand.
TEST(TimeModel, OffsetsComeFromTheTzDatabase) {
    const struct {
        const char* zone;
        sys_seconds at;
        seconds offset, standard;
    } cases[] = {
        {"America/New_York", sys_days{1957y / 7 / 1}, -4h, -5h},          // before 1966
        {"America/New_York", sys_days{2050y / 7 / 1}, -4h, -5h},          // the closing rule
        {"Australia/Lord_Howe", sys_days{2025y / 1 / 10}, 11h, 10h + 30min},
        {"Australia/Lord_Howe", sys_days{2045y / 1 / 10}, 11h, 10h + 30min},
        {"Pacific/Chatham", sys_days{2040y / 1 / 10}, 13h + 45min, 12h + 45min},
        {"Europe/Madrid", sys_days{1941y / 1 / 10}, 1h, 1h},              // CET since 1940
        {"Europe/Madrid", sys_days{1930y / 1 / 10}, 0h, 0h},
        {"Europe/Dublin", sys_days{2020y / 7 / 1}, 1h, 0h},               // read as London
        {"Europe/Dublin", sys_days{2020y / 1 / 1}, 0h, 0h},
        {"Asia/Shanghai", sys_days{1988y / 7 / 1}, 9h, 8h},
        {"Africa/Cairo", sys_days{2041y / 7 / 1}, 3h, 2h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto zone = MakeTzZone(c.zone);
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->OffsetAt(c.at), c.offset);
        EXPECT_EQ(zone->StandardOffsetAt(c.at), c.standard);
    }
    EXPECT_FALSE(MakeTzZone("Mars/Olympus"));
    // The copies of the database name the plain zone.
    EXPECT_EQ(MakeTzZone("right/Europe/Madrid")->Name(), "Europe/Madrid");
    EXPECT_EQ(MakeTzZone(":posix/Europe/Madrid")->Name(), "Europe/Madrid");
}

// Readings of the clock: once, twice (the first occurrence, the second one known), never.
TEST(TimeModel, ClockReadingsInRepeatedAndSkippedHours) {
    const auto madrid = MakeTzZone("Europe/Madrid");
    const ClockInstant twice = ResolveClock({MakeDate(2024, 10, 27), 2, 30, 0}, *madrid);
    EXPECT_EQ(twice.kind, ClockInstant::Kind::Repeated);
    EXPECT_EQ(twice.first, sys_days{2024y / 10 / 27} + 30min);
    EXPECT_EQ(twice.second, sys_days{2024y / 10 / 27} + 1h + 30min);
    const auto newYork = MakeTzZone("America/New_York");
    const ClockInstant never = ResolveClock({MakeDate(2025, 3, 9), 2, 30, 0}, *newYork);
    EXPECT_EQ(never.kind, ClockInstant::Kind::Skipped);
    EXPECT_EQ(never.gapStart, (LocalDateTime{MakeDate(2025, 3, 9), 2, 0, 0}));
    EXPECT_EQ(never.gapEnd, (LocalDateTime{MakeDate(2025, 3, 9), 2, 59, 59}));
    const ClockInstant once = ResolveClock({MakeDate(2025, 3, 9), 3, 0, 0}, *newYork);
    EXPECT_EQ(once.kind, ClockInstant::Kind::Unique);
    EXPECT_EQ(once.first, sys_days{2025y / 3 / 9} + 7h);
}

}  // namespace
}  // namespace orv
