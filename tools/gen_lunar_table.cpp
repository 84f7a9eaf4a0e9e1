// gen_lunar_table: computes the lunar table CalendarComparasing and the table SolarTerm from the
// positions of the Sun and the Moon, so that the shipped tables can be reproduced and reviewed.
//
//   gen_lunar_table                    the table as CSV on stdout
//   gen_lunar_table --solar-terms      the 24 solar terms of every year as CSV (table SolarTerm)
//   gen_lunar_table --explain YYYY-MM  the new moons and principal terms behind that row
//   gen_lunar_table --new-moons        every new moon of the covered range, on the clock that
//                                      counts the days (see below)
//
// The calendar is the Chinese calendar as officially reckoned: a lunar month begins on the day
// that holds the new moon; the month holding the winter solstice is month 11; in a
// year from one month 11 to the next that holds 13 months, the first month without a principal
// solar term (a multiple of 30 degrees of solar longitude) is the leap month and repeats the
// number of the month before it.
//
// Days are counted in the civil time of the calendar makers: Beijing local mean time
// (UTC+7:45:40) until the end of 1928, UTC+8 from 1929-01-01 00:00 UTC+8 on. The almanacs of
// 1914, 1916 and 1920 begin a month on a day whose midnight in UTC+8 came a few minutes before
// the new moon but whose midnight at Beijing came after it.
//
// Until the end of the Qing (the almanac of 1911, the last the court issued) the almanac was
// computed with the court's own theory of the Moon, whose new moons differ from the modern
// ones by minutes. Where that moved a month to another day, the table follows the almanac as
// the published tables give it (kQingAlmanacMonths); from 1912 on the Beijing-meridian rule
// above holds alone.
//
// Astronomy after J. Meeus, Astronomical Algorithms (2nd ed.): new moons from ch. 49 with the
// planetary-argument corrections; the Sun's apparent longitude from the VSOP87 Earth series of
// appendix III with the FK5 correction, nutation in longitude (ch. 22) and aberration (ch. 25);
// TT - UT from the Espenak-Meeus polynomials. Standard library only.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kJ2000 = 2451545.0;
constexpr double kUnixEpochJd = 2440587.5;       // 1970-01-01 00:00 UT
constexpr double kUtc8OffsetDays = 8.0 / 24.0;
constexpr double kBeijingMeanOffsetDays = (7 * 3600 + 45 * 60 + 40) / 86400.0;  // 116 deg 25' E
// The first day counted in UTC+8, and the instant (UT) it begins.
constexpr sys_days kUtc8FirstDay{days{-14975}};  // 1929-01-01
constexpr double kUtc8FromUt = -14975 + kUnixEpochJd - kUtc8OffsetDays;
constexpr double kSynodicMonth = 29.530588861;

// Months of the Qing almanacs that begin on another day than the modern new moon gives: the
// day computed here, and the day the almanac (and every published table of it) begins the
// month. 1906, month 4: the new moon falls at 23:52 Beijing mean time on 04-23; the court's
// theory put it after midnight. The Qing years 1900-1911 agree with the published tables
// everywhere else.
struct AlmanacMonthStart {
    sys_days computed;
    sys_days almanac;
};
constexpr AlmanacMonthStart kQingAlmanacMonths[] = {
    {sys_days{std::chrono::year{1906} / 4 / 23}, sys_days{std::chrono::year{1906} / 4 / 24}},
};

// The first day of the month whose new moon falls on the civil day d.
sys_days MonthStartOf(sys_days d) {
    for (const AlmanacMonthStart& a : kQingAlmanacMonths)
        if (a.computed == d) return a.almanac;
    return d;
}
constexpr double kTropicalYear = 365.2422;

constexpr int kFirstYear = 1900;  // rows from January of this year ...
constexpr int kLastYear = 2101;   // ... to December of this one, plus the row of the January
                                  // after it, so that every day of December counts to its date

