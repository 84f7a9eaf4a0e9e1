#pragma once
// What the tab presenters share: the window and the core they work through, the clock, the
// start-date box and the marks of every tab. Navigation, the coordinator, provides it; the
// presenters never call each other, so a routine's effect on another tab goes through here.

#include <chrono>
#include <optional>
#include <string>

#include "calendar/date.h"
#include "clock.h"
#include "navigation_view.h"
#include "view_engine.h"

namespace orv::app {

// The week a routine leaves behind (the stored StartDate and EndDate) with its daylight
// offset; the routines other than the weekly one leave the first system chosen with it.
struct LeftWeek {
    Date start{};
    Date end{};
    int daylightOffset = 0;
};

// A calendar file of the shown tab, for File > Export to Calendar.
struct CalendarFile {
    std::string fileName;  // suggested, e.g. "ST36 Zusanli 2004-06-06.ics"
    std::string text;
};

class PresenterHost {
  public:
    virtual NavigationView& Window() = 0;  // the main window
    virtual ViewEngine& Engine() = 0;
    virtual LocalDateTime Now() const = 0;  // on the views' clock
    Date Today() const { return Now().date; }
    // The instant of a reading of the views' clock.
    virtual std::chrono::sys_seconds InstantOf(const LocalDateTime& now) const = 0;
    virtual const DateSpan& StartDates() const = 0;  // the calendar table's start dates
    // The box's date when it is one the views can show; otherwise marks the box.
    virtual std::optional<Date> UsableBoxDate() = 0;
    // Writes the box from a date; its change handling runs at once (and may nest).
    virtual void WriteBox(Date date) = 0;
    // Today's column, the selector's next opening and today's cell, on every tab.
    virtual void RefreshMarks(const LocalDateTime& now) = 0;
    // The calendar tab's choosers, written by whichever routine learns the month.
    virtual void WriteMonthChoosers(int year, int month) = 0;
    virtual std::string SystemCaption(System system) const = 0;

  protected:
    ~PresenterHost() = default;
};

}  // namespace orv::app
