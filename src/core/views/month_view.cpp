// Placeholder: the views are being written.
#include "views/month_view.h"
#include "views/current_points.h"
#include "views/point_selector.h"
#include "common/error.h"
namespace orv {
std::array<std::array<std::string, 8>, 7> MonthGridHeadings() { return {}; }
MonthView ChineseCalendar(const ReferenceData&, int, int) { throw RangeError("not built yet"); }
CurrentPointsView CurrentPoints(const ReferenceData&, const DaylightValues&, const LocalDateTime&) { throw RangeError("not built yet"); }
std::vector<std::string> FindingPoints(const ReferenceData&, const DaylightValues&, Date, const std::string&) { throw RangeError("not built yet"); }
}  // namespace orv
