#include "main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cctype>

#include "app_settings.h"
#include "calendar_tab.h"
#include "common/program_folder.h"
#include "current_points_tab.h"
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
#include "weekly_tab.h"

namespace orv::app {

namespace {

constexpr int kTabHeight = 520;  // twips

// Four tabs in one row, sharing the width of the tab control equally.
class EvenTabBar : public QTabBar {
  public:
    EvenTabBar(int tabHeight, QWidget* parent) : QTabBar(parent), tabHeight_(tabHeight) {
        setExpanding(true);
        setUsesScrollButtons(false);
        setElideMode(Qt::ElideNone);
        setDrawBase(true);
    }
    QSize sizeHint() const override {
        const int w =
            parentWidget() != nullptr ? parentWidget()->width() : QTabBar::sizeHint().width();
        return QSize(w, tabHeight_);
    }
    QSize minimumSizeHint() const override { return QSize(count() * 40, tabHeight_); }

  protected:
    QSize tabSizeHint(int) const override {
        return QSize(count() > 0 ? width() / count() : 0, tabHeight_);
    }

  private:
    int tabHeight_;
};

class ViewTabs : public QTabWidget {
  public:
    ViewTabs(int tabHeight, QWidget* parent) : QTabWidget(parent) {
        setTabBar(new EvenTabBar(tabHeight, this));
    }
};

}  // namespace

std::string WithMnemonic(const std::string& caption, std::string& taken) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i])));
        if (c < 'a' || c > 'z' || taken.find(c) != std::string::npos) continue;
        taken += c;
        return caption.substr(0, i) + "&" + caption.substr(i);
    }
    return caption;
}

namespace {

QDate ToQDate(Date d) {
    return QDate(YearOf(d), MonthOf(d), DayOf(d));
}

}  // namespace

MainWindow::MainWindow(const Twips& twips, const ChooserLists& lists, Navigation& navigation,
                       MenuServices services, QWidget* parent)
    : QWidget(parent), twips_(twips), navigation_(navigation), services_(services) {
    setFont(SansFont(9.75, true));
    QPalette p = palette();
    p.setColor(QPalette::Window, colours::kWindow);
    setPalette(p);
    setAutoFillBackground(true);
    BuildTabs(lists);
    BuildTopControls();
    chooseSaveFile_ = [this](const std::string& suggested) {
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(this, "Export to Calendar",
                                            QDir(folder).filePath(QString::fromStdString(suggested)),
                                            "iCalendar files (*.ics)")
            .toStdString();
    };
    BuildMenus(lists.systems);
    ConnectNavigation();
    // The keyboard goes as the eye does: the box above the tabs, then the tabs.
    setTabOrder(box_, tabs_);
}

void MainWindow::BuildTopControls() {
    startLabel_ = new QLabel("Start Date:", this);
    startLabel_->setFont(SansFont(8.25));
    PaintText(startLabel_, colours::kBlue);
    startLabel_->setGeometry(twips_.Rect(105, 120, 810, 195));

    box_ = new QLineEdit(this);
    box_->setFont(SansFont(8.25));
    Paint(box_, colours::kBlue, colours::kBox);
    box_->setGeometry(twips_.Rect(915, 60, 1185, 285));
    box_->installEventFilter(this);

    daylight_ = new QLabel("Daylight Savings Time", this);
    PaintText(daylight_, colours::kRed);
    daylight_->setGeometry(twips_.Rect(2280, 60, 2445, 285));
    daylight_->hide();

    status_ = new QLabel(this);
    status_->setTextFormat(Qt::PlainText);
    status_->setFont(SansFont(8.25));
    PaintText(status_, colours::kRed);
    status_->hide();

    calendar_ = new QCalendarWidget(this);
    calendar_->setFont(SansFont(8.25));
    calendar_->setGridVisible(true);
    calendar_->setFirstDayOfWeek(Qt::Sunday);  // weeks run Sunday to Saturday here
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setAutoFillBackground(true);
    calendar_->setGeometry(twips_.Rect(4320, 2400, 4275, 2820));
    calendar_->hide();
    // Esc closes the pop-up, from the pop-up itself or from the box (see eventFilter).
    calendar_->installEventFilter(this);
    for (QWidget* part : calendar_->findChildren<QWidget*>()) part->installEventFilter(this);
}

