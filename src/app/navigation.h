#pragma once
// The navigation controller of the main window: it owns the displayed week (StartDate,
// EndDate), the chosen system and the view the state names (together the stored
// TechniqueIndex), handles every event that changes them and runs the routine of the shown
// tab. The start-date box is written from a date; its text is read only where the user
// typed it.
//
// Handlers nest as the window's events do: writing the start-date box runs the box's change
// handling at once, and selecting a tab from code runs the tab switch at once.
//
// Failures: a box text that is not a date recomputes nothing; the box is marked and the
// status line says why. Any other failure (orv::Error from a view routine) is shown through
// NavigationView::ShowError and the view keeps its last good content. During Activate a
// failure propagates instead, so that the caller can close the program with its message.
//
// The controller outlives the main window: StartDate survives an About round trip (the
// window is detached, a new one attached, then Load and Activate run again).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calendar/utc_offset.h"
#include "clock.h"
#include "navigation_view.h"
#include "print_service.h"
#include "view_engine.h"

namespace orv::app {

class Navigation {
  public:
    explicit Navigation(const Clock& clock) : clock_(clock) {}

    // A freshly created main window, showing `shownTab`, and the engine over its data.
    void Attach(NavigationView& view, ViewEngine& engine, Tab shownTab);
    void Detach();
    bool Attached() const { return view_ != nullptr; }

    void Load();      // the start week
    void Activate();  // throws what fails, see above

    // User events.
    void OnBoxTextEdited(const std::string& text);  // typing in the start-date box
    void OnBoxClicked();                            // shows the calendar pop-up
    void OnBoxEnter();                              // Enter in the start-date box
    void OnCalendarDoubleClicked(Date date);
    void OnTabSwitched(Tab tab);
    void OnSelectSystem(System system);  // a system that is not registered does nothing
    void OnWeekButton(WeekMove move);          // weekly tab
    void OnSelectorWeekButton(WeekMove move);  // selector tab
    void OnPointChosen();
    void OnSelectorSpan(int weeks);  // the selector's span: 1, 2, 4 or 12 weeks
    void OnMonthChosen();  // in the month or the year chooser
    void OnMonthStep(MonthMove move);  // the calendar tab's buttons
    void OnTick(const LocalDateTime& now);  // now on the views' clock (InViewZone)
    // After the about box: back to the tab and the system the user left (Activate shows
    // Current Open Points and the first system).
    void ReturnTo(Tab tab, System system);
    // A reading of the clock on the views' zone: the place's chosen in Settings, else the
    // system's.
    LocalDateTime InViewZone(const ClockReading& reading) const;
    // The view options changed (the settings dialog): the shown view is computed again.
    void OnViewOptionsChanged();
    // Off the default time basis the periods end on any minute: the current points are then
    // refreshed when a shown opening's span ends (or at midnight), not on the clock's fifths.
    void SetRefreshFollowsSpans(bool on) { followSpans_ = on; }

    Date StartDate() const { return start_; }
    Date EndDate() const { return end_; }
    System ChosenSystem() const { return system_; }
    // The view the state names while a tab other than the weekly one has it; empty while it
    // names the chosen system's week.
    std::optional<View> StateView() const { return stateView_; }
    // The stored number of the state: the system's, or the view's code (5, 6, -1).
    int TechniqueIndex() const;
    int DaylightOffset() const { return daylightOffset_; }
    Tab ShownTab() const { return shownTab_; }
    const std::string& BoxText() const { return boxText_; }
    std::optional<Date> BoxDate() const { return boxDate_; }  // empty: not a date

    // The content of the shown tab, for File > Print.
    PrintRequest ShownContent() const;

    // The calendar file of the shown tab, for File > Export to Calendar: the weekly tab's
    // week, or the selector's point over its span. Nothing for the other tabs or before
    // anything was shown; throws orv::Error when the events cannot be made.
    struct CalendarFile {
        std::string fileName;  // suggested, e.g. "ST36 Zusanli 2004-06-06.ics"
        std::string text;
    };
    std::optional<CalendarFile> ShownCalendar() const;
    int SelectorDays() const { return selectorDays_; }

