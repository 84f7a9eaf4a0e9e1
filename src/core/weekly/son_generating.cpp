// Son Generating: five 24-minute parts per period, each with its own opening.

#include "weekly/systems.h"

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

std::string Clock(int hour, const char* minutes) {
    return std::to_string(hour) + minutes;
}
}  // namespace

std::array<std::string, 5> SubPeriodLabels(int h) {
    const int h1 = (h + 1) % 24;
    return {Clock(h, ":00 - ") + Clock(h, ":23\r"), Clock(h, ":24 - ") + Clock(h, ":47\r"),
            Clock(h, ":48 - ") + Clock(h1, ":11\r"), Clock(h1, ":12 - ") + Clock(h1, ":35\r"),
            Clock(h1, ":36 - ") + Clock(h1, ":59\r")};
}

int YangziRow(Stem dayStem, Stem hourStem, Branch hourBranch) {
    for (const SpecialPeriod& sp : kSpecialPeriods) {
        if (sp.dayStem == dayStem.number() && sp.hourStem == hourStem.number() &&
            sp.hourBranch == hourBranch.number())
            return sp.row;
    }
    return hourStem.number();
}

std::array<std::string, 5> SonGeneratingCells(const ReferenceTables& t, Stem dayStem, Stem hourStem,
                                              Branch hourBranch) {
    const int r = YangziRow(dayStem, hourStem, hourBranch);
    std::array<std::string, 5> cells;
    for (int k = 1; k <= 5; ++k) {
        std::string& cell = cells[k - 1];
        cell = t.YangziTable[r][k].AsText();
        if (r < 11) {
            cell += "; ";
            cell += t.YangziTable[PartnerStem(hourStem).number()][k].AsText();
        }
    }
    return cells;
}

}  // namespace orv
