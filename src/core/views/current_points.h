#pragma once
// The current open points: today's Gregorian and Chinese designations and, for each of the
// five systems, the points open in the period that holds the present moment.

#include <string>
#include <vector>

#include "calendar/date.h"
#include "calendar/time_zone.h"
#include "refdata/reference_tables.h"

namespace orv {

struct CurrentPointsView {
    std::string gregorian;            // Text3(0): "Friday 12/17/2026"
    std::string time;                 // Text1: ClockTimeText of the moment
    std::string chinese;              // Text3(1): "Day of ..., ..., Year ..."
    std::vector<std::string> items;   // List3(1), starting with " "
    int month = 0;                    // the month and year the calendar choosers are set to
    int year = 0;
    Date StartDate{};                 // the Sunday of the current week
    Date EndDate{};
};

// now is the local wall-clock moment; daylight holds TimeReading's values for now's year.
CurrentPointsView CurrentPoints(const ReferenceData& data, const DaylightValues& daylight,
                                const LocalDateTime& now);

}  // namespace orv
