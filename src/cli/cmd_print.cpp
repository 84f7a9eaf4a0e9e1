// print weekly|calendar|current|selector [view options] --pdf FILE: the report of a view,
// through the same print records, print store and report templates as File > Print, into a
// PDF file.

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "cli_context.h"
#include "common/error.h"
#include "common/program_folder.h"
#include "export/atomic_file.h"
#include "planning.h"
#include "printing/print_command.h"
#include "printing/print_notes.h"
#include "service/view_service.h"
#include "solar_output.h"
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

// What every print shares: where the reference database is (never printed over) and how
// long the renderer may take.
Context* printContext = nullptr;
int rendererSeconds = 60;

std::string Errno() {
    return std::strerror(errno);
}

// The renderer's status as words, or empty when it exited 0.
std::string EndedHow(int status) {
    if (WIFSIGNALED(status)) {
        const int sig = WTERMSIG(status);
        const char* name = strsignal(sig);
        return "was ended by signal " + std::to_string(sig) +
               (name ? std::string(" (") + name + ")" : "");
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        return "failed with exit status " + std::to_string(WEXITSTATUS(status));
    return "";
}

// A PDF the renderer finished: it starts as every PDF does.
bool LooksLikePdf(const std::string& file) {
    char head[5] = {};
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = read(fd, head, sizeof head);
    close(fd);
    return n == 5 && std::memcmp(head, "%PDF-", 5) == 0;
}

// Feeds the HTML to the renderer and waits for it, both within the time limit; a renderer
// still running then is killed. Returns its wait status.
int Supervise(pid_t pid, int input, const std::string& html, int seconds,
              const std::string& renderer) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    const auto msLeft = [&] {
        return static_cast<int>(std::max<long long>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                   .count()));
    };
    fcntl(input, F_SETFL, fcntl(input, F_GETFL) | O_NONBLOCK);
    size_t done = 0;
    while (done < html.size() && msLeft() > 0) {
        pollfd p{input, POLLOUT, 0};
        if (poll(&p, 1, std::min(msLeft(), 100)) <= 0) continue;
        const ssize_t n = write(input, html.data() + done, html.size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // it stopped reading; its status tells why
        done += static_cast<size_t>(n);
    }
    close(input);
    int status = 0;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return status;
        if (r < 0 && errno != EINTR) throw DataError("the renderer " + renderer + ": " + Errno());
        if (msLeft() == 0) break;
        ::usleep(20000);
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    throw DataError("the renderer " + renderer + " did not finish within " +
                    std::to_string(seconds) + " s and was stopped; no PDF was written");
}

// The PDF is laid out by orvanta-pdf (Qt) from the program folder, fed the HTML through a
// pipe. It is started by its full path with an argument vector (no shell, no search path),
// its file paths after "--". It writes the output's temporary file, which takes the place of
// the target only when the renderer succeeded, so a failed print keeps the previous file.
void WritePdfFile(const ReportDocument& doc, OutputFile& out, const std::string& file,
                  int seconds) {
    const std::string renderer = (ExecutableFolder() / "orvanta-pdf").string();
    struct stat st {};
    if (::stat(renderer.c_str(), &st) != 0)
        throw DataError("cannot write the PDF: the renderer " + renderer + " is missing");
    if (!S_ISREG(st.st_mode) || access(renderer.c_str(), X_OK) != 0)
        throw DataError("cannot write the PDF: the renderer " + renderer + " is not executable");
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw DataError("cannot start the renderer: " + Errno());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    std::vector<std::string> args = {renderer,  doc.landscape ? "--landscape" : "--portrait",
                                     "--title", doc.title,
                                     "--",      out.temporary()};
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
    const int status = Supervise(pid, fds[1], doc.html, seconds, renderer);
    const std::string how = EndedHow(status);
    // A failing renderer has already said on stderr what went wrong.
    if (!how.empty())
        throw DataError("the renderer " + renderer + " " + how + "; the PDF " + file +
                        " was not written");
    if (!LooksLikePdf(out.temporary()))
        throw DataError("the renderer " + renderer + " exited without writing the PDF " + file);
    out.Commit();
}

