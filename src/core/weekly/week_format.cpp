#include "weekly/week_format.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "weekly/systems.h"
#include "weekly/week_layout.h"
#include "words/chinese_words.h"

namespace orv {

namespace {
CellLines ChineseCorner(Language l) {
    using zh::Word;
    return {std::string(zh::WordText(Word::Sunday, l)), std::string(zh::WordText(Word::Date, l)),
            std::string(zh::WordText(Word::StemBranch, l)),
            std::string(zh::WordText(Word::ChineseDate, l))};
}
constexpr const char* kWeekdayNames[] = {"",          "Sunday",   "Monday", "Tuesday",
                                         "Wednesday", "Thursday", "Friday", "Saturday"};
// A week's grid has up to 60 labels; they are written by hand rather than through
// snprintf, which cost more than the rest of a label. Values outside 0..99 (never made by
// the spans) take the printf path, so the text is the same for every input.
bool TwoDigits(int v) {
    return v >= 0 && v < 100;
}

char* PutNumber(char* out, int v, int width, char pad) {
    if (v >= 10) {
        if (width > 2) *out++ = ' ';
        *out++ = static_cast<char>('0' + v / 10);
    } else {
        for (int i = 1; i < width; ++i) *out++ = pad;
    }
    *out++ = static_cast<char>('0' + v % 10);
    return out;
}

// The times of the two label layouts: hours right-aligned in three characters for a whole
// period, plain hours for a part. Written into a buffer first, so that the string is made once.
std::string WholePeriodTimes(int h1, int m1, int h2, int m2) {
    if (!(TwoDigits(h1) && TwoDigits(m1) && TwoDigits(h2) && TwoDigits(m2))) {
        char text[48];
        std::snprintf(text, sizeof text, "%3d:%02d-%3d:%02d", h1, m1, h2, m2);
        return text;
    }
    char text[16];  // " 23:00- 23:59" at most
    char* out = PutNumber(text, h1, 3, ' ');
    *out++ = ':';
    out = PutNumber(out, m1, 2, '0');
    *out++ = '-';
    out = PutNumber(out, h2, 3, ' ');
    *out++ = ':';
    out = PutNumber(out, m2, 2, '0');
    return std::string(text, out);
}

std::string PartTimes(int h1, int m1, int h2, int m2) {
    if (!(TwoDigits(h1) && TwoDigits(m1) && TwoDigits(h2) && TwoDigits(m2))) {
        char text[48];
        std::snprintf(text, sizeof text, "%d:%02d - %d:%02d", h1, m1, h2, m2);
        return text;
    }
    char text[16];  // "10:00 - 10:23" at most
    char* out = PutNumber(text, h1, 1, ' ');
    *out++ = ':';
    out = PutNumber(out, m1, 2, '0');
    std::memcpy(out, " - ", 3);
    out += 3;
    out = PutNumber(out, h2, 1, ' ');
    *out++ = ':';
    out = PutNumber(out, m2, 2, '0');
    return std::string(text, out);
}

// The line under a label's times: the period's branch after five blanks.
std::string BranchLine(const std::string& branchName) {
    return "     " + branchName;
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

CellLines WeekCornerLines(Language language) {
    if (IsChinese(language)) return ChineseCorner(language);
    return {"Day", "Date", "Stem-Branch", "Chinese Date"};
}

std::string PointText(const Point& p, const PointNaming& naming) {
    if (p.name.empty()) return p.code;
    if (naming.names != PointNames::Pinyin && naming.references != nullptr)
        return PointDisplayText(PointIndex(*naming.references), p.code, p.name, naming.names,
                                naming.language);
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
    return r ? PointCharacters(*r, naming.language) : "";
}

namespace {
// Points written "code pinyin" (the default naming) are measured first and written straight
// into a string of their size: the grid of a Son Generating week has 420 such cells.
bool PlainNames(const PointNaming& naming) {
    return (naming.names == PointNames::Pinyin || naming.references == nullptr) &&
           !IsChinese(naming.language);
}

std::size_t PointListSize(std::span<const Point> points) {
    std::size_t n = 0;
    for (const Point& p : points) n += p.code.size() + (p.name.empty() ? 0 : 1 + p.name.size()) + 2;
    return points.empty() ? 0 : n - 2;
}

char* Put(char* out, std::string_view s) {
    std::memcpy(out, s.data(), s.size());
    return out + s.size();
}

// Room left past a long cell's text while it is written, so that a code or a name of up to
// kRoom characters is moved as one fixed-size block: the compiler makes that two register
// moves, where a call to memcpy per piece cost more than the rest of the cell. The source
// has kRoom readable bytes too: a std::string keeps up to 15 characters in its own 16-byte
// buffer, and a longer one in a heap block of at least size + 1.
constexpr std::size_t kRoom = 16;

template <bool Room>
char* PutField(char* out, const std::string& s) {
    if (Room && s.size() <= kRoom) {
        std::memcpy(out, s.data(), kRoom);
        return out + s.size();
    }
    return Put(out, s);
}

template <bool Room>
char* PutPointList(char* out, std::span<const Point> points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) {
            *out++ = ',';
            *out++ = ' ';
        }
        out = PutField<Room>(out, points[i].code);
        if (!points[i].name.empty()) {
            *out++ = ' ';
            out = PutField<Room>(out, points[i].name);
        }
    }
    return out;
}

// A text of n characters written by put(char*): with room past it when it is too long for
// the string's own buffer anyway (the room is cut off after), else exactly.
template <class Put>
std::string WrittenText(std::size_t n, Put put) {
    if (n <= 15) {
        std::string s(n, '\0');
        put.template operator()<false>(s.data());
        return s;
    }
    std::string s(n + kRoom, '\0');
    put.template operator()<true>(s.data());
    s.resize(n);
    return s;
}

// Any other naming: point by point.
void AppendNamedList(std::string& s, std::span<const Point> points, const PointNaming& naming) {
    // Chinese lists its points with the enumeration comma.
    const char* comma = IsChinese(naming.language) ? "、" : ", ";
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i) s += comma;
        s += PointText(points[i], naming);
    }
}
}  // namespace

