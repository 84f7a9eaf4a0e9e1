/*
 * Builds the main window's menus and carries out their commands. Each command asks the navigation
 * controller or a service from MenuServices to do the work, and shows the reason in a message box
 * when it fails. Until UseViewSettings() supplies the hub and the reference data, printing adds no
 * notes, point names stay as their keys and the settings entry is disabled. Confirmed settings go
 * from the dialog to the hub, and only then does viewSettingsChanged() tell the views.
 */
#include "main_window.h"

// The menus the frame shows while the main window is active, and what they do.

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QMenu>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>
#include <cctype>

#include "app_language.h"
#include "app_settings.h"
#include "chooser.h"
#include "common/error.h"
#include "common/program_folder.h"
#include "export/atomic_file.h"
#include "messages.h"
#include "navigation.h"
#include "platform/help_service.h"
#include "platform/web_links.h"
#include "print_service.h"
#include "printing/own_files.h"
#include "selector_tab.h"
#include "settings_dialog.h"
#include "view_settings.h"
#include "points/point_names.h"
#include "views/point_lookup.h"

namespace orv::app {

// Only the letters a to z qualify, so digits, spaces and the bytes of accented or Chinese
// characters are passed over. With `taken` at "s", "Sample Technique" becomes "S&ample Technique"
// and `taken` becomes "sa". The caption keeps its own capitals.
std::string WithMnemonic(const std::string& caption, std::string& taken) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i])));
        if (c < 'a' || c > 'z' || taken.find(c) != std::string::npos) continue;
        taken += c;
        return caption.substr(0, i) + "&" + caption.substr(i);
    }
    return caption;
}

// Needs the tabs and the navigation reference in place, and must run before ConnectNavigation(),
// which enables or disables the export entry made here.
void MainWindow::BuildMenus(const std::vector<SystemChoice>& systemChoices) {
    QMenu* file = new QMenu(tr("&File"), this);
    QAction* print = file->addAction(tr("&Print"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &MainWindow::Print);
    exportCalendar_ = file->addAction(tr("&Export to Calendar..."));
    exportCalendar_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportCalendar_->setToolTip(tr("The shown week, or the selector's openings, as an iCalendar file"));
    connect(exportCalendar_, &QAction::triggered, this, &MainWindow::ExportCalendar);
    settings_ = file->addAction(tr("&Settings..."));
    settings_->setEnabled(false);  // until the window has settings to show (UseViewSettings)
    connect(settings_, &QAction::triggered, this, &MainWindow::OpenSettings);
    file->addSeparator();
    QAction* exit = file->addAction(tr("E&xit"));
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &MainWindow::exitRequested);

    QMenu* systems = new QMenu(tr("&Select System"), this);
    auto* group = new QActionGroup(this);
    // Checking one system unchecks the one before, so the menu marks a single system at a time.
    group->setExclusive(true);
    std::string taken = "s";  // the menu's own letter
    for (const SystemChoice& choice : systemChoices) {
        // Chinese names carry their number as the mnemonic, "(&1)" after the name.
        const Language language = CurrentInterfaceLanguage();
        // An empty Chinese name means the interface shows the plain one, with a letter from
        // WithMnemonic(). The number is the count of entries so far plus one: the first system
        // gets "(&1)", the second "(&2)".
        const std::string& chinese = ChineseSystemName(InfoOf(choice.system), language);
        QAction* action = systems->addAction(QString::fromStdString(
            !chinese.empty()
                ? chinese + "(&" + std::to_string(systemActions_.size() + 1) + ")"
                : WithMnemonic(choice.name + " Technique", taken)));
        action->setCheckable(true);
        group->addAction(action);
        systemActions_.push_back({action, choice.system});
        // A copy for the lambda to keep, as `choice` refers to the caller's list, which the menu
        // may outlive.
        const System system = choice.system;
        connect(action, &QAction::triggered, this,
                [this, system] { navigation_.OnSelectSystem(system); });
    }

    QMenu* herbs = new QMenu(tr("&Order Herbs"), this);
    herbShop_ = herbs->addAction("&Velmora Herbs");
    connect(herbShop_, &QAction::triggered, this, &MainWindow::OpenHerbShop);

    QMenu* help = new QMenu(tr("&Help"), this);
    QAction* topics = help->addAction(tr("&Help Topics"));
    connect(topics, &QAction::triggered, this, &MainWindow::ShowHelp);
    // F1 opens the page of the tab in front; Help Topics the index.
    auto* tabHelp = new QShortcut(QKeySequence::HelpContents, this);
    tabHelp->setContext(Qt::WidgetWithChildrenShortcut);
    connect(tabHelp, &QShortcut::activated, this, &MainWindow::ShowTabHelp);
    connect(help->addAction(tr("&About")), &QAction::triggered, this, &MainWindow::aboutRequested);

    menus_ = {file, systems, herbs, help};
}

