// orvanta-pdf: writes a report document into a PDF file. orvanta-cli hands it the HTML on
// standard input, so that the command line itself needs no Qt and starts fast.
// Usage: orvanta-pdf (--landscape|--portrait) --title TITLE [--] OUTPUT.pdf < report.html
// (after "--" the path is taken as it stands, even when it starts with "-").
// Exit status 0 on success, 1 with a message on stderr otherwise, 2 for bad usage.

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <string>

#include "common/error.h"
#include "report/report_renderer.h"

namespace {

// Qt's notices about the desktop session (no XDG_RUNTIME_DIR under a service or in a
// container) say nothing about the PDF; everything else it reports goes to stderr.
void QtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (message.startsWith(QLatin1String("QStandardPaths:"))) return;
    std::fprintf(stderr, "orvanta-cli: Qt: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
    orv::ReportDocument doc;
    std::string output;
    bool orientation = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--landscape" || arg == "--portrait") {
            doc.landscape = arg == "--landscape";
            orientation = true;
        } else if (arg == "--title" && i + 1 < argc) {
            doc.title = argv[++i];
        } else if (arg == "--" && output.empty() && i + 2 == argc) {
            output = argv[++i];
        } else if (output.empty() && !arg.empty() && arg[0] != '-') {
            output = arg;
        } else {
            std::cerr << "orvanta-pdf: unexpected argument '" << arg << "'\n";
            return 2;
        }
    }
    if (output.empty() || !orientation) {
        std::cerr << "usage: orvanta-pdf (--landscape|--portrait) --title TITLE [--] OUTPUT.pdf "
                     "< report.html\n";
        return 2;
    }
    doc.html.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());

    // A PDF needs no screen: whatever platform the session names (xcb without a display
    // would abort), the renderer runs offscreen. Qt sees no argument of ours, so that a title
    // or a path can never be read as one of its own options (-platform, -display).
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qInstallMessageHandler(QtMessage);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication app(qtArgc, qtArgv);  // Qt lays out text only with an application object
    try {
        orv::report::WritePdf(doc, QString::fromStdString(output));
    } catch (const std::exception& e) {
        std::cerr << "orvanta-cli: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
