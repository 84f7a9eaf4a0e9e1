/*
 * Answers view requests by handing the reference data and, as each needs them, the stored options,
 * the solar terms and a UTC offset zone to the core's functions. Searches over a chosen number of
 * days also pass the lunar table's last computable day as their limit. The system zone is resolved
 * on first need and kept in a mutable member, so a const call can change that state.
 */
#include "service/view_service.h"

#include <stdexcept>

#include "export/calendar_events.h"

namespace orv {

ViewService::ViewService(const ReferenceData& data, const SolarTermTable* terms,
                         ViewOptions options, std::shared_ptr<const UtcOffsetSource> systemZone)
    : data_(&data), terms_(terms), options_(std::move(options)), systemZone_(std::move(systemZone)) {}

const SolarTermTable& ViewService::Terms() const {
    // The constructor accepts a null table, so the check sits here, where Now, Month and DayTerms
    // fetch it.
    if (terms_ == nullptr) throw std::logic_error("ViewService: no solar terms were loaded");
    return *terms_;
}

void ViewService::SetOptions(ViewOptions options) {
    // A system zone already resolved is kept, but Zone looks at the options first, so a zone given
    // here counts from the next call.
    options_ = std::move(options);
}

const UtcOffsetSource& ViewService::Zone() const {
    if (options_.basis.zone) return *options_.basis.zone;
    if (!systemZone_) systemZone_ = MakeSystemUtcOffsetSource();
    return *systemZone_;
}

FillOutcome ViewService::Week(Date startDate, Date endDate, System system) const {
    return FillWithRecovery(*data_, startDate, endDate, system, options_);
}

MomentView ViewService::Now(std::chrono::sys_seconds instant) const {
    MomentView m;
    const UtcOffsetSource& zone = Zone();
    m.view = CurrentPoints(*data_, instant, zone, options_);
    // Made after the points, so that a moment outside the term table fails as the points do.
    m.around = CalendarOfMoment(Terms(), UtcToClock(instant, zone), instant);
    // Needs the finished points and must precede the calendar lines, which are made from m.around
    // and would otherwise show the pillars from before this step.
    m.around.pillars = PillarsOfPoints(m.around.pillars, m.view);
    m.view.calendar = MomentCalendarLines(data_->tables, m.around, zone, options_.language);
    return m;
}

MomentView ViewService::Now(const LocalDateTime& clock) const {
    // Uses the same zone with which the other overload turns the instant back into a clock
    // reading.
    return Now(ClockToUtc(clock, Zone()));
}

MonthView ViewService::Month(int year, int month) const {
    MonthView view = ChineseCalendar(*data_, year, month, options_.language);
    // The terms start from the StartDate that ChineseCalendar has just set, so the view must be
    // made first.
    view.terms = MonthTerms(Terms(), view.StartDate, Zone(), options_.language);
    return view;
}

std::vector<std::string> ViewService::DayTerms(Date first, Date last) const {
    return DayTermLabels(Terms(), first, last, options_.language);
}

SelectorList ViewService::SelectorWeek(Date startDate, const std::string& key) const {
    return FindingPointsList(*data_, startDate, key, options_);
}

std::vector<PointOpening> ViewService::OpeningsWeek(Date startDate,
                                                   const std::string& fullName) const {
    return FindOpenings(*data_, startDate, fullName, options_);
}

std::vector<PointOpening> ViewService::Openings(Date startDate, int days,
                                                const std::string& fullName) const {
    return FindOpeningsOver(*data_, startDate, days, fullName, data_->lunar.lastComputableDay(),
                            options_);
}

SelectorList ViewService::Selector(Date startDate, int days, const std::string& key) const {
    return SelectorListOver(*data_, startDate, days, key, data_->lunar.lastComputableDay(),
                            options_);
}

std::string ViewService::WeekCalendar(const orv::Week& week, Date stampDay) const {
    return CalendarText(WeekEvents(*data_, week), stampDay);
}

std::string ViewService::PointCalendar(Date startDate, int days,
                                       const std::string& fullName) const {
    const PointReference point = PointOfFullName(*data_, fullName);
    // The search uses the resolved point's full name, so events and openings concern the same
    // point. The start date doubles as the stamp day.
    return CalendarText(PointEvents(*data_, point, Openings(startDate, days, point.FullName()),
                                    {options_.names, &data_->pointReferences, options_.language}),
                        startDate);
}

PointPlan ViewService::Plan(const PlanRequest& request) const {
    // A copy, so that the patient's sex applies to this request alone and the service's options
    // stay as they were.
    ViewOptions options = options_;
    if (request.patientSex) {
        options.turtleCenter = TurtleCenter::BySex;
        options.sex = request.patientSex;
    }
    std::vector<std::vector<PointOpening>> each;
    for (const std::string& point : request.points) {
        each.push_back(FindOpeningsOver(*data_, request.start, request.days, point,
                                        data_->lunar.lastComputableDay(), options));
    }
    // Grouping comes last, so groups form only from openings the filter kept.
    return {request.points, GroupPlan(FilterPlan(MergePlan(each), request.filter))};
}

std::string ViewService::PlanCalendar(const PointPlan& plan, Date stampDay,
                                      std::optional<int> alarmMinutes) const {
    // Names and language come from the options held now, which may differ from those in force when
    // the plan was made.
    return CalendarText(
        PlanEvents(*data_, plan, {options_.names, &data_->pointReferences, options_.language}),
        stampDay, alarmMinutes);
}

}  // namespace orv
