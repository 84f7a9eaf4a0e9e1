#pragma once
// The table SolarTerm of chronoac.db, loaded on its own (only the views that show terms and
// pillars need it).
//
// Failure contract: throws Error(Data) naming the table, the row (counted from 1) and the
// value for a missing table, no rows, a longitude that is not a multiple of 15 below 360, a
// moment that is not "YYYY-MM-DDTHH:MM+HH:MM[:SS]", or terms that do not follow one another.

#include <filesystem>

#include "calendar/lunar_table.h"
#include "calendar/solar_terms.h"
#include "refdata/reference_tables.h"  // DaySpan

namespace orv {

SolarTermTable LoadSolarTermTable(const std::filesystem::path& databaseFile);

// The same, checked to cover every day the lunar table computes (from its first computable
// day to its last), so that no view shows a day in silence about its term or pillars; a
// breach throws Error(Data) naming the first or last row, its Moment and the lunar range.
SolarTermTable LoadSolarTermTable(const std::filesystem::path& databaseFile,
                                  const LunarTable& lunar);

// The same for a command that shows the days of span: the terms from 40 days before its first
// day to 40 days after its last (every term, jie and pillar those days need), read by their
// day, and the table's first and last terms for the range and the check above. A part that
// does not agree with itself or with the table's ends is read whole instead, so that the
// defect is named as ever.
SolarTermTable LoadSolarTermTable(SqliteDb& db, const LunarTable& lunar, DaySpan span);

// The days whose terms a load for span holds: 40 days before its first to 40 after its last.
DaySpan SolarTermWindow(DaySpan span);
// Whether a part of the table reaches over every day lunar computes, so that it may stand for
// the whole table (a cut table's last term is named with its row, which only the whole counts).
bool CoversLunar(const SolarTermTable& part, const LunarTable& lunar);
// The check of the whole table against the lunar table described above.
void CheckSolarTermsCover(const SolarTermTable& table, const LunarTable& lunar);

}  // namespace orv
