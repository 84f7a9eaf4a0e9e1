#include "weekly/week_format.h"

#include <array>
#include <cstdio>

#include "weekly/systems.h"

namespace orv {

namespace {
constexpr const char* kCorner = "Day\rDate\rStem-Branch\rChinese Date";
constexpr const char* kWeekdayNames[] = {"",          "Sunday",   "Monday", "Tuesday",
                                         "Wednesday", "Thursday", "Friday", "Saturday"};
// The two label layouts: hours right-aligned in three characters and the branch name on a
// second line after five blanks, or plain hours with a closing line break.
std::string WholePeriodLabel(int h1, int m1, int h2, int m2, const std::string& branchName) {
    char text[48];
    std::snprintf(text, sizeof text, "%3d:%02d-%3d:%02d\r     ", h1, m1, h2, m2);
    return text + branchName;
}

std::string PartLabel(int h1, int m1, int h2, int m2) {
    char text[48];
    std::snprintf(text, sizeof text, "%d:%02d - %d:%02d\r", h1, m1, h2, m2);
    return text;
}

// A label's minute: a span of solar time starts on any second, and its label shows the
// nearest minute (half a minute up); clock spans start on whole minutes and stay as they are.
LocalDateTime LabelTime(const LocalDateTime& t) {
    if (t.second == 0) return t;
    LocalDateTime m = t;
    m.second = 0;
    return t.second >= 30 ? AddMinutes(m, 1) : m;
}

}  // namespace

std::string PointText(const Point& p, const PointNaming& naming) {
    if (p.name.empty()) return p.code;
    if (naming.names != PointNames::Pinyin && naming.references != nullptr)
        return PointDisplayText(PointIndex(*naming.references), p.code, p.name, naming.names);
    std::string s;
    s.reserve(p.code.size() + 1 + p.name.size());
    s += p.code;
    s += ' ';
    s += p.name;
    return s;
}

std::string PointHanzi(const Point& p, const PointNaming& naming) {
    if (naming.references == nullptr) return "";
    const PointReference* r = PointIndex(*naming.references).ByCode(p.code);
    return r ? r->simplified : "";
}

std::string PointListText(const std::vector<Point>& points, const PointNaming& naming) {
    std::string s;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) s += ", ";
        s += PointText(points[i], naming);
    }
    return s;
}

std::string GroupsText(const std::vector<PointGroup>& groups, std::string_view separator,
                       const PointNaming& naming) {
    std::string s;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i) s += separator;
        s += PointListText(groups[i].points, naming);
    }
    return s;
}

std::string CellText(const SystemInfo& info, const Opening& o, const PointNaming& naming) {
    return GroupsText(o.groups, info.separator, naming);
}

std::string RoleText(const Opening& o, Role role, const PointNaming& naming) {
    return PointListText(o.PointsOf(role), naming);
}

bool ListsRolesByName(const Opening& o) {
    return !o.groups.empty() && o.groups.front().role == Role::Own;
}

std::string CurrentPointsText(const SystemInfo& info, const Opening& o,
                              const PointNaming& naming) {
    if (!ListsRolesByName(o)) return CellText(info, o, naming);
    std::string p;
    for (const PointGroup& g : o.groups) {
        if (g.points.empty()) continue;
        if (!p.empty()) p += ", ";
        if (g.role == Role::Mutual) p += "Mutual Open Points: ";
        if (g.role == Role::SameClan) p += "Same Clan: ";
        p += PointListText(g.points, naming);
    }
    return p;
}

std::string StemBranchText(const ReferenceTables& t, StemBranch sb) {
    return t.StemNames[sb.stem.number()] + '-' + t.BranchNames[sb.branch.number()];
}

std::string_view WeekdayName(Date d) {
    return kWeekdayNames[WeekdayNumber(d)];
}

std::string DayHeaderText(const ReferenceTables& t, const WeekDay& day) {
    return std::string(WeekdayName(day.date)) + '\r' + DateText(day.date) + '\r' +
           StemBranchText(t, day.stemBranch) + '\r' + day.lunarDate;
}

