// Soaring: the pair of points of the period's stem; day and branch take no part.

#include "weekly/systems.h"
#include "weekly/week_format.h"

namespace orv {

std::array<PointGroup, 2> SoaringGroups(const ReferenceTables& t, Stem hourStem) {
    const int r = hourStem.number();
    return {PointGroup{Role::First, EntryPoints(t.SoaringTable[0][r])},
            PointGroup{Role::Second, EntryPoints(t.SoaringTable[1][r])}};
}

std::string SoaringCell(const ReferenceTables& t, Stem hourStem) {
    const auto g = SoaringGroups(t, hourStem);
    return GroupsText({g.begin(), g.end()}, "; ");
}

}  // namespace orv
