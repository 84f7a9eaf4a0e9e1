// Noon Gate, a system made only to show that a system added later is its rule file, its
// data and one registry entry: in the Wu period (11:00-12:59) of each day it opens the point
// that its table NoonGate gives for the day's stem, and nothing in the other periods.

#include <string>

#include "common/error.h"
#include "weekly/opening.h"
#include "weekly/system.h"

namespace orv {

void NoonGateRule(const RuleInput& in, Opening& o) {
    o.groups.clear();
    if (in.period != 7) return;
    const StoredTable& table = in.data.SystemTable("NoonGate");
    const int stem = in.day.stem.number();
    for (const auto& row : table.rows) {
        if (row.size() < 3 || !row[0].IsNumber() || row[0].AsNumber() != stem) continue;
        o.groups.push_back({Role::Own, {Point{row[1].AsText(), row[2].AsText()}}});
        return;
    }
    throw DataError("table NoonGate: no row for day stem " + std::to_string(stem));
}

}  // namespace orv
