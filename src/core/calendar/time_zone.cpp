#include "calendar/time_zone.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "common/error.h"

namespace orv {

using namespace std::chrono;

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && a < 0);
}

// The day (year, month, day) with months and days out of range rolled into neighbouring
// months and years, as the rule format expects.
std::optional<Date> NormalisedDate(std::int64_t y, std::int64_t m, std::int64_t d) {
    y += FloorDiv(m - 1, 12);
    m -= FloorDiv(m - 1, 12) * 12;
    // Keeps the arithmetic inside what the calendar types hold; RuleToDate checks the result.
    if (y < kFirstYear - 1 || y > kLastYear + 1 || d < -70000 || d > 70000) return std::nullopt;
    const Date first = sys_days{year{static_cast<int>(y)} / month{static_cast<unsigned>(m)} / 1};
    return first + days{d - 1};
}

std::string RuleText(const TransitionRule& r) {
    return "year " + std::to_string(r.year) + ", month " + std::to_string(r.month) +
           ", day of week " + std::to_string(r.dayOfWeek) + ", day " + std::to_string(r.day) +
           ", " + std::to_string(r.hour) + ":" + std::to_string(r.minute) + ":" +
           std::to_string(r.second);
}

Date RuleDate(const TransitionRule& rule, int y, std::int64_t m, std::int64_t d) {
    auto date = NormalisedDate(y, m, d);
    if (!date)
        throw RangeError("transition rule gives no date in year " + std::to_string(y) + " (" +
                         RuleText(rule) + ")");
    return *date;
}

unsigned WeekdayOf(Date d) {
    return weekday{d}.c_encoding();
}  // 0 = Sunday

// The day of a recurring rule in year y: the walk over the month keeps the quirks of a
// counted loop, so a rule without a match still gives a day (see the tests).
Date RecurringDay(const TransitionRule& rule, int y) {
    const Date first = RuleDate(rule, y, rule.month, 1);
    const Date last = RuleDate(rule, YearOf(first), std::int64_t{rule.month} + 1, 0);
    Date d;
    if (rule.day == 5) {
        for (d = last; d >= first; d -= days{1})
            if (WeekdayOf(d) == rule.dayOfWeek) break;
    } else {
        int count = 0;
        for (d = first; d <= last; d += days{1}) {
            if (WeekdayOf(d) == rule.dayOfWeek && ++count == rule.day) break;
        }
    }
    return d;
}

// The start of the daylight-saving state and the change back, found in the C library's
// view of the zone.
class SystemZoneRules : public ZoneRulesSource {
  public:
    std::optional<ZoneRules> Read(int y) override;

  private:
    struct Probe {
        bool dst;
        long offset;  // seconds east of UTC
    };
    struct Change {
        LocalDateTime wallBefore;  // the clock reading at the change, before it moves
        long offsetBefore, offsetAfter;
        bool dstAfter;
    };

    static std::optional<Probe> At(std::time_t t);
    static std::optional<std::vector<Change>> ChangesIn(int y);
};

std::optional<SystemZoneRules::Probe> SystemZoneRules::At(std::time_t t) {
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return std::nullopt;
    return Probe{tm.tm_isdst > 0, tm.tm_gmtoff};
}

LocalDateTime WallClock(std::time_t t, long offset) {
    const sys_seconds s{seconds{static_cast<std::int64_t>(t) + offset}};
    const Date d = floor<days>(s);
    const hh_mm_ss hms{s - d};
    return {d, static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
            static_cast<int>(hms.seconds().count())};
}

// Every change of the daylight flag whose clock reading falls in year y. A daily probe
// finds them (no daylight season lasts less than a day); a binary search pins each to the
// second.
std::optional<std::vector<SystemZoneRules::Change>> SystemZoneRules::ChangesIn(int y) {
    constexpr std::time_t kDay = 86400;
    const auto yearStart = sys_days{year{y} / 1 / 1}.time_since_epoch().count() * kDay;
    const auto yearEnd = sys_days{year{y + 1} / 1 / 1}.time_since_epoch().count() * kDay;
    std::vector<Change> changes;
    std::time_t t = yearStart - 2 * kDay;
    auto prev = At(t);
    if (!prev) return std::nullopt;
    for (; t < yearEnd + 2 * kDay; t += kDay) {
        auto next = At(t + kDay);
        if (!next) return std::nullopt;
        if (next->dst != prev->dst) {
            std::time_t lo = t, hi = t + kDay;  // dst(lo) is the old state, dst(hi) the new
            while (hi - lo > 1) {
                std::time_t mid = lo + (hi - lo) / 2;
                auto p = At(mid);
                if (!p) return std::nullopt;
                (p->dst == prev->dst ? lo : hi) = mid;
            }
            auto before = At(lo), after = At(hi);
            if (!before || !after) return std::nullopt;
            LocalDateTime wall = WallClock(hi, before->offset);
            if (YearOf(wall.date) == y)
                changes.push_back({wall, before->offset, after->offset, after->dst});
        }
        prev = next;
    }
    return changes;
}

TransitionRule AbsoluteRule(const LocalDateTime& t) {
    auto u16 = [](int v) { return static_cast<std::uint16_t>(v); };
    return {u16(YearOf(t.date)), u16(MonthOf(t.date)), u16(WeekdayOf(t.date)), u16(DayOf(t.date)),
            u16(t.hour),         u16(t.minute),        u16(t.second),          0};
}

