// Earthly Branch Adopting: the points depend on the period alone, so the grid shows the
// table NaZi itself, one row per period, its column names as headings.

#include <string>

#include "common/error.h"
#include "weekly/systems.h"

namespace orv {

namespace {
constexpr int kPeriods = 12;
constexpr int kFields = 4;

// Checked before anything is written, so that a defect never leaves a half-built grid.
void CheckNaZi(const NaZiTable& nazi) {
    if (nazi.columnNames.size() < kFields) {
        throw DataError("table NaZi: " + std::to_string(nazi.columnNames.size()) +
                        " columns, the Earthly Branch table needs 4");
    }
    if (nazi.rows.size() < kPeriods) {
        throw DataError("table NaZi: " + std::to_string(nazi.rows.size()) +
                        " rows, the Earthly Branch table needs one for each of the 12 periods");
    }
    for (int r = 0; r < kPeriods; ++r) {
        const auto& row = nazi.rows[r];
        if (row.size() < kFields) {
            throw DataError("table NaZi, row " + std::to_string(r + 1) + ": " +
                            std::to_string(row.size()) + " fields, 4 needed");
        }
        for (int k = 0; k < kFields; ++k) {
            const bool isNull = r < static_cast<int>(nazi.isNull.size()) &&
                                k < static_cast<int>(nazi.isNull[r].size()) && nazi.isNull[r][k];
            if (isNull) {
                throw DataError("table NaZi, row " + std::to_string(r + 1) + ": column " +
                                nazi.columnNames[k] + " is NULL");
            }
        }
    }
}
}  // namespace

void FillEarthlyBranch(const ReferenceTables& t, const NaZiTable& nazi, int daylightOffset,
                       WeekTable& table) {
    CheckNaZi(nazi);
    table.GridRows = kPeriods + 1;
    table.GridCols = kFields + 1;
    table.cells.assign(table.GridRows, std::vector<std::string>(table.GridCols));
    table.rowHeights.assign(table.GridRows, 500);
    table.rowHeights[0] = 900;
    table.colWidths.assign(table.GridCols, 2160);

    // Corner stays empty; the headings are NaZi's column names, not days.
    for (int k = 0; k < kFields; ++k) table.cells[0][k + 1] = nazi.columnNames[k];
    for (int r = 1; r <= kPeriods; ++r) {
        table.cells[r][0] = PeriodLabel(StartHour(r, daylightOffset), t.BranchNames[r]);
        for (int k = 0; k < kFields; ++k) table.cells[r][k + 1] = nazi.rows[r - 1][k].AsText();
    }
}

}  // namespace orv
