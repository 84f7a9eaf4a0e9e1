#pragma once
// The open point selector: every day and period of a week in which each system opens a
// chosen acupoint.

#include <string>
#include <vector>

#include "calendar/date.h"
#include "calendar/time_zone.h"
#include "refdata/reference_tables.h"

namespace orv {

// The items of List2(1) for the seven days from startDate (not moved to a Sunday) and the
// key (a PointName). When no cell matches: the three-item message naming the key.
std::vector<std::string> FindingPoints(const ReferenceData& data, const DaylightValues& daylight,
                                       Date startDate, const std::string& key);

}  // namespace orv
