#pragma once
// The in-memory reference tables and the loader that fills them from chronoac.db.
//
// Failure contract: LoadReferenceData throws orv::Error(Kind::Data) for every defect that
// makes the load fail (missing file or table, too few or too many rows, a number out of
// range, text where a number belongs, a malformed lunar row). The message names the file
// or table, the row (counted from 1) and the offending value, e.g.
//   "table Yangzi: 13 rows, at most 12 fit".
// The database is opened read-only; nothing here writes to it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/lunar_table.h"
#include "refdata/point_reference.h"
#include "refdata/value.h"

namespace orv {

// The Najiafa table, [day stem 1..10][hour stem 1..10][hour branch 1..12]. Only the cells
// the table fills (60 of 1,573) are kept: a full array of cells would be most of the tables'
// memory, which a short command's start touches whole.
class NajiaCells {
  public:
    // The cell, empty where the table has none.
    const Value& operator()(int dayStem, int hourStem, int hourBranch) const;
    // The cell to fill (made empty on first use).
    Value& operator()(int dayStem, int hourStem, int hourBranch);
    // Calls f(dayStem, hourStem, hourBranch, value) for every cell made, in key order.
    template <class F>
    void ForEach(F f) const {
        for (std::size_t i = 0; i < slot_.size(); ++i)
            if (slot_[i] != 0) f(static_cast<int>(i / (11 * 13)), static_cast<int>(i / 13 % 11),
                                 static_cast<int>(i % 13), cells_[slot_[i] - 1]);
    }
    friend bool operator==(const NajiaCells& a, const NajiaCells& b);

  private:
    static std::size_t Key(int dayStem, int hourStem, int hourBranch);
    std::array<std::uint16_t, 11 * 11 * 13> slot_{};  // 0 none, else 1 + index into cells_
    std::vector<Value> cells_;
};

// Index 0 of every array is unused where the tables count from 1, so that the code reads
// like the rules: StemNames[3], NajiaTable(s, hs, hb).
struct ReferenceTables {
    std::array<std::string, 13> BranchNames;  // 1..12
    std::array<std::string, 11> StemNames;    // 1..10
    std::array<std::string, 13> ZodiacNames;  // 1..12
    std::array<Value, 13> MonthNames;         // 1..12
    std::array<std::array<Value, 6>, 13> YangziTable{};  // [row 1..12][column 1..5]
    NajiaCells NajiaTable;
    std::array<std::array<Value, 10>, 2> LingGuiTable{};   // [column 0..1][row 1..9]
    std::array<std::array<Value, 11>, 2> SoaringTable{};   // [column 0..1][row 1..10]
    // [row 1..12][column 0..3]; column 3 holds a 16-bit integer, columns 0..2 the values
    // as delivered. Rows a table does not have stay empty and read as 0.
    std::array<std::array<Value, 4>, 13> StemBranchPointTable{};
    // Tec: one row per stored number, the systems' (0..4, and 7.. for systems added later)
    // and the views' (5 the Chinese calendar, 6 current points); rows 0..6 are always there,
    // empty where the table has none.
    std::vector<Value> TechniqueNames = std::vector<Value>(7);

    friend bool operator==(const ReferenceTables&, const ReferenceTables&) = default;
};

// A table as stored, for a rule that reads it whole and reports its defects itself (NaZi,
// read by the Earthly Branch system on every fill, and the tables of systems added later).
struct StoredTable {
    std::vector<std::string> columnNames;         // names of the columns, in declared order
    std::vector<std::vector<Value>> rows;         // rows in stored order; an SQL NULL is empty
    std::vector<std::vector<bool>> isNull;        // same shape as rows: true where the cell is NULL

    friend bool operator==(const StoredTable&, const StoredTable&) = default;
};

// Everything the views read from the reference database, loaded once.
struct ReferenceData {
    ReferenceTables tables;
    StoredTable nazi;
    LunarTable lunar;                      // CalendarComparasing, ordered by DayofChristian
    std::vector<int> years;                // LiuZhuZiWu.Years, stored order
    std::vector<std::string> acupoints;    // AcuPoint.PointName, stored order
    std::vector<PointReference> pointReferences;  // AcuPoint, every column, stored order
    std::vector<std::string> monthList;    // Month.Month, stored order (the month chooser)
    // Every other table of the database, as stored: the data of a system added later, whose
    // rule reads it by name, so that adding one needs no loader.
    std::map<std::string, StoredTable, std::less<>> systemTables;

    // Error(Data) "table NAME is missing" when the database has no such table.
    const StoredTable& SystemTable(std::string_view name) const;

    friend bool operator==(const ReferenceData&, const ReferenceData&) = default;
};

// What LoadReferenceData reads: every table, or all but the point reference (the AcuPoint
// columns beyond the names) for a command that shows dates alone and starts faster so.
enum class ReferenceParts { All, WithoutPointReferences };

// The days a command shows, first..last. A load for them reads only the rows of the lunar
// table around them (by an indexed query, with the table's first and last rows for its range)
// and leaves out the choosers' lists (years, monthList), which only the desktop shows. The
// rows run from 1 January of the year 40 days before first to the end of the third year after
// last: the weeks on either side, and the lunar years the month view sums up. A table whose
// ends, row count or loaded rows do not agree is read whole, so that its defect is named as
// ever.
struct DaySpan {
    Date first, last;
};

// The first days of the months whose lunar rows a load for days reads (see DaySpan).
DaySpan LunarRowWindow(DaySpan days);

ReferenceData LoadReferenceData(const std::filesystem::path& databaseFile,
                                ReferenceParts parts = ReferenceParts::All,
                                std::optional<DaySpan> days = std::nullopt);
// The same over an open database, which a command that reads more than one load keeps open.
class SqliteDb;
ReferenceData LoadReferenceData(SqliteDb& db, ReferenceParts parts = ReferenceParts::All,
                                std::optional<DaySpan> days = std::nullopt);
// The lunar table alone, for a command that shows lunar dates and nothing else: the rows
// around days as LoadReferenceData reads them, or the whole table; its defects named as there.
LunarTable LoadLunarTable(SqliteDb& db, std::optional<DaySpan> days = std::nullopt);

}  // namespace orv
