// Heavenly Stem Adopting: the day's own opening, its partner day's, and the same-clan
// opening of the partner period.

#include "weekly/systems.h"
#include "weekly/week_format.h"

namespace orv {

namespace {
const Value& Entry(const ReferenceTables& t, Stem day, Stem hour, Branch branch) {
    return t.NajiaTable(day.number(), hour.number(), branch.number());
}
bool IsBlank(const Value& v) {
    const std::string* text = v.IfText();
    return v.IsEmpty() || (text && text->empty());
}
}  // namespace

std::array<PointGroup, 3> HeavenlyStemGroups(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                                             Branch hourBranch) {
    std::array<PointGroup, 3> g{PointGroup{Role::Own, {}}, PointGroup{Role::Mutual, {}},
                                PointGroup{Role::SameClan, {}}};
    g[0].points = EntryPoints(Entry(t, dayStem, hourStem, hourBranch));
    g[1].points = ReadPointList(Entry(t, PartnerStem(dayStem), hourStem, hourBranch).AsText());

    const Stem partnerHour = PartnerStem(hourStem);
    const Branch partnerBranch = PartnerBranch(hourBranch);
    // The other nine day stems, from the one after the day's own; the own stem is never tried.
    for (int k = 1; k <= 9; ++k) {
        const Stem other = Stem::FromRemainder(dayStem.number() + k);
        const Value& sameClan = Entry(t, other, partnerHour, partnerBranch);
        if (!IsBlank(sameClan)) {
            g[2].points = EntryPoints(sameClan);
            break;
        }
    }
    return g;
}

std::string HeavenlyStemCell(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                             Branch hourBranch) {
    const auto g = HeavenlyStemGroups(t, dayStem, hourStem, hourBranch);
    return GroupsText({g.begin(), g.end()}, "\r");
}

}  // namespace orv
