#pragma once
// The weekly tab: the chosen system's week table. It holds the week state the program stores
// (StartDate, EndDate, the chosen System, the daylight offset); the other tabs' routines
// leave their week in it through the coordinator, as they always have.

#include <optional>
#include <string>
#include <vector>

#include "presenter_host.h"
#include "print_service.h"
#include "views/week_marks.h"
#include "weekly/week_table.h"

namespace orv::app {

struct WeekState {
    Date start{};
    Date end{};
    System system = System::HeavenlyStem;
    int daylightOffset = 0;

    void SetWeekOf(Date d);  // Sunday to Saturday of d
};

class WeeklyPresenter {
  public:
    explicit WeeklyPresenter(PresenterHost& host) : host_(host) {}

    WeekState& State() { return state_; }
    const WeekState& State() const { return state_; }

    void Forget();  // a new window has shown nothing yet
    // The week buttons and the box: a channel table is the same every week.
    void ShowControls(System system);
    // Fills the state's week of the chosen system and shows it; a fill that moved the week
    // writes the box, whose handling may show the moved week itself.
    void Fill();
    // Moves the week and writes the box; a week outside the calendar table throws and the
    // state stays.
    void Move(WeekMove move);
    // Counts the weeks shown, so that a caller sees whether a nested handling showed one.
    int WeeksShown() const { return weeksShown_; }
    void RefreshMarks(const LocalDateTime& now);

    void AddTo(PrintRequest& request) const;  // the shown table and its days' terms
    std::optional<CalendarFile> Calendar() const;

  private:
    void Show(WeekTable table);

    PresenterHost& host_;
    WeekState state_;
    std::optional<WeekTable> shownWeek_;
    std::vector<std::string> shownDayTerms_;  // the solar terms under its day headings
    int weeksShown_ = 0;
    std::optional<WeekMarks> weekMarks_;  // as last sent to the view
};

// The Sunday that starts the week of d.
Date SundayOf(Date d);
// 1 for Sunday .. 7 for Saturday.
int WeekdayNumber(Date d);

}  // namespace orv::app
