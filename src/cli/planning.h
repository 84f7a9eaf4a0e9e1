#pragma once
// What find, next and week share for planning over several weeks and for calendar files:
// the point a command names, the days the lunar table covers, and the events of openings.

#include <string>
#include <vector>

#include "cli_context.h"
#include "export/atomic_file.h"
#include "export/calendar_events.h"
#include "refdata/point_reference.h"
#include "views/point_selector.h"
#include "weekly/opening.h"

namespace orv::cli {

// The listed point that text names, as CliPoint finds it (code, full name or pinyin, in any
// case; CLI::ValidationError, exit status 2, otherwise), with its reference.
PointReference ListedPointArg(Context& ctx, const std::string& text);

// Throws CLI::ValidationError naming the option and the day when a day from first to last
// lies outside the days the lunar table covers; when first lies inside and spanOption is
// given (the option that sets the span's length), that option and the span's end are named.
void CheckTableDays(Context& ctx, const std::string& option, Date first, Date last,
                    const std::string& spanOption = {});

// The last day a week can be filled for.
Date LastTableDay(Context& ctx);

// What no output may write: the reference database, the print store and the program folder.
KeptFiles OwnFiles(const Context& ctx);

// The text to stdout, or when `file` is not empty into that file as WriteOutputFile writes it.
void WriteOutput(const Context& ctx, const std::string& text, const std::string& file);

}  // namespace orv::cli
