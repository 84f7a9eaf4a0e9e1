#pragma once
// What a printed view says about the options it was computed with: the palace-five variant
// and the time basis, where they are not the default. Every note is empty for the default
// options, so the reports of old stay as they were. The command line and the desktop print
// through these, so their reports read alike.

#include <string>
#include <vector>

#include "printing/print_records.h"
#include "refdata/reference_tables.h"
#include "views/current_points.h"
#include "weekly/system.h"
#include "weekly/view_options.h"

namespace orv {

struct PrintNotes {
    std::string titleSuffix;         // after a grid print's title: " - <variant> - Time basis: ..."
    std::string clockSuffix;         // after the current-points clock text: "   solar 09:43:12"
    std::vector<std::string> lines;  // named before the list's own lines

    bool Empty() const { return titleSuffix.empty() && clockSuffix.empty() && lines.empty(); }
};

// The weekly table: " - " + the variant heading (Mysterious Turtle only) and " - " + the time
// basis line, each only off its default.
PrintNotes WeeklyPrintNotes(System system, const ViewOptions& options);
// The current points off the default basis: the solar time of the view (under a solar basis)
// after the clock, then the basis line and "Day Ji-Wei, period Ji-Si" of the first opening.
PrintNotes CurrentPrintNotes(const CurrentPointsView& view, const ViewOptions& options,
                             const ReferenceTables& tables);
// The selector off the default basis: the basis line.
PrintNotes SelectorPrintNotes(const ViewOptions& options);

// The notes put into a print: the suffix after every title of a grid print.
void AddTitleSuffix(PrintJob& job, const std::string& suffix);
// The current points as printed: the lines after the list's first (blank) item.
CurrentPointsView WithNotes(CurrentPointsView view, const PrintNotes& notes);
// The selector's items as printed: the lines first.
std::vector<std::string> WithNotes(std::vector<std::string> items, const PrintNotes& notes);

}  // namespace orv
