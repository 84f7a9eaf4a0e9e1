#pragma once
// The point rule of each of the five systems, and the time labels of the weekly table.
// The rules give typed groups of points (opening.h); the registry (registry.cpp) hands them
// to the week. The ...Cell functions give the same groups as the grid's cell text, made by
// the formatter: lines separated by "\r" alone, two parts joined by "; ".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "weekly/opening.h"

#include "calendar/sexagenary.h"
#include "refdata/reference_tables.h"
#include "weekly/week_table.h"

namespace orv {

// The points of a table entry (ReadPointList) read in place, without copying its text.
PointList EntryPoints(const Value& entry);

// Reads table entries into points, each entry once: the rules of a week read the same few
// entries again and again (a Son Generating week reads 60 of them 700 times). BuildWeek keeps
// one for the week and hands it to the rules (RuleInput::entries); the tables must not
// change while it lives.
class TableEntryCache {
  public:
    // The entry's points (EntryPoints); the reference holds until the next call.
    const PointList& Points(const Value& entry);

  private:
    static constexpr int kSlotBits = 9;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
    std::array<const Value*, kSlots> keys_{};  // open addressing on the entry's address
    std::array<std::uint16_t, kSlots> index_{};
    std::vector<PointList> lists_;
    PointList spare_;  // an entry read after the table filled up
};

// Adds a group of the entry's points to `groups`, read straight into its place, or copied
// from the reader when there is one.
void AddEntryGroup(GroupList& groups, Role role, const Value& entry, TableEntryCache* reader = nullptr);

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
std::array<PointGroup, 3> HeavenlyStemGroups(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                                             Branch hourBranch);
std::string HeavenlyStemCell(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                             Branch hourBranch);

// Mysterious Turtle: the row of LingGuiTable chosen by the four numbers of the day and the
// period, 1..9 on an odd-stem day and 1..6 on an even-stem day. Throws Error(Data) naming
// the table when the sum is not a whole number at least 0.
int TurtleNumber(const ReferenceTables& t, Stem dayStem, Branch dayBranch, Stem hourStem,
                 Branch hourBranch);
// The pair of the turtle number's row; palace five reads the row the centre variant lends it
// (TurtleTableRow).
std::array<PointGroup, 2> MysteriousTurtleGroups(const ReferenceTables& t, Stem dayStem,
                                                 Branch dayBranch, Stem hourStem,
                                                 Branch hourBranch,
                                                 TurtleCenter center = TurtleCenter::Kun,
                                                 std::optional<PatientSex> sex = std::nullopt);
std::string MysteriousTurtleCell(const ReferenceTables& t, Stem dayStem, Branch dayBranch,
                                 Stem hourStem, Branch hourBranch);

// Soaring: the pair of the period's stem, "first; second".
std::array<PointGroup, 2> SoaringGroups(const ReferenceTables& t, Stem hourStem);
std::string SoaringCell(const ReferenceTables& t, Stem hourStem);

// Son Generating: the row of YangziTable for the period (its stem, or 11 / 12 in the ten
// special day-and-period combinations) and the five cells of its 24-minute parts.
int YangziRow(Stem dayStem, Stem hourStem, Branch hourBranch);
// Part k (1..5): the row's entry, then (stem rows only, not 11 and 12) the partner stem's.
GroupList SonGeneratingGroups(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                              Branch hourBranch, int part);
// The same groups added to `groups` (the opening's own list, filled in place).
void AddSonGeneratingGroups(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                            Branch hourBranch, int part, GroupList& groups,
                            TableEntryCache* reader = nullptr);
std::array<std::string, 5> SonGeneratingCells(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                                              Branch hourBranch);

// Earthly Branch: the grid is the table NaZi (13 rows, 5 columns, its column names as
// headings, the period labels in column 0). CheckNaZi throws Error(Data) naming the row and
// column when NaZi has fewer than 12 rows or 4 columns or a NULL in the first four fields
// of one of its first 12 rows. A period's opening: NaZi's first column is the channel, the
// next three the tonify, sedate and even groups.
void CheckNaZi(const StoredTable& nazi);
void EarthlyBranchOpening(const StoredTable& nazi, int period, Opening& opening);

}  // namespace orv
