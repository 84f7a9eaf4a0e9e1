/*
 * Keeps the chosen week and the table last shown, and passes both between the host's engine and
 * its window. Fill gets a table from the engine and hands it to Show, which updates the window and
 * stores the table; marks, print requests and the calendar file are then served from that stored
 * copy. Move changes the dates and writes the box, but does not itself call Fill.
 */
#include "weekly_presenter.h"

#include <QCoreApplication>

#include "common/error.h"

namespace orv::app {

using std::chrono::days;

int WeekdayNumber(Date d) {
    // c_encoding runs from 0 for Sunday to 6 for Saturday, hence the added 1.
    return static_cast<int>(std::chrono::weekday{d}.c_encoding()) + 1;
}

Date SundayOf(Date d) {
    return d - days{WeekdayNumber(d) - 1};
}

void WeekState::SetWeekOf(Date d) {
    start = SundayOf(d);
    end = start + days{6};
}

void WeeklyPresenter::Forget() {
    shownWeek_.reset();
    weekMarks_.reset();
}

void WeeklyPresenter::ShowControls(System system) {
    const bool shown = InfoOf(system).grid != GridKind::ChannelTable;
    host_.Window().SetWeekButtonsVisible(shown);
    host_.Window().SetStartDateVisible(shown);
}

void WeeklyPresenter::Move(WeekMove move) {
    const WeekState old = state_;
    switch (move) {
        case WeekMove::Previous:
            state_.start -= days{7};
            state_.end = state_.start + days{6};
            break;
        case WeekMove::Current: {
            const Date today = host_.Today();
            // On a Wednesday (4) this is today - 4 + 7, three days on; on a Saturday (7) it is
            // today itself.
            state_.end = today - days{WeekdayNumber(today)} + days{7};  // this week's Saturday
            state_.start = state_.end - days{6};
            break;
        }
        case WeekMove::Next:
            state_.start += days{7};
            state_.end = state_.start + days{6};
            break;
    }
    const DateSpan& span = host_.StartDates();
    if (!span.Holds(state_.start)) {
        // The refused date is kept for the message, then both dates go back before the throw; the
        // box has not been written yet.
        const Date refused = state_.start;
        state_.start = old.start;
        state_.end = old.end;
        throw RangeError(QCoreApplication::translate(
                             "orv::app::WeeklyPresenter",
                             "The week of %1 is outside the calendar table: it covers the weeks "
                             "from %2 to %3.")
                             .arg(QString::fromStdString(DateText(refused)),
                                  QString::fromStdString(DateText(span.first)),
                                  QString::fromStdString(DateText(span.last)))
                             .toStdString());
    }
    host_.WriteBox(state_.start);
}

void WeeklyPresenter::Fill() {
    FillOutcome filled = host_.Engine().FillWithRecovery(state_.start, state_.end, state_.system);
    if (filled.movedTo) {
        // The week moved to the seven days that end on EndDate: the box follows it, and its
        // change handling (the zone's values for the new date) shows that week.
        state_.start = *filled.movedTo;
        // If the box's handling showed a week during WriteBox, the count has moved on, and showing
        // filled.table as well would replace that newer result.
        const int shownBefore = weeksShown_;
        host_.WriteBox(state_.start);
        if (weeksShown_ != shownBefore) return;
    }
    Show(std::move(filled.table));
}

void WeeklyPresenter::Show(WeekTable table) {
    ++weeksShown_;
    NavigationView& view = host_.Window();
    state_.daylightOffset = table.DaylightOffset;
    view.SetDaylightLabelVisible(table.daylightLabelVisible);
    view.ShowWeekTable(table);
    // Cleared first, so that a channel table or a week without days doesn't leave the previous
    // week's terms for AddTo.
    shownDayTerms_.clear();
    if (InfoOf(table.week.system).grid == GridKind::DayColumns && !table.week.days.empty()) {
        shownDayTerms_ =
            host_.Engine().DayTerms(table.week.days.front().date, table.week.days.back().date);
        view.ShowDayTerms(shownDayTerms_);
    }
    // The move comes after the last use of table and before the refresh, since RefreshMarks
    // returns at once without a stored week.
    shownWeek_ = std::move(table);
    weekMarks_.reset();  // the new table has none yet
    host_.RefreshMarks(host_.Now());
}

void WeeklyPresenter::RefreshMarks(const LocalDateTime& now) {
    if (!shownWeek_) return;
    const WeekMarks marks = MarksOfMoment(shownWeek_->week, now);
    // An empty weekMarks_ differs from any marks, so the first refresh after Show reaches the view
    // even if the marks equal the old table's; later repeats are dropped.
    if (marks != weekMarks_) {
        weekMarks_ = marks;
        host_.Window().MarkWeek(marks);
    }
}

void WeeklyPresenter::AddTo(PrintRequest& request) const {
    request.week = shownWeek_;
    request.dayTerms = shownDayTerms_;
}

std::optional<CalendarFile> WeeklyPresenter::Calendar() const {
    if (!shownWeek_) return std::nullopt;
    std::string system = host_.SystemCaption(shownWeek_->week.system);
    if (system.empty()) system = "Week";
    const std::string name = system + " " + IsoDateText(shownWeek_->StartDate) + ".ics";
    return CalendarFile{name, host_.Engine().WeekCalendar(*shownWeek_)};
}

}  // namespace orv::app
