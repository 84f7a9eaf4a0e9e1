// The frame of the weekly table common to the systems: the days, their periods as spans of
// instants (from the zone's rules on each day, or the solar clock), and the order in which a system's rule fills the openings. The grid's
// texts come from the formatter (week_format.cpp).

#include "weekly/week_table.h"

#include <memory>
#include <optional>
#include <utility>

#include "calendar/lunar_date.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_time.h"
#include "weekly/systems.h"
#include "weekly/week_format.h"

namespace orv {

namespace {

using std::chrono::days;

constexpr int kPeriods = 12;
constexpr int kDayColumns = 7;

std::string WeekText(Date start, Date end) {
    return DateText(start) + " to " + DateText(end);
}

using std::chrono::seconds;
using std::chrono::sys_seconds;

// Where the periods of a solar basis lie; null under the clock.
struct SolarFrame {
    const SolarTimeScale& scale;
};

TimeSpan AsTimeSpan(const ClockSpan& s) {
    return {s.startClock, s.endClock, s.startUtc, s.endUtc};
}

// The clock basis: the periods follow the zone's standard time, day by day, shown on its
// clock (an hour later in summer). A day inside one stretch of the zone's offsets (all but
// the days of a change) is plain arithmetic on the readings.
class ClockFrame {
  public:
    explicit ClockFrame(const UtcOffsetSource& zone) : zone_(zone) {}

    // Prepares the day: whether its periods lie in one stretch of the zone's offsets.
    void StartDay(Date day) {
        const sys_seconds r0 = AsSeconds(SpanOfPeriod(day, 1).start);
        const sys_seconds r1 = AsSeconds(SpanOfPeriod(day, 12).end);
        // The stretch of the day before usually holds this day too: looked up only when not.
        // A stretch that holds all of the day's readings is the only one that can, so the
        // one at a near guess is taken when it does; the exact instant only when it does not.
        if (!Holds(r0, r1)) {
            segment_ = zone_.SegmentAt(r0 - (have_ ? segment_.standard : zone_.OffsetAt(r0)));
            have_ = true;
        }
        if (!Holds(r0, r1)) segment_ = zone_.SegmentAt(StandardToUtc(FromSeconds(r0), zone_));
        plain_ = Holds(r0, r1);
        shift_ = segment_.offset - segment_.standard;
    }

    // The span of the standard-time readings `reading` (SpanOfPeriod, SpanOfPart).
    TimeSpan Span(const TimeSpan& reading) const {
        if (plain_) {
            TimeSpan s = reading;
            s.startAt = AsSeconds(reading.start) - segment_.standard;
            s.endAt = AsSeconds(reading.end) - segment_.standard;
            if (shift_.count() != 0) {
                if (shift_.count() % 60 == 0) {
                    const int m = static_cast<int>(shift_.count() / 60);
                    s.start = AddMinutes(reading.start, m);
                    s.end = AddMinutes(reading.end, m);
                } else {
                    s.start = FromSeconds(AsSeconds(reading.start) + shift_);
                    s.end = FromSeconds(AsSeconds(reading.end) + shift_);
                }
            }
            return s;
        }
        TimeSpan s;
        s.startAt = StandardToUtc(reading.start, zone_);
        s.endAt = StandardToUtc(reading.end, zone_);
        s.start = UtcToClock(s.startAt, zone_);
        s.end = UtcToClock(s.endAt, zone_);
        return s;
    }

    // The summer time of the day at its noon, in whole hours, negated: the week's shift.
    int DaylightOffset(Date day) const {
        const sys_seconds reading = AsSeconds(LocalDateTime{day, 12, 0, 0});
        const ZoneSegment s = Holds(reading, reading)
                                  ? segment_
                                  : zone_.SegmentAt(StandardToUtc(FromSeconds(reading), zone_));
        return -static_cast<int>((s.offset - s.standard).count() / 3600);
    }

  private:
    // Whether the stretch at hand holds the standard-time readings r0..r1.
    bool Holds(sys_seconds r0, sys_seconds r1) const {
        return have_ && segment_.begin <= r0 - segment_.standard &&
               r1 - segment_.standard <= segment_.end;
    }

