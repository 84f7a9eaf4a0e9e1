// Soaring: the pair of points of the period's stem; day and branch take no part.

#include "weekly/systems.h"

namespace orv {

std::string SoaringCell(const ReferenceTables& t, Stem hourStem) {
    const int r = hourStem.number();
    return t.SoaringTable[0][r].AsText() + "; " + t.SoaringTable[1][r].AsText();
}

}  // namespace orv
