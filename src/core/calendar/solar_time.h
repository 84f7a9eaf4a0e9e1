#pragma once
// Time bases of the two-hour periods: the zone's clock, local mean solar time or true
// (apparent) solar time at the practitioner's place; the day-boundary (Zi hour) convention;
// and the mapping between a solar day's periods and UTC instants or local clock date-times.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date.h"
#include "calendar/place.h"
#include "calendar/utc_offset.h"

namespace orv {

enum class TimeBasis {
    Clock,      // the zone's clock, daylight shift of the labels included (the default)
    MeanSolar,  // UTC + longitude / 15 hours
    TrueSolar,  // mean solar time + the equation of time at that instant
};

// The hour from 23:00 to midnight (the first half of the Zi period).
enum class ZiConvention {
    Early,  // already belongs to the next day: its stem-branch and points (the default)
    Late,   // keeps its own day's stem-branch and points; only the hour takes the next day's Zi
};

// "clock", "mean-solar", "true-solar"; the parsers take exactly these words.
std::string_view TimeBasisName(TimeBasis basis);
std::optional<TimeBasis> ParseTimeBasis(std::string_view text);
// "early", "late".
std::string_view ZiConventionName(ZiConvention convention);
std::optional<ZiConvention> ParseZiConvention(std::string_view text);

// The equation of time at a UTC instant: apparent solar time minus mean solar time, in
// seconds (about +986 s on 3 November, about -853 s on 11 February).
double EquationOfTimeSeconds(std::chrono::sys_seconds utc);

// A reading of solar time at the place: the date and time of day that a sundial (true solar)
// or the place's own mean-time clock (mean solar) would show. A type of its own so that it
// cannot be mixed up with the zone's clock.
struct SolarClock {
    using rep = std::int64_t;
    using period = std::ratio<1>;
    using duration = std::chrono::seconds;
    using time_point = std::chrono::time_point<SolarClock, duration>;
    static constexpr bool is_steady = false;
};
using SolarTime = SolarClock::time_point;

SolarTime MakeSolarTime(Date day, int hour, int minute, int second = 0);
Date SolarDate(SolarTime t);                   // the solar calendar day of the reading
LocalDateTime SolarReading(SolarTime t);       // as date and time of day

// A solar time basis at a longitude: converts between UTC instants and solar time.
class SolarTimeScale {
  public:
    // basis must be MeanSolar or TrueSolar (Clock throws Error(Input)); the place's longitude
    // is used, its latitude does not matter for the time of day.
    SolarTimeScale(TimeBasis basis, const Place& place);

    TimeBasis basis() const { return basis_; }
    double longitude() const { return longitude_; }

    SolarTime ToSolar(std::chrono::sys_seconds utc) const;
    std::chrono::sys_seconds ToUtc(SolarTime solar) const;

  private:
    TimeBasis basis_;
    double longitude_;
};

// A span of time [start, end) as UTC instants and as the local clock shows them.
struct ClockSpan {
    std::chrono::sys_seconds startUtc, endUtc;
    LocalDateTime startClock, endClock;
};

// Period p (1..12) of the solar day `day`: [23:00, 1:00) solar time starting on the evening
// before `day` for p = 1, [1:00, 3:00) for p = 2, ..., [21:00, 23:00) for p = 12.
// Throws Error(Range) for p outside 1..12.
ClockSpan SolarPeriodSpan(const SolarTimeScale& scale, Date day, int period,
                          const UtcOffsetSource& zone);

// Part k (1..5) of period p: the 24 minutes of solar time from the period's start +
// 24·(k - 1) minutes, the Son Generating rows. Throws Error(Range) for p or k out of range.
ClockSpan SolarSubPeriodSpan(const SolarTimeScale& scale, Date day, int period, int part,
                             const UtcOffsetSource& zone);

// Where a moment falls on the solar periods.
struct SolarPeriodPosition {
    SolarTime solar;      // the solar reading of the moment
    Date day;             // the solar day whose period holds it (the day after the reading's
                          // date for readings from 23:00 on)
    int period = 1;       // 1..12
    int part = 1;         // 1..5, the 24-minute part within the period
    bool beforeMidnight;  // the reading lies in 23:00..24:00 of the day before `day`
};

SolarPeriodPosition LocateSolarPeriod(const SolarTimeScale& scale, std::chrono::sys_seconds utc);
// The same for a reading of the local clock (see ClockToUtc for repeated and skipped hours).
SolarPeriodPosition LocateSolarPeriod(const SolarTimeScale& scale, const LocalDateTime& clock,
                                      const UtcOffsetSource& zone);

// The day whose stem-branch (and day points) a period takes: `day` itself, except under the
// late convention in the hour before midnight, which keeps the day before. The hour's own
// stem-branch always follows `day` (the next day's Zi).
Date DayOfStemBranch(Date day, bool beforeMidnight, ZiConvention convention);

// The clock minute a label shows for a boundary instant: the instant rounded to the nearest
// whole minute (half a minute up), so a label is never more than 30 s off.
LocalDateTime LabelMinute(std::chrono::sys_seconds utc, const UtcOffsetSource& zone);

// The label of a two-hour span as the weekly grid writes it: start and end hours
// right-aligned in three characters, " 23:18-  1:17", with end = the start of the next span
// less one minute (as " 23:00-  0:59" under the clock).
std::string TwoHourLabel(const ClockSpan& span, const UtcOffsetSource& zone);
// The label of a 24-minute part as the Son Generating grid writes it, "23:18 - 23:41"
// (hours without padding, no line break).
std::string SubPeriodLabel(const ClockSpan& span, const UtcOffsetSource& zone);

}  // namespace orv