std::string PointListText(std::span<const Point> points, const PointNaming& naming) {
    if (!PlainNames(naming)) {
        std::string s;
        AppendNamedList(s, points, naming);
        return s;
    }
    return WrittenText(PointListSize(points), [&]<bool Room>(char* out) {
        PutPointList<Room>(out, points);
    });
}

std::string GroupsText(std::span<const PointGroup> groups, std::string_view separator,
                       const PointNaming& naming) {
    if (!PlainNames(naming)) {
        std::string s;
        // Under Chinese the groups' "; " is the full-width semicolon.
        const std::string_view between =
            IsChinese(naming.language) && separator == "; " ? std::string_view("；") : separator;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (i) s += between;
            AppendNamedList(s, groups[i].points, naming);
        }
        return s;
    }
    std::size_t n = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        n += (i ? separator.size() : 0) + PointListSize(groups[i].points);
    }
    return WrittenText(n, [&]<bool Room>(char* out) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            if (i) {
                for (char c : separator) *out++ = c;  // one or two characters
            }
            out = PutPointList<Room>(out, groups[i].points);
        }
    });
}

CellLines OpeningLines(const WeekLayout& layout, const Opening& o, const PointNaming& naming) {
    if (!layout.groupPerLine || o.groups.empty()) return {GroupsText(o.groups, "; ", naming)};
    CellLines lines;
    lines.reserve(o.groups.size());
    for (const PointGroup& g : o.groups) lines.push_back(PointListText(g.points, naming));
    return lines;
}

std::string RoleText(const Opening& o, Role role, const PointNaming& naming) {
    return PointListText(o.PointsOf(role), naming);
}

std::string RoleName(Role role, Language language) {
    if (!IsChinese(language)) return std::string(RoleId(role));
    const bool t = language == Language::Traditional;
    switch (role) {
        case Role::Own: return "本日";
        case Role::Mutual: return "合日互用";
        case Role::SameClan: return "同宗穴";
        case Role::Tonify: return t ? "補" : "补";
        case Role::Sedate: return t ? "瀉" : "泻";
        case Role::Even: return t ? "平補平瀉" : "平补平泻";
        case Role::First: return "主穴";
        case Role::Second: return t ? "應穴" : "应穴";
    }
    return std::string(RoleId(role));
}

bool ListsRolesByName(const Opening& o) {
    return !o.groups.empty() && o.groups.front().role == Role::Own;
}

