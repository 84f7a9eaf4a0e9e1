#pragma once
// The navigation controller of the main window: the coordinator of the four tab presenters
// (weekly_presenter.h, current_presenter.h, selector_presenter.h, calendar_presenter.h). It
// owns the start-date box, the shown tab and the View that names the state on another tab,
// routes every event to the presenter it concerns and leaves each routine's week in the
// stored state (StartDate, EndDate, the chosen system: the weekly presenter's). The box is
// written from a date; its text is read only where the user typed it.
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

#include <optional>
#include <string>
#include <vector>

#include "calendar/utc_offset.h"
#include "calendar_presenter.h"
#include "clock.h"
#include "current_presenter.h"
#include "navigation_view.h"
#include "presenter_host.h"
#include "print_service.h"
#include "selector_presenter.h"
#include "view_engine.h"
#include "weekly_presenter.h"

namespace orv::app {

class Navigation : private PresenterHost {
  public:
    explicit Navigation(const Clock& clock)
        : clock_(clock), weekly_(*this), current_(*this), selector_(*this), calendar_(*this) {}
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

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
    void SetRefreshFollowsSpans(bool on) { current_.SetRefreshFollowsSpans(on); }

    Date StartDate() const { return weekly_.State().start; }
    Date EndDate() const { return weekly_.State().end; }
    System ChosenSystem() const { return weekly_.State().system; }
    // The view the state names while a tab other than the weekly one has it; empty while it
    // names the chosen system's week.
    std::optional<View> StateView() const { return stateView_; }
    // The stored number of the state: the system's, or the view's code (5, 6, -1).
    int TechniqueIndex() const;
    int DaylightOffset() const { return weekly_.State().daylightOffset; }
    Tab ShownTab() const { return shownTab_; }
    const std::string& BoxText() const { return boxText_; }
    std::optional<Date> BoxDate() const { return boxDate_; }  // empty: not a date

    // The content of the shown tab, for File > Print.
    PrintRequest ShownContent() const;

    // The calendar file of the shown tab, for File > Export to Calendar: the weekly tab's
    // week, or the selector's point over its span. Nothing for the other tabs or before
    // anything was shown; throws orv::Error when the events cannot be made.
    using CalendarFile = orv::app::CalendarFile;
    std::optional<CalendarFile> ShownCalendar() const;
    int SelectorDays() const { return selector_.Days(); }

  private:
    // The steps of the handlers; they may nest and they throw.
    void BoxChanged();
    void SelectTab(Tab tab);
    void TabSwitch();
    void DispatchFromBox();
    void DispatchViewTab(bool runSelector);
    void ShowSystem(System system);  // the weekly tab's caption and controls for it

    // The presenters' routines, with the state each leaves behind.
    void FillShownWeek() { weekly_.Fill(); }
    void RunCurrentPoints();
    void ShowSelectorLines();
    void RunChineseCalendar();
    void Leave(const LeftWeek& week);  // a week left by a routine other than the weekly one

    bool Registered(System system) const;
    System FirstSystem() const;
    std::string StateName() const;  // Tec's name of the system or of the view

    // PresenterHost
    NavigationView& Window() override { return *view_; }
    ViewEngine& Engine() override { return *engine_; }
    LocalDateTime Now() const override { return InViewZone(clock_.Now()); }
    std::chrono::sys_seconds InstantOf(const LocalDateTime& now) const override;
    const DateSpan& StartDates() const override { return span_; }
    std::optional<Date> UsableBoxDate() override;
    void WriteBox(Date date) override;
    void RefreshMarks(const LocalDateTime& now) override;
    void WriteMonthChoosers(int year, int month) override;
    std::string SystemCaption(System system) const override;

    // Runs one user event: its failures become a message (once per event).
    template <class F>
    void Guarded(F&& step);
    void Report(const std::string& message);

    const Clock& clock_;
    NavigationView* view_ = nullptr;
    ViewEngine* engine_ = nullptr;
    std::vector<SystemChoice> systems_;
    DateSpan span_;  // the start dates the calendar table covers

    WeeklyPresenter weekly_;
    CurrentPresenter current_;
    SelectorPresenter selector_;
    CalendarPresenter calendar_;

    bool startSet_ = false;
    std::optional<View> stateView_;
    std::string boxText_;
    std::optional<Date> boxDate_;  // the date written, or the one the user typed
    Tab shownTab_ = Tab::Current;
    bool activating_ = false;
    int depth_ = 0;             // nesting of user events
    std::string lastReported_;  // within the current user event
};

}  // namespace orv::app
