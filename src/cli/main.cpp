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

using AddCommands = void (*)(CLI::App&, orv::cli::Context&);

struct CommandEntry {
    const char* name;
    AddCommands add;
};

// In the order --help lists them.
constexpr CommandEntry kCommands[] = {
    {"lunar", orv::cli::AddLunarCommands}, {"day", orv::cli::AddLunarCommands},
    {"week", orv::cli::AddWeekCommand},    {"month", orv::cli::AddMonthCommand},
    {"now", orv::cli::AddNowCommand},      {"find", orv::cli::AddFindCommand},
    {"print", orv::cli::AddPrintCommand},  {"systems", orv::cli::AddSystemsCommand},
    {"point", orv::cli::AddPointCommand},  {"next", orv::cli::AddNextCommand},
    {"plan", orv::cli::AddPlanCommand},
};

const CommandEntry* CommandNamed(const std::string& word) {
    for (const CommandEntry& c : kCommands)
        if (word == c.name) return &c;
    return nullptr;
}

// The one command a line runs, when it is plain: its name is the first word after --db and
// its value, and no other word names a command or asks for help or the version. Only that
// command's options are then built: building every command's costs more than a short
// command's whole work. Any other line gets them all, and reads exactly as before.
const CommandEntry* SoleCommand(const std::vector<std::string>& args) {
    const CommandEntry* command = nullptr;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help" || a == "--help-all" || a == "--version") return nullptr;
        if (command == nullptr) {
            if (a == "--db") {
                ++i;
                continue;
            }
            if (a.starts_with("--db=")) continue;
            command = CommandNamed(a);
            if (command == nullptr) return nullptr;
        } else if (CommandNamed(a) != nullptr) {
            return nullptr;
        }
    }
    return command;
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
    if (const CommandEntry* sole = SoleCommand(args)) {
        sole->add(app, ctx);
    } else {
        AddCommands added = nullptr;
        for (const CommandEntry& c : kCommands) {
            if (c.add != added) c.add(app, ctx);  // lunar and day are added together
            added = c.add;
        }
    }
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
