#pragma once
// A grid cell as its lines, top to bottom. The week's grid is made so by the formatter and
// read so by every view; the stored and printed forms (the week's JSON and CSV, the print
// table's records) keep a cell as one text, its lines joined by "\r" alone, as they always
// have. An empty cell may have no lines or one empty line: both read as "".

#include <string>
#include <string_view>
#include <vector>

namespace orv {

using CellLines = std::vector<std::string>;

// The lines joined by `between`; "\r" is the stored form.
inline std::string JoinedLines(const CellLines& lines, std::string_view between = "\r") {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) text += between;
        text += lines[i];
    }
    return text;
}

// A grid of cells in its stored form, row by row.
inline std::vector<std::vector<std::string>> JoinedGrid(
    const std::vector<std::vector<CellLines>>& grid, std::string_view between = "\r") {
    std::vector<std::vector<std::string>> texts(grid.size());
    for (std::size_t r = 0; r < grid.size(); ++r) {
        texts[r].reserve(grid[r].size());
        for (const CellLines& cell : grid[r]) texts[r].push_back(JoinedLines(cell, between));
    }
    return texts;
}

}  // namespace orv
