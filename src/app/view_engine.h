#pragma once
// The gateway from the navigation controller to the computing core: the view routines over
// the loaded reference data and the local zone. The program uses CoreEngine; the controller
// tests use a fake that records the calls.
//
// Every routine throws orv::Error with a message that says what
// is wrong; the controller turns it into a message and keeps the last good view.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "calendar/utc_offset.h"
#include "views/current_points.h"
#include "views/month_view.h"
#include "weekly/view_options.h"
#include "weekly/opening.h"
#include "weekly/system.h"
#include "weekly/week_table.h"

namespace orv::app {

struct CurrentPointsResult {
    CurrentPointsView view;
    int DaylightOffset = 0;  // of the current week; the timer's refresh rule reads it
};

struct SelectorResult {
    std::vector<std::string> items;
    std::vector<std::vector<TimeSpan>> spans;  // per item: the openings it stands for
    int DaylightOffset = 0;  // of the searched week (the selector leaves system 0 filled)
};

// A month of a year; months compare in time order.
struct YearMonth {
    int year = 0;
    int month = 0;  // 1..12
    friend auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// The months the calendar tab offers, both ends included.
struct MonthSpan {
    YearMonth first;
    YearMonth last;
    bool Holds(YearMonth m) const { return first <= m && m <= last; }
};

// A span of days, both ends included.
struct DateSpan {
    Date first{};
    Date last{};
    bool Holds(Date d) const { return first <= d && d <= last; }
};

// A registered system with its display name (Tec's, e.g. "Soaring").
struct SystemChoice {
    System system = System::HeavenlyStem;
    std::string name;
};

// The lists of the three choosers and of the Select System menu.
struct ChooserLists {
    std::vector<std::string> points;    // AcuPoint.PointName
    std::vector<std::string> months;    // Month.Month
    std::vector<int> years;             // LiuZhuZiWu.Years
    std::vector<SystemChoice> systems;  // Systems(), in menu order
};

class ViewEngine {
  public:
    virtual ~ViewEngine() = default;

    // FillWeekTable with its one recovery (FillWithRecovery of the core).
    virtual FillOutcome FillWithRecovery(Date startDate, Date endDate, System system) = 0;
    // The points open at now (a reading of the views' zone's clock), and the pillars and
    // solar terms of now (view.calendar).
    virtual CurrentPointsResult CurrentPoints(const LocalDateTime& now) = 0;
    virtual SelectorResult SelectorLines(Date startDate, const std::string& key) = 0;
    // The selector over `days` days from startDate.
    virtual SelectorResult SelectorLinesOver(Date startDate, int days, const std::string& key) = 0;
    // The month with its days' solar terms.
    virtual MonthView ChineseCalendar(int year, int month) = 0;
    // The solar term of each day first..last ("Start of Spring (Lichun)"), empty for none.
    virtual std::vector<std::string> DayTerms(Date first, Date last) = 0;

    // The iCalendar text of a shown week's openings, and of the openings of the point `key`
    // over `days` days from startDate.
    virtual std::string WeekCalendar(const WeekTable& week) = 0;
    virtual std::string PointCalendar(Date startDate, int days, const std::string& key) = 0;

    // The start dates whose week (Sunday to Saturday) and whose following seven days the
    // calendar table covers: the dates the start-date box and the calendar pop-up accept.
    virtual DateSpan StartDates() const = 0;

    // The options every routine passes to the core (point names, rule variants, time
    // basis); without a call, the defaults, which give every view as it always was.
    virtual void SetViewOptions(const ViewOptions&) {}
    // The zone the views follow: the place's chosen by zone in Settings; nullptr for the
    // system's (TZ).
    virtual std::shared_ptr<const UtcOffsetSource> ViewZone() const { return nullptr; }
    // The loaded reference data, for texts made beside the views (stem-branch names, the
    // points' references); nullptr where there is none.
    virtual const ReferenceData* Reference() const { return nullptr; }

    // The registered systems in menu order, with their names.
    virtual std::vector<SystemChoice> SystemChoices() const = 0;
    // The months of the year chooser's years.
    virtual MonthSpan CalendarMonths() const = 0;

    // The name of a view that is not a system's week ("Chinese Calendar"), and the month names
    // 1..12 (index 0 unused).
    virtual std::string ViewName(View v) const = 0;
    virtual std::array<std::string, 13> MonthNames() const = 0;
};

}  // namespace orv::app
