// Heavenly Stem Adopting: the day's own opening, its partner day's, and the same-clan
// opening of the partner period.

#include "weekly/systems.h"

namespace orv {

namespace {
std::string Opening(const ReferenceTables& t, Stem day, Stem hour, Branch branch) {
    return t.NajiaTable[day.number()][hour.number()][branch.number()].AsText();
}
}  // namespace

std::string HeavenlyStemCell(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                             Branch hourBranch) {
    std::string cell = Opening(t, dayStem, hourStem, hourBranch);
    cell += '\r';
    cell += Opening(t, PartnerStem(dayStem), hourStem, hourBranch);
    cell += '\r';

    const Stem partnerHour = PartnerStem(hourStem);
    const Branch partnerBranch = PartnerBranch(hourBranch);
    // The other nine day stems, from the one after the day's own; the own stem is never tried.
    for (int k = 1; k <= 9; ++k) {
        const Stem other = Stem::FromRemainder(dayStem.number() + k);
        std::string sameClan = Opening(t, other, partnerHour, partnerBranch);
        if (!sameClan.empty()) {
            cell += sameClan;
            break;
        }
    }
    return cell;
}

}  // namespace orv
