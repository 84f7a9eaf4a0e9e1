#pragma once
// The local zone's daylight-saving rules, turned into the two changeover moments of a year,
// and the test that tells whether a displayed week is in daylight-saving time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "calendar/date.h"

namespace orv {

// A transition rule in the SYSTEMTIME layout: year != 0 gives an absolute date-time;
// year == 0 a recurring rule, the day-th (5 = last) weekday dayOfWeek (0 = Sunday) of month.
// Milliseconds are carried but never used.
struct TransitionRule {
    std::uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    std::uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;
    friend bool operator==(const TransitionRule&, const TransitionRule&) = default;
};

// What the platform tells of the local zone. A zone without daylight saving has both rules
// all zeros and a bias of 0.
struct ZoneRules {
    std::int32_t daylightBias = 0;  // minutes; -60 where clocks go forward one hour
    TransitionRule standardDate;    // change back to standard time (wall clock before it)
    TransitionRule daylightDate;    // change to daylight-saving time (wall clock before it)
    friend bool operator==(const ZoneRules&, const ZoneRules&) = default;
};

// Platform interface: the zone's rules as they apply in a given year. Returns nullopt when
// the platform cannot tell (the read failed).
class ZoneRulesSource {
  public:
    virtual ~ZoneRulesSource() = default;
    virtual std::optional<ZoneRules> Read(int year) = 0;
};

// The system zone as the C library sees it: TZ when set, else /etc/localtime; TZ is looked
// at again on every read. Each read gives the year's actual changeovers as absolute rules,
// found in the zone's history, so years under older laws come out right (New York 2005:
// 3 April to 30 October; 2007: 11 March to 4 November). The daylight state is the one with
// the larger UTC offset, so zones that mark winter as their "daylight" time (Europe/Dublin)
// read like their neighbours. A year that starts in daylight saving and has only a change
// back gets its start on 1 January 00:00:00; one that ends in daylight saving and has only
// a change forward gets its end on 31 December 23:59:59. A year without a change of offset
// gives the all-zero rules. Read fails for years outside 1..9999.
std::unique_ptr<ZoneRulesSource> MakeSystemZoneRulesSource();

// The values TimeReading leaves for the weekly table.
struct DaylightValues {
    std::optional<LocalDateTime> DaylightStartDate;  // unset before the first good read
    LocalDateTime DaylightEndDate{Date{std::chrono::days{-25569}}, 0, 0, 0};  // 30 Dec 1899
    std::string DaylightBiasText;  // "-60 mins."; empty before the first read
};

// The moment a rule gives; a recurring rule is taken in the given year. Dates are formed
// with calendar normalisation (month 0 is December of the year before, month 13 January of
// the year after, day 0 the last day of the month before; hours past 23 carry into the next
// day), so the all-zero rule gives 1 December of the year before at 00:00:00. Throws
// Error(Range) when the moment falls outside the years 1..9999.
LocalDateTime RuleToDate(const TransitionRule& rule, int year);

// Reads the rules for the year of boxDate and replaces all three values; a failed read
// keeps what they held. Should a rule give no usable date (RuleToDate throws), the values
// are left untouched and the error passes to the caller.
void TimeReading(ZoneRulesSource& source, Date boxDate, DaylightValues& values);

// The hour shift of a week that starts on startDate: 0, or the daylight bias in whole hours
// (the number at the start of DaylightBiasText divided by 60, truncated toward zero, so a
// half-hour bias gives 0) when the week is in daylight saving. Only weeks after 1965 can
// be. With S and E the days of DaylightStartDate and DaylightEndDate, a season whose start
// month is later than its end month spans the new year and covers startDate >= S or
// startDate <= E; any other covers S <= startDate <= E - 1 day. While DaylightStartDate is
// unset (no read has succeeded yet) every week counts as standard time: 0.
// Throws Error(Input) when DaylightStartDate is set but DaylightBiasText does not start
// with a number.
int DaylightOffsetForWeek(const DaylightValues& values, Date startDate);

}  // namespace orv

namespace orv {
// The standard (smaller) UTC offset in minutes of the system zone in a year: the lesser of
// its offsets at noon UTC on 1 January and 1 July. 0 when the C library cannot tell.
int SystemStandardUtcOffsetMinutes(int year);
}  // namespace orv