double Normalize360(double deg) {
    double r = std::fmod(deg, 360.0);
    return r < 0 ? r + 360.0 : r;
}

double Wrap180(double deg) {
    double r = Normalize360(deg);
    return r >= 180.0 ? r - 360.0 : r;
}

double SinDeg(double deg) {
    return std::sin(deg * kDegToRad);
}

// ---------------------------------------------------------------------------------------------
// Time scales

// Decimal year of a Julian day, close enough for TT - UT.
double DecimalYear(double jd) {
    return 2000.0 + (jd - 2451544.5) / 365.2425;
}

// TT - UT in seconds (Espenak and Meeus, NASA eclipse pages). Only 1860..2150 is needed here.
double DeltaTSeconds(double y) {
    if (y < 1900) {
        double t = y - 1860;
        return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * t * t * t -
               0.0004473624 * std::pow(t, 4) + std::pow(t, 5) / 233174;
    }
    if (y < 1920) {
        double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t -
               0.000197 * std::pow(t, 4);
    }
    if (y < 1941) {
        double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * std::pow(t, 4) + 0.00002373599 * std::pow(t, 5);
    }
    if (y < 2050) {
        double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

double DeltaTDays(double jd) {
    return DeltaTSeconds(DecimalYear(jd)) / 86400.0;
}

double UtFromTt(double jde) {
    return jde - DeltaTDays(jde);
}
double TtFromUt(double jd) {
    return jd + DeltaTDays(jd);
}

// The offset from UT of the clock that counts the days, at the instant jd (UT).
double ChinaOffsetDaysAt(double jdUt) {
    return jdUt < kUtc8FromUt ? kBeijingMeanOffsetDays : kUtc8OffsetDays;
}

const char* ChinaZoneName(double jdUt) {
    return jdUt < kUtc8FromUt ? "UTC+7:45:40" : "UTC+8";
}

// The civil day that holds the instant jd (UT). The last day of 1928 is 14 min 20 s short:
// it ends when 1929 begins in UTC+8.
sys_days ChinaDay(double jdUt) {
    return sys_days{
        days{static_cast<long>(std::floor(jdUt + ChinaOffsetDaysAt(jdUt) - kUnixEpochJd))}};
}

// The instant (UT) at which the civil day d begins.
double ChinaMidnightUt(sys_days d) {
    const double offset = d < kUtc8FirstDay ? kBeijingMeanOffsetDays : kUtc8OffsetDays;
    return static_cast<double>(d.time_since_epoch().count()) + kUnixEpochJd - offset;
}

std::string DateText(sys_days d) {
    std::chrono::year_month_day ymd{d};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

// The instant jd (UT) on the clock that counts the days, truncated to the second so that the
// date shown is always the day the instant is counted in: "1916-02-03 23:51:xx UTC+7:45:40".
std::string ChinaTimeText(double jdUt) {
    using namespace std::chrono;
    const double local = (jdUt + ChinaOffsetDaysAt(jdUt) - kUnixEpochJd) * 86400.0;
    const sys_seconds instant{seconds{static_cast<long long>(std::floor(local))}};
    const sys_days day = floor<days>(instant);
    const hh_mm_ss clock{instant - day};
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return DateText(day) + buf + " " + ChinaZoneName(jdUt);
}

// ---------------------------------------------------------------------------------------------
// The Sun

struct Term {
    double a, b, c;  // a cos(b + c tau), a in 1e-8 rad (or AU)
};

// VSOP87 Earth series as truncated in Meeus, appendix III.
constexpr Term kL0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
constexpr Term kL1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.07585},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
constexpr Term kL2[] = {
    {52919, 0, 0},     {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.30}, {16, 3.68, 155.42},        {10, 0.76, 18849.23},    {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34},        {4, 1.03, 7.11},         {4, 3.44, 5573.14},
    {3, 5.14, 796.30}, {3, 6.05, 5507.55},        {3, 1.19, 242.73},       {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57},         {2, 4.38, 5223.69},      {2, 3.75, 0.98},
};
constexpr Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
constexpr Term kL5[] = {{1, 3.14, 0}};

constexpr Term kR0[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.900, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
    {110, 5.055, 5486.778},
    {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},
    {86, 1.27, 161000.69},
    {85, 0.27, 17260.15},
    {63, 0.92, 529.69},
    {57, 2.01, 83996.85},
    {56, 5.24, 71430.70},
    {49, 3.25, 2544.31},
    {47, 2.58, 775.52},
    {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},
    {39, 5.36, 4694.00},
    {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},
    {37, 4.90, 12139.55},
    {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},
    {33, 0.24, 7084.90},
    {32, 0.18, 5088.63},
    {32, 1.78, 398.15},
    {28, 1.21, 6286.60},
    {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
constexpr Term kR1[] = {
    {103019, 1.10749, 6283.07585},
    {1721, 1.0644, 12566.1517},
    {702, 3.142, 0},
    {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},
    {25, 1.32, 5223.69},
    {18, 1.42, 1577.34},
    {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};
constexpr Term kR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77},       {6, 1.87, 5573.14},      {3, 5.47, 18849.23},
};
constexpr Term kR3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
constexpr Term kR4[] = {{4, 2.56, 6283.08}};

double SeriesSum(std::span<const Term> terms, double tau) {
    double sum = 0;
    for (const Term& t : terms) sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// Sum over k of tau^k * series_k, scaled from 1e-8.
double Polynomial(std::span<const std::span<const Term>> series, double tau) {
    double sum = 0;
    double power = 1;
    for (auto s : series) {
        sum += SeriesSum(s, tau) * power;
        power *= tau;
    }
    return sum * 1e-8;
}

// Nutation in longitude, IAU 1980 theory as tabulated in Meeus ch. 22.
struct NutationTerm {
    signed char d, m, mp, f, om;  // multiples of D, M, M', F, Omega
    double a, b;                  // (a + b T) * 0.0001 arcsec
};
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2},
    {-2, 0, 0, 2, 2, -13187, -1.6},
    {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},
    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},
    {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},
    {-2, 0, 1, 0, 0, -158, 0},
    {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},
    {2, 0, 0, 0, 0, 63, 0},
    {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},
    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},
    {0, 0, -2, 2, 1, 46, 0},
    {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},
    {0, 0, 2, 0, 0, 29, 0},
    {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},
    {-2, 0, 0, 2, 0, -22, 0},
    {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},
    {2, 0, -1, 0, 1, 16, 0},
    {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},
    {-2, 0, 1, 0, 1, -13, 0},
    {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},
    {2, 0, -1, 2, 1, -10, 0},
    {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},
    {-2, 1, 1, 0, 0, -7, 0},
    {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0},
    {2, 0, 1, 0, 0, 6, 0},
    {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},
    {2, 0, -2, 0, 1, -6, 0},
    {2, 0, 0, 0, 1, -6, 0},
    {0, -1, 1, 0, 0, 5, 0},
    {-2, -1, 0, 2, 1, -5, 0},
    {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0},
    {-2, 0, 2, 0, 1, 4, 0},
    {-2, 1, 0, 2, 1, 4, 0},
    {0, 0, 1, -2, 0, 4, 0},
    {-1, 0, 1, 0, 0, -4, 0},
    {-2, 1, 0, 0, 0, -4, 0},
    {1, 0, 0, 0, 0, -4, 0},
    {0, 0, 1, 2, 0, 3, 0},
    {0, 0, -2, 2, 2, -3, 0},
    {-1, -1, 1, 0, 0, -3, 0},
    {0, 1, 1, 0, 0, -3, 0},
    {0, -1, 1, 2, 2, -3, 0},
    {2, -1, -1, 2, 2, -3, 0},
    {0, 0, 3, 2, 2, -3, 0},
    {2, -1, 0, 2, 2, -3, 0},
};

