// Son Generating: five 24-minute parts per period, each with its own opening.

#include "weekly/systems.h"
#include "weekly/week_format.h"

namespace orv {

namespace {
struct SpecialPeriod {
    int dayStem, hourStem, hourBranch, row;
};
// The San Jiao (row 11) and Pericardium (row 12) periods that replace the stem's row.
constexpr SpecialPeriod kSpecialPeriods[] = {
    {2, 1, 9, 11},   {4, 3, 7, 11}, {6, 5, 5, 11}, {8, 7, 3, 11}, {10, 9, 1, 11},
    {1, 10, 10, 12}, {3, 2, 8, 12}, {5, 4, 6, 12}, {7, 6, 4, 12}, {9, 8, 2, 12},
};

}  // namespace

int YangziRow(Stem dayStem, Stem hourStem, Branch hourBranch) {
    for (const SpecialPeriod& sp : kSpecialPeriods) {
        if (sp.dayStem == dayStem.number() && sp.hourStem == hourStem.number() &&
            sp.hourBranch == hourBranch.number())
            return sp.row;
    }
    return hourStem.number();
}

std::vector<PointGroup> SonGeneratingGroups(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                                            Branch hourBranch, int part) {
    const int r = YangziRow(dayStem, hourStem, hourBranch);
    std::vector<PointGroup> groups;
    groups.reserve(2);
    groups.push_back({Role::First, ReadPointList(t.YangziTable[r][part].AsText())});
    if (r < 11) {
        groups.push_back(
            {Role::Second, ReadPointList(t.YangziTable[PartnerStem(hourStem).number()][part].AsText())});
    }
    return groups;
}

std::array<std::string, 5> SonGeneratingCells(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                                              Branch hourBranch) {
    std::array<std::string, 5> cells;
    for (int k = 1; k <= 5; ++k) {
        cells[k - 1] = GroupsText(SonGeneratingGroups(t, dayStem, hourStem, hourBranch, k), "; ");
    }
    return cells;
}

}  // namespace orv