    const UtcOffsetSource& zone_;
    ZoneSegment segment_;
    bool have_ = false;
    bool plain_ = false;
    seconds shift_{0};
};

// The openings of one day in time order: every period, or every part of every period; with
// `holding`, only those whose spans hold that instant.
void FillDay(const ReferenceData& data, const SystemInfo& info, ClockFrame* clock,
             const SolarFrame* solar, const UtcOffsetSource& zone, const ViewOptions& options,
             TableEntryCache& entries, WeekDay& day, std::optional<sys_seconds> holding) {
    const DayNo n = DayNumber(day.date);
    const int parts = info.partsPerPeriod;
    day.openings.reserve(holding ? 1 : static_cast<std::size_t>(kPeriods * parts));
    if (clock) clock->StartDay(day.date);
    for (int p = 1; p <= kPeriods; ++p) {
        const StemBranch hour{HourStem(n, p), HourBranch(n, p)};
        const TimeSpan reading = SpanOfPeriod(day.date, p);
        const TimeSpan period = solar ? AsTimeSpan(SolarPeriodSpan(solar->scale, day.date, p, zone))
                                      : clock->Span(reading);
        if (holding && !period.Contains(*holding)) continue;  // its parts lie within it
        for (int k = parts == 1 ? 0 : 1; k <= (parts == 1 ? 0 : parts); ++k) {
            const TimeSpan span =
                k == 0  ? period
                : solar ? AsTimeSpan(SolarSubPeriodSpan(solar->scale, day.date, p, k, zone))
                        : clock->Span(SpanOfPart(reading, k, parts));
            if (holding && !span.Contains(*holding)) continue;
            Opening& o = day.openings.emplace_back();
            o.date = day.date;
            o.period = p;
            o.part = k;
            o.span = span;
            o.day = day.stemBranch;
            o.hour = hour;
            info.rule(RuleInput{data, day.date, o.day, o.hour, p, k, options, &entries}, o);
        }
    }
}

}  // namespace


Week BuildWeek(const ReferenceData& data, Date start, Date end, System system,
               const ViewOptions& options, std::optional<DaySpan> openingsOf,
               std::optional<sys_seconds> holding) {
    const SystemInfo& info = InfoOf(system);
    const bool channels = info.grid == GridKind::ChannelTable;
    if (end < start) {
        throw RangeError("the week ends (" + DateText(end) + ") before it starts (" +
                         DateText(start) + ")");
    }
    const auto dayCount = (end - start).count() + 1;
    if (!channels && dayCount != kDayColumns) {
        throw RangeError("the week " + WeekText(start, end) + " has " + std::to_string(dayCount) +
                         " days; the table has 7 day columns");
    }
    Week w;
    w.system = system;
    w.start = start;
    w.end = end;
    const WeekBasis& basis = options.basis;
    std::optional<SolarTimeScale> scale;
    std::unique_ptr<UtcOffsetSource> systemZone;
    if (!basis.zone) systemZone = MakeSystemUtcOffsetSource();
    const UtcOffsetSource& zone = basis.zone ? *basis.zone : *systemZone;
    std::optional<SolarFrame> solar;
    std::optional<ClockFrame> clock;
    if (basis.Solar()) {
        if (!basis.place) {
            throw InputError(std::string("the time basis ") +
                             std::string(TimeBasisName(basis.basis)) + " needs a place");
        }
        scale.emplace(basis.basis, *basis.place);
        solar.emplace(SolarFrame{*scale});
    } else {
        clock.emplace(zone);
    }
    if (clock) clock->StartDay(start);
    w.daylightOffset = solar ? 0 : clock->DaylightOffset(start);
    w.naming = {options.names, &data.pointReferences, options.language};
    if (channels) {
        // The first day's lunar date is worked out (a lunar failure takes the recovery path
        // under this system too) though the grid shows none.
        ChineseDateProcess(data.lunar, start);
        w.headings.assign(data.nazi.columnNames.begin(),
                          data.nazi.columnNames.begin() +
                              static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                  data.nazi.columnNames.size(), 4)));
    }
    if (info.check) info.check(data);
    const auto shown = channels ? std::min<long long>(dayCount, kDayColumns) : dayCount;
    w.days.resize(static_cast<std::size_t>(shown));
    TableEntryCache entries;  // the days' rules read their table entries through it
    for (int c = 0; c < shown; ++c) {
        WeekDay& day = w.days[static_cast<std::size_t>(c)];
        day.date = start + days{c};
        if (!channels) day.lunarDate = LunarDayOf(data.lunar, day.date);
        const DayNo n = DayNumber(day.date);
        day.stemBranch = {DayStem(n), DayBranch(n)};
        if (openingsOf && (day.date < openingsOf->first || openingsOf->last < day.date)) continue;
        FillDay(data, info, clock ? &*clock : nullptr, solar ? &*solar : nullptr, zone, options,
                entries, day, openingsOf ? holding : std::nullopt);
    }
    return w;
}

Week FillWeek(const ReferenceData& data, Date startDate, Date endDate, System system,
              const ViewOptions& options, std::optional<DaySpan> openingsOf,
              std::optional<sys_seconds> holding) {
    try {
        return BuildWeek(data, startDate, endDate, system, options, openingsOf, holding);
    } catch (const Error& e) {
        throw FillError("cannot fill the week " + WeekText(startDate, endDate) + ": " + e.what(),
                        endDate - days{6}, e.kind());
    }
}

WeekTable FillWeekTable(const ReferenceData& data, Date startDate, Date endDate, System system,
                        const ViewOptions& options) {
    const SystemInfo& info = InfoOf(system);
    WeekTable table;
    table.StartDate = startDate;
    table.EndDate = endDate;
    table.TechniqueIndex = StoredNumber(info.system);
    table.week = FillWeek(data, startDate, endDate, system, options);
    table.DaylightOffset = table.week.daylightOffset;
    table.daylightLabelVisible = table.DaylightOffset != 0;
    LayOutGrid(data.tables, table.week, table);
    return table;
}

FillOutcome FillWithRecovery(const ReferenceData& data, Date startDate, Date endDate,
                             System system, const ViewOptions& options) {
    try {
        return {FillWeekTable(data, startDate, endDate, system, options), std::nullopt, {}};
    } catch (const FillError& e) {
        const Date retryStart = e.recoveryStart();
        if (retryStart == startDate) throw;  // the same days again would fail the same way
        return {FillWeekTable(data, retryStart, endDate, system, options), retryStart,
                e.what()};
    }
}

}  // namespace orv
