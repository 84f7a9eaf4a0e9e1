// systems [--format text|json]: the point systems in menu order.

#include <fmt/core.h>

#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "structured_output.h"

namespace orv::cli {

// Registers a subcommand whose callback runs during parsing and prints the table as ordered JSON
// or plain text. The chosen format is static because the callback reads it after this function has
// returned.
void AddSystemsCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("systems", "the point systems, in menu order");
    static OutputFormat format = OutputFormat::Text;
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json});
    cmd->callback([&ctx] {
        if (format == OutputFormat::Json) {
            PrintOrderedJson(SystemsJson(ctx.Data().tables));
            return;
        }
        fmt::print("{}", SystemsText(ctx.Data().tables));
    });
}

}  // namespace orv::cli
