// orvanta-cli: every view of Orvanta as a command, for scripting and tests.
// Exit status: 0 success, 1 bad input or data, 2 bad usage.

#include <iostream>

#include "cli_context.h"
#include "common/error.h"
#include "orvanta_version.h"

int main(int argc, char** argv) {
    CLI::App app{"Orvanta chrono-acupuncture calendar, command-line front end", "orvanta-cli"};
    app.require_subcommand(1);
    app.set_version_flag("--version", std::string("orvanta-cli ") + orv::kVersion);
    orv::cli::Context ctx;
    app.add_option("--db", ctx.dbPath, "reference database (default: chronoac.db in the program folder)");
    orv::cli::AddLunarCommands(app, ctx);
    orv::cli::AddWeekCommand(app, ctx);
    orv::cli::AddMonthCommand(app, ctx);
    orv::cli::AddNowCommand(app, ctx);
    orv::cli::AddFindCommand(app, ctx);
    orv::cli::AddPrintCommand(app, ctx);
    orv::cli::AddSystemsCommand(app, ctx);
    orv::cli::AddPointCommand(app, ctx);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    } catch (const orv::Error& e) {
        std::cerr << "orvanta-cli: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "orvanta-cli: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
