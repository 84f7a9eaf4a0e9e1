// orvanta-screenshots FOLDER [--skip-about] [--dark-desktop] [--maximised]: starts the
// desktop program as orvanta does and saves pictures of the about box, each tab, three
// systems' weeks, a tooltip, the settings dialog and the date box into FOLDER, then ends.
// --dark-desktop gives the System look a dark desktop palette; --maximised maximises the
// frame first. A development tool: it is not installed.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QToolTip>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "app_shell.h"
#include "desktop_main.h"
#include "frame_window.h"
#include "settings_dialog.h"
#include "text_grid.h"
#include "weekly_tab.h"
#include "window_style.h"

namespace orv::app {

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

void Save(AppShell& shell, const QString& folder, const QString& name) {
    shell.Frame()->grab().save(QDir(folder).filePath(name));
    // The whole screen too: it shows whether the frame stays inside it.
    if (QScreen* screen = shell.Frame()->screen()) {
        screen->grabWindow(0).save(QDir(folder).filePath("screen-" + name));
    }
}

void TakeScreenshots(AppShell& shell, const QString& folder) {
    QDir().mkpath(folder);
    Settle();
    if (shell.About() != nullptr) {
        Save(shell, folder, "about.png");
        shell.CloseAbout();
        Settle();
    }
    if (shell.Main() == nullptr) return;
    QTabWidget* tabs = shell.Main()->Tabs();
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
        QToolTip::showText(grid->viewport()->mapToGlobal(r.center()), cell->toolTip(), grid);
        Settle();
        Save(shell, folder, "tooltip.png");
        QToolTip::hideText();
    }
    shell.Nav().OnSelectSystem(Systems().front().system);
    // The settings dialog as File > Settings opens it.
    {
        std::vector<ZonePlace> places;
        try {
            places = ReadZonePlaces();
        } catch (const std::exception&) {
        }
        SettingsInForce& hub = shell.ViewSettingsInForce();
        SettingsDialog dialog(hub.Settings(), std::move(places), hub.LocalZonePlace(), shell.Main());
        dialog.show();
        Settle();
        dialog.grab().save(QDir(folder).filePath("settings.png"));
    }
    // A text on its way to a date, and the calendar pop-up.
    QLineEdit* box = shell.Main()->StartDateBox();
    box->setText("6/9/20");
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

}  // namespace
}  // namespace orv::app

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: orvanta-screenshots FOLDER [--skip-about] [--dark-desktop] [--maximised]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    std::vector<char*> rest{argv[0]};
    bool maximised = false;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--maximised") {
            maximised = true;
            continue;
        }
        // A dark desktop palette, for the System look where the desktop has none.
        if (std::string(argv[i]) == "--dark-desktop") {
            orv::app::SetDesktopPalette(orv::app::DarkDesktopPalette());
            continue;
        }
        rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    return orv::app::RunDesktop(restCount, rest.data(), [folder, maximised](orv::app::AppShell& shell) {
        if (maximised) shell.Frame()->showMaximized();
        // Once the windows have drawn themselves.
        QTimer::singleShot(300, &shell, [&shell, folder] { orv::app::TakeScreenshots(shell, folder); });
    });
}
