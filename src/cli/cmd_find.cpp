// find POINT [--date DATE] [--days N] [--format text|json|ics] [--output FILE]: every day and
// period of the N days (default seven) from DATE in which each system opens the point; with
// ics one calendar event per opening.

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "planning.h"
#include "service/view_service.h"
#include "structured_output.h"
#include "view_inputs.h"

namespace orv::cli {

void AddFindCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("find", "days and periods of a week that open an acupoint");
    static FindOptions options;
    static OutputFormat format = OutputFormat::Text;
    static int days = 7;
    static std::string output;
    options.Add(cmd);
    cmd->add_option("--days", days, "how many days from DATE, 1 to 366")
        ->check(CLI::Range(1, 366))
        ->capture_default_str();
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json, OutputFormat::Ics});
    cmd->add_option("--output", output, "with --format ics: the calendar file to write");
    cmd->callback([&ctx] {
        const WeekBasis basis = options.Basis();  // bad options fail before anything is computed
        const ViewOptions viewOptions = options.Options();
        options.point = CliPoint(ctx, options.point);
        if (!output.empty() && format != OutputFormat::Ics)
            throw CLI::ValidationError("--output", "is written only with --format ics");
        const Date start = options.Start();
        const ViewService service(ctx.Data(), nullptr, viewOptions);
        // The list of items (text) or items and openings (json), the basis named off the default.
        const auto print = [&](const std::vector<std::string>& items, const auto& findOpenings) {
            if (format == OutputFormat::Json) {
                nlohmann::ordered_json doc = {{"items", items},
                                              {"openings", PointOpeningsJson(findOpenings())}};
                if (!basis.IsDefault()) AddTimeBasisJson(doc, basis);
                PrintOrderedJson(doc);
                return;
            }
            // Named only off the default, so that today's output stays as it was.
            if (!basis.IsDefault()) fmt::print("{}\n", TimeBasisLine(basis, viewOptions.language));
            for (const auto& item : items) fmt::print("{}\n", TrimRight(item));
        };
        if (days == 7 && format != OutputFormat::Ics) {
            // The one-week selector as it has always been, its messages included.
            print(service.SelectorWeek(start, options.point).items,
                  [&] { return service.OpeningsWeek(start, options.point); });
            return;
        }
        // Seven days keep the one-week selector's messages; other spans are checked first.
        CheckTableDays(ctx, "--date", start, start + std::chrono::days{days - 1}, "--days");
        const PointReference point = ListedPointArg(ctx, options.point);
        const std::string key = point.FullName();
        if (format == OutputFormat::Ics) {
            WriteOutput(ctx, service.PointCalendar(start, days, key), output);
            return;
        }
        print(service.Selector(start, days, key).items,
              [&] { return service.Openings(start, days, key); });
    });
}

}  // namespace orv::cli