// Nutation in longitude in degrees; T in Julian centuries (TT) from J2000.
double NutationInLongitude(double T) {
    const double d = 297.85036 + 445267.111480 * T - 0.0019142 * T * T + T * T * T / 189474;
    const double m = 357.52772 + 35999.050340 * T - 0.0001603 * T * T - T * T * T / 300000;
    const double mp = 134.96298 + 477198.867398 * T + 0.0086972 * T * T + T * T * T / 56250;
    const double f = 93.27191 + 483202.017538 * T - 0.0036825 * T * T + T * T * T / 327270;
    const double om = 125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000;
    double sum = 0;  // 0.0001 arcsec
    for (const NutationTerm& n : kNutation) {
        double arg = n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om;
        sum += (n.a + n.b * T) * SinDeg(arg);
    }
    return sum * 0.0001 / 3600.0;
}

// Apparent geocentric longitude of the Sun in degrees (0..360) at the instant jde (TT).
double SunApparentLongitude(double jde) {
    static constexpr std::span<const Term> kL[] = {kL0, kL1, kL2, kL3, kL4, kL5};
    static constexpr std::span<const Term> kR[] = {kR0, kR1, kR2, kR3, kR4};
    const double tau = (jde - kJ2000) / 365250.0;
    const double earthLongitude = Polynomial(kL, tau) / kDegToRad;
    const double radius = Polynomial(kR, tau);
    const double fk5 = -0.09033 / 3600.0;
    const double aberration = -20.4898 / 3600.0 / radius;
    return Normalize360(earthLongitude + 180.0 + fk5 + NutationInLongitude(tau * 10) + aberration);
}

