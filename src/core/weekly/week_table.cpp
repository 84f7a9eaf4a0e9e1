// The frame of the weekly table common to the systems: the days, their periods as spans,
// the daylight shift, and the order in which a system's rule fills the openings. The grid's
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

// Where the periods of a solar basis lie; null under the clock, whose spans stay the cheap
// fixed arithmetic of SpanOfPeriod.
struct SolarFrame {
    const SolarTimeScale& scale;
    const UtcOffsetSource& zone;
};

TimeSpan AsTimeSpan(const ClockSpan& s) {
    return {s.startClock, s.endClock};
}

// The openings of one day in time order: every period, or every part of every period.
void FillDay(const ReferenceData& data, const SystemInfo& info, int daylightOffset,
             const SolarFrame* solar, const ViewOptions& options, EntryReader& entries,
             WeekDay& day) {
    const DayNo n = DayNumber(day.date);
    day.stemBranch = {DayStem(n), DayBranch(n)};
    const int parts = info.partsPerPeriod;
    day.openings.reserve(static_cast<std::size_t>(kPeriods * parts));
    for (int p = 1; p <= kPeriods; ++p) {
        const StemBranch hour{HourStem(n, p), HourBranch(n, p)};
        const TimeSpan period =
            solar ? AsTimeSpan(SolarPeriodSpan(solar->scale, day.date, p, solar->zone))
                  : SpanOfPeriod(day.date, p, daylightOffset);
        for (int k = parts == 1 ? 0 : 1; k <= (parts == 1 ? 0 : parts); ++k) {
            Opening& o = day.openings.emplace_back();
            o.date = day.date;
            o.period = p;
            o.part = k;
            o.span = k == 0  ? period
                     : solar ? AsTimeSpan(SolarSubPeriodSpan(solar->scale, day.date, p, k,
                                                             solar->zone))
                             : SpanOfPart(period, k, parts);
            o.day = day.stemBranch;
            o.hour = hour;
            info.rule(RuleInput{data, day.date, o.day, o.hour, p, k, options, &entries}, o);
        }
    }
}

}  // namespace


Week BuildWeek(const ReferenceData& data, const DaylightValues& daylight, Date start, Date end,
               System system, const ViewOptions& options) {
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
    std::optional<SolarFrame> solar;
    if (basis.Solar()) {
        if (!basis.place) {
            throw InputError(std::string("the time basis ") +
                             std::string(TimeBasisName(basis.basis)) + " needs a place");
        }
        scale.emplace(basis.basis, *basis.place);
        if (!basis.zone) systemZone = MakeSystemUtcOffsetSource();
        solar.emplace(SolarFrame{*scale, basis.zone ? *basis.zone : *systemZone});
    }
    w.daylightOffset = solar ? 0 : DaylightOffsetForWeek(daylight, start);
    w.naming = {options.names, &data.pointReferences};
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
    EntryReader entries;  // the days' rules read their table entries through it
    for (int c = 0; c < shown; ++c) {
        WeekDay& day = w.days[static_cast<std::size_t>(c)];
        day.date = start + days{c};
        if (!channels) day.lunarDate = ChineseDateProcess(data.lunar, day.date);
        FillDay(data, info, w.daylightOffset, solar ? &*solar : nullptr, options, entries, day);
    }
    return w;
}

WeekTable FillingForm(const ReferenceData& data, const DaylightValues& daylight, Date startDate,
                      Date endDate, System system, const ViewOptions& options) {
    const SystemInfo& info = InfoOf(system);
    WeekTable table;
    table.StartDate = startDate;
    table.EndDate = endDate;
    table.TechniqueIndex = LegacyIndex(info.system);
    try {
        table.week = BuildWeek(data, daylight, startDate, endDate, system, options);
    } catch (const Error& e) {
        throw FillError("cannot fill the week " + WeekText(startDate, endDate) + ": " + e.what(),
                        endDate - days{6}, e.kind());
    }
    table.DaylightOffset = table.week.daylightOffset;
    table.daylightLabelVisible = table.DaylightOffset != 0;
    LayOutGrid(data.tables, table.week, table);
    return table;
}

WeekTable FillingForm(const ReferenceData& data, const DaylightValues& daylight, Date startDate,
                      Date endDate, int techniqueIndex) {
    return FillingForm(data, daylight, startDate, endDate, SystemOfIndex(techniqueIndex));
}

FillOutcome FillWithRecovery(const ReferenceData& data, const DaylightValues& daylight,
                             Date startDate, Date endDate, System system,
                             const ViewOptions& options) {
    try {
        return {FillingForm(data, daylight, startDate, endDate, system, options), std::nullopt, {}};
    } catch (const FillError& e) {
        const Date retryStart = e.recoveryStart();
        if (retryStart == startDate) throw;  // the same days again would fail the same way
        return {FillingForm(data, daylight, retryStart, endDate, system, options), retryStart,
                e.what()};
    }
}

}  // namespace orv
