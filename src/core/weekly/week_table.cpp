// Placeholder: the weekly table is being written.
#include "weekly/week_table.h"
namespace orv {
WeekTable FillingForm(const ReferenceData&, const DaylightValues&, Date s, Date, int) { throw FillError("not built yet", s); }
WeekTable FillWithRecovery(const ReferenceData& d, const DaylightValues& v, Date s, Date e, int t, Date*) { return FillingForm(d, v, s, e, t); }
}  // namespace orv
