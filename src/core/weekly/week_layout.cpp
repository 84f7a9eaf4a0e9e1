#include "weekly/week_layout.h"

namespace orv {

const WeekLayout& LayoutOf(System s) {
    // Heavenly Stem's three lines (own, mutual, same clan) need the taller rows; Earthly
    // Branch's channel table has five wide columns; Son Generating's 60 parts, low rows.
    static const WeekLayout kHeavenlyStem{.rowHeight = 800, .groupPerLine = true};
    static const WeekLayout kEarthlyBranch{.colWidth = 2160, .groupPerLine = true,
                                           .printLastCol = 4};
    static const WeekLayout kSonGenerating{.rowHeight = 300, .printLastRow = 60};
    static const WeekLayout kDayColumns{};
    switch (s) {
        case System::HeavenlyStem: return kHeavenlyStem;
        case System::EarthlyBranch: return kEarthlyBranch;
        case System::SonGenerating: return kSonGenerating;
        case System::MysteriousTurtle:
        case System::Soaring: break;
    }
    return kDayColumns;
}

}  // namespace orv
