// now [--at MOMENT]: the current open points of a moment (default: the present one).

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "view_inputs.h"

namespace orv::cli {

void AddNowCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("now", "points open now under each of the five systems");
    static MomentOptions options;
    static std::string format = "text";
    options.Add(cmd);
    AddFormatOption(cmd, format, {"text", "json"});
    cmd->callback([&ctx] {
        const CurrentPointsView view = options.View(ctx);
        if (format == "json") {
            PrintJson({{"gregorian", view.gregorian},
                       {"time", view.time},
                       {"chinese", view.chinese},
                       {"items", view.items}});
            return;
        }
        fmt::print("Gregorian Calendar: {}   {}\nChinese Calendar:   {}\n", view.gregorian,
                   view.time, view.chinese);
        for (const auto& item : view.items) fmt::print("{}\n", TrimRight(item));
    });
}

}  // namespace orv::cli
