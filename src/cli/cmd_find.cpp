// find POINT [--date DATE]: every day and period of the seven days from DATE in which each
// system opens the point.

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "views/point_selector.h"

namespace orv::cli {

void AddFindCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("find", "days and periods of a week that open an acupoint");
    static std::string point, dateText;
    static std::string format = "text";
    cmd->add_option("POINT", point, "the acupoint, e.g. \"LU9 Taiyuan\" or LU9")->required();
    cmd->add_option("--date", dateText, "first day of the seven (YYYY-MM-DD; default today)");
    AddFormatOption(cmd, format, {"text", "json"});
    cmd->callback([&ctx] {
        const Date start = dateText.empty() ? Context::Now().date : ParseCliDate(dateText);
        const auto items = FindingPoints(ctx.Data(), ctx.DaylightFor(start), start, point);
        if (format == "json") {
            PrintJson({{"items", items}});
            return;
        }
        for (const auto& item : items) fmt::print("{}\n", TrimRight(item));
    });
}

}  // namespace orv::cli
