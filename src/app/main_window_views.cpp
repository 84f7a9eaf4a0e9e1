/*
 * Turns the calls of Navigation into changes of the window's widgets: values arrive as std::string
 * and Date, become QString and QDate here, and go on to the tab widgets or straight to the date
 * box and its calendar. Most methods only forward, because the decisions are taken in Navigation.
 * The current-points and selector views and the week table also get notes built from the hub's
 * options, and these steps are skipped while hub_ or data_ is null. The last current-points view
 * is kept in shownCurrent_, so that a clock tick can renew its note without a new computation of
 * the points.
 */
#include "main_window.h"

// What the tabs show: the main window's side of NavigationView, with the notes and tooltips
// the view settings add.

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <algorithm>

#include "calendar_tab.h"
#include "current_points_tab.h"
#include "messages.h"
#include "selector_tab.h"
#include "view_settings.h"
#include "weekly_tab.h"

namespace orv::app {

namespace {

QDate ToQDate(Date d) {
    return QDate(YearOf(d), MonthOf(d), DayOf(d));
}

}  // namespace

void MainWindow::OnClockTick(const LocalDateTime& now) {
    // A shown view without a solar value never gains one here; only a value already on show is
    // renewed.
    if (hub_ == nullptr || !shownCurrent_ || !shownCurrent_->solar) return;
    // When SolarNow yields nothing, the note keeps the last value.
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
    // Without the block, setCurrentIndex would emit currentChanged for a switch made by code.
    // Navigation::SelectTab runs TabSwitch itself right after this call.
    const QSignalBlocker block(tabs_);
    // The enumerators of Tab must keep the order of the pages in tabs_.
    tabs_->setCurrentIndex(static_cast<int>(tab));
}

void MainWindow::SetBoxText(const std::string& text) {
    box_->setText(QString::fromStdString(text));
}

void MainWindow::SetStartDateVisible(bool visible) {
    startLabel_->setVisible(visible);
    box_->setVisible(visible);
}

// A valid box may still carry a status: after Enter on a date outside the table, Navigation writes
// the old date back and passes true with the reason, so the colour is normal while the text stays.
// An empty status hides the line.
void MainWindow::SetBoxValidity(bool valid, const std::string& status) {
    QPalette p = box_->palette();
    p.setColor(QPalette::Base, valid ? Colours().box : Colours().invalid);
    box_->setPalette(p);
    box_->setToolTip(QString::fromStdString(status));
    status_->setText(QString::fromStdString(status));
    status_->setToolTip(QString::fromStdString(status));
    status_->setVisible(!status.empty());
}

void MainWindow::SetCalendarVisible(bool visible) {
    if (visible) {
        // Under the box it belongs to, inside the window.
        QPoint at(box_->geometry().left(), box_->geometry().bottom() + 2);
        // A pop-up 250 wide at x = 700 in a window 800 wide moves left to 550. The inner max keeps
        // the upper bound at 0 when the window is narrower than the pop-up, since std::clamp needs
        // low <= high.
        at.setX(std::clamp(at.x(), 0, std::max(0, width() - calendar_->width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, height() - calendar_->height())));
        calendar_->move(at);
    }
    calendar_->setVisible(visible);
    // Raised so that sibling widgets do not cover it.
    if (visible) calendar_->raise();
}

void MainWindow::SetCalendarDate(Date date) {
    calendar_->setSelectedDate(ToQDate(date));
}

void MainWindow::SetCalendarRange(Date first, Date last) {
    calendar_->setDateRange(ToQDate(first), ToQDate(last));
    calendar_->setToolTip(tr("The calendar table covers %1 to %2")
                              .arg(QString::fromStdString(DateText(first)),
                                   QString::fromStdString(DateText(last))));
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
    // The table is shown even without a hub; only the note depends on it.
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
    // Stored before ShowCurrentNote, which reads shownCurrent_ and not the argument.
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
    // The reference follows the key that the chooser holds now, so it is renewed together with the
    // list.
    selector_->SetReference(QString::fromStdString(
        ChosenPointReference(selector_->PointKey(), PointIndex(data_->pointReferences))));
    selector_->SetNote(QString::fromStdString(SelectorNote(hub_->Options())));
}

std::string MainWindow::MonthChooserText() const {
    return calendarTab_->MonthText();
}
std::optional<int> MainWindow::ChosenYear() const {
    return calendarTab_->Year();
}

void MainWindow::SetMonthChooserText(const std::string& text) {
    calendarTab_->SetMonthText(QString::fromStdString(text));
}

void MainWindow::SetChosenYear(int year) {
    calendarTab_->SetYear(year);
}

void MainWindow::ShowMonth(const MonthView& month) {
    calendarTab_->Show(month);
}

void MainWindow::MarkMonthDay(std::optional<MonthGridCell> cell) {
    calendarTab_->MarkToday(cell);
}

void MainWindow::ShowError(const std::string& message) {
    // With MessageBoxes as the service this blocks until the user closes the box.
    services_.messages.Error(message);
}

}  // namespace orv::app