std::string CurrentPointsText(const Opening& o, const PointNaming& naming) {
    if (!ListsRolesByName(o)) return GroupsText(o.groups, "; ", naming);
    std::string p;
    for (const PointGroup& g : o.groups) {
        if (g.points.empty()) continue;
        if (!p.empty()) p += IsChinese(naming.language) ? "，" : ", ";
        if (IsChinese(naming.language)) {
            if (g.role == Role::Mutual) p += std::string(zh::WordText(zh::Word::MutualPoints, naming.language)) + "：";
            if (g.role == Role::SameClan) p += std::string(zh::WordText(zh::Word::SameClan, naming.language)) + "：";
        } else {
            if (g.role == Role::Mutual) p += "Mutual Open Points: ";
            if (g.role == Role::SameClan) p += "Same Clan: ";
        }
        p += PointListText(g.points, naming);
    }
    return p;
}

std::string StemBranchText(const ReferenceTables& t, StemBranch sb) {
    return t.StemNames[sb.stem.number()] + '-' + t.BranchNames[sb.branch.number()];
}
std::string StemBranchText(const ReferenceTables& t, StemBranch sb, Language language) {
    return IsChinese(language) ? zh::StemBranchText(sb.stem, sb.branch) : StemBranchText(t, sb);
}

std::string_view WeekdayName(Date d) {
    return kWeekdayNames[WeekdayNumber(d)];
}

CellLines DayHeadingLines(const ReferenceTables& t, const WeekDay& day, Language language) {
    if (IsChinese(language)) {
        return {std::string(zh::WeekdayText(day.date)), zh::DateText(day.date),
                zh::StemBranchText(day.stemBranch.stem, day.stemBranch.branch),
                day.lunarDate ? zh::LunarDayText(*day.lunarDate, language) : std::string()};
    }
    return {std::string(WeekdayName(day.date)), DateText(day.date),
            StemBranchText(t, day.stemBranch),
            day.lunarDate ? LunarDayText(*day.lunarDate) : std::string()};
}

CellLines RowLabelLines(const ReferenceTables& t, const Opening& o, Language language) {
    const LocalDateTime a = LabelTime(o.span.start);
    const LocalDateTime b = AddMinutes(LabelTime(o.span.end), -1);
    const std::string branchName = IsChinese(language)
                                       ? zh::PeriodText(Branch::FromRemainder(o.period), language)
                                       : t.BranchNames[o.period];
    // A part of a period names its period under its times, as a whole period's row does.
    return {o.part == 0 ? WholePeriodTimes(a.hour, a.minute, b.hour, b.minute)
                        : PartTimes(a.hour, a.minute, b.hour, b.minute),
            BranchLine(branchName)};
}

std::string PeriodLabel(int startHour, const std::string& branchName) {
    return WholePeriodTimes(startHour, 0, (startHour + 1) % 24, 59) + '\r' +
           BranchLine(branchName);
}

