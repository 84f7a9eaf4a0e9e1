// Orvanta, the desktop program: wires the platform pieces together and starts the frame.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <string_view>

#include "app_settings.h"
#include "app_shell.h"
#include "common/program_folder.h"
#include "core_engine.h"
#include "display_mode_switch.h"
#include "messages.h"
#include "orvanta_version.h"
#include "platform/display_modes.h"
#include "platform/help_service.h"
#include "platform/quit_signals.h"
#include "platform/web_links.h"
#include "print_service.h"
#include "report_print_service.h"
#include "screenshots.h"
#include "user_settings.h"

using namespace orv::app;

namespace {

// Options for development only: the program itself takes no command line.
struct DevOptions {
    bool skipAbout = false;
    bool startupReport = false;
    QString screenshots;
};

DevOptions ReadDevOptions(const QStringList& args) {
    DevOptions o;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--skip-about") o.skipAbout = true;
        if (args[i] == "--startup-report") o.startupReport = true;
        if (args[i] == "--screenshots" && i + 1 < args.size()) o.screenshots = args[++i];
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    QuitOnSignals::InstallEarly();  // before anything that may block or open a window
    const double atMain = MillisecondsSinceProcessStart();
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--version") {
            std::printf("orvanta %s\n", orv::kVersion);
            return 0;
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    QGuiApplication::setDesktopFileName("org.orvanta.Orvanta");  // the icon of the .desktop entry
    QApplication::setQuitOnLastWindowClosed(false);  // the frame's closing ends the program
    const DevOptions options = ReadDevOptions(QApplication::arguments());

    std::filesystem::path folder;
    try {
        folder = orv::ProgramFolder();
    } catch (const std::exception& e) {
        // Without its own folder the program has no database, templates or renderer it may use.
        std::fprintf(stderr, "orvanta: %s\n", e.what());
        orv::app::MessageBoxes().Error(std::string("Orvanta cannot start: ") + e.what());
        return 1;
    }
    SystemClock clock;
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
        ChooserLists lists = engine->Lists();
        return LoadedData{std::move(engine), std::move(lists)};
    };
    const Twips twips(QGuiApplication::primaryScreen() != nullptr
                          ? QGuiApplication::primaryScreen()->logicalDotsPerInch()
                          : 96.0);

    AppShell shell(ShellParts{clock, display, help, urls, print, messages, settings, load,
                              folder / "orvanta-about.png", twips, user});
    QuitOnSignals quitOnSignals([&shell](int) { shell.Quit(); });
    if (options.startupReport) {
        QObject::connect(&shell, &AppShell::mainWindowShown, &app, [atMain] {
            QTimer::singleShot(0, [atMain] {
                std::fprintf(stderr,
                             "orvanta: main window with current points after %.0f ms "
                             "(main() entered after %.0f ms)\n",
                             MillisecondsSinceProcessStart(), atMain);
            });
        });
    }
    if (!options.screenshots.isEmpty()) {
        QTimer::singleShot(300, &shell, [&] { TakeScreenshots(shell, options.screenshots); });
    }
    return shell.Run(!options.skipAbout);
}
