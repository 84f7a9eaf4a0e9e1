/*
 * Turns the texts of the four printable views into flat records for the print store and the report
 * writer. Grid prints repeat the title on each record and fill positions from 0; list prints put
 * the title in a header record, followed by records that hold one line in position 0. The view
 * code goes into Tech of each record as well as into the job, since the store selects records back
 * by it. A position that is not written stays nullopt, which is different from an empty string.
 */
#include "printing/print_records.h"

#include "common/error.h"
#include "views/solar_view.h"
#include "weekly/week_layout.h"
#include "words/chinese_words.h"

namespace orv {

namespace {

// The last row and column a weekly print copies, by system.
struct WeeklyExtent {
    // Both bounds are inclusive and count from 0, so a last row of 12 means 13 records.
    int lastRow;
    int lastCol;
};

// Looks the index up among the systems' stored numbers, so a number no system has is refused
// before a record is built.
WeeklyExtent WeeklyExtentOf(int techniqueIndex) {
    for (const SystemInfo& info : Systems()) {
        if (StoredNumber(info.system) == techniqueIndex) {
            const WeekLayout& layout = LayoutOf(info.system);
            return {layout.printLastRow, layout.printLastCol};
        }
    }
    throw InputError("weekly print: system " + std::to_string(techniqueIndex) +
                     " is not one of 0.." + std::to_string(Systems().size() - 1));
}

// The table's own rows, as the grid holds them; a short row would mean a fill that did not
// lay out its grid, which must not print as a half-empty report.
std::string WeeklyCell(const WeekTable& table, int row, int col) {
    // The row is tested first, so cells[row] is read only when it exists. Negative indexes are not
    // tested; WeeklyPrint counts up from 0.
    if (row >= static_cast<int>(table.cells.size()) ||
        col >= static_cast<int>(table.cells[row].size())) {
        throw DataError("weekly print: the table of system " +
                        std::to_string(table.TechniqueIndex) + " for the week of " +
                        DateText(table.StartDate) + " has no cell (" + std::to_string(row) + ", " +
                        std::to_string(col) + ")");
    }
    return JoinedLines(table.cells[row][col]);  // the stored form
}

// No lines gives nullopt, not an empty text, so the column stays NULL. The break goes only between
// lines, with none after the last.
std::optional<std::string> NotesText(const std::vector<std::string>& lines) {
    if (lines.empty()) return std::nullopt;
    std::string text = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) text += "\r" + lines[i];
    return text;
}

PrintRecord ListRecord(int tech, const std::string& line) {
    PrintRecord r;
    r.cells[0] = line;
    r.Tech = tech;
    return r;
}

}  // namespace

// Copies the layout's print extent, not the table's own size, so extra rows are left out and
// missing cells throw from WeeklyCell. The day terms are added last, to the copied heading, which
// leaves the shown table unchanged.
PrintJob WeeklyPrint(const WeekTable& table, const std::string& techniqueName,
                     const std::vector<std::string>& dayTerms) {
    const int tech = table.TechniqueIndex;
    const WeeklyExtent extent = WeeklyExtentOf(tech);
    const Language language = table.week.naming.language;
    const std::string& chineseName = ChineseSystemName(InfoOf(table.week.system), language);
    const std::string title =
        IsChinese(language)
            ? std::string(language == Language::Traditional ? "每週開穴：" : "每周开穴：") +
                  (chineseName.empty() ? techniqueName : chineseName)
            : "Open Point for " + techniqueName + " Technique";
    PrintJob job{tech, kGridReport, {}};
    job.records.reserve(static_cast<std::size_t>(extent.lastRow) + 1);
    for (int r = 0; r <= extent.lastRow; ++r) {
        PrintRecord rec;
        // The layout's last column must not exceed 7: a record has eight positions and cells[c] is
        // not range-checked.
        for (int c = 0; c <= extent.lastCol; ++c) rec.cells[c] = WeeklyCell(table, r, c);
        rec.Title = title;
        rec.Tech = tech;
        job.records.push_back(std::move(rec));
    }
    // The heading row names the days from column 1; a term goes under its day's heading.
    for (std::size_t d = 0; d < dayTerms.size(); ++d) {
        auto& heading = job.records.front().cells;
        // Index 0 goes to position 1. Index 7 would need position 8, past the array, and is
        // skipped; so is a position the print did not fill, as when a system prints 0..4 and index
        // 4 points at 5.
        if (dayTerms[d].empty() || d + 1 >= heading.size() || !heading[d + 1]) continue;
        *heading[d + 1] += "\r" + dayTerms[d];
    }
    return job;
}

