#pragma once
// The main window: the start-date box above the four view tabs, the calendar pop-up, and the
// menus that the frame shows while this window is active. It only assembles: the tabs draw
// their views, the navigation controller decides what is shown.

#include <functional>
#include <QList>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "window_style.h"
#include "navigation_view.h"
#include "view_engine.h"

class QAction;
class QCalendarWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;

namespace orv {
struct ReferenceData;
}

namespace orv::app {

class CalendarTab;
class CurrentPointsTab;
class HelpService;
class Messages;
class Navigation;
class PrintService;
class SelectorTab;
class UrlOpener;
class SettingsInForce;
class WeeklyTab;
struct AppSettings;

using SaveFileChooser = std::function<std::string(const std::string& suggestedName)>;
// The caption with "&" before its first letter that `taken` (lower-case letters) does not
// hold yet; that letter is added to `taken`. A caption without a free letter stays as it is.
std::string WithMnemonic(const std::string& caption, std::string& taken);

// What the menus act on.
struct MenuServices {
    HelpService& help;
    UrlOpener& urls;
    PrintService& print;
    Messages& messages;
    const AppSettings& settings;
};

class MainWindow : public QWidget, public NavigationView {
    Q_OBJECT
  public:
    MainWindow(const Twips& twips, const ChooserLists& lists, Navigation& navigation,
               MenuServices services, QWidget* parent = nullptr);

    // The menus, in menu-bar order: File, Select System, Order Herbs, Help.
    QList<QMenu*> Menus() const { return menus_; }

    QTabWidget* Tabs() const { return tabs_; }
    WeeklyTab* Weekly() const { return weekly_; }
    CurrentPointsTab* Current() const { return current_; }
    SelectorTab* Selector() const { return selector_; }
    CalendarTab* Calendar() const { return calendarTab_; }
    QLineEdit* StartDateBox() const { return box_; }
    QLabel* StatusLine() const { return status_; }
    QAction* HerbShopAction() const { return herbShop_; }
    QAction* ExportCalendarAction() const { return exportCalendar_; }
    // Asks where to save a file, given the suggested name; "" when the user cancels. By
    // default a file dialog; tests answer without one.
    void SetSaveFileChooser(SaveFileChooser chooser) { chooseSaveFile_ = std::move(chooser); }
    QCalendarWidget* CalendarPopUp() const { return calendar_; }
    QAction* SettingsAction() const { return settings_; }

    // The view settings in force and the reference data the views were made from: the views
    // name the settings off their default and give each point's reference as its tooltip.
    // Without this call (data null) the views are shown as they always were.
    void UseViewSettings(SettingsInForce& hub, const ReferenceData* reference);
    // Each second: the solar time of the current-points header follows the clock.
    void OnClockTick(const LocalDateTime& now);
    QSize minimumSizeHint() const override;

    // NavigationView
    void ShowTab(Tab tab) override;
    void SetBoxText(const std::string& text) override;
    void SetStartDateVisible(bool visible) override;
    void SetBoxValidity(bool valid, const std::string& status) override;
    void SetCalendarVisible(bool visible) override;
    void SetCalendarDate(Date date) override;
    void SetCalendarRange(Date first, Date last) override;
    void SetDaylightLabelVisible(bool visible) override;
    void SetWeekButtonsVisible(bool visible) override;
    void SetSystemCaption(const std::string& text) override;
    void ShowWeekTable(const WeekTable& table) override;
    void ShowDayTerms(const std::vector<std::string>& labels) override;
    void MarkWeek(const WeekMarks& marks) override;
    void SetClockText(const std::string& text) override;
    void ShowCurrentPoints(const CurrentPointsView& view) override;
    void SetPointChooserVisible(bool visible) override;
    std::string PointKey() const override;
    void ShowSelectorItems(const std::vector<std::string>& items) override;
    void MarkSelectorItems(const std::vector<std::size_t>& items) override;
    std::string MonthChooserText() const override;
    std::optional<int> ChosenYear() const override;
    void SetMonthChooserText(const std::string& text) override;
    void SetChosenYear(int year) override;
    void ShowMonth(const MonthView& month) override;
    void MarkMonthDay(std::optional<MonthGridCell> cell) override;
    void SetMonthStepsEnabled(bool previous, bool next) override;
    void ShowError(const std::string& message) override;

  signals:
    void exitRequested();
    void aboutRequested();
    // File > Settings was confirmed and the hub holds the new settings.
    void viewSettingsChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildTopControls();
    void BuildTabs(const ChooserLists& lists);
    void BuildMenus(const std::vector<SystemChoice>& systemChoices);
    void ConnectNavigation();
    void Print();
    void ExportCalendar();
    void OpenHerbShop();
    void ShowHelp();
    void ShowTabHelp();
    void OpenSettings();
    void ShowCurrentNote();
    // The point a key ("ST36 Zusanli") names, as the views write it under the names setting.
    std::string ShownPointName(const std::string& key) const;
    void ShowPointNames();  // in the selector's chooser

    Twips twips_;
    Navigation& navigation_;
    MenuServices services_;

    QLabel* startLabel_ = nullptr;         // Label1(1)
    QLineEdit* box_ = nullptr;             // Text2(0)
    QLabel* daylight_ = nullptr;           // DaylightSavingsTime
    QLabel* status_ = nullptr;             // why the box text is refused
    QCalendarWidget* calendar_ = nullptr;  // Calendar1
    QTabWidget* tabs_ = nullptr;           // SSTab1
    WeeklyTab* weekly_ = nullptr;
    CurrentPointsTab* current_ = nullptr;
    SelectorTab* selector_ = nullptr;
    CalendarTab* calendarTab_ = nullptr;
    QList<QMenu*> menus_;
    QAction* herbShop_ = nullptr;
    QAction* exportCalendar_ = nullptr;
    SaveFileChooser chooseSaveFile_;
    QAction* settings_ = nullptr;  // File > Settings
    SettingsInForce* hub_ = nullptr;
    const ReferenceData* data_ = nullptr;
    std::optional<CurrentPointsView> shownCurrent_;  // for the header's solar time
    std::vector<std::pair<QAction*, System>> systemActions_;
};

}  // namespace orv::app