std::string RowLabelText(const ReferenceTables& t, const Opening& o) {
    const LocalDateTime a = LabelTime(o.span.start);
    const LocalDateTime b = AddMinutes(LabelTime(o.span.end), -1);
    if (o.part == 0) return WholePeriodLabel(a.hour, a.minute, b.hour, b.minute, t.BranchNames[o.period]);
    return PartLabel(a.hour, a.minute, b.hour, b.minute);
}

std::string PeriodLabel(int startHour, const std::string& branchName) {
    return WholePeriodLabel(startHour, 0, (startHour + 1) % 24, 59, branchName);
}

std::array<std::string, 5> SubPeriodLabels(int startHour) {
    const TimeSpan period{{Date{}, startHour, 0, 0}, {Date{}, startHour, 0, 0}};
    std::array<std::string, 5> labels;
    for (int k = 1; k <= 5; ++k) {
        const TimeSpan part = SpanOfPart(period, k, 5);
        const LocalDateTime last = AddMinutes(part.end, -1);
        labels[k - 1] = PartLabel(part.start.hour, part.start.minute, last.hour, last.minute);
    }
    return labels;
}

std::string PeriodText(const Opening& o) {
    const LocalDateTime a = LabelTime(o.span.start);
    const LocalDateTime b = AddMinutes(LabelTime(o.span.end), -1);
    char text[48];
    if (o.part == 0) {
        std::snprintf(text, sizeof text, "%d:%02d-%3d:%02d", a.hour, a.minute, b.hour, b.minute);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d - %d:%02d", a.hour, a.minute, b.hour, b.minute);
    }
    return text;
}

std::string IsoDateTimeText(const LocalDateTime& t, int utcOffsetMinutes) {
    const int m = utcOffsetMinutes < 0 ? -utcOffsetMinutes : utcOffsetMinutes;
    char text[40];
    std::snprintf(text, sizeof text, "T%02d:%02d:%02d%c%02d:%02d", t.hour, t.minute, t.second,
                  utcOffsetMinutes < 0 ? '-' : '+', m / 60, m % 60);
    return IsoDateText(t.date) + text;
}

void LayOutGrid(const ReferenceTables& t, const Week& w, WeekTable& table) {
    const SystemInfo& info = InfoOf(w.system);
    const bool channels = info.grid == GridKind::ChannelTable;
    const int periodRows = 12 * info.partsPerPeriod;
    table.GridRows = periodRows + 1;
    table.GridCols = channels ? static_cast<int>(w.headings.size()) + 1 : 8;
    table.cells.assign(table.GridRows, std::vector<std::string>(table.GridCols));
    table.rowHeights.assign(table.GridRows, info.rowHeight);
    table.rowHeights[0] = 900;
    table.colWidths.assign(table.GridCols, info.colWidth);
    table.cells[0][0] = channels ? "" : kCorner;
    if (w.days.empty()) return;

    const auto& first = w.days.front().openings;
    for (int r = 1; r <= periodRows && r <= static_cast<int>(first.size()); ++r) {
        table.cells[r][0] = RowLabelText(t, first[r - 1]);
    }
    if (channels) {
        // The same rows every day: the first day stands for all.
        for (std::size_t k = 0; k < w.headings.size(); ++k) table.cells[0][k + 1] = w.headings[k];
        for (int r = 1; r <= periodRows && r <= static_cast<int>(first.size()); ++r) {
            const Opening& o = first[r - 1];
            auto& row = table.cells[r];
            row[1] = o.channel;
            for (std::size_t k = 0; k < o.groups.size() && k + 2 < row.size(); ++k) {
                row[k + 2] = PointListText(o.groups[k].points, w.naming);
            }
        }
        return;
    }
    for (int c = 1; c <= 7 && c <= static_cast<int>(w.days.size()); ++c) {
        const WeekDay& day = w.days[c - 1];
        table.cells[0][c] = DayHeaderText(t, day);
        for (int r = 1; r <= periodRows && r <= static_cast<int>(day.openings.size()); ++r) {
            table.cells[r][c] = CellText(info, day.openings[r - 1], w.naming);
        }
    }
}

}  // namespace orv
