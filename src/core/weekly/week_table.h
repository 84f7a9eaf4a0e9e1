#pragma once
// The weekly open-point table: one column per day of the week, one row per two-hour period
// (per 24-minute sub-period for the Son Generating system), each cell the points the chosen
// system opens then. The table holds the typed week (opening.h) it was made from and the
// grid's cells as lines (cell_lines.h), which the formatter (week_format.h) makes from it.
// The views read the typed week, printing and the grid the cells' lines.

#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "calendar/utc_offset.h"
#include "common/error.h"
#include "refdata/reference_tables.h"
#include "weekly/cell_lines.h"
#include "weekly/opening.h"
#include "weekly/system.h"
#include "weekly/week_basis.h"

namespace orv {

// The stored numbers of the systems and views, for the print table, the print selection
// formula and the desktop's menu positions; everything else uses System and View.
enum : int {
    kHeavenlyStem = StoredNumber(System::HeavenlyStem),
    kEarthlyBranch = StoredNumber(System::EarthlyBranch),
    kMysteriousTurtle = StoredNumber(System::MysteriousTurtle),
    kSoaring = StoredNumber(System::Soaring),
    kSonGenerating = StoredNumber(System::SonGenerating),
    kViewChineseCalendar = 5,
    kViewCurrentPoints = 6,
    kViewPointSelector = -1,
};

struct WeekTable {
    Date StartDate{};
    Date EndDate{};
    int TechniqueIndex = 0;  // StoredNumber(week.system): the stored number
    int GridRows = 0;
    int GridCols = 0;
    std::vector<std::vector<CellLines>> cells;    // [row][column], GridRows x GridCols
    std::vector<int> rowHeights;                  // twips, one per row
    std::vector<int> colWidths;                   // twips, one per column
    int DaylightOffset = 0;                       // 0, or -(summer time of the first day, hours)
    bool daylightLabelVisible = false;            // "Daylight Savings Time"
    Week week;                                    // what the texts were made from

    const CellLines& cell(int row, int col) const { return cells.at(row).at(col); }
};

// Thrown by FillWeekTable when the fill fails after the grid was laid out (a day outside the
// lunar table, a week of other than seven days, a malformed NaZi or system table). The
// message names the week and the date, table or row at fault; kind() is that of the cause.
// The caller recovers once by filling the seven days that end on EndDate
// (recoveryStart = EndDate - 6), moving its date box there; see FillWithRecovery.
class FillError : public Error {
  public:
    FillError(const std::string& message, Date recoveryStart, Kind kind = Kind::Range)
        : Error(kind, message), recoveryStart_(recoveryStart) {}
    Date recoveryStart() const { return recoveryStart_; }

  private:
    Date recoveryStart_;
};

// The typed week of the days startDate..endDate under a system: checks and failures as
// FillWeekTable's below (Error, not FillError). A channel-table system (Earthly Branch) gets
// the days startDate..endDate, at most seven. The options reach every rule (RuleInput) and
// the week's naming of points. Every span is an interval of instants worked out day by day:
// under the clock the periods follow the zone's standard time on that day, shown on its
// clock; under a solar time basis the day columns are solar days and every span is the solar
// period shown in clock time (seconds kept, daylightOffset 0). The zone is options.basis.zone,
// else the system's. Error(Input) for a solar basis without a place.
// With `openingsOf`, only the days in that span get their openings (the others keep their
// date, stem-branch and lunar date): a view of one moment needs the days around it alone.
// With `holding` as well, those days get only the openings whose spans hold that instant.
Week BuildWeek(const ReferenceData& data, Date startDate, Date endDate, System system,
               const ViewOptions& options = {}, std::optional<DaySpan> openingsOf = std::nullopt,
               std::optional<std::chrono::sys_seconds> holding = std::nullopt);

// BuildWeek with FillWeekTable's failures (FillError, worded as the weekly view words them),
// for views that read the openings and show no grid.
Week FillWeek(const ReferenceData& data, Date startDate, Date endDate, System system,
              const ViewOptions& options = {}, std::optional<DaySpan> openingsOf = std::nullopt,
              std::optional<std::chrono::sys_seconds> holding = std::nullopt);

// Builds the table of the days StartDate..EndDate (normally a Sunday and the Saturday
// after; any weekday may start) for a registered system. The grid's row labels are the times
// most of its days share; a day whose times differ (the day of a clock change, a day of true
// solar time) shows its own in its cell. Throws Error(Input) for a system not registered and
// FillError as above: for a day-column grid when endDate is not startDate + 6 days, for a
// channel table (Earthly Branch, which shows NaZi, not days) only when endDate lies before
// startDate. Never returns a half-written table.
WeekTable FillWeekTable(const ReferenceData& data, Date startDate, Date endDate, System system,
                        const ViewOptions& options = {});

// What FillWithRecovery gives: the table, and when the first fill failed, where the week
// moved and why.
struct FillOutcome {
    WeekTable table;
    std::optional<Date> movedTo;  // the recovery start, set only when the week moved
    std::string movedBecause;     // the first failure's message, when the week moved
};

// FillWeekTable with its one recovery: on FillError, fills again from recoveryStart() to
// endDate and says so in the outcome. A failure of the second fill propagates; so does the
// first when recoveryStart() is startDate itself, since refilling the same days would fail
// the same way.
FillOutcome FillWithRecovery(const ReferenceData& data, Date startDate, Date endDate,
                             System system, const ViewOptions& options = {});

}  // namespace orv
