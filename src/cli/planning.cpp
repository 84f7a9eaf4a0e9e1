/*
 * Turns a point's name into its reference, holds a span of days against the lunar table, and sends
 * finished text to stdout or a file. A day out of range is blamed on the option that caused it.
 */
#include "planning.h"

#include <cstdio>

#include "common/error.h"
#include "common/program_folder.h"
#include "export/atomic_file.h"
#include "export/calendar_events.h"
#include "printing/own_files.h"

namespace orv::cli {

PointReference ListedPointArg(Context& ctx, const std::string& text) {
    return PointOfFullName(ctx.Data(), CliPoint(ctx, text));
}

Date LastTableDay(Context& ctx) {
    return ctx.Data().lunar.lastComputableDay();
}

void CheckTableDays(Context& ctx, const std::string& option, Date first, Date last,
                    const std::string& spanOption) {
    const LunarTable& table = ctx.Data().lunar;
    // Tested before the table's bounds are asked for, so that an empty table is reported as bad
    // data and not as a bad option.
    if (table.empty()) throw DataError("the lunar table is empty");
    const bool early = first < table.firstComputableDay();
    // Both counts take in the first and last day: a span that starts three days before the last
    // computable day is told that at most 4 days fit.
    if (!early && !spanOption.empty() && first <= table.lastComputableDay() &&
        last > table.lastComputableDay()) {
        // The first day is good: the span's length takes it past the table.
        throw CLI::ValidationError(
            spanOption,
            std::to_string((last - first).count() + 1) + " days from " + IsoDateText(first) +
                " end on " + IsoDateText(last) + ", which lies outside the lunar table (" +
                table.RangeText() + "); at most " +
                std::to_string((table.lastComputableDay() - first).count() + 1) + " days fit");
    }
    if (early || last > table.lastComputableDay()) {
        // The first day the table lacks: a span starting past the table names its start.
        const Date outside = early || first > table.lastComputableDay() ? first : last;
        throw CLI::ValidationError(option, "the day " + IsoDateText(outside) +
                                               " lies outside the lunar table (" +
                                               table.RangeText() + ")");
    }
}

KeptFiles OwnFiles(const Context& ctx) {
    return ProgramsOwnFiles(ProgramFolder(), ExecutableFolder(), ctx.DatabaseFile());
}

// A failed write to stdout is not tested here: the stream keeps its error flag, which main's
// CheckedOutput reads at the end.
void WriteOutput(const Context& ctx, const std::string& text, const std::string& file) {
    if (file.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    WriteOutputFile(file, text, OwnFiles(ctx));
}

}  // namespace orv::cli
