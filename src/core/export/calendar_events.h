#pragma once
// The calendar events of openings, for the calendar file the command line and the desktop
// program export: one event per opening, named so that a calendar program shows what opens.

#include <string>
#include <vector>

#include "calendar/date.h"
#include "export/ical_export.h"
#include "refdata/point_reference.h"
#include "refdata/reference_tables.h"
#include "views/plan.h"
#include "views/point_selector.h"
#include "weekly/opening.h"

namespace orv {

// One event per opening of the point: "ST36 Zusanli open (Heavenly Stem Adopting)", the
// system and the role in the description, at the opening's instants (in UTC). The naming
// writes the point as the views do ("ST36 Zusanli 足三里" with both names).
std::vector<CalendarEvent> PointEvents(const ReferenceData& data, const PointReference& point,
                                       const std::vector<PointOpening>& openings,
                                       const PointNaming& naming = {});

// One event per opening of a plan, as PointEvents makes it, in the plan's (time) order.
std::vector<CalendarEvent> PlanEvents(const ReferenceData& data, const PointPlan& plan,
                                      const PointNaming& naming = {});

// One event per opening of a week that has points: every point of the opening, named as the
// week names them.
std::vector<CalendarEvent> WeekEvents(const ReferenceData& data, const Week& week);

// The iCalendar text of events made above (times in UTC); DTSTAMP is midnight UTC of
// stampDay, so exporting the same request again gives the same file; with alarmMinutes a
// reminder that many minutes before each event.
std::string CalendarText(const std::vector<CalendarEvent>& events, Date stampDay,
                         std::optional<int> alarmMinutes = std::nullopt);

// The listed point whose full name ("ST36 Zusanli") is `fullName`, with its reference; a
// listed name without a reference row gets its code and pinyin from the name.
PointReference PointOfFullName(const ReferenceData& data, const std::string& fullName);

}  // namespace orv
