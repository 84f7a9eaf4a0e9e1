#pragma once
// The application layer both programs stand on: one object over the reference data, the
// solar terms and the view options, with the operations the command line and the desktop
// share. Each front end only gathers its inputs (options, a date box, a menu) and shows what
// comes back; what a view holds beside the core's rules (the pillars beside the current points,
// the terms of a month, a calendar file) is put together here once.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "calendar/solar_terms.h"
#include "calendar/utc_offset.h"
#include "refdata/reference_tables.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "views/plan.h"
#include "views/point_selector.h"
#include "views/solar_view.h"
#include "weekly/week_table.h"

namespace orv {

// The points of a moment with what is shown beside them.
struct MomentView {
    CurrentPointsView view;  // view.calendar holds the lines of `around`
    MomentCalendar around;   // the pillars of the points shown, the terms around the moment
};

// What a plan is asked for: its points (full names, in the order chosen), its days and the
// openings it keeps.
struct PlanRequest {
    Date start{};
    int days = 7;
    std::vector<std::string> points;
    PlanFilter filter;
    // The patient's sex, when the plan sets it: the Mysterious Turtle's palace five then
    // follows it (TurtleCenter::BySex) whatever the service's options say.
    std::optional<PatientSex> patientSex;
};

class ViewService {
  public:
    // The data and the terms must outlive the service; a caller that shows no solar term
    // (a week, the selector, a search) may give no terms, and then must not ask for Now,
    // Month or DayTerms (std::logic_error). The options' zone (basis.zone) is the views' zone;
    // without one, systemZone when given, else the system's (TZ, else /etc/localtime),
    // resolved on first use.
    ViewService(const ReferenceData& data, const SolarTermTable* terms, ViewOptions options = {},
                std::shared_ptr<const UtcOffsetSource> systemZone = nullptr);

    const ReferenceData& Data() const { return *data_; }
    const ViewOptions& Options() const { return options_; }
    void SetOptions(ViewOptions options);
    const UtcOffsetSource& Zone() const;

    // The week of a system (startDate..endDate, seven days for a day-column grid), with the
    // one recovery of FillWithRecovery.
    FillOutcome Week(Date startDate, Date endDate, System system) const;

    // The points open at an instant under every system, the pillars of those points and the
    // solar terms around the moment (view.calendar as the views show them).
    MomentView Now(std::chrono::sys_seconds instant) const;
    // The same for a reading of the views' clock.
    MomentView Now(const LocalDateTime& clock) const;

    // The Chinese calendar month, its solar terms on the views' clock.
    MonthView Month(int year, int month) const;
    // The terms of each day first..last, "" on a day without one.
    std::vector<std::string> DayTerms(Date first, Date last) const;

    // The selector's lines, each with the spans it stands for: for the seven days from
    // startDate (its messages for a key no system opens included), and over `days` days from
    // startDate (to the last day the tables cover).
    SelectorList SelectorWeek(Date startDate, const std::string& key) const;
    SelectorList Selector(Date startDate, int days, const std::string& key) const;

    // The openings of a listed point (its full name) over the seven days from startDate, and
    // over `days` days from startDate (to the last day the tables cover), in menu order.
    std::vector<PointOpening> OpeningsWeek(Date startDate, const std::string& fullName) const;
    std::vector<PointOpening> Openings(Date startDate, int days, const std::string& fullName) const;

    // Calendar files (iCalendar text): the openings of a week, and those of a point over
    // `days` days from startDate.
    std::string WeekCalendar(const orv::Week& week, Date stampDay) const;
    std::string PointCalendar(Date startDate, int days, const std::string& fullName) const;

    // The openings of the plan's points over its days (to the last day the tables cover),
    // merged, filtered and grouped (views/plan.h).
    PointPlan Plan(const PlanRequest& request) const;
    // The calendar file of a plan: one event per opening, as PointCalendar names it, in time
    // order; with alarmMinutes a reminder that many minutes before each.
    std::string PlanCalendar(const PointPlan& plan, Date stampDay,
                             std::optional<int> alarmMinutes = std::nullopt) const;

  private:
    const SolarTermTable& Terms() const;

    const ReferenceData* data_;
    const SolarTermTable* terms_;
    ViewOptions options_;
    mutable std::shared_ptr<const UtcOffsetSource> systemZone_;
};

}  // namespace orv
