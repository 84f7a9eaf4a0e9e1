// The typed week against the grid it is shown as: for sampled weeks of 1901-2100 under every
// system, the points of each opening are exactly those of its cell, with the roles the
// cell's line positions mean, and the spans agree with the row labels and the daylight
// shift. The cell texts are taken apart here independently of the formatter.

#include <gtest/gtest.h>

#include "calendar/sexagenary.h"
#include "shipped_data.h"
#include "weekly/systems.h"
#include "weekly/week_format.h"
#include "weekly/week_table.h"

namespace orv {
namespace {

using std::chrono::days;
using test::ShippedData;

std::vector<std::string> Split(const std::string& s, const std::string& sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + sep.size())
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

// "code name" texts with their roles, as a cell's layout says.
using Listed = std::vector<std::pair<std::string, Role>>;

void AddEntry(Listed& out, const std::string& entry, Role role) {
    if (entry.empty()) return;
    for (const auto& p : Split(entry, ", ")) out.emplace_back(p, role);
}

Listed FromCell(System system, const CellLines& lines, bool special) {
    Listed out;
    if (system == System::HeavenlyStem) {
        EXPECT_EQ(lines.size(), 3u) << JoinedLines(lines, " | ");
        const Role roles[] = {Role::Own, Role::Mutual, Role::SameClan};
        for (std::size_t i = 0; i < lines.size() && i < 3; ++i) AddEntry(out, lines[i], roles[i]);
        return out;
    }
    EXPECT_EQ(lines.size(), 1u) << JoinedLines(lines, " | ");  // the groups on one line
    const std::string& cell = lines.front();
    if (special) {  // the San Jiao and Pericardium parts of Son Generating: one entry alone
        AddEntry(out, cell, Role::First);
        return out;
    }
    const auto halves = Split(cell, "; ");
    EXPECT_EQ(halves.size(), 2u) << cell;
    AddEntry(out, halves[0], Role::First);
    if (halves.size() > 1) AddEntry(out, halves[1], Role::Second);
    return out;
}

Listed FromOpening(const Opening& o) {
    Listed out;
    for (const auto& [p, role] : o.Points()) out.emplace_back(PointText(p), role);
    return out;
}

struct Clock {
    int hour, minute;
};

// "  1:00-  2:59\r     Chou" or "23:48 - 0:11\r": the first and last minute of the row.
std::pair<Clock, Clock> LabelTimes(const CellLines& label) {
    EXPECT_EQ(label.size(), 2u);  // the times, the period under them
    const std::string first = label.at(0);
    const auto dash = first.find('-');
    auto read = [](std::string t) {
        t.erase(0, t.find_first_not_of(' '));
        const auto colon = t.find(':');
        return Clock{std::stoi(t.substr(0, colon)), std::stoi(t.substr(colon + 1, 2))};
    };
    return {read(first.substr(0, dash)), read(first.substr(dash + 1))};
}

WeekTable FillIn(Date start, System system, const char* tz = "UTC") {
    test::ScopedTimeZone zone(tz);
    return FillWeekTable(ShippedData(), start, start + days{6}, system);
}

// Spans: contiguous through the week, each as long as its row, the first of every day
// starting at 23:00 the evening before (standard time) or at midnight (an hour forward),
// and read by the labels at their first and last minute.
void CheckSpans(const WeekTable& t) {
    const Week& w = t.week;
    const SystemInfo& info = InfoOf(w.system);
    const int length = 120 / info.partsPerPeriod;
    const Opening* previous = nullptr;
    for (std::size_t c = 0; c < w.days.size(); ++c) {
        const WeekDay& day = w.days[c];
        ASSERT_EQ(day.openings.size(), static_cast<std::size_t>(12 * info.partsPerPeriod));
        const LocalDateTime dayStart =
            w.daylightOffset == 0 ? LocalDateTime{day.date - days{1}, 23, 0, 0}
                                  : LocalDateTime{day.date, 0, 0, 0};
        EXPECT_EQ(day.openings.front().span.start, dayStart) << DateText(day.date);
        for (std::size_t r = 0; r < day.openings.size(); ++r) {
            const Opening& o = day.openings[r];
            SCOPED_TRACE(DateText(day.date) + " row " + std::to_string(r + 1));
            EXPECT_EQ(o.date, day.date);
            EXPECT_EQ(AddMinutes(o.span.start, length), o.span.end);
            if (previous && r > 0) {
                EXPECT_EQ(previous->span.end, o.span.start);
            }
            previous = &o;
            const auto [first, last] = LabelTimes(t.cell(static_cast<int>(r) + 1, 0));
            EXPECT_EQ(o.span.start.hour, first.hour);
            EXPECT_EQ(o.span.start.minute, first.minute);
            const LocalDateTime end = AddMinutes(o.span.end, -1);
            EXPECT_EQ(end.hour, last.hour);
            EXPECT_EQ(end.minute, last.minute);
        }
    }
}

void CheckPoints(const WeekTable& t) {
    const Week& w = t.week;
    const SystemInfo& info = InfoOf(w.system);
    if (info.grid == GridKind::ChannelTable) {
        // Every day of the week, each period with the three point columns of NaZi.
        EXPECT_EQ(w.days.size(), 7u);
        for (const WeekDay& day : w.days) {
            for (std::size_t r = 0; r < day.openings.size(); ++r) {
                const int row = static_cast<int>(r) + 1;
                Listed expected;
                AddEntry(expected, JoinedLines(t.cell(row, 2)), Role::Tonify);
                AddEntry(expected, JoinedLines(t.cell(row, 3)), Role::Sedate);
                AddEntry(expected, JoinedLines(t.cell(row, 4)), Role::Even);
                EXPECT_EQ(FromOpening(day.openings[r]), expected) << DateText(day.date) << " " << row;
                EXPECT_EQ(t.cell(row, 1), CellLines{day.openings[r].channel});
            }
        }
        return;
    }
    for (std::size_t c = 0; c < w.days.size(); ++c) {
        const WeekDay& day = w.days[c];
        for (std::size_t r = 0; r < day.openings.size(); ++r) {
            const Opening& o = day.openings[r];
            const bool special = w.system == System::SonGenerating &&
                                 YangziRow(o.day.stem, o.hour.stem, o.hour.branch) > 10;
            const CellLines& cell = t.cell(static_cast<int>(r) + 1, static_cast<int>(c) + 1);
            EXPECT_EQ(FromOpening(o), FromCell(w.system, cell, special))
                << DateText(day.date) << " row " << r + 1 << ": " << JoinedLines(cell, " | ");
        }
        // The day's stem-branch is the one of its heading, on its third line.
        EXPECT_EQ(t.cell(0, static_cast<int>(c) + 1).at(2),
                  StemBranchText(ShippedData().tables, day.stemBranch));
    }
}

TEST(TypedWeek, OpeningsAreTheCellsWithTheirRolesAndSpansForSampledWeeks1901To2100) {
    // Sundays spread over the two centuries (a prime step, so weekdays of the lunar months
    // and the sixty-day cycle vary), plus the first and last weeks.
    std::vector<Date> starts = {SundayOnOrBefore(MakeDate(1901, 1, 10)),
                                SundayOnOrBefore(MakeDate(2100, 12, 20))};
    for (Date d = MakeDate(1901, 3, 3); d < MakeDate(2100, 12, 1); d += days{7 * 523})
        starts.push_back(d);
    for (const Date start : starts) {
        for (const SystemInfo& info : Systems()) {
            SCOPED_TRACE(DateText(start) + " " + info.id);
            const WeekTable t = FillIn(start, info.system);
            CheckPoints(t);
            CheckSpans(t);
        }
    }
}

TEST(TypedWeek, NewYorkSummerWeeksAreShiftedAnHourWithTheirLabels) {
    for (const Date start : {MakeDate(2005, 6, 12), MakeDate(2019, 7, 7), MakeDate(1975, 8, 3)}) {
        for (const SystemInfo& info : Systems()) {
            SCOPED_TRACE(DateText(start) + " " + info.id);
            const WeekTable t = FillIn(start, info.system, "America/New_York");
            ASSERT_EQ(t.week.daylightOffset, -1);
            CheckPoints(t);
            CheckSpans(t);
        }
    }
}

TEST(TypedWeek, ReadPointListGivesEveryEntryBackByteForByte) {
    struct Case {
        std::string entry;
        PointList points;
    } const cases[] = {
        {"", {}},
        {"ST36 Zusanli", {{"ST36", "Zusanli"}}},
        {"LI3 Sanjian, SI4 Wangu", {{"LI3", "Sanjian"}, {"SI4", "Wangu"}}},
        // more points than a list holds in place
        {"LU11 Shaoshang, LI1 Shangyang, ST45 Lidui, SP1 Yinbai",
         {{"LU11", "Shaoshang"}, {"LI1", "Shangyang"}, {"ST45", "Lidui"}, {"SP1", "Yinbai"}}},
        {"own", {{"own", ""}}},
        {"X ", {{"X ", ""}}},
        {" Name", {{"", "Name"}}},
        {"A  B", {{"A", " B"}}},
        {", ", {{"", ""}, {"", ""}}},
        {"a,b", {{"a,b", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.entry + "\"");
        EXPECT_EQ(ReadPointList(c.entry), c.points);
        EXPECT_EQ(PointListText(ReadPointList(c.entry)), c.entry);
    }
}

TEST(TypedWeek, SpansCrossMidnightAndTheMonthEnd) {
    const Date d = MakeDate(2004, 3, 1);
    EXPECT_EQ(SpanOfPeriod(d, 1, 0), (TimeSpan{{MakeDate(2004, 2, 29), 23, 0, 0}, {d, 1, 0, 0}}));
    EXPECT_EQ(SpanOfPeriod(d, 12, 0), (TimeSpan{{d, 21, 0, 0}, {d, 23, 0, 0}}));
    EXPECT_EQ(SpanOfPeriod(d, 12, 60),
              (TimeSpan{{d, 22, 0, 0}, {MakeDate(2004, 3, 2), 0, 0, 0}}));
    EXPECT_EQ(SpanOfPart(SpanOfPeriod(d, 1, 0), 3, 5),
              (TimeSpan{{MakeDate(2004, 2, 29), 23, 48, 0}, {d, 0, 12, 0}}));
    EXPECT_EQ(IsoDateTimeText({d, 9, 5, 0}, -240), "2004-03-01T09:05:00-04:00");
    EXPECT_EQ(IsoDateTimeText({d, 23, 0, 0}, 330), "2004-03-01T23:00:00+05:30");
}

}  // namespace
}  // namespace orv
