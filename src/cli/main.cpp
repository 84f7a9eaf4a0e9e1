// orvanta-cli: every view of Orvanta as a command, for scripting and tests.
// Exit status: 0 success, 1 bad input or data or output that could not be written, 2 bad
// usage.

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli_context.h"
#include "cli_messages.h"
#include "common/error.h"
#include "orvanta_version.h"

namespace {

// The reader of the output is gone (`orvanta-cli week | head`): the end a reader chose, not a
// fault to report. Standard output's pipe or socket then reports an error without waiting.
bool ReaderHasGone() {
    pollfd p{STDOUT_FILENO, POLLOUT, 0};
    return ::poll(&p, 1, 0) == 1 && (p.revents & (POLLERR | POLLHUP)) != 0;
}

// Every command's output ends here: what did not reach its file (a full disk, /dev/full) is
// a failure, not a success; a closed pipe ends the command quietly with the failure status.
int CheckedOutput(int status) {
    std::cout.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    if (flushed && !std::ferror(stdout) && std::cout.good()) return status;
    const int failed = status == 0 ? 1 : status;
    if (errno == EPIPE || ReaderHasGone()) return failed;
    const std::string why = !flushed && errno != 0 ? std::strerror(errno) : "write failed";
    std::cerr << "orvanta-cli: cannot write the output: " << why << "\n";
    return failed;
}

}  // namespace

int main(int argc, char** argv) {
    // A closed pipe is then a write error to report, not a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv, argv + argc);
    CLI::App app{"Orvanta chrono-acupuncture calendar, command-line front end", "orvanta-cli"};
    // Set before the commands are added: each takes its parent's.
    app.failure_message(orv::cli::EchoSafeFailureMessage(args));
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
    orv::cli::AddNextCommand(app, ctx);
    orv::cli::RefuseEmptyValues(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return CheckedOutput(app.exit(e));
    } catch (const CLI::CallForAllHelp& e) {
        return CheckedOutput(app.exit(e));
    } catch (const CLI::CallForVersion& e) {
        return CheckedOutput(app.exit(e));
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return CheckedOutput(2);
    } catch (const std::exception& e) {
        std::cerr << "orvanta-cli: " << orv::cli::EchoSafe(e.what(), args) << "\n";
        return CheckedOutput(1);
    }
    return CheckedOutput(0);
}