void MainWindow::BuildTabs(const ChooserLists& lists) {
    tabs_ = new ViewTabs(twips_(kTabHeight), this);
    weekly_ = new WeeklyTab(twips_);
    current_ = new CurrentPointsTab(twips_);
    selector_ = new SelectorTab(twips_, lists.points);
    calendarTab_ = new CalendarTab(twips_, lists.months, lists.years);
    tabs_->addTab(weekly_, TabCaption(Tab::Weekly));
    tabs_->addTab(current_, TabCaption(Tab::Current));
    tabs_->addTab(selector_, TabCaption(Tab::Selector));
    tabs_->addTab(calendarTab_, TabCaption(Tab::Calendar));
    tabs_->setCurrentIndex(static_cast<int>(Tab::Current));
    tabs_->setGeometry(twips_.Rect(120, 360, 11295, 6810));
    // Ctrl+Tab and Ctrl+PgDn step to the next tab, with Shift or PgUp back, wherever the focus
    // is in the window (the frame's workspace would take Ctrl+Tab for itself).
    const auto step = [this](int by) {
        const int n = tabs_->count();
        tabs_->setCurrentIndex((tabs_->currentIndex() + by + n) % n);
    };
    for (const auto& [keys, by] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [step, by = by] { step(by); });
    }
}

void MainWindow::BuildMenus(const std::vector<SystemChoice>& systemChoices) {
    QMenu* file = new QMenu("&File", this);
    QAction* print = file->addAction("&Print");
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &MainWindow::Print);
    exportCalendar_ = file->addAction("&Export to Calendar...");
    exportCalendar_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exportCalendar_->setToolTip("The shown week, or the selector's openings, as an iCalendar file");
    connect(exportCalendar_, &QAction::triggered, this, &MainWindow::ExportCalendar);
    settings_ = file->addAction("&Settings...");
    settings_->setEnabled(false);  // until the window has settings to show (UseViewSettings)
    connect(settings_, &QAction::triggered, this, &MainWindow::OpenSettings);
    file->addSeparator();
    QAction* exit = file->addAction("E&xit");
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, &MainWindow::exitRequested);

    QMenu* systems = new QMenu("&Select System", this);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    std::string taken = "s";  // the menu's own letter
    for (const SystemChoice& choice : systemChoices) {
        QAction* action = systems->addAction(
            QString::fromStdString(WithMnemonic(choice.name + " Technique", taken)));
        action->setCheckable(true);
        group->addAction(action);
        systemActions_.push_back({action, choice.system});
        const System system = choice.system;
        connect(action, &QAction::triggered, this,
                [this, system] { navigation_.OnSelectSystem(system); });
    }

    QMenu* herbs = new QMenu("&Order Herbs", this);
    herbShop_ = herbs->addAction("&Velmora Herbs");
    connect(herbShop_, &QAction::triggered, this, &MainWindow::OpenHerbShop);

    QMenu* help = new QMenu("&Help", this);
    QAction* topics = help->addAction("&Help Topics");
    connect(topics, &QAction::triggered, this, &MainWindow::ShowHelp);
    // F1 opens the page of the tab in front; Help Topics the index.
    auto* tabHelp = new QShortcut(QKeySequence::HelpContents, this);
    tabHelp->setContext(Qt::WidgetWithChildrenShortcut);
    connect(tabHelp, &QShortcut::activated, this, &MainWindow::ShowTabHelp);
    connect(help->addAction("&About"), &QAction::triggered, this, &MainWindow::aboutRequested);

    menus_ = {file, systems, herbs, help};
}

