#pragma once
// The current-points tab: the points open now, refreshed as the clock runs on.

#include <optional>
#include <string>

#include "presenter_host.h"
#include "print_service.h"
#include "views/current_points.h"

namespace orv::app {

class CurrentPresenter {
  public:
    explicit CurrentPresenter(PresenterHost& host) : host_(host) {}

    void Forget();  // a new window has shown nothing and seen no tick yet
    // Off the default time basis the periods end on any minute: the points are then
    // refreshed when a shown opening's span ends (or at midnight), not on the clock's fifths.
    void SetRefreshFollowsSpans(bool on) { followSpans_ = on; }

    // Shows the points of now and writes the calendar's choosers to now's month; returns
    // the week the routine leaves.
    LeftWeek Run();
    // Each tick: the clock's text.
    void ShowClock(const LocalDateTime& now);
    // Whether the shown points are due again at this tick (each tick is looked at once).
    bool DueAt(const LocalDateTime& now, int daylightOffset);

    void AddTo(PrintRequest& request) const;  // the shown points and the clock's text

  private:
    static std::string HeaderClockText(const LocalDateTime& now);
    PresenterHost& host_;
    std::optional<CurrentPointsView> shown_;
    std::string clockText_;
    std::optional<LocalDateTime> lastTick_;
    bool followSpans_ = false;
    std::optional<LocalDateTime> nextRefresh_;  // of the shown points, see above
};

}  // namespace orv::app
