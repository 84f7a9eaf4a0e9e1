#include "calendar/solar_time.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/error.h"

namespace orv {

using namespace std::chrono;

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

double Radians(double degrees) { return degrees * kDegree; }

// Degrees into 0 <= x < 360.
double Revolution(double degrees) {
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// Julian Day of a UTC instant (2451545.0 = 2000-01-01 12:00).
double JulianDay(sys_seconds utc) {
    return 2440587.5 + static_cast<double>(utc.time_since_epoch().count()) / 86400.0;
}

constexpr std::array<std::string_view, 3> kBasisNames{"clock", "mean-solar", "true-solar"};
constexpr std::array<std::string_view, 2> kZiNames{"early", "late"};

void CheckPeriod(int period) {
    if (period < 1 || period > 12)
        throw RangeError("period " + std::to_string(period) + " is outside 1..12");
}

// Whole seconds, rounded to the nearest.
seconds RoundedSeconds(double s) { return seconds{std::llround(s)}; }

}  // namespace

std::string_view TimeBasisName(TimeBasis basis) {
    return kBasisNames[static_cast<std::size_t>(basis)];
}

std::optional<TimeBasis> ParseTimeBasis(std::string_view text) {
    for (std::size_t i = 0; i < kBasisNames.size(); ++i)
        if (kBasisNames[i] == text) return static_cast<TimeBasis>(i);
    return std::nullopt;
}

std::string_view ZiConventionName(ZiConvention convention) {
    return kZiNames[static_cast<std::size_t>(convention)];
}

std::optional<ZiConvention> ParseZiConvention(std::string_view text) {
    for (std::size_t i = 0; i < kZiNames.size(); ++i)
        if (kZiNames[i] == text) return static_cast<ZiConvention>(i);
    return std::nullopt;
}

// Meeus, Astronomical Algorithms (2nd ed.), eq. 28.3: E = L0 - 0.0057183° - α + Δψ·cos ε,
// with L0 the Sun's mean longitude of eq. 28.2, α the Sun's apparent right ascension from
// the low-precision solar coordinates of ch. 25 (longitude good to 0.01°, so E to about
// 2.4 s), Δψ the nutation in longitude and ε the true obliquity from the short series of
// ch. 22 (to 0.5″). The formulas ask for dynamical time; UTC is used instead, as the
// 69 s of ΔT move E by less than 0.03 s.
double EquationOfTimeSeconds(sys_seconds utc) {
    const double T = (JulianDay(utc) - 2451545.0) / 36525.0;  // Julian centuries from J2000
    const double tau = T / 10.0;                               // millennia
    // Eq. 28.2, degrees.
    const double L0 = Revolution(280.4664567 + 360007.6982779 * tau + 0.03032028 * tau * tau +
                                 tau * tau * tau / 49931.0 - std::pow(tau, 4) / 15300.0 -
                                 std::pow(tau, 5) / 2000000.0);
    // Ch. 25, low precision: mean anomaly, equation of the centre, true and apparent longitude.
    const double M = Radians(Revolution(357.52911 + 35999.05029 * T - 0.0001537 * T * T));
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(M) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    const double Lsun = 280.46646 + 36000.76983 * T + 0.0003032 * T * T;
    const double trueLongitude = Lsun + C;
    const double omega = Radians(125.04452 - 1934.136261 * T);  // Moon's ascending node
    const double lambda = Radians(trueLongitude - 0.00569 - 0.00478 * std::sin(omega));
    // Ch. 22: mean obliquity (eq. 22.2), nutation in longitude and obliquity (short series).
    const double epsilon0 =
        23.0 + 26.0 / 60.0 + (21.448 - 46.8150 * T - 0.00059 * T * T + 0.001813 * T * T * T) / 3600.0;
    const double Lm = Radians(218.3165 + 481267.8813 * T);  // Moon's mean longitude
    const double Ls = Radians(280.4665 + 36000.7698 * T);   // Sun's mean longitude
    const double deltaPsi = (-17.20 * std::sin(omega) - 1.32 * std::sin(2 * Ls) -
                             0.23 * std::sin(2 * Lm) + 0.21 * std::sin(2 * omega)) /
                            3600.0;  // degrees
    const double deltaEps = (9.20 * std::cos(omega) + 0.57 * std::cos(2 * Ls) +
                             0.10 * std::cos(2 * Lm) - 0.09 * std::cos(2 * omega)) /
                            3600.0;
    const double epsilon = Radians(epsilon0 + deltaEps);
    // Apparent right ascension (ch. 25 corrects ε by 0.00256° cos Ω for the apparent place;
    // the nutation in obliquity above is that term in full).
    const double alpha = Revolution(
        std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda)) / kDegree);
    double E = L0 - 0.0057183 - alpha + deltaPsi * std::cos(epsilon);  // degrees
    // L0 and α are each taken mod 360; E is small, so bring it into -180..180.
    E = std::remainder(E, 360.0);
    return E * 240.0;  // 1° of hour angle = 4 minutes = 240 s
}

SolarTime MakeSolarTime(Date day, int hour, int minute, int second) {
    return SolarTime{day.time_since_epoch() + hours{hour} + minutes{minute} + seconds{second}};
}

Date SolarDate(SolarTime t) {
    return Date{floor<days>(t.time_since_epoch())};
}

LocalDateTime SolarReading(SolarTime t) {
    return FromSeconds(sys_seconds{t.time_since_epoch()});
}

