/*
 * Drives the running program through its views and saves pictures of them, and separately measures
 * the time since the process started. TakeScreenshots calls the same handlers a user's actions
 * would reach, lets the event loop catch up with Settle, then grabs the window with Save. The
 * order matters, since each picture shows the state the earlier steps left behind. The timing
 * function shares nothing with this and reads Linux's /proc.
 */
#include "screenshots.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QToolTip>
#include <QThread>
#include <fstream>
#include <sstream>
#include <string>

#include "app_shell.h"
#include "frame_window.h"
#include "settings_dialog.h"
#include "text_grid.h"
#include "weekly_tab.h"

namespace orv::app {

namespace {

// Five rounds with a pause of 20 ms each, about 100 ms in all: handling one event can post others,
// such as a layout followed by a repaint, and a single pass could miss them.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

// Writes two files per call: "about.png" holds the frame alone, "screen-about.png" the screen it
// is on.
void Save(AppShell& shell, const QString& folder, const QString& name) {
    shell.Frame()->grab().save(QDir(folder).filePath(name));
    // The whole screen too: it shows whether the frame stays inside it.
    if (QScreen* screen = shell.Frame()->screen()) {
        screen->grabWindow(0).save(QDir(folder).filePath("screen-" + name));
    }
}

}  // namespace

void TakeScreenshots(AppShell& shell, const QString& folder) {
    QDir().mkpath(folder);
    Settle();
    if (shell.About() != nullptr) {
        Save(shell, folder, "about.png");
        shell.CloseAbout();
        Settle();
    }
    // The main window is asked for only after the about box is closed; without one there is
    // nothing more to show.
    if (shell.Main() == nullptr) return;
    QTabWidget* tabs = shell.Main()->Tabs();
    // The files are named by tab index, not by the order of the visits, so the first one written
    // is tab-1.png.
    for (int i : {1, 0, 2, 3}) {
        tabs->setCurrentIndex(i);
        Settle();
        Save(shell, folder, QString("tab-%1.png").arg(i));
    }
    for (System system : {System::EarthlyBranch, System::MysteriousTurtle, System::SonGenerating}) {
        shell.Nav().OnSelectSystem(system);
        Settle();
        Save(shell, folder, QString("system-%1.png").arg(StoredNumber(system)));
    }
    // A point's reference as the first cell of the turtle's grid tells it.
    shell.Nav().OnSelectSystem(System::MysteriousTurtle);
    Settle();
    if (QTableWidgetItem* cell = shell.Main()->Weekly()->Grid()->item(0, 0)) {
        TextGrid* grid = shell.Main()->Weekly()->Grid();
        const QRect r = grid->visualItemRect(cell);
        // No mouse hovers here, so the tooltip is shown by hand. The cell's rectangle is in
        // viewport coordinates, while showText wants global ones.
        QToolTip::showText(grid->viewport()->mapToGlobal(r.center()), cell->toolTip(), grid);
        Settle();
        Save(shell, folder, "tooltip.png");
        QToolTip::hideText();
    }
    // Back to the first registered system, so that the turtle's grid is not carried into the later
    // pictures.
    shell.Nav().OnSelectSystem(Systems().front().system);
    // The settings dialog as File > Settings opens it.
    {
        std::vector<ZonePlace> places;
        // If the places cannot be read the list stays empty and the dialog is still pictured.
        try {
            places = ReadZonePlaces();
        } catch (const std::exception&) {
        }
        SettingsInForce& hub = shell.ViewSettingsInForce();
        SettingsDialog dialog(hub.Settings(), std::move(places), hub.LocalZonePlace(), shell.Main());
        // show, unlike exec, returns at once, so the code can go on to take the picture. The
        // enclosing block then destroys the dialog before the next steps.
        dialog.show();
        Settle();
        dialog.grab().save(QDir(folder).filePath("settings.png"));
    }
    // A text on its way to a date, and the calendar pop-up.
    QLineEdit* box = shell.Main()->StartDateBox();
    box->setText("6/9/20");
    // setText does not emit textEdited, which Qt reserves for the user's typing, so the signal is
    // sent by hand to set off what typing would.
    emit box->textEdited(box->text());
    shell.Nav().OnBoxClicked();
    Settle();
    Save(shell, folder, "typing.png");
    // The same window given more room.
    shell.Nav().OnCalendarDoubleClicked(MakeDate(2004, 6, 9));
    shell.Frame()->resize(1200, 900);
    Settle();
    Save(shell, folder, "large.png");
    shell.Frame()->close();
}

double MillisecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string line;
    if (!std::getline(stat, line)) return -1;
    // Field 22 (start time in clock ticks since boot) counts from after the command name.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    // The command name may itself hold blanks and parentheses, so counting starts after the last
    // ")". In "42 (my app) S 1" the two skipped characters are ") ", and the first word read is S,
    // field 3.
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    // The body is empty on purpose: reading fields 3 to 22 one after another leaves field 22 in
    // the variable.
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    const double startTicks = std::stod(field);
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    if (!(uptimeFile >> uptime)) return -1;
    // Both times count from boot. With 100 ticks a second, a start at tick 100000 is 1000 s; at an
    // uptime of 1000.5 s the result is 500 ms.
    return (uptime - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK))) * 1000.0;
}

}  // namespace orv::app
