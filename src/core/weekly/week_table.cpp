// The frame of the weekly table common to the five systems: layout, header row, period
// labels, daylight shift, and the order in which the systems' rules fill the cells.

#include "weekly/week_table.h"

#include <cstdio>
#include <utility>

#include "calendar/lunar_date.h"
#include "calendar/sexagenary.h"
#include "weekly/systems.h"

namespace orv {

namespace {

using std::chrono::days;

constexpr int kPeriods = 12;
constexpr int kDayColumns = 7;
constexpr const char* kCorner = "Day\rDate\rStem-Branch\rChinese Date";
constexpr const char* kWeekdayNames[] = {"",          "Sunday",   "Monday", "Tuesday",
                                         "Wednesday", "Thursday", "Friday", "Saturday"};

struct Layout {
    int rows, cols, rowHeight, colWidth;  // heights and widths in twips
};

Layout LayoutOf(int technique) {
    switch (technique) {
        case kHeavenlyStem:
            return {13, 8, 800, 1350};
        case kEarthlyBranch:
            return {13, 5, 500, 2160};
        case kSonGenerating:
            return {61, 8, 300, 1350};
        default:
            return {13, 8, 500, 1350};  // Mysterious Turtle, Soaring
    }
}

std::string WeekText(Date start, Date end) {
    return DateText(start) + " to " + DateText(end);
}

void LayOut(WeekTable& t) {
    const Layout l = LayoutOf(t.TechniqueIndex);
    t.GridRows = l.rows;
    t.GridCols = l.cols;
    t.cells.assign(l.rows, std::vector<std::string>(l.cols));
    t.rowHeights.assign(l.rows, l.rowHeight);
    t.rowHeights[0] = 900;
    t.colWidths.assign(l.cols, l.colWidth);
    t.cells[0][0] = t.TechniqueIndex == kEarthlyBranch ? "" : kCorner;
}

// Weekday, date, stem-branch and lunar date; no CR after the last line.
std::string DayHeader(const ReferenceData& data, Date day) {
    const DayNo n = DayNumber(day);
    const ReferenceTables& t = data.tables;
    return std::string(kWeekdayNames[WeekdayNumber(n)]) + '\r' + DateText(day) + '\r' +
           t.StemNames[DayStem(n).number()] + '-' + t.BranchNames[DayBranch(n).number()] + '\r' +
           ChineseDateProcess(data.lunar, day);
}

// The point cells of one day (column c) and, in the first column, the period labels.
void FillDay(const ReferenceTables& t, WeekTable& table, int c, Date day) {
    const DayNo n = DayNumber(day);
    const Stem ds = DayStem(n);
    const Branch db = DayBranch(n);
    for (int p = 1; p <= kPeriods; ++p) {
        const Stem hs = HourStem(n, p);
        const Branch hb = HourBranch(n, p);
        const int h = StartHour(p, table.DaylightOffset);
        if (table.TechniqueIndex == kSonGenerating) {
            const int first = 5 * (p - 1) + 1;
            auto cells = SonGeneratingCells(t, ds, hs, hb);
            for (int k = 0; k < 5; ++k) table.cells[first + k][c] = std::move(cells[k]);
            if (c == 1) {
                auto labels = SubPeriodLabels(h);
                for (int k = 0; k < 5; ++k) table.cells[first + k][0] = std::move(labels[k]);
            }
            continue;
        }
        if (c == 1) table.cells[p][0] = PeriodLabel(h, t.BranchNames[p]);
        switch (table.TechniqueIndex) {
            case kHeavenlyStem:
                table.cells[p][c] = HeavenlyStemCell(t, ds, hs, hb);
                break;
            case kMysteriousTurtle:
                table.cells[p][c] = MysteriousTurtleCell(t, ds, db, hs, hb);
                break;
            default:
                table.cells[p][c] = SoaringCell(t, hs);
                break;
        }
    }
}

// Steps after the layout: everything here that fails is recoverable by the caller.
void FillCells(const ReferenceData& data, const DaylightValues& daylight, WeekTable& table) {
    const Date start = table.StartDate;
    const Date end = table.EndDate;
    if (end < start) {
        throw RangeError("the week ends (" + DateText(end) + ") before it starts (" +
                         DateText(start) + ")");
    }
    const auto dayCount = (end - start).count() + 1;
    if (table.TechniqueIndex != kEarthlyBranch && dayCount != kDayColumns) {
        throw RangeError("the week " + WeekText(start, end) + " has " + std::to_string(dayCount) +
                         " days; the table has 7 day columns");
    }
    table.DaylightOffset = DaylightOffsetForWeek(daylight, start);
    table.daylightLabelVisible = table.DaylightOffset != 0;

    if (table.TechniqueIndex == kEarthlyBranch) {
        // The first day's header is worked out (a lunar failure takes the recovery path
        // under this system too) and then replaced, with everything else, by NaZi.
        DayHeader(data, start);
        FillEarthlyBranch(data.tables, data.nazi, table.DaylightOffset, table);
        return;
    }
    for (int c = 1; c <= kDayColumns; ++c) {
        const Date day = start + days{c - 1};
        table.cells[0][c] = DayHeader(data, day);
        FillDay(data.tables, table, c, day);
    }
}

}  // namespace

std::string PeriodLabel(int startHour, const std::string& branchName) {
    char hours[32];
    std::snprintf(hours, sizeof hours, "%3d:00-%3d:59\r     ", startHour, (startHour + 1) % 24);
    return hours + branchName;
}

WeekTable FillingForm(const ReferenceData& data, const DaylightValues& daylight, Date startDate,
                      Date endDate, int techniqueIndex) {
    if (techniqueIndex < kHeavenlyStem || techniqueIndex > kSonGenerating) {
        throw InputError("system " + std::to_string(techniqueIndex) +
                         " does not exist; the systems are numbered 0 to 4");
    }
    WeekTable table;
    table.StartDate = startDate;
    table.EndDate = endDate;
    table.TechniqueIndex = techniqueIndex;
    LayOut(table);
    try {
        FillCells(data, daylight, table);
    } catch (const Error& e) {
        throw FillError("cannot fill the week " + WeekText(startDate, endDate) + ": " + e.what(),
                        endDate - days{6}, e.kind());
    }
    return table;
}

WeekTable FillWithRecovery(const ReferenceData& data, const DaylightValues& daylight,
                           Date startDate, Date endDate, int techniqueIndex, Date* movedTo,
                           std::string* movedBecause) {
    try {
        return FillingForm(data, daylight, startDate, endDate, techniqueIndex);
    } catch (const FillError& e) {
        const Date retryStart = e.recoveryStart();
        if (retryStart == startDate) throw;  // the same days again would fail the same way
        WeekTable table = FillingForm(data, daylight, retryStart, endDate, techniqueIndex);
        if (movedTo) *movedTo = retryStart;
        if (movedBecause) *movedBecause = e.what();
        return table;
    }
}

}  // namespace orv
