#pragma once
// The solar terms and the four pillars as the calendar views show them: the terms of a
// month's days, the term of each day of a week, and the pillars with the current and next
// term of a moment. The views' own texts stay as they are; these lines and marks come
// beside or after them.
//
// Failure contract: the functions over a moment throw Error(Range) naming the day when the
// term table does not reach back to it; the others give nothing for days outside the table.

#include <chrono>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "calendar/utc_offset.h"
#include "calendar/solar_terms.h"
#include "refdata/reference_tables.h"
#include "views/current_points.h"
#include "views/month_view.h"

namespace orv {

// "2/4/2024 08:27 UTC+00:00": the term's instant on the zone's clock (the user's), to the
// minute, with the offset in force then.
std::string SolarTermWhenText(const SolarTerm& term, const UtcOffsetSource& zone);
// The same without the date where the zone's clock reads the term on `day` ("08:27
// UTC+00:00"), for lines that name the day already.
std::string SolarTermTimeText(const SolarTerm& term, const UtcOffsetSource& zone, Date day);

// The days of the month that starts on firstOfMonth which hold a term, with their cells in
// the month grid (row 1..6, column 1..7 as ChineseCalendar lays the days out).
// Under Chinese the labels are the terms' characters ("立春").
std::vector<MonthDayTerm> MonthTerms(const SolarTermTable& terms, Date firstOfMonth,
                                     const UtcOffsetSource& zone,
                                     Language language = Language::English);
// One line per term: "Solar term 2/4/2024: Start of Spring (Lichun) at 08:27 UTC+00:00" (the
// date of the zone's clock after "at" where it is not the term's day).
std::vector<std::string> MonthTermLines(const std::vector<MonthDayTerm>& terms,
                                        Language language = Language::English);

// The label of the term on each day first..last ("Start of Spring (Lichun)"), empty for a
// day without one.
std::vector<std::string> DayTermLabels(const SolarTermTable& terms, Date first, Date last,
                                       Language language = Language::English);

// The pillars of a moment (its period as the rest of the program counts it: period 1 from
// 23:00 belongs to the next day) and the terms around it.
struct MomentCalendar {
    Pillars pillars;
    const SolarTerm* current = nullptr;  // the last term at or before the moment
    const SolarTerm* next = nullptr;     // the first after it
};
MomentCalendar CalendarOfMoment(const SolarTermTable& terms, const LocalDateTime& local,
                                std::chrono::sys_seconds instant);
// "Pillars: year Jia-Chen, month Bing-Yin, day Wu-Xu, hour Xin-You",
// "Solar term: Start of Spring (Lichun) since 2/4/2024 08:27 UTC+00:00",
// "Next solar term: Rain Water (Yushui) on 2/19/2024 04:13 UTC+00:00" (a term line only
// where the table has the term; the times on the zone's clock).
std::vector<std::string> MomentCalendarLines(const ReferenceTables& t, const MomentCalendar& m,
                                             const UtcOffsetSource& zone,
                                             Language language = Language::English);

// The pillars shown beside the current points: year and month of the moment, day and period
// those of the points (which differ from the calendar day's from 23:00 under the early Zi
// convention, and off the clock under a solar basis), so that the header never contradicts
// the points below it.
Pillars PillarsOfPoints(const SolarTermTable& terms, const LocalDateTime& moment,
                        std::chrono::sys_seconds instant, const CurrentPointsView& view);
// The same from the moment's own pillars (CalendarOfMoment), for a caller that has them.
Pillars PillarsOfPoints(Pillars ofMoment, const CurrentPointsView& view);

// "Jia-Chen"
std::string PillarText(const ReferenceTables& t, Pillar p);

// The instant of a local wall-clock moment under the system zone; a repeated reading gives
// its first occurrence, a skipped one is taken with the offset before the change.
std::chrono::sys_seconds SystemLocalInstant(const LocalDateTime& local);

}  // namespace orv
