#pragma once
// The open point selector: every day and period of a week in which each system opens a
// chosen acupoint.
//
// Matching is point by point on the typed week (CellOpensPoint on each point's text).
//
// Failure contract: SelectorLines passes on the errors of FillWeekTable (a week outside the
// lunar table, malformed reference data); any key, the empty one included, is searched.

#include <functional>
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

// The selector's lines for the seven days from startDate (not moved to a Sunday) and the
// key (a PointName). When no opening matches: the three-item message naming the key.
std::vector<std::string> SelectorLines(const ReferenceData& data, Date startDate, const std::string& key,
                                       const ViewOptions& options = {});

// The same items, each with the spans of the openings it stands for: one for a line of a
// day-column system, every day of the week for a channel table's "Everyday" line, none for
// headings, blanks and the no-match message.
struct SelectorList {
    std::vector<std::string> items;
    std::vector<std::vector<TimeSpan>> spans;  // one entry per item
};
SelectorList FindingPointsList(const ReferenceData& data, Date startDate, const std::string& key,
                               const ViewOptions& options = {});

// The items (by their spans, as in SelectorList) that show the next opening from the instant
// now: the ones open at now, or else the ones that open first after it (several systems may
// open the point at that moment); in list order, empty when no opening of the list is still
// to come.
std::vector<std::size_t> NextOpeningItems(const std::vector<std::vector<TimeSpan>>& spans,
                                          std::chrono::sys_seconds now);

// One opening of the point: the system, the opening's day, span and the role of the point
// in it (for an empty key, the role of its first group).
struct PointOpening {
    System system;
    Date date{};
    TimeSpan span;
    Role role = Role::Own;
    int daylightOffset = 0;  // of the week
};

// Every opening of the seven days from startDate, system by system in menu order, that
// opens the point `key` as SelectorLines finds it; for a channel table every day of the
// week, not only the last match.
std::vector<PointOpening> FindOpenings(const ReferenceData& data, Date startDate, const std::string& key,
                                       const ViewOptions& options = {});

// The selector over `days` days from startDate (1 or more): the days are filled week by week
// from startDate. Seven days give exactly
// SelectorLines; other spans list every matching day under each system once. A span whose
// last week would run past `lastDay` (the table's end) fills that week back from lastDay and
// keeps only the days not yet listed.
std::vector<std::string> SelectorLinesOver(const ReferenceData& data, Date startDate, int days, const std::string& key,
                                           Date lastDay, const ViewOptions& options = {});
// The same lines with the spans of the openings each stands for (as SelectorList).
SelectorList SelectorListOver(const ReferenceData& data, Date startDate, int days,
                              const std::string& key, Date lastDay, const ViewOptions& options = {});

// FindOpenings over `days` days from startDate, system by system in menu order, each system's
// openings in time order; week by week as SelectorLinesOver.
std::vector<PointOpening> FindOpeningsOver(const ReferenceData& data, Date startDate, int days, const std::string& key,
                                           Date lastDay, const ViewOptions& options = {});

// Whether a cell opens the point `key`: its first occurrence in the cell (case-sensitive)
// is not followed by a digit, so "LU1" is not found in "LU10 Yuji". An empty key is found
// at the start of every non-empty cell.
bool CellOpensPoint(std::string_view cell, std::string_view key);

}  // namespace orv
