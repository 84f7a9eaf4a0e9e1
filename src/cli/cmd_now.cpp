// now [--at MOMENT]: the current open points of a moment (default: the present one).

#include <fmt/core.h>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "cli_context.h"
#include "cli_output.h"
#include "solar_output.h"
#include "structured_output.h"
#include "service/view_service.h"
#include "view_inputs.h"
#include "weekly/week_format.h"
#include "words/chinese_words.h"

namespace orv::cli {

void AddNowCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("now", "points open now under each of the five systems");
    static MomentOptions options;
    static OutputFormat format = OutputFormat::Text;
    options.Add(cmd);
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json});
    cmd->callback([&ctx] {
        // Bad options fail before anything is computed.
        const ViewOptions viewOptions = options.Options();
        const WeekBasis& basis = viewOptions.basis;
        const auto zone = ZoneOf(basis);
        const auto instant = options.Instant(*zone);
        // The point reference gives the characters of the points: json and the names other
        // than pinyin show them.
        const ReferenceParts parts = format == OutputFormat::Json || viewOptions.names != PointNames::Pinyin
                                         ? ReferenceParts::All
                                         : ReferenceParts::WithoutPointReferences;
        const DaySpan span = MomentSpan(instant);
        const ReferenceData& data = ctx.DataFor(span, parts);
        const SolarTermTable& terms = SolarTerms(ctx, span);
        const MomentView moment = ViewService(data, &terms, viewOptions, zone).Now(instant);
        const CurrentPointsView& view = moment.view;
        if (format == OutputFormat::Json) {
            // Today's keys in the order they have always been printed in, then the new ones.
            nlohmann::ordered_json doc;
            doc["chinese"] = view.chinese;
            doc["gregorian"] = view.gregorian;
            doc["items"] = view.items;
            doc["time"] = view.time;
            doc["systems"] = MomentSystemsJson(
                view, {options.variant.Options().names, &data.pointReferences});
            doc["pillars"] = PillarsJson(data.tables, moment.around.pillars);
            doc["terms"] = {{"current", TermJson(terms.AtOrBefore(instant))},
                            {"next", TermJson(terms.After(instant))}};
            if (!basis.IsDefault()) {
                AddTimeBasisJson(doc, basis);
                if (view.solar) doc["solarTime"] = SolarTimeText(*view.solar);
                if (!view.openings.empty()) {
                    const Opening& o = view.openings.front().opening;
                    doc["dayStemBranch"] = StemBranchText(data.tables, o.day);
                    doc["hourStemBranch"] = StemBranchText(data.tables, o.hour);
                }
            }
            PrintOrderedJson(doc);
            return;
        }
        // After the points come the pillars of the moment and the terms around it (made with
        // them, so that a moment outside the term table prints nothing but the error).
        if (IsChinese(viewOptions.language)) {
            fmt::print("{}：{}   {}\n{}：{}\n", zh::WordText(zh::Word::Gregorian, viewOptions.language),
                       view.gregorian, view.time,
                       zh::WordText(zh::Word::ChineseCalendar, viewOptions.language), view.chinese);
        } else {
            fmt::print("Gregorian Calendar: {}   {}\nChinese Calendar:   {}\n", view.gregorian,
                       view.time, view.chinese);
        }
        const std::string variant = VariantHeading(options.variant.Options());
        if (!variant.empty()) fmt::print("{}\n", variant);
        if (!basis.IsDefault()) {
            // Named only off the default, so that today's output stays as it was.
            fmt::print("{}\n", TimeBasisLine(basis, viewOptions.language));
            const Language l = viewOptions.language;
            const bool t = l == Language::Traditional;
            if (view.solar) {
                fmt::print("{}{}\n", IsChinese(l) ? (t ? "太陽時：" : "太阳时：") : "Solar time: ",
                           SolarTimeText(*view.solar));
            }
            if (!view.openings.empty()) {
                const Opening& o = view.openings.front().opening;
                if (IsChinese(l)) {
                    fmt::print("日柱 {}，{} {}（{}）\n", StemBranchText(data.tables, o.day, l),
                               t ? "時柱" : "时柱", StemBranchText(data.tables, o.hour, l),
                               PeriodText(o));
                } else {
                    fmt::print("Day {}, period {} ({})\n", StemBranchText(data.tables, o.day),
                               StemBranchText(data.tables, o.hour), PeriodText(o));
                }
            }
        }
        for (const auto& item : view.items) fmt::print("{}\n", TrimRight(item));
        for (const std::string& line : view.calendar) fmt::print("{}\n", line);
    });
}

}  // namespace orv::cli
