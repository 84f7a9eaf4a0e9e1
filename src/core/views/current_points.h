#pragma once
// The current open points: today's Gregorian and Chinese designations and, for each of the
// five systems, the points open in the period that holds the present moment.
//
// The points are the openings of the typed weeks (FillWeekTable) whose spans hold the moment,
// the year designation is read from the month view's summary (ChineseCalendar); nothing
// here repeats their rules.
//
// Period 1 of a day starts at 23:00 of the evening before (in standard time), so a
// moment between 23:00 and midnight lies in period 1 of tomorrow: its points are tomorrow's
// (of the next week when today is a Saturday), while the Gregorian and Chinese lines stay
// today's.
//
// Failure contract: CurrentPoints passes on the errors of ChineseCalendar and FillWeekTable
// (a moment outside the lunar table, malformed reference data) and throws Error(Data) when
// the year summary cannot be read. The readers below never throw: they return nothing for a
// text that is not of the expected form, whatever it holds; the views no longer use them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "calendar/utc_offset.h"
#include "refdata/reference_tables.h"
#include "weekly/opening.h"
#include "weekly/system.h"
#include "weekly/week_basis.h"

namespace orv {

// The opening of one system that holds the moment, with the daylight shift of its week.
struct SystemOpening {
    System system;
    Opening opening;
    int daylightOffset = 0;
};

struct CurrentPointsView {
    std::string gregorian;           // Text3(0): "Friday 12/17/2026"
    std::string time;                // Text1: ClockTimeText of the moment
    std::string chinese;             // Text3(1): "Day of ..., ..., Year ..."
    std::vector<std::string> items;  // List3(1), starting with " "
    int month = 0;                   // the month and year the calendar choosers are set to
    int year = 0;
    Date StartDate{};  // the Sunday of the current week
    Date EndDate{};
    std::vector<SystemOpening> openings;  // per system in menu order, where a period holds now
    std::optional<LocalDateTime> solar;   // the moment in solar time, under a solar basis
    // The pillars of the moment and the terms around it (MomentCalendarLines); left empty by
    // CurrentPoints, filled where the term table is at hand.
    std::vector<std::string> calendar;
};

// The points of an instant, in the zone options.basis.zone (else the system's). The options
// choose the rule variants and how points are named.
CurrentPointsView CurrentPoints(const ReferenceData& data, std::chrono::sys_seconds instant,
                                const ViewOptions& options = {});
// The same in a zone given (the options' zone is not read), for a caller that holds it.
CurrentPointsView CurrentPoints(const ReferenceData& data, std::chrono::sys_seconds instant,
                                const UtcOffsetSource& zone, const ViewOptions& options);
// The same for a reading of the zone's clock (a repeated reading: its first occurrence).
CurrentPointsView CurrentPoints(const ReferenceData& data, const LocalDateTime& now,
                                const ViewOptions& options = {});

// The minutes of the day (0..1439) a period label covers, both ends included. A span whose
// end is earlier than its start runs over midnight.
struct PeriodSpan {
    int start = 0;
    int end = 0;
    friend bool operator==(const PeriodSpan&, const PeriodSpan&) = default;
};

// Reads the first line of a period label, "start-end" with blanks allowed around either
// time (" 23:00-  0:59\r     Zi", "23:48 - 0:11\r"); times are H:MM on the 24-hour clock.
std::optional<PeriodSpan> ReadPeriodLabel(std::string_view label);
bool PeriodContains(const PeriodSpan& span, int minuteOfDay);

// The year designation for `today` read from a year summary: before the lunar New Year (on
// or before the end date of the first sentence) "Monkey (Jia-Shen)"; from it on everything
// from the "of" after the first full stop, "of Rooster (Yi-You)." plus any extra-month
// sentence.
std::optional<std::string> YearDesignation(std::string_view summary, Date today);

// The Heavenly Stem cell "open\rmutual\rsame clan" as one list line:
// "open, Mutual Open Points: mutual, Same Clan: same clan", leaving out what is empty.
std::string HeavenlyStemText(std::string_view cell);

}  // namespace orv