SolarTimeScale::SolarTimeScale(TimeBasis basis, const Place& place)
    : basis_(basis), longitude_(place.longitude) {
    if (basis == TimeBasis::Clock)
        throw InputError("the clock basis has no solar time scale");
    PlaceFromCoordinates(place.longitude, place.latitude, place.name);  // range check
}

SolarTime SolarTimeScale::ToSolar(sys_seconds utc) const {
    // 15° of longitude = 1 hour = 3600 s; each term rounded on its own so that ToUtc can
    // invert the sum exactly.
    seconds offset = RoundedSeconds(longitude_ * 240.0);
    if (basis_ == TimeBasis::TrueSolar) offset += RoundedSeconds(EquationOfTimeSeconds(utc));
    return SolarTime{utc.time_since_epoch() + offset};
}

sys_seconds SolarTimeScale::ToUtc(SolarTime solar) const {
    const sys_seconds mean{solar.time_since_epoch() - RoundedSeconds(longitude_ * 240.0)};
    if (basis_ == TimeBasis::MeanSolar) return mean;
    // True solar time = UTC + longitude/15 h + E(UTC): E is wanted at the instant being
    // sought. Fixed-point iteration from E at the mean-time instant; E changes by at most
    // 30 s a day (3.5e-4 s per s), so each step shrinks the error by that factor and three
    // steps settle it far below a second.
    sys_seconds utc = mean;
    for (int step = 0; step < 3; ++step)
        utc = mean - RoundedSeconds(EquationOfTimeSeconds(utc));
    // Whole-second rounding may leave it one second off: take the first second whose solar
    // reading is not before `solar`, so a boundary instant lies inside the span it starts.
    while (ToSolar(utc) < solar) utc += seconds{1};
    while (ToSolar(utc - seconds{1}) >= solar) utc -= seconds{1};
    return utc;
}

ClockSpan SolarSubPeriodSpan(const SolarTimeScale& scale, Date day, int period, int part,
                             const UtcOffsetSource& zone) {
    CheckPeriod(period);
    if (part < 1 || part > 5)
        throw RangeError("part " + std::to_string(part) + " is outside 1..5");
    // Period 1 starts at 23:00 of the day before: 2·(p - 1) - 1 hours from the day's midnight.
    const SolarTime periodStart = SolarTime{day.time_since_epoch()} + hours{2 * (period - 1) - 1};
    const SolarTime start = periodStart + minutes{24 * (part - 1)};
    ClockSpan s;
    s.startUtc = scale.ToUtc(start);
    s.endUtc = scale.ToUtc(start + minutes{24});
    s.startClock = UtcToClock(s.startUtc, zone);
    s.endClock = UtcToClock(s.endUtc, zone);
    return s;
}

ClockSpan SolarPeriodSpan(const SolarTimeScale& scale, Date day, int period,
                          const UtcOffsetSource& zone) {
    CheckPeriod(period);
    ClockSpan s = SolarSubPeriodSpan(scale, day, period, 1, zone);
    s.endUtc = SolarSubPeriodSpan(scale, day, period, 5, zone).endUtc;
    s.endClock = UtcToClock(s.endUtc, zone);
    return s;
}

SolarPeriodPosition LocateSolarPeriod(const SolarTimeScale& scale, sys_seconds utc) {
    SolarPeriodPosition p;
    p.solar = scale.ToSolar(utc);
    // Shift by one hour so that 23:00 becomes the start of the next day's period 1.
    const SolarTime shifted = p.solar + hours{1};
    p.day = SolarDate(shifted);
    const auto intoDay = shifted.time_since_epoch() - floor<days>(shifted.time_since_epoch());
    const auto intoPeriods = duration_cast<minutes>(intoDay);  // 0 .. 1439 min
    p.period = static_cast<int>(intoPeriods.count() / 120) + 1;
    p.part = static_cast<int>(intoPeriods.count() % 120 / 24) + 1;
    p.beforeMidnight = SolarDate(p.solar) != p.day;
    return p;
}

SolarPeriodPosition LocateSolarPeriod(const SolarTimeScale& scale, const LocalDateTime& clock,
                                      const UtcOffsetSource& zone) {
    return LocateSolarPeriod(scale, ClockToUtc(clock, zone));
}

Date DayOfStemBranch(Date day, bool beforeMidnight, ZiConvention convention) {
    return convention == ZiConvention::Late && beforeMidnight ? day - days{1} : day;
}

LocalDateTime LabelMinute(sys_seconds utc, const UtcOffsetSource& zone) {
    const sys_seconds local = utc + zone.OffsetAt(utc);
    return FromSeconds(floor<minutes>(local + seconds{30}));
}

std::string TwoHourLabel(const ClockSpan& span, const UtcOffsetSource& zone) {
    const LocalDateTime a = LabelMinute(span.startUtc, zone);
    const LocalDateTime b = FromSeconds(AsSeconds(LabelMinute(span.endUtc, zone)) - minutes{1});
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d:%02d-%3d:%02d", a.hour, a.minute, b.hour, b.minute);
    return buf;
}

std::string SubPeriodLabel(const ClockSpan& span, const UtcOffsetSource& zone) {
    const LocalDateTime a = LabelMinute(span.startUtc, zone);
    const LocalDateTime b = FromSeconds(AsSeconds(LabelMinute(span.endUtc, zone)) - minutes{1});
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d - %d:%02d", a.hour, a.minute, b.hour, b.minute);
    return buf;
}

}  // namespace orv
