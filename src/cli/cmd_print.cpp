// print weekly|calendar|current|selector [view options] --pdf FILE: the report of a view,
// through the same print records, print store and report templates as File > Print, into a
// PDF file.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "cli_context.h"
#include "common/program_folder.h"
#include "printing/print_command.h"
#include "report/report_renderer.h"
#include "view_inputs.h"

namespace orv::cli {

namespace {

struct PrintOptions {
    WeekOptions week;
    MonthOptions month;
    MomentOptions moment;
    FindOptions find;
    std::string pdf;
};

// Qt's notices about the desktop session (no XDG_RUNTIME_DIR under a service or in a
// container) say nothing about the PDF; everything else it reports goes to stderr.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (message.startsWith(QLatin1String("QStandardPaths:"))) return;
    std::fprintf(stderr, "orvanta-cli: Qt: %s\n", message.toLocal8Bit().constData());
}

// Qt needs an application object to lay out text; the PDF needs no screen.
void WritePdfFile(const ReportDocument& doc, const std::string& file) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QtMessage);
    static int argc = 1;
    static char name[] = "orvanta-cli";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    report::WritePdf(doc, QString::fromStdString(file));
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
        const CurrentPointsView view = o.moment.View(ctx);
        Print(CurrentPointsPrint(view, view.time), o.pdf);
    });

    auto* selector = AddView(print, "selector", "the open time periods of an acupoint", o);
    o.find.Add(selector);
    selector->callback([&ctx] {
        const Date start = o.find.Start();
        Print(SelectorPrint(o.find.point, start, start + std::chrono::days{6}, o.find.Items(ctx)),
              o.pdf);
    });
}

}  // namespace orv::cli
