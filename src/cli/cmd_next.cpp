// next POINT [--at "YYYY-MM-DD HH:MM:SS"] [--format text|json]: under each system that opens
// the point within a year of the moment (default now), its next opening with start and end.
// An opening that holds the moment is the next one.

#include <fmt/core.h>

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_context.h"
#include "cli_output.h"
#include "common/error.h"
#include "planning.h"
#include "service/view_service.h"
#include "solar_output.h"
#include "structured_output.h"
#include "view_inputs.h"
#include "weekly/week_format.h"

namespace orv::cli {

namespace {

std::string MomentText(const LocalDateTime& t) {
    return fmt::format("{} {:02}:{:02}:{:02}", IsoDateText(t.date), t.hour, t.minute, t.second);
}

std::string MinuteText(const LocalDateTime& t) {
    return fmt::format("{} {:02}:{:02}", IsoDateText(t.date), t.hour, t.minute);
}

}  // namespace

void AddNextCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("next", "the next opening of an acupoint under each system");
    static std::string pointText;
    static MomentOptions moment;
    static OutputFormat format = OutputFormat::Text;
    cmd->add_option("POINT", pointText, "the acupoint: code, full name or pinyin")->required();
    moment.Add(cmd);
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json});
    cmd->callback([&ctx] {
        const WeekBasis basis = moment.Basis();  // bad options fail before anything is computed
        const ViewOptions viewOptions = moment.Options();
        const auto zone = ZoneOf(basis);
        const std::chrono::sys_seconds atInstant = moment.Instant(*zone);
        const LocalDateTime at = UtcToClock(atInstant, *zone);
        CheckTableDays(ctx, "--at", at.date, at.date);
        const PointReference point = ListedPointArg(ctx, pointText);
        const LunarTable& table = ctx.Data().lunar;
        // An opening that began the day before (a period from 23:00, a solar day behind the
        // clock) may still be open.
        const Date from = std::max(at.date - std::chrono::days{2}, table.firstComputableDay());
        const std::chrono::sys_seconds horizon = atInstant + std::chrono::days{365};
        const Date horizonDay = at.date + std::chrono::days{365};
        const Date last = std::min(horizonDay, table.lastComputableDay());
        const bool cutShort = last < horizonDay;
        if ((last - from).count() < 6) {
            throw RangeError("no week can be filled from " + MomentText(at) +
                             ": the lunar table (" + table.RangeText() + ") ends on " +
                             IsoDateText(table.lastComputableDay()));
        }
        const auto all = ViewService(ctx.Data(), nullptr, viewOptions)
                             .Openings(from, static_cast<int>((last - from).count()) + 1,
                                       point.FullName());
        // The earliest opening of each system that ends after the moment.
        std::vector<PointOpening> next;
        for (const SystemInfo& info : Systems()) {
            const PointOpening* best = nullptr;
            for (const PointOpening& o : all) {
                if (o.system != info.system || o.span.endAt <= atInstant || o.span.startAt >= horizon)
                    continue;
                if (!best || o.span.startAt < best->span.startAt) best = &o;
            }
            if (best) next.push_back(*best);
        }
        if (next.empty()) {
            if (cutShort) {
                throw RangeError("no opening of " + point.FullName() + " from " + MomentText(at) +
                                 " before the lunar table ends on " +
                                 IsoDateText(table.lastComputableDay()));
            }
        } else if (cutShort) {
            std::cerr << "orvanta-cli: the lunar table ends on "
                      << IsoDateText(table.lastComputableDay()) << "; openings were searched to there, not a whole year\n";
        }
        if (format == OutputFormat::Json) {
            nlohmann::ordered_json doc = {{"point", point.FullName()},
                                          {"at", MomentText(at)},
                                          {"openings", PointOpeningsJson(next)}};
            if (!basis.IsDefault()) AddTimeBasisJson(doc, basis);
            PrintOrderedJson(doc);
            return;
        }
        // Named only off the default, as find does, so that today's output stays as it was.
        const Language language = viewOptions.language;
        if (!basis.IsDefault()) fmt::print("{}\n", TimeBasisLine(basis, language));
        // The point as the chosen names show it; the JSON keeps the full name as its id.
        const std::string shown =
            PointText(Point{point.code, point.pinyin},
                      {viewOptions.names, &ctx.Data().pointReferences, language});
        if (IsChinese(language)) {
            const bool t = language == Language::Traditional;
            fmt::print(fmt::runtime(t ? "{} 自 {} 起的下一次開穴\n" : "{} 自 {} 起的下一次开穴\n"), shown,
                       MomentText(at));
            if (next.empty()) fmt::print("{}\n", t ? "一年內沒有任何取穴法開此穴。" : "一年内没有任何取穴法开此穴。");
            for (const PointOpening& o : next) {
                fmt::print("{}：{} 至 {}（{}）\n",
                           SystemName(ctx.Data().tables, InfoOf(o.system), language),
                           MinuteText(o.span.start), MinuteText(o.span.end),
                           RoleName(o.role, language));
            }
            return;
        }
        fmt::print("Next openings of {} from {}\n", shown, MomentText(at));
        if (next.empty()) fmt::print("No system opens it within a year.\n");
        for (const PointOpening& o : next) {
            fmt::print("{}: {} to {} ({})\n", SystemName(ctx.Data().tables, InfoOf(o.system)),
                       MinuteText(o.span.start), MinuteText(o.span.end), RoleId(o.role));
        }
    });
}

}  // namespace orv::cli
