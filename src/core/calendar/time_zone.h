#pragma once
// The local zone's daylight-saving rules, turned into the two changeover moments of a year.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "calendar/date.h"

namespace orv {

// A transition rule in the SYSTEMTIME layout: year != 0 gives an absolute date-time;
// year == 0 a recurring rule, the day-th (5 = last) weekday dayOfWeek (0 = Sunday) of month.
struct TransitionRule {
    std::uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    std::uint16_t hour = 0, minute = 0, second = 0, milliseconds = 0;
    friend bool operator==(const TransitionRule&, const TransitionRule&) = default;
};

// What the platform tells of the local zone. A zone without daylight saving has both rules
// all zeros and a bias of 0.
struct ZoneRules {
    std::int32_t daylightBias = 0;  // minutes; -60 where clocks go forward one hour
    TransitionRule standardDate;    // change back to standard time
    TransitionRule daylightDate;    // change to daylight-saving time
};

// Platform interface: the zone's rules as they apply in a given year. Returns nullopt when
// the platform cannot tell (the read failed).
class ZoneRulesSource {
public:
    virtual ~ZoneRulesSource() = default;
    virtual std::optional<ZoneRules> Read(int year) = 0;
};

// The system zone (honouring TZ), read from the OS time-zone database.
std::unique_ptr<ZoneRulesSource> MakeSystemZoneRulesSource();

// The values TimeReading leaves for the weekly table.
struct DaylightValues {
    std::optional<LocalDateTime> DaylightStartDate;  // unset before the first good read
    LocalDateTime DaylightEndDate{Date{std::chrono::days{-25569}}, 0, 0, 0};  // 30 Dec 1899
    std::string DaylightBiasText;                     // "-60 mins."; empty before the first read
};

// The moment a rule gives; a recurring rule is taken in the given year.
LocalDateTime RuleToDate(const TransitionRule& rule, int year);

// Reads the rules for the year of boxDate and replaces all three values; a failed read
// keeps what they held.
void TimeReading(ZoneRulesSource& source, Date boxDate, DaylightValues& values);

}  // namespace orv