// --- menus -------------------------------------------------------------------------------

void MainWindow::Print() {
    // The request is a copy of what is shown, so the notes and the renamed point below change the
    // printout only.
    PrintRequest request = navigation_.ShownContent();
    if (hub_ != nullptr && data_ != nullptr) {
        const ViewOptions& options = hub_->Options();
        if (request.viewCode == kViewCurrentPoints && request.current)
            request.notes = CurrentPrintNotes(*request.current, options, data_->tables);
        else if (request.viewCode == kViewPointSelector) {
            request.notes = SelectorPrintNotes(options);
            request.pointKey = ShownPointName(request.pointKey);  // the title names it so too
        }
        else if (request.week && request.viewCode >= 0 && request.viewCode <= 4)
            request.notes = WeeklyPrintNotes(request.week->week.system, options);
    }
    const std::string why = services_.print.Print(request);
    if (!why.empty()) services_.messages.Information(why);
}

void MainWindow::ExportCalendar() {
    // Three outcomes are kept apart: an exception is reported as an error, an empty result means
    // there is nothing to export, and a value goes on to the save dialog.
    std::optional<Navigation::CalendarFile> file;
    try {
        file = navigation_.ShownCalendar();
    } catch (const std::exception& e) {
        services_.messages.Error(tr("The calendar file cannot be made: %1").arg(QString::fromUtf8(e.what())).toStdString());
        return;
    }
    if (!file) {
        services_.messages.Information(
            tr("Export to Calendar exports the week shown on the weekly tab, or the openings "
               "listed on the Open Point Selector tab: show one of them first.")
                .toStdString());
        return;
    }
    std::string name = file->fileName;
    // A suggested "1/5/2025.ics" becomes "1-5-2025.ics"; with the slashes the save dialog would
    // take "1" and "5" for folders.
    std::replace(name.begin(), name.end(), '/', '-');  // a name, never a path
    const std::string path = chooseSaveFile_(name);
    if (path.empty()) return;  // cancelled
    // Finding the program's folder can fail as well as the writing, so both are inside the try and
    // end in the same message.
    try {
        // Never over the program's own files, whatever name the dialog was given.
        const auto folder = ProgramFolder();
        WriteOutputFile(path, file->text,
                        ProgramsOwnFiles(folder, ExecutableFolder(), folder / "chronoac.db"));
    } catch (const std::exception& e) {
        services_.messages.Error(tr("The calendar file was not saved: %1").arg(QString::fromUtf8(e.what())).toStdString());
    }
}

void MainWindow::OpenHerbShop() {
    const OpenOutcome outcome =
        OpenWebAddress(services_.urls, services_.settings.herbShop, "herb-shop address");
    // Failed turns the entry off; any other result short of Opened shows its message but leaves
    // the entry usable.
    if (outcome.result == OpenResult::Failed) herbShop_->setEnabled(false);
    if (outcome.result != OpenResult::Opened) services_.messages.Error(outcome.message);
}

void MainWindow::ShowHelp() {
    const std::string why = services_.help.ShowTopic("copyright1.htm");
    if (!why.empty()) services_.messages.Error(why);
}

void MainWindow::ShowTabHelp() {
    // Must follow the order in which BuildTabs() adds the tabs, since the tab's index picks the
    // page. An index outside the list, such as -1 for no current tab, opens the general page
    // instead.
    static const char* const kPages[] = {"weekly.htm", "current.htm", "selector.htm",
                                         "calendar.htm"};  // in tab order
    const int tab = tabs_->currentIndex();
    const std::string why = services_.help.ShowTopic(
        tab >= 0 && tab < static_cast<int>(std::size(kPages)) ? kPages[tab] : "copyright1.htm");
    if (!why.empty()) services_.messages.Error(why);
}

