#pragma once
// The point rule of each of the five systems, and the time labels of the weekly table.
// Each rule returns the exact cell text: lines separated by "\r" alone, two points joined
// by "; ". FillingForm (week_table.h) places them in the grid; the views read them back.

#include <array>
#include <string>

#include "calendar/sexagenary.h"
#include "refdata/reference_tables.h"
#include "weekly/week_table.h"

namespace orv {

// Label of a two-hour period: " 23:00-  0:59\r     Zi" (hours right-aligned in three
// characters, the branch name after five spaces).
std::string PeriodLabel(int startHour, const std::string& branchName);

// The five 24-minute labels of a period starting at startHour: "23:00 - 23:23\r",
// "23:24 - 23:47\r", "23:48 - 0:11\r", "0:12 - 0:35\r", "0:36 - 0:59\r".
std::array<std::string, 5> SubPeriodLabels(int startHour);

// Heavenly Stem: three lines, "own\rpartner\rsame clan"; any line may be empty. Line 1 is
// the day's own opening, line 2 the partner day's in the same period, line 3 the first
// opening in the partner period among the other nine day stems, counting up from the one
// after dayStem and wrapping from 10 to 1.
std::string HeavenlyStemCell(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                             Branch hourBranch);

// Mysterious Turtle: the row of LingGuiTable chosen by the four numbers of the day and the
// period, 1..9 on an odd-stem day and 1..6 on an even-stem day. Throws Error(Data) naming
// the table when the sum is not a whole number at least 0.
int TurtleNumber(const ReferenceTables& t, Stem dayStem, Branch dayBranch, Stem hourStem,
                 Branch hourBranch);
std::string MysteriousTurtleCell(const ReferenceTables& t, Stem dayStem, Branch dayBranch,
                                 Stem hourStem, Branch hourBranch);

// Soaring: the pair of the period's stem, "first; second".
std::string SoaringCell(const ReferenceTables& t, Stem hourStem);

// Son Generating: the row of YangziTable for the period (its stem, or 11 / 12 in the ten
// special day-and-period combinations) and the five cells of its 24-minute parts.
int YangziRow(Stem dayStem, Stem hourStem, Branch hourBranch);
std::array<std::string, 5> SonGeneratingCells(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                                              Branch hourBranch);

// Earthly Branch: replaces the whole grid with the table NaZi (13 rows, 5 columns, its
// column names as headings, the period labels in column 0). Throws Error(Data) naming the
// row and column when NaZi has fewer than 12 rows or 4 columns or a NULL in the first four
// fields of one of its first 12 rows.
void FillEarthlyBranch(const ReferenceTables& t, const NaZiTable& nazi, int daylightOffset,
                       WeekTable& table);

}  // namespace orv
