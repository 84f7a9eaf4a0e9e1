// find POINT [--date DATE]: every day and period of the seven days from DATE in which each
// system opens the point.

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <memory>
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
        const WeekBasis basis = options.Basis();  // bad options fail before anything is computed
        options.point = CliPoint(ctx, options.point);
        const auto items = options.Items(ctx);
        if (format == "json") {
            const Date start = options.Start();
            std::unique_ptr<UtcOffsetSource> zone;
            if (basis.Solar()) zone = MakeSystemUtcOffsetSource();
            nlohmann::ordered_json doc = {
                {"items", items},
                {"openings",
                 PointOpeningsJson(FindOpenings(ctx.Data(), ctx.DaylightFor(start), start,
                                                options.point, options.Options()),
                                   SystemStandardUtcOffsetMinutes(YearOf(start)), zone.get())}};
            if (!basis.IsDefault()) AddTimeBasisJson(doc, basis);
            PrintOrderedJson(doc);
            return;
        }
        // Named only off the default, so that today's output stays as it was.
        if (!basis.IsDefault()) fmt::print("{}\n", TimeBasisLine(basis));
        for (const auto& item : items) fmt::print("{}\n", TrimRight(item));
    });
}

}  // namespace orv::cli