PrintJob CalendarPrint(const MonthGrid& grid, const std::string& monthText,
                       const std::string& yearText, const std::vector<MonthDayTerm>& terms,
                       Language language) {
    const std::string title =
        IsChinese(language)
            ? std::string(zh::WordText(zh::Word::ChineseCalendar, language)) + " " + yearText +
                  "年" + monthText
            : "Chinese Calendar for " + monthText + ", " + yearText;
    PrintJob job{kViewChineseCalendar, kGridReport, {}};
    for (const auto& row : grid) {
        PrintRecord rec;
        for (std::size_t c = 0; c < row.size(); ++c) rec.cells[c] = JoinedLines(row[c]);
        rec.Title = title;
        rec.Tech = kViewChineseCalendar;
        job.records.push_back(std::move(rec));
    }
    for (const MonthDayTerm& term : terms) {
        // A term outside the grid gets no mark on a day, but it is still passed on for the Notes
        // below, which are built from the full list.
        if (term.row < 0 || term.row >= static_cast<int>(job.records.size()) || term.column < 0 ||
            term.column >= static_cast<int>(job.records[0].cells.size()))
            continue;
        auto& cell = job.records[static_cast<std::size_t>(term.row)].cells[static_cast<std::size_t>(term.column)];
        if (cell) *cell += "\r" + term.label;
    }
    if (!job.records.empty()) job.records.front().Notes = NotesText(MonthTermLines(terms, language));
    return job;
}

// For "ab.cd" the dot is at index 2 and p is 3, so position 2 ends in "ab." and position 3 gets
// "cd". For "abcd." p equals the length 5 and the whole text stays in position 2. An empty text
// takes that path too: position 2 holds just the prefix.
ChineseLineSplit SplitChineseLine(const std::string& text) {
    const std::string prefix = "Chinese Calendar: ";
    const std::size_t dot = text.find('.');
    const std::size_t p = dot == std::string::npos ? 0 : dot + 1;  // counted from 1
    if (p < text.size()) return {prefix + text.substr(0, p), text.substr(p)};
    return {prefix + text, std::nullopt};
}

PrintJob CurrentPointsPrint(const CurrentPointsView& view, const std::string& clockText,
                            Language language) {
    PrintJob job{kViewCurrentPoints, kListReport, {}};
    PrintRecord header;
    // The Chinese wording keeps the calendar line whole in position 2 and leaves position 3 empty;
    // only the English one is split.
    if (IsChinese(language)) {
        header.Title = language == Language::Traditional ? "當前開穴" : "当前开穴";
        header.cells[1] = std::string(zh::WordText(zh::Word::Gregorian, language)) + "：" +
                          view.gregorian + "  " + clockText;
        header.cells[2] =
            std::string(zh::WordText(zh::Word::ChineseCalendar, language)) + "：" + view.chinese;
    } else {
        header.Title = "Current Open Points";
        header.cells[1] = "Gregorian Calendar: " + view.gregorian + "  " + clockText;
        ChineseLineSplit split = SplitChineseLine(view.chinese);
        header.cells[2] = std::move(split.position2);
        header.cells[3] = std::move(split.position3);
    }
    header.Tech = kViewCurrentPoints;
    header.Notes = NotesText(view.calendar);
    job.records.push_back(std::move(header));
    for (const std::string& line : view.items) {
        job.records.push_back(ListRecord(kViewCurrentPoints, line));
    }
    return job;
}

// The dates only word the title; the items are not checked against them, and an empty list still
// gives the header record.
PrintJob SelectorPrint(const std::string& key, Date startDate, Date endDate,
                       const std::vector<std::string>& items, Language language) {
    PrintJob job{kViewPointSelector, kListReport, {}};
    PrintRecord header;
    if (IsChinese(language)) {
        header.Title = key + (language == Language::Traditional ? " 開穴時辰：" : " 开穴时辰：") +
                       zh::DateText(startDate) + "至" + zh::DateText(endDate);
    } else {
        header.Title = "The Open Time Periods for " + key + " from " + DateText(startDate) +
                       " to " + DateText(endDate);
    }
    header.Tech = kViewPointSelector;
    job.records.push_back(std::move(header));
    for (const std::string& line : items) {
        job.records.push_back(ListRecord(kViewPointSelector, line));
    }
    return job;
}

}  // namespace orv
