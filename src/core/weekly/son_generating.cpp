// Son Generating: five 24-minute parts per period, each with its own opening.

#include "weekly/systems.h"
#include "weekly/week_format.h"

namespace orv {

namespace {
struct SpecialPeriod {
    int hourStem, hourBranch, row;
};
// The San Jiao (row 11) and Pericardium (row 12) periods that replace the stem's row: one
// for each day stem, indexed by it.
constexpr SpecialPeriod kSpecialPeriods[11] = {
    {0, 0, 0},  {10, 10, 12}, {1, 9, 11}, {2, 8, 12}, {3, 7, 11}, {4, 6, 12},
    {5, 5, 11}, {6, 4, 12},   {7, 3, 11}, {8, 2, 12}, {9, 1, 11},
};

}  // namespace

int YangziRow(Stem dayStem, Stem hourStem, Branch hourBranch) {
    const SpecialPeriod& sp = kSpecialPeriods[dayStem.number()];
    if (sp.hourStem == hourStem.number() && sp.hourBranch == hourBranch.number()) return sp.row;
    return hourStem.number();
}

void AddSonGeneratingGroups(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                            Branch hourBranch, int part, GroupList& groups, TableEntryCache* reader) {
    const int r = YangziRow(dayStem, hourStem, hourBranch);
    AddEntryGroup(groups, Role::First, t.YangziTable[r][part], reader);
    if (r < 11) {
        AddEntryGroup(groups, Role::Second, t.YangziTable[PartnerStem(hourStem).number()][part],
                      reader);
    }
}

GroupList SonGeneratingGroups(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                              Branch hourBranch, int part) {
    GroupList groups;
    AddSonGeneratingGroups(t, dayStem, hourStem, hourBranch, part, groups);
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
