// plan POINT... [--date DATE] [--days N] [--systems LIST] [--hours HH:MM-HH:MM]
// [--weekdays LIST] [--format text|json|ics] [--alarm MINUTES] [--output FILE]: the openings
// of several points over N days (default seven) in one agenda in time order, openings that
// overlap grouped; with ics one calendar event per opening, with --alarm a reminder before
// each.

#include <fmt/core.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_context.h"
#include "cli_output.h"
#include "common/error.h"
#include "planning.h"
#include "service/view_service.h"
#include "structured_output.h"
#include "view_inputs.h"
#include "views/point_lookup.h"
#include "weekly/week_format.h"

namespace orv::cli {

namespace {

// PrintPlanText indexes this with WeekdayNumber minus one, so Sunday has to stay first: number 1
// gives Sunday, number 7 gives Saturday.
constexpr const char* kWeekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                         "Thursday", "Friday", "Saturday"};

// The full name of the point a word names: as find takes it, else by its characters or its
// English name.
std::string PlanPoint(Context& ctx, const std::string& text) {
    // CliPoint goes first, so its reading of a word wins over the reference names. Only its
    // ValidationError leads to the second lookup; when that finds nothing either, the bare throw
    // passes on CliPoint's own error, message unchanged. Other exceptions go straight through.
    try {
        return CliPoint(ctx, text);
    } catch (const CLI::ValidationError&) {
        if (auto named = ReferencedPoint(ctx.Data().pointReferences, text)) return *named;
        throw;
    }
}

// "0,mysterious-turtle": the systems by their numbers or ids, as `systems` lists them.
std::vector<System> ParseSystems(const std::string& text) {
    // Keeps the order in which the systems are first named; the caller skips this function when
    // the option is empty.
    std::vector<System> out;
    std::size_t from = 0;
    while (true) {
        // For "0,mysterious-turtle" the first comma is at 1, giving "0", and the next search
        // starts at 2. There no comma is found, and the huge npos - from makes substr take the
        // rest. An empty item, as after a trailing comma, is looked up like the others.
        const auto comma = text.find(',', from);
        const std::string item = text.substr(from, comma - from);
        const SystemInfo* info = FindSystem(item);
        // The number is tried only when FindSystem knew no such id. It is compared as text, so
        // "01" does not match system 1.
        for (const SystemInfo& s : Systems())
            if (!info && item == std::to_string(StoredNumber(s.system))) info = &s;
        if (!info) {
            throw CLI::ValidationError("--systems", "\"" + item + "\" is not a system; the systems are " +
                                                        SystemNumbersText());
        }
        // A system named twice, by number and by id for instance, enters the filter once.
        if (std::find(out.begin(), out.end(), info->system) == out.end()) out.push_back(info->system);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    return out;
}

// Seconds are dropped, not rounded.
std::string HourText(const LocalDateTime& t) { return fmt::format("{:02}:{:02}", t.hour, t.minute); }

// Carries no date, so a span over midnight reads like 23:00-01:00; the day heading above it gives
// the date of its start.
std::string SpanText(const LocalDateTime& start, const LocalDateTime& end) {
    return HourText(start) + "-" + HourText(end);
}

// "A", "A and B", "A, B and C".
std::string AndList(const std::vector<std::string>& names) {
    std::string out;
    // The first name is tested before the last, so a single name gets no " and ". With three names
    // the prefixes are "", ", " and " and "; an empty list gives an empty string.
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

// Prints a day heading whenever the start date changes, then each group under it. The text shown
// for a point is prepared once, in the order of plan.points, because lines and openings refer to
// points by their index in that list.
void PrintPlanText(Context& ctx, const PointPlan& plan, const ViewOptions& options) {
    const PointNaming naming{options.names, &ctx.Data().pointReferences};
    std::vector<std::string> shown;
    for (const std::string& name : plan.points) {
        const PointReference p = PointOfFullName(ctx.Data(), name);
        shown.push_back(PointText(Point{p.code, p.pinyin}, naming));
    }
    if (plan.groups.empty()) {
        fmt::print("No opening of these points in these days and hours.\n");
        return;
    }
    // Empty at first, so the first group always gets a heading. A group that runs past midnight
    // stays under the day on which it starts.
    std::optional<Date> day;
    for (const PlanGroup& g : plan.groups) {
        if (day != g.start.date) {
            day = g.start.date;
            // The blank line separates days, so the day of the first group goes without one.
            fmt::print("{}{} {}\n", plan.groups.front().start.date == *day ? "" : "\n",
                       kWeekdayNames[WeekdayNumber(*day) - 1], IsoDateText(*day));
        }
        const auto lines = LinesOf(g);
        // The points and roles of a line run in parallel: roles[i] belongs to points[i]. Roles are
        // listed one per point, repeats included, so that they can be matched to the names.
        const auto lineText = [&](const PlanLine& l) {
            std::vector<std::string> names, roles;
            for (std::size_t i = 0; i < l.points.size(); ++i) {
                names.push_back(shown.at(l.points[i]));
                roles.emplace_back(RoleId(l.roles[i]));
            }
            std::string roleList;
            for (const auto& r : roles) roleList += (roleList.empty() ? "" : ", ") + r;
            const char* verb = names.size() == 1 ? "" : names.size() == 2 ? " both open" : " all open";
            return fmt::format("{}  {}{}, {} ({})", SpanText(l.span.start, l.span.end),
                               AndList(names), verb,
                               SystemName(ctx.Data().tables, InfoOf(l.system)), roleList);
        };
        // A single line already shows its span and names, so a group heading would only repeat
        // them.
        if (lines.size() == 1) {
            fmt::print("  {}\n", lineText(lines.front()));
            continue;
        }
        std::vector<std::size_t> points;
        // A point may open under several systems in one group, but the heading names it once.
        // Sorting the indexes puts the names in the order of plan.points.
        for (const PlanOpening& o : g.openings)
            if (std::find(points.begin(), points.end(), o.point) == points.end()) points.push_back(o.point);
        std::sort(points.begin(), points.end());
        std::vector<std::string> names;
        for (std::size_t p : points) names.push_back(shown.at(p));
        fmt::print("  {}  {}:\n", SpanText(g.start, g.end), AndList(names));
        for (const PlanLine& l : lines) fmt::print("    {}\n", lineText(l));
    }
}

}  // namespace

// The option variables are static because CLI11 keeps references to them and runs the callback
// during parsing, after this function has returned. The callback captures only ctx, which must
// still exist then.
void AddPlanCommand(CLI::App& app, Context& ctx) {
    auto* cmd = app.add_subcommand("plan", "the openings of several acupoints in one agenda");
    static PlanOptions options;
    static OutputFormat format = OutputFormat::Text;
    static int days = 7;
    static std::string systems, hours, weekdays, output;
    // Stands for "no reminder asked for"; the option itself accepts 0 and up, so 0 remains a real
    // value.
    static int alarm = -1;
    options.Add(cmd);
    cmd->add_option("--days", days, "how many days from DATE, 1 to 84 (12 weeks)")
        ->check(CLI::Range(1, 84))
        ->capture_default_str();
    cmd->add_option("--systems", systems,
                    "only these systems, by number or id, comma-separated (see `systems`)");
    cmd->add_option("--hours", hours,
                    "only openings that overlap these hours of the day, e.g. 08:00-19:00");
    cmd->add_option("--weekdays", weekdays, "only these weekdays, e.g. mon-fri or mon,wed,sat");
    AddFormatOption(cmd, format, {OutputFormat::Text, OutputFormat::Json, OutputFormat::Ics});
    cmd->add_option("--alarm", alarm,
                    "with --format ics: a reminder this many minutes before each opening")
        ->check(CLI::Range(0, 7 * 24 * 60));
    cmd->add_option("--output", output, "with --format ics: the calendar file to write");
    cmd->callback([&ctx] {
        const WeekBasis basis = options.Basis();  // bad options fail before anything is computed
        const ViewOptions viewOptions = options.Options();
        if (!output.empty() && format != OutputFormat::Ics)
            throw CLI::ValidationError("--output", "is written only with --format ics");
        if (alarm >= 0 && format != OutputFormat::Ics)
            throw CLI::ValidationError("--alarm", "is written only with --format ics");
        PlanRequest request;
        request.days = days;
        // A parse Error is turned into a ValidationError, so that a bad value is reported as a
        // usage error under its option's name. The same is done for the weekdays below.
        try {
            if (!hours.empty()) ParsePlanHours(hours, request.filter);
        } catch (const Error& e) {
            throw CLI::ValidationError("--hours", e.what());
        }
        try {
            if (!weekdays.empty()) ParsePlanWeekdays(weekdays, request.filter);
        } catch (const Error& e) {
            throw CLI::ValidationError("--weekdays", e.what());
        }
        if (!systems.empty()) request.filter.systems = ParseSystems(systems);
        request.start = options.Start();
        // The start day counts as the first, so 7 days from the 1st end on the 7th.
        CheckTableDays(ctx, "--date", request.start,
                       request.start + std::chrono::days{days - 1}, "--days");
        for (const std::string& text : options.points) {
            // Duplicates are compared by full name, not as typed, so a code and a pinyin of the
            // same point are caught as one.
            const std::string name = PlanPoint(ctx, text);
            if (std::find(request.points.begin(), request.points.end(), name) != request.points.end())
                throw CLI::ValidationError("POINT", "\"" + text + "\" names " + name +
                                                        " a second time; name each point once");
            request.points.push_back(name);
        }
        const ViewService service(ctx.Data(), nullptr, viewOptions);
        const PointPlan plan = service.Plan(request);
        if (format == OutputFormat::Ics) {
            // Zero minutes is passed on as a reminder; only the untouched -1 becomes nullopt.
            const std::optional<int> reminder = alarm >= 0 ? std::optional{alarm} : std::nullopt;
            WriteOutput(ctx, service.PlanCalendar(plan, request.start, reminder), output);
            return;
        }
        if (format == OutputFormat::Json) {
            nlohmann::ordered_json doc = {{"points", plan.points},
                                          {"date", IsoDateText(request.start)},
                                          {"days", days}};
            // The ordered document keeps insertion order, so the request's keys come first and
            // those of the plan follow. A plan key with the same name would replace the value set
            // above.
            const nlohmann::ordered_json parts = PlanJson(plan);
            for (const auto& [key, value] : parts.items()) doc[key] = value;
            if (!basis.IsDefault()) AddTimeBasisJson(doc, basis);
            PrintOrderedJson(doc);
            return;
        }
        if (!basis.IsDefault()) fmt::print("{}\n", TimeBasisLine(basis));
        PrintPlanText(ctx, plan, viewOptions);
    });
}

}  // namespace orv::cli
