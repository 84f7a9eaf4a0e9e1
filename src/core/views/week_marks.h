#pragma once
// Where the present moment falls in a weekly table, so that the grid can mark today's
// column and the period that is running.

#include <optional>

#include "calendar/date.h"
#include "weekly/opening.h"

namespace orv {

struct WeekMarks {
    std::optional<int> todayColumn;  // grid column (1..7) of today's date
    std::optional<int> periodRow;    // grid row (1..) of the period or part that holds now
    friend bool operator==(const WeekMarks&, const WeekMarks&) = default;
};

// A day-column week is marked only when it holds today: its column, and the row of the
// period that holds now (late in the evening that is the first period of tomorrow, whose row
// is marked all the same, also on a Saturday). A channel table is the same every day: its
// row of now is always marked, and it has no day column. Rows follow the openings of a day
// in time order, as the grid lays them out.
WeekMarks MarksOfMoment(const Week& week, const LocalDateTime& now);

}  // namespace orv
