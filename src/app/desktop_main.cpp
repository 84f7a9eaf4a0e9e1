/*
 * Brings the desktop program up in a fixed order and returns when the shell's run ends. Signal
 * handling comes first, then the options that only print, the Qt application, the program's folder
 * and the services built on it. AppShell receives these through ShellParts, with a loader it can
 * call to open the database and read the chooser lists. They are all locals of RunDesktop(), so
 * what is declared later is destroyed earlier, and the order of declaration matters.
 */
#include "desktop_main.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string_view>

#include "app_settings.h"
#include "app_shell.h"
#include "common/program_folder.h"
#include "core_engine.h"
#include "display_mode_switch.h"
#include "messages.h"
#include "on_screen.h"
#include "orvanta_version.h"
#include "platform/display_modes.h"
#include "platform/help_service.h"
#include "platform/quit_signals.h"
#include "platform/web_links.h"
#include "print_service.h"
#include "report_print_service.h"
#include "user_settings.h"

namespace orv::app {

namespace {

// Milliseconds since this process started (from /proc), or -1 when unknown.
double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // Field 22 (start time in clock ticks since boot) counts from after the command name.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    // The command name may itself hold spaces or ")", so only the last ")" ends it; + 2 steps over
    // that and the space, to field 3.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    const double startTicks = std::stod(field);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    if (!(uptimeFile >> uptime)) return -1;
    // With 100 ticks a second, a start at tick 5000 is 50 s after boot; at an uptime of 50.8 s the
    // result is 800 ms.
    return (uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

// Options for development only: the program itself takes no command line.
struct DevOptions {
    bool skipAbout = false;
    bool startupReport = false;
};

DevOptions ReadDevOptions(const QStringList& args) {
    DevOptions o;
    // Starts at 1 to pass the program's name; an unknown argument is ignored without a message.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--skip-about") o.skipAbout = true;
        if (args[i] == "--startup-report") o.startupReport = true;
    }
    return o;
}

}  // namespace

int RunDesktop(int argc, char** argv, const std::function<void(AppShell&)>& started) {
    QuitOnSignals::InstallEarly();  // before anything that may block or open a window
    const double atMain = MillisecondsSinceProcessStart();
    // Handled before QApplication exists, so that both options work without a display. The first
    // of them on the command line wins.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") {
            std::printf("orvanta %s\n", orv::kVersion);
            return 0;
        }
        if (arg == "--help" || arg == "-h") {
            std::printf(
                "usage: orvanta [--help] [--version]\n"
                "Orvanta, the chrono-acupuncture calendar: the points open under five classical\n"
                "systems for any week, the present moment and any acupoint, and the Chinese lunar\n"
                "calendar. It opens its window; Help > Contents describes every tab.\n"
                "\n"
                "  --help     print this text and start nothing\n"
                "  --version  print the version and start nothing\n"
                "\n"
                "The same views on the command line: orvanta-cli --help\n");
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    QGuiApplication::setDesktopFileName("org.orvanta.Orvanta");  // the icon of the .desktop entry
    QApplication::setQuitOnLastWindowClosed(false);  // the frame's closing ends the program
    const DevOptions options = ReadDevOptions(QApplication::arguments());
    // The help, the dialogs and any other window open inside the screen's room.
    KeepOnScreen keepOnScreen;
    app.installEventFilter(&keepOnScreen);

    std::filesystem::path folder;
    try {
        folder = orv::ProgramFolder();
    } catch (const std::exception& e) {
        // Without its own folder the program has no database, templates or renderer it may use.
        std::fprintf(stderr, "orvanta: %s\n", e.what());
        // The shared message boxes are made further down, so this early exit uses a temporary one.
        MessageBoxes().Error(std::string("Orvanta cannot start: ") + e.what());
        return 1;
    }
    SystemClock clock;
    // Platforms other than X11 get NoDisplayModes. Both the modes and the user settings must be
    // declared before the switch: its destructor calls Restore(), which still uses them through
    // references.
    std::unique_ptr<DisplayModes> modes = QGuiApplication::platformName() == "xcb"
                                              ? MakeX11DisplayModes()
                                              : std::make_unique<NoDisplayModes>();
    UserSettings user(UserSettings::DefaultFile());
    DisplayModeSwitch display(*modes, user);  // destroyed last of the two: puts the mode back
    HelpViewer help(folder / "help");
    DesktopUrlOpener urls;
    ReportPrintService print(folder);
    MessageBoxes messages;
    const AppSettings settings = LoadAppSettings(folder / "orvanta.ini");
    DataLoader load = [&]() {
        auto engine = std::make_unique<CoreEngine>(folder / "chronoac.db");
        // The lists are read before the return, since moving the engine leaves this pointer empty.
        ChooserLists lists = engine->Lists();
        return LoadedData{std::move(engine), std::move(lists)};
    };
    // A twip is 1/1440 inch, so at the fallback of 96 dots per inch 15 twips make one pixel.
    const Twips twips(QGuiApplication::primaryScreen() != nullptr
                          ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                          : 96.0);

    AppShell shell(ShellParts{clock, display, help, urls, print, messages, settings, load,
                              folder / "orvanta-about.png", twips, user});
    // Declared after the shell, and so destroyed before the shell that its handler refers to.
    QuitOnSignals quitOnSignals([&shell](int) { shell.Quit(); });
    if (options.startupReport) {
        QObject::connect(&shell, &AppShell::mainWindowShown, &app, [atMain] {
            // The zero timer lets events already queued at the signal be handled first, so their
            // time is counted too.
            QTimer::singleShot(0, [atMain] {
                std::fprintf(stderr,
                             "orvanta: main window with current points after %.0f ms "
                             "(main() entered after %.0f ms)\n",
                             MillisecondsSinceProcessStart(), atMain);
            });
        });
    }
    // Only queued here: the callback runs when events are processed, and is dropped if the shell
    // is gone by then.
    if (started) QTimer::singleShot(0, &shell, [&] { started(shell); });
    return shell.Run(!options.skipAbout);
}

}  // namespace orv::app
