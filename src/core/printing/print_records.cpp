#include "printing/print_records.h"

#include "common/error.h"

namespace orv {

namespace {

// The last row and column a weekly print copies, by system.
struct WeeklyExtent {
    int lastRow;
    int lastCol;
};

WeeklyExtent WeeklyExtentOf(int techniqueIndex) {
    for (const SystemInfo& info : Systems()) {
        if (LegacyIndex(info.system) == techniqueIndex) return {info.printLastRow, info.printLastCol};
    }
    throw InputError("weekly print: system " + std::to_string(techniqueIndex) +
                     " is not one of 0.." + std::to_string(Systems().size() - 1));
}

// The table's own rows, as the grid holds them; a short row would mean a fill that did not
// lay out its grid, which must not print as a half-empty report.
const std::string& WeeklyCell(const WeekTable& table, int row, int col) {
    if (row >= static_cast<int>(table.cells.size()) ||
        col >= static_cast<int>(table.cells[row].size())) {
        throw DataError("weekly print: the table of system " +
                        std::to_string(table.TechniqueIndex) + " for the week of " +
                        DateText(table.StartDate) + " has no cell (" + std::to_string(row) + ", " +
                        std::to_string(col) + ")");
    }
    return table.cells[row][col];
}

PrintRecord ListRecord(int tech, const std::string& line) {
    PrintRecord r;
    r.cells[0] = line;
    r.Tech = tech;
    return r;
}

}  // namespace

PrintJob WeeklyPrint(const WeekTable& table, const std::string& techniqueName) {
    const int tech = table.TechniqueIndex;
    const WeeklyExtent extent = WeeklyExtentOf(tech);
    const std::string title = "Open Point for " + techniqueName + " Technique";
    PrintJob job{tech, kGridReport, {}};
    job.records.reserve(static_cast<std::size_t>(extent.lastRow) + 1);
    for (int r = 0; r <= extent.lastRow; ++r) {
        PrintRecord rec;
        for (int c = 0; c <= extent.lastCol; ++c) rec.cells[c] = WeeklyCell(table, r, c);
        rec.Title = title;
        rec.Tech = tech;
        job.records.push_back(std::move(rec));
    }
    return job;
}

PrintJob CalendarPrint(const MonthGrid& grid, const std::string& monthText,
                       const std::string& yearText) {
    const std::string title = "Chinese Calendar for " + monthText + ", " + yearText;
    PrintJob job{kViewChineseCalendar, kGridReport, {}};
    for (const auto& row : grid) {
        PrintRecord rec;
        for (std::size_t c = 0; c < row.size(); ++c) rec.cells[c] = row[c];
        rec.Title = title;
        rec.Tech = kViewChineseCalendar;
        job.records.push_back(std::move(rec));
    }
    return job;
}

ChineseLineSplit SplitChineseLine(const std::string& text) {
    const std::string prefix = "Chinese Calendar: ";
    const std::size_t dot = text.find('.');
    const std::size_t p = dot == std::string::npos ? 0 : dot + 1;  // counted from 1
    if (p < text.size()) return {prefix + text.substr(0, p), text.substr(p)};
    return {prefix + text, std::nullopt};
}

PrintJob CurrentPointsPrint(const CurrentPointsView& view, const std::string& clockText) {
    PrintJob job{kViewCurrentPoints, kListReport, {}};
    PrintRecord header;
    header.Title = "Current Open Points";
    header.cells[1] = "Gregorian Calendar: " + view.gregorian + "  " + clockText;
    ChineseLineSplit split = SplitChineseLine(view.chinese);
    header.cells[2] = std::move(split.position2);
    header.cells[3] = std::move(split.position3);
    header.Tech = kViewCurrentPoints;
    job.records.push_back(std::move(header));
    for (const std::string& line : view.items) {
        job.records.push_back(ListRecord(kViewCurrentPoints, line));
    }
    return job;
}

PrintJob SelectorPrint(const std::string& key, Date startDate, Date endDate,
                       const std::vector<std::string>& items) {
    PrintJob job{kViewPointSelector, kListReport, {}};
    PrintRecord header;
    header.Title = "The Open Time Periods for " + key + " from " + DateText(startDate) + " to " +
                   DateText(endDate);
    header.Tech = kViewPointSelector;
    job.records.push_back(std::move(header));
    for (const std::string& line : items) {
        job.records.push_back(ListRecord(kViewPointSelector, line));
    }
    return job;
}

}  // namespace orv