// The instant (TT) nearest to jdeGuess at which the Sun's apparent longitude is targetDeg.
double SolarLongitudeInstant(double targetDeg, double jdeGuess) {
    double jde = jdeGuess;
    for (int i = 0; i < 30; ++i) {
        double miss = Wrap180(targetDeg - SunApparentLongitude(jde));
        jde += miss * kTropicalYear / 360.0;  // the true rate differs from the mean by < 4 %
        if (std::abs(miss) < 1e-9) return jde;
    }
    throw std::runtime_error("solar longitude " + std::to_string(targetDeg) + " did not converge");
}

// ---------------------------------------------------------------------------------------------
// The Moon

// Instant (TT) of the new moon of lunation k (k = 0 is the new moon of 2000-01-06).
double NewMoonJde(int k) {
    const double T = k / 1236.85;
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    double jde =
        2451550.09766 + kSynodicMonth * k + 0.00015437 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
    const double e = 1 - 0.002516 * T - 0.0000074 * T2;
    const double m = 2.5534 + 29.10535670 * k - 0.0000014 * T2 - 0.00000011 * T3;
    const double mp =
        201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4;
    const double f =
        160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4;
    const double om = 124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3;

    jde += -0.40720 * SinDeg(mp) + 0.17241 * e * SinDeg(m) + 0.01608 * SinDeg(2 * mp) +
           0.01039 * SinDeg(2 * f) + 0.00739 * e * SinDeg(mp - m) - 0.00514 * e * SinDeg(mp + m) +
           0.00208 * e * e * SinDeg(2 * m) - 0.00111 * SinDeg(mp - 2 * f) -
           0.00057 * SinDeg(mp + 2 * f) + 0.00056 * e * SinDeg(2 * mp + m) -
           0.00042 * SinDeg(3 * mp) + 0.00042 * e * SinDeg(m + 2 * f) +
           0.00038 * e * SinDeg(m - 2 * f) - 0.00024 * e * SinDeg(2 * mp - m) -
           0.00017 * SinDeg(om) - 0.00007 * SinDeg(mp + 2 * m) + 0.00004 * SinDeg(2 * mp - 2 * f) +
           0.00004 * SinDeg(3 * m) + 0.00003 * SinDeg(mp + m - 2 * f) +
           0.00003 * SinDeg(2 * mp + 2 * f) - 0.00003 * SinDeg(mp + m + 2 * f) +
           0.00003 * SinDeg(mp - m + 2 * f) - 0.00002 * SinDeg(mp - m - 2 * f) -
           0.00002 * SinDeg(3 * mp + m) + 0.00002 * SinDeg(4 * mp);

    // Planetary arguments A1..A14; only A1 has a T^2 term.
    struct Planetary {
        double amplitude, base, rate, t2;
    };
    static constexpr Planetary kPlanetary[] = {
        {0.000325, 299.77, 0.107408, -0.009173}, {0.000165, 251.88, 0.016321, 0},
        {0.000164, 251.83, 26.651886, 0},        {0.000126, 349.42, 36.412478, 0},
        {0.000110, 84.66, 18.206239, 0},         {0.000062, 141.74, 53.303771, 0},
        {0.000060, 207.14, 2.453732, 0},         {0.000056, 154.84, 7.306860, 0},
        {0.000047, 34.52, 27.261239, 0},         {0.000042, 207.19, 0.121824, 0},
        {0.000040, 291.34, 1.844379, 0},         {0.000037, 161.72, 24.198154, 0},
        {0.000035, 239.56, 25.513099, 0},        {0.000023, 331.55, 3.592518, 0},
    };
    for (const Planetary& p : kPlanetary)
        jde += p.amplitude * SinDeg(p.base + p.rate * k + p.t2 * T2);
    return jde;
}

