// Earthly Branch Adopting: the points depend on the period alone, so the grid shows the
// table NaZi itself, one row per period, its column names as headings.

#include <string>

#include "common/error.h"
#include "weekly/systems.h"

namespace orv {

namespace {
constexpr int kPeriods = 12;
constexpr int kFields = 4;
}  // namespace

// Checked before anything is written, so that a defect never leaves a half-built grid.
void CheckNaZi(const StoredTable& nazi) {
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

void EarthlyBranchOpening(const StoredTable& nazi, int period, Opening& opening) {
    const auto& row = nazi.rows[period - 1];
    opening.channel = row[0].AsText();
    opening.groups.clear();
    AddEntryGroup(opening.groups, Role::Tonify, row[1]);
    AddEntryGroup(opening.groups, Role::Sedate, row[2]);
    AddEntryGroup(opening.groups, Role::Even, row[3]);
}

}  // namespace orv
