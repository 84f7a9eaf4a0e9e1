#pragma once
// The one formatter of the typed week: every text made from openings - the grid's cells and
// labels, the day headings, the views' lines, the command line's structured output - is made
// here, so that one change of how a point or a period reads reaches all of them.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "refdata/reference_tables.h"
#include "weekly/opening.h"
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
// The grid cell of an opening under its system.
std::string CellText(const SystemInfo& info, const Opening& o, const PointNaming& naming = {});
// The points of one role as the cell shows them ("" when there are none).
std::string RoleText(const Opening& o, Role role, const PointNaming& naming = {});

// A role as a reader says it: its id ("own", "same-clan") in English, and in Chinese the term
// of the field (本日, 合日互用, 同宗穴, 补, 泻, 平补平泻, 主穴, 应穴).
std::string RoleName(Role role, Language language);

// Whether the opening's groups are told by name (Heavenly Stem: own, mutual, same clan).
bool ListsRolesByName(const Opening& o);
// The opening as one line of the current-points list: the cell text, or for groups told by
// name "own, Mutual Open Points: mutual, Same Clan: same clan" without the empty ones.
std::string CurrentPointsText(const SystemInfo& info, const Opening& o,
                              const PointNaming& naming = {});

// "Ji-Wei"; under Chinese "己未".
std::string StemBranchText(const ReferenceTables& t, StemBranch sb);
std::string StemBranchText(const ReferenceTables& t, StemBranch sb, Language language);
// "Sunday" .. "Saturday".
std::string_view WeekdayName(Date d);
// The heading cell of a day: "Sunday\r12/25/2005\rGui-Wei\r11/25"; under Chinese
// "星期日\r2005年12月25日\r癸未\r冬月廿五".
std::string DayHeaderText(const ReferenceTables& t, const WeekDay& day,
                          Language language = Language::English);

// The corner of a day-column grid: "Day\rDate\rStem-Branch\rChinese Date", or in Chinese.
std::string WeekCornerText(Language language);

// The label of a row: " 23:00-  0:59\r     Zi" for a whole period, "23:48 - 0:11\r     Zi"
// for a part; the times are the span's first and last minute. Under Chinese the period is
// "子时".
std::string RowLabelText(const ReferenceTables& t, const Opening& o,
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

// The grid of the week: layout, headings, labels and cells. `table` receives GridRows,
// GridCols, cells, rowHeights and colWidths.
void LayOutGrid(const ReferenceTables& t, const Week& w, WeekTable& table);

}  // namespace orv
