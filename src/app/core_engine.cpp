#include "core_engine.h"

#include <algorithm>

#include "calendar/lunar_date.h"
#include "common/error.h"
#include "export/calendar_events.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "views/point_selector.h"
#include "views/solar_view.h"
#include "refdata/solar_term_data.h"
#include "weekly/week_table.h"

namespace orv::app {

CoreEngine::CoreEngine(const std::filesystem::path& databaseFile)
    : data_(LoadReferenceData(databaseFile)),
      terms_(LoadSolarTermTable(databaseFile, data_.lunar)) {}

FillOutcome CoreEngine::FillWithRecovery(Date startDate, Date endDate, System system) {
    return orv::FillWithRecovery(data_, startDate, endDate, system, options_);
}

namespace {
// The summer-time shift of the week that starts on a day, as the week fill works it out.
int WeekShift(const ReferenceData& data, Date start, const ViewOptions& options) {
    return BuildWeek(data, start, start + std::chrono::days{6}, System::MysteriousTurtle, options)
        .daylightOffset;
}
}  // namespace

const UtcOffsetSource& CoreEngine::Zone() {
    if (options_.basis.zone) return *options_.basis.zone;
    if (!systemZone_) systemZone_ = MakeSystemUtcOffsetSource();
    return *systemZone_;
}

CurrentPointsResult CoreEngine::CurrentPoints(const LocalDateTime& now) {
    CurrentPointsResult result;
    result.view = orv::CurrentPoints(data_, now, options_);
    const UtcOffsetSource& zone = Zone();
    const std::chrono::sys_seconds at = ClockToUtc(now, zone);
    // The pillars of the points shown, as the command line's now gives them.
    MomentCalendar around = CalendarOfMoment(terms_, now, at);
    around.pillars = PillarsOfPoints(terms_, now, at, result.view);
    result.view.calendar = MomentCalendarLines(data_.tables, around, zone);
    result.DaylightOffset = result.view.openings.empty() ? 0 : result.view.openings.front().daylightOffset;
    return result;
}

SelectorResult CoreEngine::SelectorLines(Date startDate, const std::string& key) {
    SelectorResult result;
    SelectorList list = orv::FindingPointsList(data_, startDate, key, options_);
    result.items = std::move(list.items);
    result.spans = std::move(list.spans);
    result.DaylightOffset = WeekShift(data_, startDate, options_);
    return result;
}

SelectorResult CoreEngine::SelectorLinesOver(Date startDate, int days, const std::string& key) {
    SelectorResult result;
    result.items = orv::SelectorLinesOver(data_, startDate, days, key,
                                          data_.lunar.lastComputableDay(), options_);
    result.DaylightOffset = WeekShift(data_, startDate, options_);
    return result;
}

std::string CoreEngine::WeekCalendar(const WeekTable& week) {
    return CalendarText(WeekEvents(data_, week.week), week.StartDate);
}

std::string CoreEngine::PointCalendar(Date startDate, int days, const std::string& key) {
    const PointReference point = PointOfFullName(data_, key);
    const auto found = orv::FindOpeningsOver(data_, startDate, days, point.FullName(),
                                             data_.lunar.lastComputableDay(), options_);
    return CalendarText(PointEvents(data_, point, found), startDate);
}

MonthView CoreEngine::ChineseCalendar(int year, int month) {
    MonthView view = orv::ChineseCalendar(data_, year, month);
    view.terms = MonthTerms(terms_, view.StartDate, Zone());
    return view;
}

std::vector<std::string> CoreEngine::DayTerms(Date first, Date last) {
    return DayTermLabels(terms_, first, last);
}

std::vector<SystemChoice> CoreEngine::SystemChoices() const {
    std::vector<SystemChoice> choices;
    for (const SystemInfo& info : Systems())
        choices.push_back({info.system, SystemName(data_.tables, info)});
    return choices;
}

std::string CoreEngine::ViewName(View v) const {
    return orv::ViewName(data_.tables, v);
}

std::array<std::string, 13> CoreEngine::MonthNames() const {
    std::array<std::string, 13> names;
    for (std::size_t i = 1; i < names.size(); ++i) names[i] = data_.tables.MonthNames[i].AsText();
    return names;
}

DateSpan CoreEngine::StartDates() const {
    const LunarTable& lunar = data_.lunar;
    // The table's computable days are the one range every message names; a week shown from
    // a start date needs that day and the six after it.
    Date first = lunar.firstComputableDay();
    while (std::chrono::weekday{first}.c_encoding() != 0) first += std::chrono::days{1};
    return DateSpan{first, lunar.lastComputableDay() - std::chrono::days{6}};
}

MonthSpan CoreEngine::CalendarMonths() const {
    if (!data_.years.empty()) {
        const auto [first, last] = std::minmax_element(data_.years.begin(), data_.years.end());
        return {{*first, 1}, {*last, 12}};
    }
    // Without a year list: the whole years the lunar table computes.
    const Date first = data_.lunar.firstComputableDay(), last = data_.lunar.lastComputableDay();
    return {{YearOf(first) + (MonthOf(first) == 1 && DayOf(first) == 1 ? 0 : 1), 1},
            {YearOf(last) - 1, 12}};
}

ChooserLists CoreEngine::Lists() const {
    return ChooserLists{data_.acupoints, data_.monthList, data_.years, SystemChoices()};
}

}  // namespace orv::app
