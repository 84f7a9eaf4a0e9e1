#include "calendar/sexagenary.h"

namespace orv {

namespace {
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr DayNo kDaysToUnixEpoch = 719162;
constexpr DayNo kDayNumberOffset = 6;
}  // namespace

DayNo DayNumber(Date d) { return d.time_since_epoch().count() + kDaysToUnixEpoch + kDayNumberOffset; }

Date DateOfDayNumber(DayNo n) { return Date{std::chrono::days{n - kDaysToUnixEpoch - kDayNumberOffset}}; }

}  // namespace orv
