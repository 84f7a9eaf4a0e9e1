#include "calendar/solar_time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

using namespace std::chrono;
using test::ScopedTimeZone;

sys_seconds Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

LocalDateTime Clock(int y, int mo, int d, int h, int mi, int s = 0) {
    return LocalDateTime{MakeDate(y, mo, d), h, mi, s};
}

Place At(double longitude, double latitude = 0) {
    return PlaceFromCoordinates(longitude, latitude);
}

TEST(TimeBasisNames, ParseWhatTheyPrintAndNothingElse) {
    for (auto b : {TimeBasis::Clock, TimeBasis::MeanSolar, TimeBasis::TrueSolar})
        EXPECT_EQ(ParseTimeBasis(TimeBasisName(b)), b);
    for (auto z : {ZiConvention::Early, ZiConvention::Late})
        EXPECT_EQ(ParseZiConvention(ZiConventionName(z)), z);
    EXPECT_EQ(TimeBasisName(TimeBasis::MeanSolar), "mean-solar");
    EXPECT_EQ(TimeBasisName(TimeBasis::TrueSolar), "true-solar");
    EXPECT_EQ(ZiConventionName(ZiConvention::Late), "late");
    for (const char* bad : {"", "Clock", "true_solar", "solar", "clock "})
        EXPECT_FALSE(ParseTimeBasis(bad)) << bad;
    for (const char* bad : {"", "Early", "midnight"}) EXPECT_FALSE(ParseZiConvention(bad)) << bad;
}