void MainWindow::ConnectNavigation() {
    Navigation& nav = navigation_;
    connect(box_, &QLineEdit::textEdited, this,
            [&nav](const QString& text) { nav.OnBoxTextEdited(text.toStdString()); });
    connect(box_, &QLineEdit::returnPressed, this, [&nav] { nav.OnBoxEnter(); });
    connect(calendar_, &QCalendarWidget::activated, this, [&nav](QDate d) {
        nav.OnCalendarDoubleClicked(MakeDate(d.year(), d.month(), d.day()));
    });
    connect(tabs_, &QTabWidget::currentChanged, this,
            [&nav](int index) { nav.OnTabSwitched(static_cast<Tab>(index)); });
    connect(weekly_, &WeeklyTab::weekButton, this,
            [&nav](int k) { nav.OnWeekButton(static_cast<WeekMove>(k)); });
    connect(selector_, &SelectorTab::weekButton, this,
            [&nav](int k) { nav.OnSelectorWeekButton(static_cast<WeekMove>(k)); });
    connect(selector_, &SelectorTab::pointChosen, this, [&nav] { nav.OnPointChosen(); });
    connect(selector_, &SelectorTab::spanChosen, this, [&nav](int weeks) { nav.OnSelectorSpan(weeks); });
    // Only the weekly table and the selector's openings go into a calendar.
    const auto exportable = [this](int index) {
        exportCalendar_->setEnabled(index == static_cast<int>(Tab::Weekly) ||
                                    index == static_cast<int>(Tab::Selector));
    };
    connect(tabs_, &QTabWidget::currentChanged, this, exportable);
    exportable(tabs_->currentIndex());
    connect(calendarTab_, &CalendarTab::monthChosen, this, [&nav] { nav.OnMonthChosen(); });
    connect(calendarTab_, &CalendarTab::monthStep, this,
            [&nav](int k) { nav.OnMonthStep(static_cast<MonthMove>(k)); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && calendar_->isVisible()) {
        SetCalendarVisible(false);
        return true;
    }
    if (watched == box_ && event->type() == QEvent::MouseButtonRelease) navigation_.OnBoxClicked();
    return QWidget::eventFilter(watched, event);
}

QSize MainWindow::minimumSizeHint() const {
    // Whole tab captions and the current points' block; a smaller room scrolls the window.
    const QFontMetrics metrics(tabs_->tabBar()->font());
    int captions = 0;
    for (int i = 0; i < tabs_->count(); ++i)
        captions += metrics.horizontalAdvance(tabs_->tabText(i)) + twips_(360);
    const int margin = twips_(120);
    return QSize(2 * margin + std::max(captions, twips_(8900)),
                 twips_(360) + twips_(kTabHeight) + twips_(4500) + margin);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The tab control keeps its design place and takes whatever room the window has.
    const QRect design = twips_.Rect(120, 360, 11295, 6810);
    const int margin = twips_(120);
    tabs_->setGeometry(design.x(), design.y(), std::max(0, width() - design.x() - margin),
                       std::max(0, height() - design.y() - margin));
    const int statusLeft = twips_(4800);
    status_->setGeometry(statusLeft, twips_(60), std::max(0, width() - statusLeft - margin),
                         twips_(285));
}

// --- menus -------------------------------------------------------------------------------

void MainWindow::Print() {
    PrintRequest request = navigation_.ShownContent();
    if (hub_ != nullptr && data_ != nullptr) {
        const ViewOptions& options = hub_->Options();
        if (request.viewCode == kViewCurrentPoints && request.current)
            request.notes = CurrentPrintNotes(*request.current, options, data_->tables);
        else if (request.viewCode == kViewPointSelector)
            request.notes = SelectorPrintNotes(options);
        else if (request.week && request.viewCode >= 0 && request.viewCode <= 4)
            request.notes = WeeklyPrintNotes(request.week->week.system, options);
    }
    const std::string why = services_.print.Print(request);
    if (!why.empty()) services_.messages.Information(why);
}

void MainWindow::ExportCalendar() {
    std::optional<Navigation::CalendarFile> file;
    try {
        file = navigation_.ShownCalendar();
    } catch (const std::exception& e) {
        services_.messages.Error(std::string("The calendar file cannot be made: ") + e.what());
        return;
    }
    if (!file) {
        services_.messages.Information(
            "Export to Calendar exports the week shown on the weekly tab, or the openings "
            "listed on the Open Point Selector tab: show one of them first.");
        return;
    }
    std::string name = file->fileName;
    std::replace(name.begin(), name.end(), '/', '-');  // a name, never a path
    const std::string path = chooseSaveFile_(name);
    if (path.empty()) return;  // cancelled
    try {
        // Never over the program's own files, whatever name the dialog was given.
        const auto folder = ProgramFolder();
        WriteOutputFile(path, file->text,
                        ProgramsOwnFiles(folder, ExecutableFolder(), folder / "chronoac.db"));
    } catch (const std::exception& e) {
        services_.messages.Error(std::string("The calendar file was not saved: ") + e.what());
    }
}

void MainWindow::OpenHerbShop() {
    const OpenOutcome outcome =
        OpenWebAddress(services_.urls, services_.settings.herbShop, "herb-shop address");
    if (outcome.result == OpenResult::Failed) herbShop_->setEnabled(false);
    if (outcome.result != OpenResult::Opened) services_.messages.Error(outcome.message);
}

void MainWindow::ShowHelp() {
    const std::string why = services_.help.ShowTopic("copyright1.htm");
    if (!why.empty()) services_.messages.Error(why);
}

void MainWindow::ShowTabHelp() {
    static const char* const kPages[] = {"weekly.htm", "current.htm", "selector.htm",
                                         "calendar.htm"};  // in tab order
    const int tab = tabs_->currentIndex();
    const std::string why = services_.help.ShowTopic(
        tab >= 0 && tab < static_cast<int>(std::size(kPages)) ? kPages[tab] : "copyright1.htm");
    if (!why.empty()) services_.messages.Error(why);
}

void MainWindow::UseViewSettings(SettingsInForce& hub, const ReferenceData* reference) {
    hub_ = &hub;
    data_ = reference;
    settings_->setEnabled(true);
}

void MainWindow::OpenSettings() {
    if (hub_ == nullptr) return;
    std::vector<ZonePlace> places;
    try {
        places = ReadZonePlaces();
    } catch (const std::exception& e) {
        // The list is for picking; the local zone and typed coordinates still serve.
        services_.messages.Information(std::string("The zone list cannot be read: ") + e.what());
    }
    SettingsDialog dialog(hub_->Settings(), std::move(places), hub_->LocalZonePlace(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    std::string why;
    const ViewSettings chosen = dialog.Chosen(&why);
    if (why.empty()) why = hub_->Apply(chosen);
    if (!why.empty()) {
        services_.messages.Error(why);
        return;
    }
    emit viewSettingsChanged();
}

void MainWindow::OnClockTick(const LocalDateTime& now) {
    if (hub_ == nullptr || !shownCurrent_ || !shownCurrent_->solar) return;
    if (const auto solar = hub_->SolarNow(now)) {
        shownCurrent_->solar = solar;
        ShowCurrentNote();
    }
}

void MainWindow::ShowCurrentNote() {
    if (hub_ == nullptr || data_ == nullptr || !shownCurrent_) return;
    QStringList lines;
    for (const std::string& line : CurrentNote(*shownCurrent_, hub_->Options(), data_->tables))
        lines << QString::fromStdString(line);
    current_->SetNote(lines);
}

// --- NavigationView ----------------------------------------------------------------------

void MainWindow::ShowTab(Tab tab) {
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(static_cast<int>(tab));
}

void MainWindow::SetBoxText(const std::string& text) {
    box_->setText(QString::fromStdString(text));
}

void MainWindow::SetStartDateVisible(bool visible) {
    startLabel_->setVisible(visible);
    box_->setVisible(visible);
}

void MainWindow::SetBoxValidity(bool valid, const std::string& status) {
    QPalette p = box_->palette();
    p.setColor(QPalette::Base, valid ? colours::kBox : colours::kInvalid);
    box_->setPalette(p);
    box_->setToolTip(QString::fromStdString(status));
    status_->setText(QString::fromStdString(status));
    status_->setToolTip(QString::fromStdString(status));
    status_->setVisible(!status.empty());
}

void MainWindow::SetCalendarVisible(bool visible) {
    calendar_->setVisible(visible);
    if (visible) calendar_->raise();
}

void MainWindow::SetCalendarDate(Date date) {
    calendar_->setSelectedDate(ToQDate(date));
}

void MainWindow::SetCalendarRange(Date first, Date last) {
    calendar_->setDateRange(ToQDate(first), ToQDate(last));
    calendar_->setToolTip(QString::fromStdString("The calendar table covers " + DateText(first) +
                                                 " to " + DateText(last)));
}

void MainWindow::SetDaylightLabelVisible(bool visible) {
    daylight_->setVisible(visible);
}

void MainWindow::SetWeekButtonsVisible(bool visible) {
    weekly_->SetWeekButtonsVisible(visible);
}

void MainWindow::SetSystemCaption(const std::string& text) {
    weekly_->SetSystemCaption(QString::fromStdString(text));
}

void MainWindow::ShowWeekTable(const WeekTable& table) {
    weekly_->ShowTable(table);
    if (hub_ != nullptr)
        weekly_->SetNote(QString::fromStdString(WeeklyNote(table.week.system, hub_->Options())));
    // The menu checks the system whose table is shown.
    for (const auto& [action, system] : systemActions_) action->setChecked(system == table.week.system);
}

void MainWindow::ShowDayTerms(const std::vector<std::string>& labels) {
    weekly_->ShowDayTerms(labels);
}

void MainWindow::MarkWeek(const WeekMarks& marks) {
    weekly_->Mark(marks);
}

void MainWindow::MarkSelectorItems(const std::vector<std::size_t>& items) {
    selector_->MarkItems(items);
}

void MainWindow::SetMonthStepsEnabled(bool previous, bool next) {
    calendarTab_->SetStepsEnabled(previous, next);
}

void MainWindow::SetClockText(const std::string& text) {
    current_->SetClockText(QString::fromStdString(text));
}

void MainWindow::ShowCurrentPoints(const CurrentPointsView& view) {
    current_->Show(view);
    if (data_ == nullptr) return;
    shownCurrent_ = view;
    ShowCurrentNote();
    QStringList tips;
    for (const std::string& tip :
         CurrentItemTooltips(view, data_->tables, PointIndex(data_->pointReferences)))
        tips << QString::fromStdString(tip);
    current_->SetItemTooltips(tips);
}

void MainWindow::SetPointChooserVisible(bool visible) {
    selector_->SetPointChooserVisible(visible);
}

std::string MainWindow::PointKey() const {
    return selector_->PointKey();
}

void MainWindow::ShowSelectorItems(const std::vector<std::string>& items) {
    selector_->ShowItems(items);
    if (data_ == nullptr || hub_ == nullptr) return;
    selector_->SetReference(QString::fromStdString(
        ChosenPointReference(selector_->PointKey(), PointIndex(data_->pointReferences))));
    selector_->SetNote(QString::fromStdString(SelectorNote(hub_->Options())));
}

std::string MainWindow::MonthChooserText() const {
    return calendarTab_->MonthText();
}
std::string MainWindow::YearChooserText() const {
    return calendarTab_->YearText();
}

void MainWindow::SetMonthChooserText(const std::string& text) {
    calendarTab_->SetMonthText(QString::fromStdString(text));
}

void MainWindow::SetYearChooserText(const std::string& text) {
    calendarTab_->SetYearText(QString::fromStdString(text));
}

void MainWindow::ShowMonth(const MonthView& month) {
    calendarTab_->Show(month);
}

void MainWindow::MarkMonthDay(std::optional<MonthGridCell> cell) {
    calendarTab_->MarkToday(cell);
}

void MainWindow::ShowError(const std::string& message) {
    services_.messages.Error(message);
}

}  // namespace orv::app