// Lunation number of the first new moon at or after the instant jd.
int FirstLunationFrom(double jd) {
    int k = static_cast<int>(std::floor((jd - 2451550.09766) / kSynodicMonth)) - 1;
    while (UtFromTt(NewMoonJde(k)) < jd) ++k;
    return k;
}

// ---------------------------------------------------------------------------------------------
// The calendar

struct LunarMonth {
    double newMoonUt = 0;  // instant of the new moon (UT)
    sys_days start{};      // first day
    sys_days next{};       // first day of the following month
    bool hasPrincipalTerm = false;
    int number = 0;  // 1..12
    bool leap = false;

    int length() const { return static_cast<int>((next - start).count()); }
    int encoded() const { return leap ? 20 + number : number; }
};

// A sui: from the month 11 of one winter solstice to the month before the next month 11.
struct Sui {
    int solsticeYear = 0;  // the year of its first winter solstice
    double solsticeUt = 0;
    std::size_t first = 0;  // index of its month 11
    std::size_t end = 0;    // index of the next month 11
};

class LunarCalendar {
  public:
    // Months from the one holding the winter solstice of firstSolsticeYear to the one before the
    // month holding the winter solstice of lastSolsticeYear.
    LunarCalendar(int firstSolsticeYear, int lastSolsticeYear) {
        std::vector<double> solstices;
        for (int y = firstSolsticeYear; y <= lastSolsticeYear; ++y) {
            double guess =
                static_cast<double>(
                    sys_days{std::chrono::year{y} / 12 / 21}.time_since_epoch().count()) +
                kUnixEpochJd;
            solstices.push_back(UtFromTt(SolarLongitudeInstant(270.0, guess)));
        }
        BuildMonths(solstices.front() - 40, solstices.back() + 40);
        for (std::size_t i = 0; i + 1 < solstices.size(); ++i) {
            Sui sui{firstSolsticeYear + static_cast<int>(i), solstices[i],
                    MonthHolding(ChinaDay(solstices[i])), MonthHolding(ChinaDay(solstices[i + 1]))};
            NumberMonths(sui);
            suis_.push_back(sui);
        }
        // Keep only the numbered months.
        const std::size_t drop = suis_.front().first;
        months_.resize(suis_.back().end);
        months_.erase(months_.begin(), months_.begin() + static_cast<std::ptrdiff_t>(drop));
        for (Sui& s : suis_) {
            s.first -= drop;
            s.end -= drop;
        }
    }

