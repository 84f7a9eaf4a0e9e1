// month YEAR MONTH: the Chinese calendar month view, the year summary and the 7 x 8 grid.

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "views/month_view.h"

namespace orv::cli {

namespace {

// The grid as three text lines per week row, each cell padded to a fixed width.
std::string GridText(const MonthGrid& cells) {
    constexpr int kWidth = 14;
    std::string out;
    for (const auto& row : cells) {
        std::array<std::vector<std::string>, 8> lines;
        std::size_t height = 1;
        for (int c = 0; c < 8; ++c) {
            lines[c] = SplitCellLines(row[c]);
            height = std::max(height, lines[c].size());
        }
        for (std::size_t l = 0; l < height; ++l) {
            std::string line;
            for (int c = 0; c < 8; ++c) {
                line += fmt::format("{:<{}}", l < lines[c].size() ? lines[c][l] : "", kWidth);
            }
            out += TrimRight(line) + "\n";
        }
        out += "\n";
    }
    return out;
}

}  // namespace

void AddMonthCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("month", "Chinese calendar of a month with the year summary");
    static int year = 0, month = 0;
    static std::string format = "text";
    cmd->add_option("YEAR", year, "Gregorian year")->required();
    cmd->add_option("MONTH", month, "month, 1..12")->required();
    AddFormatOption(cmd, format, {"text", "json"});
    cmd->callback([&ctx] {
        const MonthView view = ChineseCalendar(ctx.Data(), year, month);
        if (format == "json") {
            nlohmann::json cells = nlohmann::json::array();
            for (const auto& row : view.cells) cells.push_back(row);
            PrintJson({{"summary", view.summary}, {"cells", cells}});
            return;
        }
        fmt::print("{}\n\n{}", view.summary, GridText(view.cells));
    });
}

}  // namespace orv::cli
