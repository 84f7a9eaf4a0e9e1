#pragma once
// The Chinese calendar tab: the month the choosers name, with today's cell marked. The
// presenter keeps months and years as numbers; the view writes and reads the choosers'
// texts (the month by the names the core gives).

#include <array>
#include <optional>
#include <string>

#include "presenter_host.h"
#include "print_service.h"

namespace orv::app {

class CalendarPresenter {
  public:
    explicit CalendarPresenter(PresenterHost& host) : host_(host) {}

    // The month names and the months the table covers, from a new window's engine.
    void Attach();
    // Writes the choosers; a month outside 1..12 leaves the month chooser as it is.
    void WriteChoosers(int year, int month);
    // Shows the month the choosers name and returns its first shown day (the stored
    // StartDate); throws Error(Input) for choosers that name none.
    Date Run();
    // Writes the choosers to the month the button asks for; false at the end of the table
    // (its button is off already) or for choosers that name no month (throws).
    bool Step(MonthMove move);
    void RefreshMarks(const LocalDateTime& now);

    void AddTo(PrintRequest& request) const;  // the shown month and its choosers' texts

  private:
    YearMonth Chosen() const;

    PresenterHost& host_;
    std::array<std::string, 13> monthNames_{};
    MonthSpan months_;  // the months the tab offers
    std::optional<MonthView> shown_;
    std::optional<YearMonth> shownMonth_;     // the choosers' month when it was shown
    std::optional<MonthGridCell> todayCell_;  // as marked in the shown month
};

// The month `delta` months after m (before it for a negative delta); empty outside span.
std::optional<YearMonth> StepMonth(YearMonth m, int delta, const MonthSpan& span);

}  // namespace orv::app
