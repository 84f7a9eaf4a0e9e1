// Mysterious Turtle: four numbers of the day and the period, added and reduced to a row of
// the nine palaces (LingGui) by the parity of the day's stem.

#include <cmath>
#include <string>

#include "common/error.h"
#include "weekly/systems.h"
#include "weekly/week_format.h"

namespace orv {

namespace {
std::string Number(double x) {
    return Value(x).AsText();
}
}  // namespace

int TurtleNumber(const ReferenceTables& t, Stem dayStem, Branch dayBranch, Stem hourStem,
                 Branch hourBranch) {
    const auto& n = t.StemBranchPointTable;
    const double parts[4] = {n[dayStem.number()][0].AsNumber(), n[dayBranch.number()][1].AsNumber(),
                             n[hourStem.number()][2].AsNumber(),
                             n[hourBranch.number()][3].AsNumber()};
    const double sum = parts[0] + parts[1] + parts[2] + parts[3];
    // The tables hold small whole numbers; anything else cannot choose a row and would
    // otherwise index outside LingGui.
    if (!(sum >= 0) || sum != std::trunc(sum) || sum > 1e9) {
        throw DataError("table Pointforstembranch: the numbers of day stem " +
                        std::to_string(dayStem.number()) + " (" + Number(parts[0]) +
                        "), day branch " + std::to_string(dayBranch.number()) + " (" +
                        Number(parts[1]) + "), hour stem " + std::to_string(hourStem.number()) +
                        " (" + Number(parts[2]) + ") and hour branch " +
                        std::to_string(hourBranch.number()) + " (" + Number(parts[3]) +
                        ") add up to " + Number(sum) + ", not a whole number of 0 or more");
    }
    const long long s = static_cast<long long>(sum);
    const int divisor = dayStem.odd() ? 9 : 6;
    const int r = static_cast<int>(s % divisor);  // 0..divisor-1
    return r == 0 ? divisor : r;                  // 1..9 (odd stem) or 1..6 (even stem)
}

std::array<PointGroup, 2> MysteriousTurtleGroups(const ReferenceTables& t, Stem dayStem,
                                                 Branch dayBranch, Stem hourStem,
                                                 Branch hourBranch, TurtleCenter center,
                                                 std::optional<PatientSex> sex) {
    const int r = TurtleTableRow(TurtleNumber(t, dayStem, dayBranch, hourStem, hourBranch),
                                 dayStem.number(), center, sex);
    return {PointGroup{Role::First, EntryPoints(t.LingGuiTable[0][r])},
            PointGroup{Role::Second, EntryPoints(t.LingGuiTable[1][r])}};
}

std::string MysteriousTurtleCell(const ReferenceTables& t, Stem dayStem, Branch dayBranch,
                                 Stem hourStem, Branch hourBranch) {
    const auto g = MysteriousTurtleGroups(t, dayStem, dayBranch, hourStem, hourBranch);
    return GroupsText({g.begin(), g.end()}, "; ");
}

}  // namespace orv
