// week [DATE] [--system N] [--from] [--format text|json|csv|ics] [--output FILE]: the weekly
// open-point table of the week whose Sunday is on or before DATE (default today), or with
// --from of the seven days starting at DATE. A cell's lines are joined by "\r" in json and
// csv, as those have always kept them; text output lays them one under another; ics gives one
// calendar event per opening.

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "calendar/sexagenary.h"
#include "cli_context.h"
#include "planning.h"
#include "structured_output.h"
#include "view_inputs.h"
#include "weekly/week_table.h"
#include "words/chinese_words.h"

namespace orv::cli {

namespace {

// The lines a cell shows: an empty last line under others (a Heavenly Stem cell without
// same-clan points, a day's own times over no points) is left out, as it always was.
CellLines Lines(const CellLines& cell) {
    CellLines lines = cell;
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

// East Asian wide characters (the point names in characters among them) take two columns
// of a terminal; the ranges are those of Unicode's East Asian Width "W" and "F" that a
// point or a calendar text can hold.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
           (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// Columns on a terminal: one per character, two per wide character; a byte that does not
// start a well-formed UTF-8 sequence counts as one.
size_t Width(const std::string& s) {
    size_t width = 0;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        size_t k = 1;
        for (; k < n && i + k < s.size(); ++k) {
            const auto cont = static_cast<unsigned char>(s[i + k]);
            if ((cont & 0xC0) != 0x80) break;
            c = (c << 6) | (cont & 0x3F);
        }
        if (k < n) {  // cut short: the lead byte alone
            width += 1;
            i += 1;
            continue;
        }
        width += IsWide(c) ? 2 : 1;
        i += n;
    }
    return width;
}

std::string Pad(const std::string& s, size_t width) {
    return s + std::string(width - std::min(width, Width(s)), ' ');
}

std::string TextGrid(const WeekTable& t) {
    std::vector<std::vector<std::vector<std::string>>> lines(t.GridRows);
    std::vector<size_t> widths(t.GridCols, 0);
    for (int r = 0; r < t.GridRows; ++r) {
        for (int c = 0; c < t.GridCols; ++c) {
            lines[r].push_back(Lines(t.cell(r, c)));
            for (const auto& l : lines[r].back()) widths[c] = std::max(widths[c], Width(l));
        }
    }
    std::string rule;
    for (int c = 0; c < t.GridCols; ++c) rule += (c ? "-+-" : "") + std::string(widths[c], '-');
    rule += '\n';

    std::string out;
    for (int r = 0; r < t.GridRows; ++r) {
        size_t height = 1;
        for (const auto& cell : lines[r]) height = std::max(height, cell.size());
        for (size_t i = 0; i < height; ++i) {
            std::string line;
            for (int c = 0; c < t.GridCols; ++c) {
                const auto& cell = lines[r][c];
                line += (c ? " | " : "") + Pad(i < cell.size() ? cell[i] : "", widths[c]);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + '\n';
        }
        out += rule;
    }
    return out;
}

// RFC 4180: a field with a comma, quote or line break is quoted, quotes doubled; records
// end with CRLF.
std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char ch : s) q += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return q + "\"";
}

std::string Csv(const WeekTable& t) {
    std::string out;
    for (const auto& row : t.cells) {
        for (size_t c = 0; c < row.size(); ++c)
            out += (c ? "," : "") + CsvField(JoinedLines(row[c]));
        out += "\r\n";
    }
    return out;
}

std::string Json(const ReferenceData& data, const WeekTable& t, const WeekBasis& basis) {
    // Today's keys in the order they have always been printed in, then the new ones.
    nlohmann::ordered_json j = {{"DaylightOffset", t.DaylightOffset},
                                {"EndDate", IsoDateText(t.EndDate)},
                                {"GridCols", t.GridCols},
                                {"GridRows", t.GridRows},
                                {"StartDate", IsoDateText(t.StartDate)},
                                {"TechniqueIndex", t.TechniqueIndex},
                                {"cells", JoinedGrid(t.cells)},
                                {"openings", WeekOpeningsJson(data.tables, t.week)}};
    if (!basis.IsDefault()) AddTimeBasisJson(j, basis);
    return j.dump(2) + "\n";
}

std::string Text(const ReferenceData& data, const WeekTable& t, const WeekOptions& options,
                 const WeekBasis& basis) {
    const Language language = t.week.naming.language;
    std::string out;
    if (IsChinese(language)) {
        out = SystemName(data.tables, InfoOf(t.week.system), language) + "\n";
        out += zh::DateText(t.StartDate) + " 至 " + zh::DateText(t.EndDate);
        if (t.daylightLabelVisible) out += language == Language::Traditional ? "   夏令時" : "   夏令时";
    } else {
        out = SystemName(data.tables, InfoOf(t.week.system)) + " Technique\n";
        out += "Week " + DateText(t.StartDate) + " to " + DateText(t.EndDate);
        if (t.daylightLabelVisible) out += "   Daylight Savings Time";
    }
    out += "\n";
    if (t.week.system == System::MysteriousTurtle) {
        const std::string variant = VariantHeading(options.variant.Options());
        if (!variant.empty()) out += variant + "\n";
    }
    // Named only off the default, so that today's output stays as it was.
    if (!basis.IsDefault()) out += TimeBasisLine(basis, language) + "\n";
    out += "\n";
    return out + TextGrid(t);
}

}  // namespace

void AddWeekCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("week", "weekly open-point table of one system");
    static WeekOptions options;
    static OutputFormat format = OutputFormat::Text;
    static std::string output;
    options.Add(cmd);
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json, OutputFormat::Csv, OutputFormat::Ics});
    cmd->add_option("--output", output, "with --format ics: the calendar file to write");
    cmd->callback([&ctx] {
        const WeekBasis basis = options.Basis();  // bad options fail before anything is computed
        if (!output.empty() && format != OutputFormat::Ics)
            throw CLI::ValidationError("--output", "is written only with --format ics");
        const WeekTable t = options.Table(ctx);
        if (format == OutputFormat::Ics) {
            WriteOutput(ctx, CalendarText(WeekEvents(ctx.Data(), t.week), t.StartDate), output);
            return;
        }
        const std::string out = format == OutputFormat::Json  ? Json(ctx.Data(), t, basis)
                                : format == OutputFormat::Csv ? Csv(t)
                                                  : Text(ctx.Data(), t, options, basis);
        std::fwrite(out.data(), 1, out.size(), stdout);
    });
}

}  // namespace orv::cli