    const std::vector<LunarMonth>& months() const { return months_; }
    const std::vector<Sui>& suis() const { return suis_; }

    // Index of the month that holds day d; throws when d is outside the numbered months.
    std::size_t MonthHolding(sys_days d) const {
        auto after =
            std::upper_bound(months_.begin(), months_.end(), d,
                             [](sys_days day, const LunarMonth& m) { return day < m.start; });
        if (after == months_.begin() || d >= std::prev(after)->next)
            throw std::runtime_error("no lunar month computed for " + DateText(d));
        return static_cast<std::size_t>(std::prev(after) - months_.begin());
    }

  private:
    void BuildMonths(double fromUt, double toUt) {
        for (int k = FirstLunationFrom(fromUt);; ++k) {
            double ut = UtFromTt(NewMoonJde(k));
            if (ut > toUt) break;
            LunarMonth m;
            m.newMoonUt = ut;
            m.start = MonthStartOf(ChinaDay(ut));
            if (!months_.empty()) months_.back().next = m.start;
            months_.push_back(m);
        }
        months_.pop_back();  // its end is unknown
        for (LunarMonth& m : months_) m.hasPrincipalTerm = HoldsPrincipalTerm(m.start, m.next);
    }

    // Whether a principal term falls on one of the days [from, to). The Sun moves less
    // than 32 degrees in a month, so a change of 30-degree sector between the two midnights
    // means a term in between.
    static bool HoldsPrincipalTerm(sys_days from, sys_days to) {
        double a = SunApparentLongitude(TtFromUt(ChinaMidnightUt(from)));
        double b = SunApparentLongitude(TtFromUt(ChinaMidnightUt(to)));
        return std::floor(a / 30) != std::floor(b / 30);
    }

    void NumberMonths(const Sui& sui) {
        const std::size_t count = sui.end - sui.first;
        if (count != 12 && count != 13)
            throw std::runtime_error("winter solstice " + std::to_string(sui.solsticeYear) + ": " +
                                     std::to_string(count) + " months to the next one");
        bool leapPlaced = count == 12;
        int number = 11;
        months_[sui.first].number = number;
        for (std::size_t i = sui.first + 1; i < sui.end; ++i) {
            LunarMonth& m = months_[i];
            if (!leapPlaced && !m.hasPrincipalTerm) {
                m.leap = true;
                leapPlaced = true;
            } else {
                number = number % 12 + 1;
            }
            m.number = number;
        }
        if (!leapPlaced)
            throw std::runtime_error("winter solstice " + std::to_string(sui.solsticeYear) +
                                     ": 13 months but each holds a principal term");
    }

    std::vector<LunarMonth> months_;
    std::vector<Sui> suis_;
};

std::string RowText(const LunarCalendar& cal, sys_days firstOfMonth) {
    const LunarMonth& m = cal.months()[cal.MonthHolding(firstOfMonth)];
    int day = static_cast<int>((firstOfMonth - m.start).count()) + 1;
    return DateText(firstOfMonth) + "," + std::to_string(m.encoded()) + "/" + std::to_string(day) +
           "/" + std::to_string(m.length());
}

LunarCalendar TableCalendar() {
    return LunarCalendar(kFirstYear - 2, kLastYear + 1);
}

