#pragma once
// How a system's week is laid out on the screen and on paper: the grid's row height and
// column width, whether a cell gives each point group a line of its own, and how much of the
// grid a weekly print copies. The presentation's concern, not the system's: a system
// registered later takes the default, a grid of day columns.

#include "weekly/system.h"

namespace orv {

struct WeekLayout {
    int rowHeight = 500;        // twips; the heading row is always 900
    int colWidth = 1350;        // twips
    bool groupPerLine = false;  // each group on its own line; else one line, "; " between
    int printLastRow = 12;      // the last row and column a weekly print copies
    int printLastCol = 7;
};

// The layout of a system's week; the default for a system without one of its own.
const WeekLayout& LayoutOf(System s);

}  // namespace orv