// Keeps pointers to both arguments, so they must outlive their use by this window. Each call
// connects the slots below again, and a second call would make them run twice for one signal.
void MainWindow::UseViewSettings(SettingsInForce& hub, const ReferenceData* reference) {
    hub_ = &hub;
    data_ = reference;
    settings_->setEnabled(true);
    // The selector takes a point by code, pinyin, characters or English, as the command line.
    selector_->PointChooser()->SetResolver([this](const QString& text) -> QString {
        if (data_ == nullptr) return {};
        const std::string typed = text.toStdString();
        // The listed points are tried first. ListedPoint() throws Error when it finds no match,
        // and only then are the wider references searched; an empty string tells the chooser that
        // neither knows the text.
        try {
            return QString::fromStdString(ListedPoint(data_->acupoints, typed));
        } catch (const Error&) {
            const auto found = ReferencedPoint(data_->pointReferences, typed);
            return found ? QString::fromStdString(*found) : QString();
        }
    });
    // The chooser names the points as the views do (pinyin, characters or both).
    ShowPointNames();
    // The names setting may have changed, so the entries are written again after each confirmed
    // change.
    connect(this, &MainWindow::viewSettingsChanged, this, &MainWindow::ShowPointNames);
    // A real point that is not in the list is one no system opens: said so.
    connect(selector_->PointChooser(), &Chooser::unknownText, this, [this](const QString& text) {
        if (data_ == nullptr) return;
        const auto found = PointIndex(data_->pointReferences).Find(text.trimmed().toStdString());
        // No match means the text is not a known point, and several mean it is ambiguous; in both
        // cases this message would be wrong, so nothing is added.
        if (found.size() != 1) return;
        selector_->ShowTypedProblem(
            tr("%1 is not opened by any of the systems: the list holds the points they open.")
                .arg(QString::fromStdString(found.front()->FullName())));
    });
}

// Splits the key at its first space: "ST36 Zusanli" gives the code "ST36" and the name "Zusanli".
// A key without a space, or a window without settings or data, gets the key back unchanged.
std::string MainWindow::ShownPointName(const std::string& key) const {
    const auto space = key.find(' ');
    if (hub_ == nullptr || data_ == nullptr || space == std::string::npos) return key;
    const ViewOptions& o = hub_->Options();
    return PointDisplayText(PointIndex(data_->pointReferences), key.substr(0, space),
                            key.substr(space + 1), o.names, o.language);
}

void MainWindow::ShowPointNames() {
    Chooser* chooser = selector_->PointChooser();
    QStringList texts;
    for (int i = 0; i < chooser->count(); ++i) {
        // The key is taken from the entry's data where there is any, because the visible text may
        // already be a display name, which ShownPointName() could not split as a key. One text is
        // made for each entry, in the same order.
        const QVariant key = chooser->itemData(i);
        texts << QString::fromStdString(
            ShownPointName((key.isValid() ? key.toString() : chooser->itemText(i)).toStdString()));
    }
    chooser->ShowEntriesAs(texts);
}

void MainWindow::OpenSettings() {
    if (hub_ == nullptr) return;
    std::vector<ZonePlace> places;
    try {
        places = ReadZonePlaces();
    } catch (const std::exception& e) {
        // The list is for picking; the local zone and typed coordinates still serve.
        services_.messages.Information(tr("The zone list cannot be read: %1").arg(QString::fromUtf8(e.what())).toStdString());
    }
    // Reached with an empty place list too, when reading the zones failed.
    SettingsDialog dialog(hub_->Settings(), std::move(places), hub_->LocalZonePlace(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    std::string why;
    const ViewSettings chosen = dialog.Chosen(&why);
    // Applied only if the dialog could make settings from its fields. A reason from either step
    // ends here without the signal, so listeners are never told of settings the hub refused.
    if (why.empty()) why = hub_->Apply(chosen);
    if (!why.empty()) {
        services_.messages.Error(why);
        return;
    }
    // Comes after Apply(), since ShowPointNames() and other listeners read the new options from
    // the hub.
    emit viewSettingsChanged();
}

}  // namespace orv::app
