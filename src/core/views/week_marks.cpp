#include "views/week_marks.h"

#include "weekly/system.h"

namespace orv {

namespace {

// A day's spans moved by whole days: every day of a week has the same periods on the clock.
TimeSpan Shifted(const TimeSpan& s, int days) {
    return {AddMinutes(s.start, days * 1440), AddMinutes(s.end, days * 1440)};
}

}  // namespace

WeekMarks MarksOfMoment(const Week& week, const LocalDateTime& now) {
    WeekMarks marks;
    if (week.days.empty()) return marks;
    const bool channels = InfoOf(week.system).grid == GridKind::ChannelTable;
    if (!channels) {
        for (std::size_t d = 0; d < week.days.size() && d < 7; ++d) {
            if (week.days[d].date == now.date) marks.todayColumn = static_cast<int>(d) + 1;
        }
        if (!marks.todayColumn) return marks;
    }
    const WeekDay& first = week.days.front();
    // now lies in a period of its own day or, from the evening's first period on, of the next.
    const int toToday = static_cast<int>((now.date - first.date).count());
    for (std::size_t i = 0; i < first.openings.size(); ++i) {
        const TimeSpan& span = first.openings[i].span;
        if (Shifted(span, toToday).Contains(now) || Shifted(span, toToday + 1).Contains(now)) {
            marks.periodRow = static_cast<int>(i) + 1;
            break;
        }
    }
    return marks;
}

}  // namespace orv
