/*
 * Searches the chosen point's openings and remembers what the list shows, so that marking,
 * printing and the calendar file work from the same result. Run reads the point and date from the
 * host, asks the engine, fills the view and then stores the result in the shown fields. These are
 * kept apart from days_, the span for the next search, which may already differ from the one on
 * display. RefreshMarks can be called repeatedly as time passes and updates the view only when the
 * next opening changes.
 */
#include "selector_presenter.h"

#include <QCoreApplication>
#include <algorithm>

#include "common/error.h"
#include "views/point_selector.h"

namespace orv::app {

using std::chrono::days;

// The point, start and span stay as they were; the empty item list alone is enough for Calendar to
// offer no file.
void SelectorPresenter::Forget() {
    shownItems_.clear();
    shownSpans_.clear();
    nextItems_.reset();
}

// Takes effect at the next Run. Out-of-range values are pulled to the nearest limit: 0 weeks gives
// 7 days, 60 weeks gives 364.
void SelectorPresenter::SetSpan(int weeks) {
    days_ = 7 * std::clamp(weeks, 1, 52);
}

std::optional<LeftWeek> SelectorPresenter::Run() {
    NavigationView& view = host_.Window();
    const std::string key = view.PointKey();
    const auto date = host_.UsableBoxDate();
    if (!date) {
        // Without a date nothing is searched; another point's results do not stay under
        // this point's name.
        if (key != shownKey_) {
            shownItems_.clear();
            shownSpans_.clear();
            nextItems_.reset();
            shownKey_ = key;
            view.ShowSelectorItems(shownItems_);
        }
        return std::nullopt;
    }
    // A span past the table's end is refused with the day it lacks, before any search.
    const DateSpan& span = host_.StartDates();
    const Date lastDay = *date + days{days_ - 1};
    // Tests the first day of the last week, because the table is held by week starts. Two weeks
    // from 1 June end on 14 June, so 8 June must be in the table. Throwing here leaves the list
    // and the shown fields untouched.
    if (days_ > 7 && !span.Holds(lastDay - days{6})) {
        throw RangeError(QCoreApplication::translate(
                             "orv::app::SelectorPresenter",
                             "The %1 weeks from %2 run past the calendar table, which ends with "
                             "the week of %3.")
                             .arg(days_ / 7)
                             .arg(QString::fromStdString(DateText(*date)),
                                  QString::fromStdString(DateText(span.last)))
                             .toStdString());
    }
    SelectorResult result = days_ == 7 ? host_.Engine().SelectorLines(*date, key)
                                       : host_.Engine().SelectorLinesOver(*date, days_, key);
    // The week left behind is the first one, however long the span searched.
    const LeftWeek left{*date, *date + days{6}, result.DaylightOffset};
    view.SetDaylightLabelVisible(result.DaylightOffset != 0);
    view.ShowSelectorItems(result.items);
    shownItems_ = std::move(result.items);
    shownSpans_ = std::move(result.spans);
    // The view has just been given new lines, so the marks last sent no longer apply; forgetting
    // them makes the next RefreshMarks send its result even if the indices are the same.
    nextItems_.reset();
    host_.RefreshMarks(host_.Now());
    shownKey_ = key;
    shownStart_ = *date;
    shownDays_ = days_;
    return left;
}

void SelectorPresenter::RefreshMarks(const LocalDateTime& now) {
    if (shownItems_.empty() && !nextItems_) return;
    std::vector<std::size_t> next = NextOpeningItems(shownSpans_, host_.InstantOf(now));
    // An unset nextItems_ differs even from an empty result, so the first call after a search that
    // found items does reach the view. Later calls with the same result do not, which spares the
    // list needless repainting and scrolling.
    if (next != nextItems_) {
        nextItems_ = next;
        host_.Window().MarkSelectorItems(next);
    }
}

// Takes the span and point of the items on display, not days_ or the chooser's present text, so
// the printed heading matches the printed lines.
void SelectorPresenter::AddTo(PrintRequest& request) const {
    request.selectorItems = shownItems_;
    request.pointKey = shownKey_;
    request.selectorStart = shownStart_;
    request.selectorDays = shownDays_;
}

std::optional<CalendarFile> SelectorPresenter::Calendar() const {
    if (shownKey_.empty() || shownItems_.empty()) return std::nullopt;
    const std::string name = shownKey_ + " " + IsoDateText(shownStart_) + ".ics";
    // The engine is given the shown start, span and point, so the file covers the same search as
    // the list.
    return CalendarFile{name, host_.Engine().PointCalendar(shownStart_, shownDays_, shownKey_)};
}

}  // namespace orv::app