std::array<std::string, 5> SubPeriodLabels(int startHour) {
    const TimeSpan period{{Date{}, startHour, 0, 0}, {Date{}, startHour, 0, 0}};
    std::array<std::string, 5> labels;
    for (int k = 1; k <= 5; ++k) {
        const TimeSpan part = SpanOfPart(period, k, 5);
        const LocalDateTime last = AddMinutes(part.end, -1);
        labels[k - 1] =
            PartTimes(part.start.hour, part.start.minute, last.hour, last.minute) + '\r';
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

namespace {

// Whether two openings' labels show the same times of day.
bool SameLabel(const Opening& a, const Opening& b) {
    const TimeSpan &x = a.span, &y = b.span;
    if ((x.start.second | x.end.second | y.start.second | y.end.second) == 0) {
        // Clock spans, on whole minutes: their labels are their readings (the common case,
        // compared for every cell of a week).
        return x.start.hour == y.start.hour && x.start.minute == y.start.minute &&
               x.end.hour == y.end.hour && x.end.minute == y.end.minute;
    }
    const LocalDateTime as = LabelTime(a.span.start), bs = LabelTime(b.span.start);
    const LocalDateTime ae = LabelTime(a.span.end), be = LabelTime(b.span.end);
    return as.hour == bs.hour && as.minute == bs.minute && ae.hour == be.hour &&
           ae.minute == be.minute;
}

// The opening of each row whose times the row label shows: the first day's, or where the
// days differ (a clock change, true solar time), the times most days share (the earliest
// such day on a tie).
std::vector<const Opening*> RowSources(const Week& w, int rows) {
    std::vector<const Opening*> source(static_cast<std::size_t>(rows), nullptr);
    const auto& first = w.days.front().openings;
    bool varies = false;
    for (int r = 0; r < rows && r < static_cast<int>(first.size()); ++r) {
        source[r] = &first[r];
        for (const WeekDay& day : w.days)
            if (r < static_cast<int>(day.openings.size()) && !SameLabel(day.openings[r], first[r]))
                varies = true;
    }
    if (!varies) return source;
    for (int r = 0; r < rows && r < static_cast<int>(first.size()); ++r) {
        int best = -1;
        for (const WeekDay& day : w.days) {
            if (r >= static_cast<int>(day.openings.size())) continue;
            int count = 0;
            for (const WeekDay& other : w.days)
                if (r < static_cast<int>(other.openings.size()) &&
                    SameLabel(day.openings[r], other.openings[r]))
                    ++count;
            if (count > best) {
                best = count;
                source[r] = &day.openings[r];
            }
        }
    }
    return source;
}

// A cell's own times, for a day whose times differ from its row's label: "(1:00-3:59)".
std::string OwnTimesLine(const Opening& o) {
    const LocalDateTime a = LabelTime(o.span.start);
    const LocalDateTime b = AddMinutes(LabelTime(o.span.end), -1);
    char text[40];
    std::snprintf(text, sizeof text, "(%d:%02d-%d:%02d)", a.hour, a.minute, b.hour, b.minute);
    return text;
}

}  // namespace

void LayOutGrid(const ReferenceTables& t, const Week& w, WeekTable& table) {
    const SystemInfo& info = InfoOf(w.system);
    const WeekLayout& layout = LayoutOf(w.system);
    const bool channels = info.grid == GridKind::ChannelTable;
    const int periodRows = 12 * info.partsPerPeriod;
    table.GridRows = periodRows + 1;
    table.GridCols = channels ? static_cast<int>(w.headings.size()) + 1 : 8;
    table.cells.clear();
    table.cells.resize(table.GridRows);  // each row made in place rather than copied
    for (auto& row : table.cells) row.resize(table.GridCols);
    table.rowHeights.assign(table.GridRows, layout.rowHeight);
    table.rowHeights[0] = 900;
    table.colWidths.assign(table.GridCols, layout.colWidth);
    const Language language = w.naming.language;
    if (!channels) table.cells[0][0] = WeekCornerLines(language);
    if (w.days.empty()) return;

    const auto& first = w.days.front().openings;
    const std::vector<const Opening*> rowSource = RowSources(w, periodRows);
    for (int r = 1; r <= periodRows && r <= static_cast<int>(first.size()); ++r) {
        table.cells[r][0] = RowLabelLines(t, *rowSource[r - 1], language);
    }
    if (channels) {
        // The same rows every day: the first day stands for all.
        for (std::size_t k = 0; k < w.headings.size(); ++k) {
            table.cells[0][k + 1] = {IsChinese(language) ? zh::ChannelTableHeading(k, language)
                                                         : w.headings[k]};
        }
        for (int r = 1; r <= periodRows && r <= static_cast<int>(first.size()); ++r) {
            const Opening& o = first[r - 1];
            auto& row = table.cells[r];
            row[1] = {IsChinese(language) ? zh::ChannelText(o.channel, language) : o.channel};
            for (std::size_t k = 0; k < o.groups.size() && k + 2 < row.size(); ++k) {
                row[k + 2] = {PointListText(o.groups[k].points, w.naming)};
            }
        }
        return;
    }
    for (int c = 1; c <= 7 && c <= static_cast<int>(w.days.size()); ++c) {
        const WeekDay& day = w.days[c - 1];
        table.cells[0][c] = DayHeadingLines(t, day, language);
        for (int r = 1; r <= periodRows && r <= static_cast<int>(day.openings.size()); ++r) {
            const Opening& o = day.openings[r - 1];
            CellLines& cell = table.cells[r][c];
            cell = OpeningLines(layout, o, w.naming);
            if (o.span.startAt != o.span.endAt && !SameLabel(o, *rowSource[r - 1]))
                cell.insert(cell.begin(), OwnTimesLine(o));
        }
    }
}

}  // namespace orv
