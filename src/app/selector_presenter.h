#pragma once
// The open point selector: the chosen point's openings from the box's date over a span of
// weeks, with the next one from now marked.

#include <optional>
#include <string>
#include <vector>

#include "presenter_host.h"
#include "print_service.h"

namespace orv::app {

class SelectorPresenter {
  public:
    explicit SelectorPresenter(PresenterHost& host) : host_(host) {}

    void Forget();            // a new window lists nothing yet
    void SetSpan(int weeks);  // clamped to 1..52 weeks
    int Days() const { return days_; }

    // Searches the chosen point from the box's date and returns the week it leaves; without
    // a usable date nothing is searched (empty). Throws for a span past the table.
    std::optional<LeftWeek> Run();
    void RefreshMarks(const LocalDateTime& now);

    void AddTo(PrintRequest& request) const;  // the shown items, their point, start and span
    std::optional<CalendarFile> Calendar() const;

  private:
    PresenterHost& host_;
    int days_ = 7;  // the span searched
    std::string shownKey_;
    Date shownStart_{};
    int shownDays_ = 7;  // the span of the shown items
    std::vector<std::string> shownItems_;
    std::vector<std::vector<TimeSpan>> shownSpans_;
    std::optional<std::vector<std::size_t>> nextItems_;  // as last sent to the view
};

}  // namespace orv::app
