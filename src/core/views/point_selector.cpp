#include "views/point_selector.h"

#include "views/view_text.h"
#include "weekly/week_table.h"

namespace orv {

namespace {

const std::string kSixSpaces = "      ";
constexpr std::size_t kColumnWidth = 12;  // day names and dates line up in a fixed-pitch list

std::string PadRight(std::string_view s) {
    std::string out(s);
    if (out.size() < kColumnWidth) out.append(kColumnWidth - out.size(), ' ');
    return out;
}

// The result lines of one system's table: "day name, date, period" per accepted cell, or
// for the Earthly Branch system (the same table every day) only the last accepted period.
std::vector<std::string> MatchLines(const WeekTable& table, int system, const std::string& key,
                                    int& matches) {
    std::vector<std::string> lines;
    for (int c = 1; c < table.GridCols; ++c) {
        for (int r = 1; r < table.GridRows; ++r) {
            if (!CellOpensPoint(table.cell(r, c), key)) continue;
            ++matches;
            const std::string period(Trim(FirstLine(table.cell(r, 0))));
            if (system == kEarthlyBranch) {
                lines.assign(1, "Everyday" + std::string(16, ' ') + " " + period);
                continue;
            }
            const auto header = SplitLines(table.cell(0, c));
            const std::string_view dayName = Trim(header[0]);
            const std::string_view date = header.size() > 1 ? Trim(header[1]) : "";
            lines.push_back(PadRight(dayName) + PadRight(date) + " " + period);
        }
    }
    return lines;
}

}  // namespace

bool CellOpensPoint(std::string_view cell, std::string_view key) {
    if (cell.empty()) return false;
    const auto at = cell.find(key);
    if (at == std::string_view::npos) return false;
    const auto after = at + key.size();
    return after == cell.size() || cell[after] < '0' || cell[after] > '9';
}

std::vector<std::string> FindingPoints(const ReferenceData& data, const DaylightValues& daylight,
                                       Date startDate, const std::string& key) {
    std::vector<std::string> items{" "};
    int matches = 0;
    const Date endDate = startDate + std::chrono::days{6};
    for (int system = kHeavenlyStem; system <= kSonGenerating; ++system) {
        const WeekTable table = FillingForm(data, daylight, startDate, endDate, system);
        const auto lines = MatchLines(table, system, key, matches);
        if (lines.empty()) continue;
        items.push_back(data.tables.TechniqueNames[system].AsText() + ": ");
        for (const auto& line : lines) items.push_back(kSixSpaces + line);
        items.push_back(kSixSpaces);
    }
    if (matches == 0) {
        return {"There is no specific time ", "period with the asigned days ",
                "open to the acupoint " + key + "."};
    }
    return items;
}

}  // namespace orv