// Published values of the equation of time (apparent minus mean solar time).
TEST(EquationOfTime, AgreesWithPublishedValues) {
    const struct {
        const char* what;
        sys_seconds at;
        double seconds, tolerance;
    } cases[] = {
        // Meeus, Astronomical Algorithms, example 28.a: 1992 October 13.0 TD, +13m42.6s.
        {"Meeus example 28.a", Utc(1992, 10, 12, 23, 59, 1), 13 * 60 + 42.6, 2.5},
        // The yearly extremes as almanacs round them: about +16.4 min early in November and
        // -14.2 min in mid-February.
        {"3 November", Utc(2026, 11, 3, 12), 16.4 * 60, 6},
        {"11 February", Utc(2026, 2, 11, 12), -14.2 * 60, 6},
        // The smaller extremes: about +3.7 min in mid-May, -6.5 min late in July.
        {"14 May", Utc(2026, 5, 14, 12), 3.6 * 60, 9},
        {"26 July", Utc(2026, 7, 26, 12), -6.5 * 60, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(EquationOfTimeSeconds(c.at), c.seconds, c.tolerance);
    }
}

// The equation of time is zero four times a year: about 15 April, 13 June, 1 September and
// 25 December. Its sign must change within a day of each.
TEST(EquationOfTime, ChangesSignOnThePublishedDays) {
    const sys_seconds zeros[] = {Utc(2026, 4, 15, 12), Utc(2026, 6, 13, 12), Utc(2026, 9, 1, 12),
                                 Utc(2026, 12, 25, 12)};
    for (const auto& z : zeros) {
        SCOPED_TRACE(IsoDateText(floor<days>(z)));
        const double before = EquationOfTimeSeconds(z - days{1});
        const double after = EquationOfTimeSeconds(z + days{1});
        EXPECT_LT(before * after, 0.0) << before << " then " << after;
    }
}

TEST(SolarTimeScale, MeanSolarIsUtcPlusFourMinutesPerDegree) {
    const SolarTimeScale madrid(TimeBasis::MeanSolar, At(-3.70, 40.42));
    // -3.70° = -14 min 48 s.
    EXPECT_EQ(SolarReading(madrid.ToSolar(Utc(2026, 6, 21, 10))), Clock(2026, 6, 21, 9, 45, 12));
    const SolarTimeScale east(TimeBasis::MeanSolar, At(179.99));
    EXPECT_EQ(SolarReading(east.ToSolar(Utc(2026, 12, 31, 12, 1))), Clock(2027, 1, 1, 0, 0, 58));
    EXPECT_EQ(madrid.ToUtc(MakeSolarTime(MakeDate(2026, 6, 21), 9, 45, 12)), Utc(2026, 6, 21, 10));
}

TEST(SolarTimeScale, ClockIsNotASolarBasis) {
    EXPECT_THROW(SolarTimeScale(TimeBasis::Clock, At(0)), Error);
}

// Madrid, 21 June 2026, 12:00:00 CEST (10:00 UTC): true solar time about 9:45 (the mean
// solar 9:45:12 less 1.7 min of equation of time), the Si period (6) of 21 June.
TEST(LocateSolarPeriod, MadridAtNoonInSummerIsInTheSiPeriod) {
    const SolarTimeScale scale(TimeBasis::TrueSolar, At(-3.70, 40.42));
    const FixedUtcOffsetSource cest(hours{2});
    const auto check = [&](const SolarPeriodPosition& p) {
        EXPECT_EQ(p.day, MakeDate(2026, 6, 21));
        EXPECT_EQ(p.period, 6);  // Si: 9:00 to 11:00 solar time
        EXPECT_FALSE(p.beforeMidnight);
        const LocalDateTime solar = SolarReading(p.solar);
        EXPECT_EQ(solar.hour, 9);
        EXPECT_GE(solar.minute, 42);
        EXPECT_LE(solar.minute, 46);
    };
    check(LocateSolarPeriod(scale, Clock(2026, 6, 21, 12, 0), cest));
    ScopedTimeZone madrid("Europe/Madrid");
    check(LocateSolarPeriod(scale, Clock(2026, 6, 21, 12, 0), *MakeSystemUtcOffsetSource()));
}

TEST(LocateSolarPeriod, TheHourBeforeMidnightBelongsToTheNextDay) {
    const SolarTimeScale scale(TimeBasis::MeanSolar, At(0));
    const struct {
        sys_seconds at;
        Date day;
        int period, part;
        bool beforeMidnight;
    } cases[] = {
        {Utc(2026, 1, 1, 22, 59, 59), MakeDate(2026, 1, 1), 12, 5, false},
        {Utc(2026, 1, 1, 23, 0, 0), MakeDate(2026, 1, 2), 1, 1, true},
        {Utc(2026, 1, 1, 23, 59, 59), MakeDate(2026, 1, 2), 1, 3, true},
        {Utc(2026, 1, 2, 0, 0, 0), MakeDate(2026, 1, 2), 1, 3, false},
        {Utc(2026, 1, 2, 0, 36, 0), MakeDate(2026, 1, 2), 1, 5, false},
        {Utc(2026, 1, 2, 1, 0, 0), MakeDate(2026, 1, 2), 2, 1, false},
        {Utc(2026, 1, 2, 12, 47, 59), MakeDate(2026, 1, 2), 7, 5, false},
        {Utc(2026, 12, 31, 23, 30), MakeDate(2027, 1, 1), 1, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SolarReading(scale.ToSolar(c.at)).hour);
        const auto p = LocateSolarPeriod(scale, c.at);
        EXPECT_EQ(p.day, c.day);
        EXPECT_EQ(p.period, c.period);
        EXPECT_EQ(p.part, c.part);
        EXPECT_EQ(p.beforeMidnight, c.beforeMidnight);
    }
}

TEST(DayOfStemBranch, OnlyTheLateConventionKeepsTheDayBeforeUntilMidnight) {
    const Date d = MakeDate(2026, 6, 21);
    EXPECT_EQ(DayOfStemBranch(d, true, ZiConvention::Early), d);
    EXPECT_EQ(DayOfStemBranch(d, false, ZiConvention::Early), d);
    EXPECT_EQ(DayOfStemBranch(d, true, ZiConvention::Late), d - days{1});
    EXPECT_EQ(DayOfStemBranch(d, false, ZiConvention::Late), d);
}

// Every period and part of every day of a year: the spans follow one another without gap or
// overlap, each boundary instant lies in the span it starts (and the second before it in the
// span before), and the spans are two hours and 24 minutes of solar time long.
TEST(SolarPeriodSpan, SpansTileEveryDayOfAYear) {
    const FixedUtcOffsetSource zone(hours{1});
    for (const auto& [basis, place] : {std::pair{TimeBasis::TrueSolar, At(-3.70, 40.42)},
                                       std::pair{TimeBasis::TrueSolar, At(151.2167, -33.8667)},
                                       std::pair{TimeBasis::MeanSolar, At(-179.5)}}) {
        const SolarTimeScale scale(basis, place);
        SCOPED_TRACE(std::string(TimeBasisName(basis)) + " " + place.name);
        std::optional<sys_seconds> previousEnd;
        int failures = 0;
        for (Date d = MakeDate(2026, 1, 1); d <= MakeDate(2026, 12, 31) && failures < 5;
             d += days{1}) {
            for (int p = 1; p <= 12; ++p) {
                const ClockSpan whole = SolarPeriodSpan(scale, d, p, zone);
                for (int k = 1; k <= 5; ++k) {
                    const ClockSpan part = SolarSubPeriodSpan(scale, d, p, k, zone);
                    const auto at = LocateSolarPeriod(scale, part.startUtc);
                    const auto before = LocateSolarPeriod(scale, part.startUtc - seconds{1});
                    const bool ok =
                        (!previousEnd || *previousEnd == part.startUtc) && at.day == d &&
                        at.period == p && at.part == k &&
                        (before.period != p || before.part != k || before.day != d) &&
                        (k != 1 || part.startUtc == whole.startUtc) &&
                        (k != 5 || part.endUtc == whole.endUtc) &&
                        std::abs((part.endUtc - part.startUtc - minutes{24}).count()) <= 1 &&
                        part.startClock == UtcToClock(part.startUtc, zone);
                    if (!ok && ++failures <= 5)
                        ADD_FAILURE() << IsoDateText(d) << " period " << p << " part " << k;
                    previousEnd = part.endUtc;
                }
            }
        }
    }
}

TEST(SolarPeriodSpan, RejectsPeriodsAndPartsOutOfRange) {
    const SolarTimeScale scale(TimeBasis::MeanSolar, At(0));
    const FixedUtcOffsetSource zone(hours{0});
    const Date d = MakeDate(2026, 1, 1);
    EXPECT_THROW(SolarPeriodSpan(scale, d, 0, zone), Error);
    EXPECT_THROW(SolarPeriodSpan(scale, d, 13, zone), Error);
    EXPECT_THROW(SolarSubPeriodSpan(scale, d, 1, 0, zone), Error);
    EXPECT_THROW(SolarSubPeriodSpan(scale, d, 1, 6, zone), Error);
}

TEST(Labels, WriteTheClockMinutesOfTheSpan) {
    const Date d = MakeDate(2026, 1, 1);
    const FixedUtcOffsetSource utc(hours{0});
    // On the zone's own meridian mean solar time is the clock: today's labels.
    const SolarTimeScale meridian(TimeBasis::MeanSolar, At(0));
    EXPECT_EQ(TwoHourLabel(SolarPeriodSpan(meridian, d, 1, utc), utc), " 23:00-  0:59");
    EXPECT_EQ(TwoHourLabel(SolarPeriodSpan(meridian, d, 12, utc), utc), " 21:00- 22:59");
    EXPECT_EQ(SubPeriodLabel(SolarSubPeriodSpan(meridian, d, 1, 3, utc), utc), "23:48 - 0:11");
    // 4.5° W: 18 minutes behind the meridian.
    const SolarTimeScale west(TimeBasis::MeanSolar, At(-4.5));
    EXPECT_EQ(TwoHourLabel(SolarPeriodSpan(west, d, 1, utc), utc), " 23:18-  1:17");
    EXPECT_EQ(SubPeriodLabel(SolarSubPeriodSpan(west, d, 1, 1, utc), utc), "23:18 - 23:41");
    // A boundary 30 s past the minute is labelled with the next minute, 29 s with its own.
    const SolarTimeScale half(TimeBasis::MeanSolar, At(-0.125));  // 30 s behind
    EXPECT_EQ(TwoHourLabel(SolarPeriodSpan(half, d, 2, utc), utc), "  1:01-  3:00");
    const SolarTimeScale less(TimeBasis::MeanSolar, At(-29.0 / 240));  // 29 s behind
    EXPECT_EQ(TwoHourLabel(SolarPeriodSpan(less, d, 2, utc), utc), "  1:00-  2:59");
}

// The zone's clock across its changes: a repeated hour is read at its first occurrence, a
// skipped one with the offset before the change.
TEST(ClockToUtc, HandlesTheHoursDaylightSavingRepeatsAndSkips) {
    ScopedTimeZone tz("Europe/Madrid");
    const auto zone = MakeSystemUtcOffsetSource();
    const struct {
        LocalDateTime clock;
        sys_seconds utc;
    } cases[] = {
        {Clock(2026, 1, 15, 12, 0), Utc(2026, 1, 15, 11, 0)},
        {Clock(2026, 6, 21, 12, 0), Utc(2026, 6, 21, 10, 0)},
        {Clock(2026, 3, 29, 1, 59, 59), Utc(2026, 3, 29, 0, 59, 59)},
        {Clock(2026, 3, 29, 2, 30), Utc(2026, 3, 29, 1, 30)},  // skipped: shows 3:30
        {Clock(2026, 3, 29, 3, 0), Utc(2026, 3, 29, 1, 0)},
        {Clock(2026, 10, 25, 2, 30), Utc(2026, 10, 25, 0, 30)},  // repeated: the first
        {Clock(2026, 10, 25, 3, 0), Utc(2026, 10, 25, 2, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(IsoDateText(c.clock.date) + " " + std::to_string(c.clock.hour) + ":" +
                     std::to_string(c.clock.minute));
        EXPECT_EQ(ClockToUtc(c.clock, *zone), c.utc);
    }
    EXPECT_EQ(UtcToClock(Utc(2026, 3, 29, 1, 30), *zone), Clock(2026, 3, 29, 3, 30));
    EXPECT_EQ(UtcToClock(Utc(2026, 10, 25, 1, 30), *zone), Clock(2026, 10, 25, 2, 30));
}

// The reference table: period starts computed with python3-ephem (the Sun's hour angle) and
// Python's zoneinfo by tools/solar_time_reference.py, for places in both hemispheres, east
// and west of their zone's meridian, on days of large positive and negative equation of time
// and on days the clocks change. Our instants must agree to a few seconds and our labels to
// the minute.
struct ReferenceRow {
    std::string place, zone, basis, day;
    double longitude, latitude;
    int period;
    std::string startUtc, startClock;
};

std::vector<ReferenceRow> ReadReference() {
    std::istringstream in(test::ReadFile(test::SourceDir() / "tests/data/solar_periods.csv"));
    std::string line;
    std::getline(in, line);  // header
    std::vector<ReferenceRow> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ls(line);
        for (std::string cell; std::getline(ls, cell, ',');) f.push_back(cell);
        if (f.size() != 9) {
            ADD_FAILURE() << "malformed reference line: " << line;
            continue;
        }
        rows.push_back({f[0], f[1], f[4], f[5], std::stod(f[2]), std::stod(f[3]), std::stoi(f[6]),
                        f[7], f[8]});
    }
    return rows;
}

std::string Text(const LocalDateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s %02d:%02d:%02d", IsoDateText(t.date).c_str(), t.hour,
                  t.minute, t.second);
    return buf;
}

LocalDateTime ParseText(const std::string& s) {
    return LocalDateTime{*ParseIsoDate(s.substr(0, 10)), std::stoi(s.substr(11, 2)),
                         std::stoi(s.substr(14, 2)), std::stoi(s.substr(17, 2))};
}

TEST(SolarPeriodSpan, AgreesWithAnIndependentEphemerisWithinSeconds) {
    const auto rows = ReadReference();
    ASSERT_GE(rows.size(), 1000u);
    std::map<std::string, std::vector<const ReferenceRow*>> byZone;
    for (const auto& r : rows) byZone[r.zone].push_back(&r);
    long worst = 0;
    for (const auto& [zoneName, zoneRows] : byZone) {
        ScopedTimeZone tz(zoneName);
        const auto zone = MakeSystemUtcOffsetSource();
        for (const ReferenceRow* r : zoneRows) {
            SCOPED_TRACE(r->place + " " + r->basis + " " + r->day + " period " +
                         std::to_string(r->period));
            const SolarTimeScale scale(*ParseTimeBasis(r->basis),
                                       PlaceFromCoordinates(r->longitude, r->latitude, r->place));
            const ClockSpan span = SolarPeriodSpan(scale, *ParseIsoDate(r->day), r->period, *zone);
            const sys_seconds refUtc = AsSeconds(ParseText(r->startUtc));
            const long diff = std::labs((span.startUtc - refUtc).count());
            worst = std::max(worst, diff);
            EXPECT_LE(diff, 5) << "start " << Text(FromSeconds(span.startUtc)) << " UTC, reference "
                               << r->startUtc;
            // The clock reading of the same instant, so the zone's offset (daylight saving
            // included) is the one the reference found.
            const sys_seconds refClock = AsSeconds(ParseText(r->startClock));
            EXPECT_EQ(refClock - refUtc, AsSeconds(span.startClock) - span.startUtc);
            // The label's minute is within one minute of the reference instant.
            const sys_seconds label = AsSeconds(LabelMinute(span.startUtc, *zone));
            EXPECT_LE(std::labs((label - refClock).count()), 60) << Text(FromSeconds(label));
        }
    }
    RecordProperty("worst_difference_seconds", static_cast<int>(worst));
    std::printf("largest difference from the ephemeris: %ld s\n", worst);
}

// The committed table is what the script gives today (within 2 s), so it cannot drift from
// the ephemeris it claims to come from.
TEST(SolarPeriodSpan, ReferenceTableIsWhatTheEphemerisScriptGives) {
    const std::string python =
        std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    const std::string command = python + " '" +
                                (test::SourceDir() / "tools/solar_time_reference.py").string() +
                                "' --check '" +
                                (test::SourceDir() / "tests/data/solar_periods.csv").string() + "'";
    std::string out, err;
    EXPECT_EQ(test::RunCommand(command, &out, &err), 0) << out << err;
}

}  // namespace
}  // namespace orv
