/*
 * Works out the extra text a print carries when its options are off their defaults, and puts it in
 * place. The three builders fill only the parts of PrintNotes their view uses; the helpers then
 * append the suffix to the titles or insert the lines into a list. Adding the clock suffix to the
 * clock text is left to the caller.
 */
#include "printing/print_notes.h"

#include "weekly/week_format.h"

namespace orv {

PrintNotes WeeklyPrintNotes(System system, const ViewOptions& options) {
    PrintNotes notes;
    if (system == System::MysteriousTurtle) {
        const std::string variant = VariantHeading(options);
        if (!variant.empty()) notes.titleSuffix += " - " + variant;
    }
    if (!options.basis.IsDefault()) notes.titleSuffix += " - " + TimeBasisLine(options.basis, options.language);
    return notes;
}

PrintNotes CurrentPrintNotes(const CurrentPointsView& view, const ViewOptions& options,
                             const ReferenceTables& tables) {
    PrintNotes notes;
    if (options.basis.IsDefault()) return notes;
    // Cuts the first eleven characters to leave the time of day; substr throws std::out_of_range
    // on a text shorter than that.
    if (view.solar) notes.clockSuffix = "   solar " + SolarTimeText(*view.solar).substr(11);
    notes.lines.push_back(TimeBasisLine(options.basis, options.language));
    if (!view.openings.empty()) {
        const Opening& first = view.openings.front().opening;
        notes.lines.push_back("Day " + StemBranchText(tables, first.day) + ", period " +
                              StemBranchText(tables, first.hour));
    }
    return notes;
}

PrintNotes SelectorPrintNotes(const ViewOptions& options) {
    PrintNotes notes;
    if (!options.basis.IsDefault()) notes.lines.push_back(TimeBasisLine(options.basis, options.language));
    return notes;
}

void AddTitleSuffix(PrintJob& job, const std::string& suffix) {
    if (suffix.empty()) return;
    for (PrintRecord& rec : job.records)
        if (rec.Title) *rec.Title += suffix;
}

CurrentPointsView WithNotes(CurrentPointsView view, const PrintNotes& notes) {
    // An empty list takes the lines at its end, since begin() + 1 would be out of range there.
    const auto at = view.items.empty() ? view.items.end() : view.items.begin() + 1;
    view.items.insert(at, notes.lines.begin(), notes.lines.end());
    return view;
}

std::vector<std::string> WithNotes(std::vector<std::string> items, const PrintNotes& notes) {
    items.insert(items.begin(), notes.lines.begin(), notes.lines.end());
    return items;
}

}  // namespace orv
