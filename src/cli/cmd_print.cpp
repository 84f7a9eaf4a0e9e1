// print weekly|calendar|current|selector [view options] --pdf FILE: the report of a view,
// through the same print records, print store and report templates as File > Print, into a
// PDF file.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <vector>

#include "cli_context.h"
#include "common/error.h"
#include "common/program_folder.h"
#include "printing/print_command.h"
#include "view_inputs.h"
#include "weekly/week_format.h"

extern char** environ;

namespace orv::cli {

namespace {

struct PrintOptions {
    WeekOptions week;
    MonthOptions month;
    MomentOptions moment;
    FindOptions find;
    std::string pdf;
};

// The PDF is laid out by orvanta-pdf (Qt) from the program folder, fed the HTML through a
// pipe. It is started by its full path with an argument vector: no shell, no search path.
void WritePdfFile(const ReportDocument& doc, const std::string& file) {
    const std::string renderer = (ExecutableFolder() / "orvanta-pdf").string();
    if (access(renderer.c_str(), X_OK) != 0)
        throw DataError("cannot write the PDF: the renderer " + renderer + " is missing");
    int fds[2];
    if (pipe(fds) != 0) throw DataError(std::string("cannot start the renderer: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<std::string> args = {renderer, doc.landscape ? "--landscape" : "--portrait",
                                     "--title", doc.title, file};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, renderer.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[0]);
    if (rc != 0) {
        close(fds[1]);
        throw DataError("cannot start the renderer " + renderer + ": " + std::strerror(rc));
    }
    std::signal(SIGPIPE, SIG_IGN);  // a renderer that dies early is reported by its status
    size_t done = 0;
    while (done < doc.html.size()) {
        const ssize_t n = write(fds[1], doc.html.data() + done, doc.html.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fds[1]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The renderer has already said on stderr what went wrong.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw DataError("the PDF " + file + " was not written");
}

void Print(const PrintJob& job, const std::string& pdf) {
    const auto folder = ProgramFolder();
    PrintStore store(PrintStorePath(SystemPrintStoreFolders(folder, ExecutableFolder())));
    WritePdfFile(RunPrint(job, store, folder), pdf);
}

CLI::App* AddView(CLI::App* print, const char* name, const char* what, PrintOptions& o) {
    auto* cmd = print->add_subcommand(name, what);
    cmd->add_option("--pdf", o.pdf, "the PDF file to write")->required();
    return cmd;
}

}  // namespace

void AddPrintCommand(CLI::App& app, Context& ctx) {
    static PrintOptions o;
    auto* print = app.add_subcommand("print", "the report of a view as a PDF file");
    print->require_subcommand(1);

    auto* weekly = AddView(print, "weekly", "the weekly open-point table", o);
    o.week.Add(weekly);
    weekly->callback([&ctx] {
        const WeekTable table = o.week.Table(ctx);
        const auto& names = ctx.Data().tables.TechniqueNames;
        Print(WeeklyPrint(table, names[static_cast<std::size_t>(table.TechniqueIndex)].AsText()),
              o.pdf);
    });

    auto* calendar = AddView(print, "calendar", "the Chinese calendar of a month", o);
    o.month.Add(calendar);
    calendar->callback([&ctx] {
        Print(CalendarPrint(o.month.View(ctx).cells, o.month.MonthText(ctx), o.month.YearText()),
              o.pdf);
    });

    auto* current = AddView(print, "current", "the current open points", o);
    o.moment.Add(current);
    current->callback([&ctx] {
        const WeekBasis basis = o.moment.Basis();
        CurrentPointsView view = o.moment.View(ctx);
        std::string clock = view.time;
        if (!basis.IsDefault()) {
            // Named only off the default, so that today's reports stay as they were.
            if (view.solar) clock += "   solar " + SolarTimeText(*view.solar).substr(11);
            std::vector<std::string> named{view.items.front(), TimeBasisLine(basis)};
            if (!view.openings.empty()) {
                const Opening& first = view.openings.front().opening;
                named.push_back("Day " + StemBranchText(ctx.Data().tables, first.day) +
                                ", period " + StemBranchText(ctx.Data().tables, first.hour));
            }
            view.items.erase(view.items.begin());
            view.items.insert(view.items.begin(), named.begin(), named.end());
        }
        Print(CurrentPointsPrint(view, clock), o.pdf);
    });

    auto* selector = AddView(print, "selector", "the open time periods of an acupoint", o);
    o.find.Add(selector);
    selector->callback([&ctx] {
        const WeekBasis basis = o.find.Basis();
        const Date start = o.find.Start();
        auto items = o.find.Items(ctx);
        if (!basis.IsDefault()) items.insert(items.begin(), TimeBasisLine(basis));
        Print(SelectorPrint(o.find.point, start, start + std::chrono::days{6}, items), o.pdf);
    });
}

}  // namespace orv::cli
