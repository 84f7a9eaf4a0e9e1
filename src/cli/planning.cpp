#include "planning.h"

#include <cstdio>

#include "common/error.h"
#include "export/atomic_file.h"
#include "export/calendar_events.h"

namespace orv::cli {

PointReference ListedPointArg(Context& ctx, const std::string& text) {
    return PointOfFullName(ctx.Data(), CliPoint(ctx, text));
}

Date LastTableDay(Context& ctx) {
    return ctx.Data().lunar.lastComputableDay();
}

void CheckTableDays(Context& ctx, const std::string& option, Date first, Date last) {
    const LunarTable& table = ctx.Data().lunar;
    if (table.empty()) throw DataError("the lunar table is empty");
    const bool early = first < table.firstComputableDay();
    if (early || last > table.lastComputableDay()) {
        // The first day the table lacks: a span starting past the table names its start.
        const Date outside = early || first > table.lastComputableDay() ? first : last;
        throw CLI::ValidationError(option, "the day " + IsoDateText(outside) +
                                               " lies outside the lunar table (" +
                                               table.RangeText() + ")");
    }
}

void WriteOutput(const std::string& text, const std::string& file) {
    if (file.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    WriteFileAtomically(file, text);
}

}  // namespace orv::cli
