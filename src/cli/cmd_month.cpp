// month YEAR MONTH: the Chinese calendar month view, the year summary and the 7 x 8 grid.

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "solar_output.h"
#include "view_inputs.h"

namespace orv::cli {

namespace {

bool HasDays(const std::array<CellLines, 8>& row) {
    return std::any_of(row.begin() + 1, row.end(),
                       [](const CellLines& c) { return !JoinedLines(c).empty(); });
}

// The grid as three text lines per week row, each cell padded to a fixed width; week rows
// without days are left out.
std::string GridText(const MonthGrid& cells) {
    constexpr int kWidth = 14;
    std::string out;
    for (const auto& row : cells) {
        if (!HasDays(row)) continue;
        std::size_t height = 1;
        for (int c = 0; c < 8; ++c) height = std::max(height, row[c].size());
        for (std::size_t l = 0; l < height; ++l) {
            std::string line;
            for (int c = 0; c < 8; ++c) {
                line += fmt::format("{:<{}}", l < row[c].size() ? row[c][l] : "", kWidth);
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
    static MonthOptions options;
    static OutputFormat format = OutputFormat::Text;
    options.Add(cmd);
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json});
    cmd->callback([&ctx] {
        const MonthView view = options.View(ctx);
        if (format == OutputFormat::Json) {
            nlohmann::json cells = nlohmann::json::array();
            for (const auto& row : view.cells) {
                nlohmann::json texts = nlohmann::json::array();  // a cell's lines joined, as stored
                for (const CellLines& cell : row) texts.push_back(JoinedLines(cell));
                cells.push_back(texts);
            }
            nlohmann::json terms = nlohmann::json::array();
            const Date first = MakeDate(options.year, options.month, 1);
            const Date last = first + std::chrono::days{DaysInMonth(options.year, options.month) - 1};
            for (const SolarTerm* t : SolarTerms(ctx, *options.Span()).Between(first, last))
                terms.push_back(TermJson(t));
            PrintJson({{"summary", view.summary}, {"cells", cells}, {"terms", terms}});
            return;
        }
        // After the grid: the days of the month that hold a solar term.
        const auto termLines = MonthTermLines(MonthTerms(SolarTerms(ctx, *options.Span()),
                                                         view.StartDate, *MakeSystemUtcOffsetSource()),
                                              options.language.Value());
        fmt::print("{}\n\n{}", view.summary, GridText(view.cells));
        for (const std::string& line : termLines) fmt::print("{}\n", line);
    });
}

}  // namespace orv::cli