  private:
    // The steps of the handlers; they may nest and they throw.
    void BoxChanged();
    void WriteBox(Date date);
    void SelectTab(Tab tab);
    void TabSwitch();
    void DispatchFromBox();
    void DispatchViewTab(bool runSelector);
    void ShowSystemControls(System system);
    void ShowWeek(WeekTable table);
    void RefreshMarks(const LocalDateTime& now);  // today's column, the next opening
    YearMonth ChosenMonth() const;  // throws Error(Input) for chooser texts that are none
    void MoveWeek(WeekMove move);

    // The view routines with the state changes they make.
    void RunFillingForm();
    void RunCurrentPoints();
    void RunFindingPoints();
    void RunChineseCalendar();

    // The box's date when it is one the views can show; otherwise marks the box.
    std::optional<Date> UsableBoxDate();
    bool Registered(System system) const;
    System FirstSystem() const;
    std::string SystemCaption(System system) const;
    std::string StateName() const;  // Tec's name of the system or of the view
    Date Today() const;
    LocalDateTime Now() const { return InViewZone(clock_.Now()); }
    // The instant of a reading of the views' clock.
    std::chrono::sys_seconds InstantOf(const LocalDateTime& now) const;

    // Runs one user event: its failures become a message (once per event).
    template <class F>
    void Guarded(F&& step);
    void Report(const std::string& message);

    const Clock& clock_;
    NavigationView* view_ = nullptr;
    ViewEngine* engine_ = nullptr;
    std::vector<SystemChoice> systems_;
    std::array<std::string, 13> monthNames_{};
    DateSpan span_;  // the start dates the calendar table covers
    MonthSpan months_;  // the months the calendar tab offers

    bool startSet_ = false;
    Date start_{};
    Date end_{};
    System system_ = System::HeavenlyStem;
    std::optional<View> stateView_;
    int daylightOffset_ = 0;
    std::string boxText_;
    std::optional<Date> boxDate_;  // the date written, or the one the user typed
    Tab shownTab_ = Tab::Current;
    std::optional<LocalDateTime> lastTick_;
    bool followSpans_ = false;
    std::optional<LocalDateTime> nextRefresh_;  // of the shown current points, see above
    bool activating_ = false;
    int depth_ = 0;             // nesting of user events
    std::string lastReported_;  // within the current user event

    // The last good content of each tab (for printing).
    std::optional<WeekTable> shownWeek_;
    std::vector<std::string> shownDayTerms_;  // the solar terms under its day headings
    int weeksShown_ = 0;  // tells a fill whether the box handling it ran showed a week
    std::optional<CurrentPointsView> shownCurrent_;
    std::string clockText_;
    std::vector<std::string> shownSelector_;
    std::vector<std::vector<TimeSpan>> shownSelectorSpans_;
    std::optional<WeekMarks> weekMarks_;                  // as last sent to the view
    std::optional<std::vector<std::size_t>> nextItems_;  // as last sent to the view
    std::string shownKey_;
    Date shownSelectorStart_{};
    int selectorDays_ = 7;        // the span the selector searches
    int shownSelectorDays_ = 7;   // the span of the shown items
    std::optional<MonthView> shownMonth_;
    std::optional<MonthGridCell> todayCell_;  // as marked in the shown month
    std::string shownMonthText_, shownYearText_;
};

// The month `delta` months after m (before it for a negative delta); empty outside span.
std::optional<YearMonth> StepMonth(YearMonth m, int delta, const MonthSpan& span);

// The Sunday that starts the week of d.
Date SundayOf(Date d);
// 1 for Sunday .. 7 for Saturday.
int WeekdayNumber(Date d);

}  // namespace orv::app