void PrintTable(const LunarCalendar& cal) {
    std::string out = "DayofChristian,ChineseDate\n";
    for (int y = kFirstYear; y <= kLastYear; ++y)
        for (unsigned mo = 1; mo <= 12; ++mo)
            out += RowText(cal, sys_days{std::chrono::year{y} / mo / 1}) + "\n";
    out += RowText(cal, sys_days{std::chrono::year{kLastYear + 1} / 1 / 1}) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// The moment of a solar term as the table SolarTerm stores it: ISO 8601 on the clock that
// counts the days, to the nearest minute but never past the end of the day that holds it
// (a term at 23:59:40 is written 23:59, not 00:00 of the next day).
std::string SolarTermMomentText(double jdUt) {
    const bool utc8 = jdUt >= kUtc8FromUt;
    const double local = (jdUt + ChinaOffsetDaysAt(jdUt) - kUnixEpochJd) * 86400.0;
    const auto secs = static_cast<long long>(std::floor(local));
    const long long day = static_cast<long long>(std::floor(local / 86400.0));
    const long long minute = std::min((secs - day * 86400 + 30) / 60, 1439LL);
    char buf[40];
    std::snprintf(buf, sizeof buf, "T%02d:%02d%s", static_cast<int>(minute / 60),
                  static_cast<int>(minute % 60),
                  utc8 ? "+08:00" : "+07:45:40");
    return DateText(sys_days{days{day}}) + buf;
}

// Every solar term of the years kFirstYear..kLastYear in time order, "Longitude,Moment" with
// the longitude in degrees, from Daxue (255 deg) in the December before, so that every day of
// the lunar table has its month pillar, to Yushui (330 deg) in the February after.
void PrintSolarTerms() {
    std::string out = "Longitude,Moment\n";
    for (int y = kFirstYear - 1; y <= kLastYear + 1; ++y) {
        const double march20 =
            static_cast<double>(sys_days{std::chrono::year{y} / 3 / 20}.time_since_epoch().count()) +
            kUnixEpochJd;
        for (int i = 0; i < 24; ++i) {
            const int longitude = (285 + 15 * i) % 360;
            if (y == kFirstYear - 1 && longitude != 255 && longitude != 270) continue;
            if (y == kLastYear + 1 && i > 3) break;
            const double fromEquinox = longitude >= 285 ? longitude - 360 : longitude;
            const double ut = UtFromTt(
                SolarLongitudeInstant(longitude, march20 + fromEquinox * kTropicalYear / 360.0));
            out += std::to_string(longitude) + "," + SolarTermMomentText(ut) + "\n";
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

void PrintNewMoons(const LunarCalendar& cal) {
    for (const LunarMonth& m : cal.months())
        std::printf("%s\n", ChinaTimeText(m.newMoonUt).c_str());
}

const char* PrincipalTermName(int longitude) {
    static const std::map<int, const char*> kNames = {
        {0, "Chunfen (spring equinox)"},    {30, "Guyu"},         {60, "Xiaoman"},
        {90, "Xiazhi (summer solstice)"},   {120, "Dashu"},       {150, "Chushu"},
        {180, "Qiufen (autumn equinox)"},   {210, "Shuangjiang"}, {240, "Xiaoxue"},
        {270, "Dongzhi (winter solstice)"}, {300, "Dahan"},       {330, "Yushui"},
    };
    return kNames.at(longitude);
}

// How far the instant jd (UT) lies from the nearer midnight, from the same whole
// seconds as ChinaTimeText: "0:00:03 before midnight".
std::string MidnightMarginText(double jdUt) {
    const double local = (jdUt + ChinaOffsetDaysAt(jdUt) - kUnixEpochJd) * 86400.0;
    const auto secs = static_cast<long long>(std::floor(local));
    const long long inDay = secs - static_cast<long long>(std::floor(local / 86400.0)) * 86400;
    const bool after = inDay < 43200;
    const long long margin = after ? inDay : 86400 - inDay;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld %s midnight", margin / 3600,
                  margin / 60 % 60, margin % 60, after ? "after" : "before");
    return buf;
}

void ExplainMonth(const LunarMonth& m) {
    std::printf("  %s  %smonth %d, %d days\n", DateText(m.start).c_str(), m.leap ? "leap " : "",
                m.number, m.length());
    std::printf("      new moon %s (%s; TT - UT %.1f s)\n",
                ChinaTimeText(m.newMoonUt).c_str(), MidnightMarginText(m.newMoonUt).c_str(),
                DeltaTSeconds(DecimalYear(m.newMoonUt)));
    if (m.start != ChinaDay(m.newMoonUt))
        std::printf("      begun on %s as the Qing almanac begins it (the court's theory of the Moon)\n",
                    DateText(m.start).c_str());
    bool any = false;
    double lon = SunApparentLongitude(TtFromUt(ChinaMidnightUt(m.start)));
    for (int sector = static_cast<int>(lon / 30) + 1;; ++sector) {
        int target = sector % 12 * 30;
        double ut = UtFromTt(SolarLongitudeInstant(
            target, TtFromUt(ChinaMidnightUt(m.start)) + Wrap180(target - lon)));
        if (ChinaDay(ut) >= m.next) break;
        std::printf("      principal term %3d deg %-26s %s\n", target,
                    PrincipalTermName(target), ChinaTimeText(ut).c_str());
        any = true;
    }
    if (!any) std::printf("      no principal term\n");
}

int Explain(const LunarCalendar& cal, std::string_view arg) {
    int y = 0;
    unsigned mo = 0;
    if (std::sscanf(std::string(arg).c_str(), "%d-%u", &y, &mo) != 2 || y < kFirstYear ||
        y > kLastYear || mo < 1 || mo > 12) {
        std::fprintf(stderr,
                     "gen_lunar_table: --explain wants a month YYYY-MM from %d-01 to %d-12\n",
                     kFirstYear, kLastYear);
        return 2;
    }
    const sys_days first{std::chrono::year{y} / mo / 1};
    const sys_days after = sys_days{std::chrono::year{y} / mo / std::chrono::last} + days{1};
    std::printf("row %s\n\nlunar months around it:\n", RowText(cal, first).c_str());
    std::size_t from = cal.MonthHolding(first);
    std::size_t to = cal.MonthHolding(after - days{1});
    if (from > 0) --from;
    if (to + 1 < cal.months().size()) ++to;
    for (std::size_t i = from; i <= to; ++i) ExplainMonth(cal.months()[i]);

    for (const Sui& s : cal.suis()) {
        if (s.first > to || s.end <= from) continue;
        std::size_t count = s.end - s.first;
        std::printf("\nmonth 11 of %d (winter solstice %s) to the next month 11: %zu months",
                    s.solsticeYear, ChinaTimeText(s.solsticeUt).c_str(), count);
        if (count == 12) {
            std::printf(", no leap month\n");
            continue;
        }
        for (std::size_t i = s.first; i < s.end; ++i) {
            const LunarMonth& m = cal.months()[i];
            if (m.leap)
                std::printf("; the first without a principal term begins %s: leap month %d\n",
                            DateText(m.start).c_str(), m.number);
        }
    }
    return 0;
}

int Usage(const char* message) {
    if (message) std::fprintf(stderr, "gen_lunar_table: %s\n", message);
    std::fprintf(stderr,
                 "usage: gen_lunar_table                   the table CalendarComparasing as CSV\n"
                 "       gen_lunar_table --explain YYYY-MM the new moons and principal terms of "
                 "a row\n"
                 "       gen_lunar_table --new-moons       every new moon computed\n"
                 "       gen_lunar_table --solar-terms     the table SolarTerm as CSV\n");
    return message ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::string_view> args(argv + 1, argv + argc);
        if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return Usage(nullptr);
        if (args.size() > 2) return Usage("too many arguments");
        if (args.size() == 1 && args[0] == "--solar-terms") {
            PrintSolarTerms();
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        const LunarCalendar cal = TableCalendar();
        if (args.empty()) {
            PrintTable(cal);
        } else if (args[0] == "--explain") {
            if (args.size() != 2) return Usage("--explain needs a month YYYY-MM");
            return Explain(cal, args[1]);
        } else if (args[0] == "--new-moons" && args.size() == 1) {
            PrintNewMoons(cal);
        } else {
            return Usage(("unknown argument " + std::string(args[0])).c_str());
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gen_lunar_table: %s\n", e.what());
        return 1;
    }
}
