#pragma once
// The one formatter of the typed week: every text made from openings - the grid's cells and
// labels, the day headings, the views' lines, the command line's structured output - is made
// here, so that one change of how a point or a period reads reaches all of them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/reference_tables.h"
#include "weekly/cell_lines.h"
#include "weekly/opening.h"
#include "weekly/week_layout.h"
#include "weekly/week_table.h"

namespace orv {

// "ST36 Zusanli"; the code alone when there is no name. The naming adds or puts the
// characters instead ("ST36 Zusanli 足三里", "ST36 足三里"); every text below passes it on.
std::string PointText(const Point& p, const PointNaming& naming = {});
// The points joined by ", ": the table entry they were read from (ReadPointList). Takes a
// group's points, a std::vector<Point> or any other contiguous list of points.
std::string PointListText(std::span<const Point> points, const PointNaming& naming = {});
// The groups' point lists joined by the separator ("\r" or "; ").
std::string GroupsText(std::span<const PointGroup> groups, std::string_view separator,
                       const PointNaming& naming = {});
// The grid cell of an opening: a line per group, or the groups on one line with "; " between
// them, as the layout says; at least one line, empty where no point opens.
CellLines OpeningLines(const WeekLayout& layout, const Opening& o, const PointNaming& naming = {});
// The points of one role as the cell shows them ("" when there are none).
std::string RoleText(const Opening& o, Role role, const PointNaming& naming = {});

// A role as a reader says it: its id ("own", "same-clan") in English, and in Chinese the term
// of the field (本日, 合日互用, 同宗穴, 补, 泻, 平补平泻, 主穴, 应穴).
std::string RoleName(Role role, Language language);

// Whether the opening's groups are told by name (Heavenly Stem: own, mutual, same clan).
bool ListsRolesByName(const Opening& o);
// The opening as one line of the current-points list: the groups with "; " between them, or
// for groups told by name "own, Mutual Open Points: mutual, Same Clan: same clan" without the
// empty ones.
std::string CurrentPointsText(const Opening& o, const PointNaming& naming = {});

// "Ji-Wei"; under Chinese "己未".
std::string StemBranchText(const ReferenceTables& t, StemBranch sb);
std::string StemBranchText(const ReferenceTables& t, StemBranch sb, Language language);
// "Sunday" .. "Saturday".
std::string_view WeekdayName(Date d);
// The heading cell of a day: "Sunday", "12/25/2005", "Gui-Wei", "11/25"; under Chinese
// "星期日", "2005年12月25日", "癸未", "冬月廿五".
CellLines DayHeadingLines(const ReferenceTables& t, const WeekDay& day,
                          Language language = Language::English);

// The corner of a day-column grid: "Day", "Date", "Stem-Branch", "Chinese Date", or in Chinese.
CellLines WeekCornerLines(Language language);

// The label of a row: " 23:00-  0:59", "     Zi" for a whole period, "23:48 - 0:11",
// "     Zi" for a part; the times are the span's first and last minute. Under Chinese the
// period is "子时".
CellLines RowLabelLines(const ReferenceTables& t, const Opening& o,
                        Language language = Language::English);
// The label's first line without blanks: "23:00-  0:59", "23:48 - 0:11".
std::string PeriodText(const Opening& o);

// "2004-06-08T23:00:00+00:00".
std::string IsoDateTimeText(const LocalDateTime& t, int utcOffsetMinutes);
// The UTC offset of the week's wall clock: the zone's standard offset moved by its shift.
inline int WeekUtcOffset(const Week& w, int standardUtcOffsetMinutes) {
    return standardUtcOffsetMinutes - 60 * w.daylightOffset;
}

// The simplified characters of a point, "" when the naming's references do not know it.
std::string PointHanzi(const Point& p, const PointNaming& naming);

// The grid of the week: layout (week_layout.h), headings, labels and cells. `table` receives
// GridRows, GridCols, cells, rowHeights and colWidths.
void LayOutGrid(const ReferenceTables& t, const Week& w, WeekTable& table);

}  // namespace orv
