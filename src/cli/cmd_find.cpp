// find POINT [--date DATE]: every day and period of the seven days from DATE in which each
// system opens the point.

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "structured_output.h"
#include "view_inputs.h"

namespace orv::cli {

void AddFindCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("find", "days and periods of a week that open an acupoint");
    static FindOptions options;
    static std::string format = "text";
    options.Add(cmd);
    AddFormatOption(cmd, format, {"text", "json"});
    cmd->callback([&ctx] {
        options.point = CliPoint(ctx, options.point);
        const auto items = options.Items(ctx);
        if (format == "json") {
            const Date start = options.Start();
            PrintOrderedJson({{"items", items},
                              {"openings",
                        PointOpeningsJson(FindOpenings(ctx.Data(), ctx.DaylightFor(start), start,
                                                       options.point),
                                          SystemStandardUtcOffsetMinutes(YearOf(start)))}});
            return;
        }
        for (const auto& item : items) fmt::print("{}\n", TrimRight(item));
    });
}

}  // namespace orv::cli