std::optional<ZoneRules> SystemZoneRules::Read(int y) {
    if (y < kFirstYear || y > kLastYear) return std::nullopt;
    tzset();  // TZ may have changed since the last read
    auto changes = ChangesIn(y);
    if (!changes) return std::nullopt;

    // The first change that moves the clock tells the size of the shift and which state is
    // the daylight one: the one ahead of the other.
    const Change* sizing = nullptr;
    for (const auto& c : *changes) {
        if (c.offsetAfter != c.offsetBefore) {
            sizing = &c;
            break;
        }
    }
    if (!sizing) return ZoneRules{};
    const bool dstIsAhead = sizing->dstAfter == (sizing->offsetAfter > sizing->offsetBefore);
    auto entersDaylight = [&](const Change& c) { return c.dstAfter == dstIsAhead; };
    const long shift = std::labs(sizing->offsetAfter - sizing->offsetBefore);

    const Change& firstChange = changes->front();
    const Change& lastChange = changes->back();
    const bool startsInDaylight = !entersDaylight(firstChange);
    const bool endsInDaylight = entersDaylight(lastChange);
    const Change* firstIn = nullptr;
    const Change* lastIn = nullptr;
    const Change* firstOut = nullptr;
    const Change* lastOut = nullptr;
    for (const auto& c : *changes) {
        const Change*& first = entersDaylight(c) ? firstIn : firstOut;
        if (!first) first = &c;
        (entersDaylight(c) ? lastIn : lastOut) = &c;
    }

    // The flag alternates, so the changes named below exist in each case.
    LocalDateTime start, end;
    if (startsInDaylight && endsInDaylight) {
        start = lastIn->wallBefore;  // a season across the new year
        end = firstOut->wallBefore;
    } else {
        start = startsInDaylight ? LocalDateTime{sys_days{year{y} / 1 / 1}} : firstIn->wallBefore;
        end = endsInDaylight ? LocalDateTime{sys_days{year{y} / 12 / 31}, 23, 59, 59}
                             : lastOut->wallBefore;
    }
    ZoneRules rules;
    rules.daylightBias = static_cast<std::int32_t>(-shift / 60);
    rules.daylightDate = AbsoluteRule(start);
    rules.standardDate = AbsoluteRule(end);
    return rules;
}

}  // namespace

std::unique_ptr<ZoneRulesSource> MakeSystemZoneRulesSource() {
    return std::make_unique<SystemZoneRules>();
}

LocalDateTime RuleToDate(const TransitionRule& rule, int y) {
    const Date day =
        rule.year != 0 ? RuleDate(rule, rule.year, rule.month, rule.day) : RecurringDay(rule, y);
    const std::int64_t secs = std::int64_t{rule.hour} * 3600 + rule.minute * 60 + rule.second;
    const Date date = day + days{secs / 86400};
    if (YearOf(date) < kFirstYear || YearOf(date) > kLastYear)
        throw RangeError("transition rule gives a date outside the years 1 to 9999 (" +
                         RuleText(rule) + ", year " + std::to_string(y) + ")");
    const int rest = static_cast<int>(secs % 86400);
    return {date, rest / 3600, rest / 60 % 60, rest % 60};
}

void TimeReading(ZoneRulesSource& source, Date boxDate, DaylightValues& values) {
    const int y = YearOf(boxDate);
    const auto rules = source.Read(y);
    if (!rules) return;
    LocalDateTime end = RuleToDate(rules->standardDate, y);
    LocalDateTime start = RuleToDate(rules->daylightDate, y);
    values.DaylightEndDate = end;
    values.DaylightStartDate = start;
    values.DaylightBiasText = std::to_string(rules->daylightBias) + " mins.";
}

int DaylightOffsetForWeek(const DaylightValues& values, Date startDate) {
    if (!values.DaylightStartDate || YearOf(startDate) <= 1965) return 0;
    const Date s = values.DaylightStartDate->date;
    const Date e = values.DaylightEndDate.date;
    const bool inSeason = MonthOf(s) > MonthOf(e) ? (startDate >= s || startDate <= e)
                                                  : (s <= startDate && startDate <= e - days{1});
    if (!inSeason) return 0;
    const std::string& text = values.DaylightBiasText;
    long bias = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), bias).ec != std::errc{})
        throw InputError("daylight bias text \"" + text + "\" does not start with a number");
    return static_cast<int>(bias / 60);
}

}  // namespace orv

namespace orv {

int SystemStandardUtcOffsetMinutes(int year) {
    long lowest = 0;
    bool any = false;
    for (unsigned month : {1u, 7u}) {
        const std::chrono::sys_days day{std::chrono::year{year} / std::chrono::month{month} / 1};
        const std::time_t t =
            static_cast<std::time_t>(day.time_since_epoch().count()) * 86400 + 12 * 3600;
        std::tm tm{};
        if (!localtime_r(&t, &tm)) continue;
        if (!any || tm.tm_gmtoff < lowest) lowest = tm.tm_gmtoff;
        any = true;
    }
    return static_cast<int>(lowest / 60);
}

}  // namespace orv