void Print(const PrintJob& job, const std::string& pdf) {
    const Context& ctx = *printContext;
    // The target is checked before anything is computed or stored.
    OutputFile out(pdf, OwnFiles(ctx), "PDF file");
    const auto folder = ProgramFolder();
    PrintStore store(PrintStorePath(SystemPrintStoreFolders(folder, ExecutableFolder())));
    RunPrint(job, store, folder,
             [&](const ReportDocument& doc) { WritePdfFile(doc, out, pdf, rendererSeconds); });
}

CLI::App* AddView(CLI::App* print, const char* name, const char* what, PrintOptions& o) {
    auto* cmd = print->add_subcommand(name, what);
    cmd->add_option("--pdf", o.pdf, "the PDF file to write")->required();
    cmd->add_option("--timeout", rendererSeconds, "seconds the PDF renderer may take")
        ->check(CLI::Range(1, 86400))
        ->capture_default_str();
    return cmd;
}

}  // namespace

void AddPrintCommand(CLI::App& app, Context& ctx) {
    static PrintOptions o;
    printContext = &ctx;
    auto* print = app.add_subcommand("print", "the report of a view as a PDF file");
    print->require_subcommand(1);

    auto* weekly = AddView(print, "weekly", "the weekly open-point table", o);
    o.week.Add(weekly);
    weekly->callback([&ctx] {
        const WeekTable table = o.week.Table(ctx);
        std::vector<std::string> dayTerms;
        if (InfoOf(table.week.system).grid == GridKind::DayColumns && !table.week.days.empty())
            dayTerms = ViewService(ctx.Data(), &SolarTerms(ctx), o.week.Options())
                           .DayTerms(table.week.days.front().date, table.week.days.back().date);
        PrintJob job = WeeklyPrint(
            table, SystemName(ctx.Data().tables, InfoOf(table.week.system)), dayTerms);
        // The report names a palace-five variant and a time basis that are not the default.
        AddTitleSuffix(job, WeeklyPrintNotes(table.week.system, o.week.Options()).titleSuffix);
        Print(job, o.pdf);
    });

    auto* calendar = AddView(print, "calendar", "the Chinese calendar of a month", o);
    o.month.Add(calendar);
    calendar->callback([&ctx] {
        const MonthView view = o.month.View(ctx);
        const Language language = o.month.language.Value();
        const std::vector<MonthDayTerm> terms =
            MonthTerms(SolarTerms(ctx), view.StartDate, *MakeSystemUtcOffsetSource(), language);
        Print(CalendarPrint(view.cells,
                            IsChinese(language) ? std::to_string(o.month.month) + "月"
                                                : o.month.MonthText(ctx),
                            o.month.YearText(), terms, language),
              o.pdf);
    });

    auto* current = AddView(print, "current", "the current open points", o);
    o.moment.Add(current);
    current->callback([&ctx] {
        const ViewOptions options = o.moment.Options();
        const auto zone = ZoneOf(options.basis);
        const auto instant = o.moment.Instant(*zone);
        // The pillars and the terms around the moment, as now shows them.
        const CurrentPointsView view =
            ViewService(ctx.Data(), &SolarTerms(ctx), options, zone).Now(instant).view;
        // Named only off the default, so that today's reports stay as they were.
        const PrintNotes notes = CurrentPrintNotes(view, options, ctx.Data().tables);
        Print(CurrentPointsPrint(WithNotes(view, notes), view.time + notes.clockSuffix,
                                 options.language),
              o.pdf);
    });

    auto* selector = AddView(print, "selector", "the open time periods of an acupoint", o);
    o.find.Add(selector);
    selector->callback([&ctx] {
        const Date start = o.find.Start();
        const auto items = WithNotes(o.find.Items(ctx), SelectorPrintNotes(o.find.Options()));
        Print(SelectorPrint(o.find.point, start, start + std::chrono::days{6}, items,
                            o.find.Options().language),
              o.pdf);
    });
}

}  // namespace orv::cli
