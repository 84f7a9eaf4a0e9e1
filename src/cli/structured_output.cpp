/*
 * Walks the typed model and builds ordered JSON, or lines of text for the list of systems. The
 * week, moment, point and plan builders all write times through Iso, so an opening's start and end
 * look alike in each. PlanJson reuses PointOpeningsJson for its entries, so a key added there
 * appears in plans too.
 */
#include "structured_output.h"

#include <algorithm>

#include <fmt/core.h>

#include "weekly/week_format.h"

namespace orv::cli {

namespace {
// A reading of the zone's clock with its offset at the instant it stands for; an offset of
// odd seconds (local mean time before a zone's first standard time), which RFC 3339 cannot
// write, gives the instant in UTC.
std::string Iso(const LocalDateTime& clock, std::chrono::sys_seconds instant) {
    // The offset is the clock reading minus the instant: 10:00 on the clock for 08:00 UTC gives
    // 7200 seconds, written as 120 minutes. An offset of -884 seconds leaves a remainder of -44,
    // so the instant is written in UTC.
    const auto offset = AsSeconds(clock) - instant;
    if (offset.count() % 60 != 0) return IsoDateTimeText(FromSeconds(instant), 0);
    return IsoDateTimeText(clock, static_cast<int>(offset.count() / 60));
}
}  // namespace

nlohmann::ordered_json SystemsJson(const ReferenceTables& t) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // "index" is the stored number, the one --system takes.
    for (const SystemInfo& info : Systems()) {
        list.push_back(
            {{"index", StoredNumber(info.system)}, {"id", info.id}, {"name", SystemName(t, info)}});
    }
    return list;
}

std::string SystemsText(const ReferenceTables& t) {
    std::string out;
    for (const SystemInfo& info : Systems()) {
        // The id is padded to 18 columns but not cut, so a longer one pushes its name to the
        // right.
        out += fmt::format("{}  {:<18} {}\n", StoredNumber(info.system), info.id,
                           SystemName(t, info));
    }
    return out;
}

nlohmann::ordered_json PointsJson(const Opening& o, const PointNaming& naming) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    // The groups are flattened into one list in their stored order; the role is what still tells
    // which kind of group a point came from.
    for (const PointGroup& g : o.groups) {
        for (const Point& p : g.points) {
            const std::string hanzi = PointHanzi(p, naming);
            nlohmann::ordered_json point = {{"code", p.code}, {"name", p.name}, {"role", RoleId(g.role)}};
            // A default-constructed value is JSON null, so the key is present even for a point
            // without characters.
            point["hanzi"] = hanzi.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(hanzi);
            points.push_back(std::move(point));
        }
    }
    return points;
}

nlohmann::ordered_json WeekOpeningsJson(const ReferenceTables& t, const Week& w) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WeekDay& day : w.days) {
        for (const Opening& o : day.openings) {
            // An opening without points gets no entry, so positions in this list do not match
            // positions in day.openings.
            if (!o.HasPoints()) continue;
            list.push_back({{"date", IsoDateText(o.date)},
                            {"start", Iso(o.span.start, o.span.startAt)},
                            {"end", Iso(o.span.end, o.span.endAt)},
                            {"dayStemBranch", StemBranchText(t, o.day)},
                            {"hourStemBranch", StemBranchText(t, o.hour)},
                            {"points", PointsJson(o, w.naming)}});
        }
    }
    return list;
}

nlohmann::ordered_json MomentSystemsJson(const CurrentPointsView& view, const PointNaming& naming) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SystemOpening& s : view.openings) {
        // Nothing is filtered here, unlike in WeekOpeningsJson: a system whose opening has no
        // points still appears, with an empty array.
        list.push_back({{"system", InfoOf(s.system).id},
                        {"start", Iso(s.opening.span.start, s.opening.span.startAt)},
                        {"end", Iso(s.opening.span.end, s.opening.span.endAt)},
                        {"points", PointsJson(s.opening, naming)}});
    }
    return list;
}

nlohmann::ordered_json PointOpeningsJson(const std::vector<PointOpening>& found) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PointOpening& f : found) {
        list.push_back({{"system", InfoOf(f.system).id},
                        {"date", IsoDateText(f.date)},
                        {"start", Iso(f.span.start, f.span.startAt)},
                        {"end", Iso(f.span.end, f.span.endAt)},
                        {"role", RoleId(f.role)}});
    }
    return list;
}

nlohmann::ordered_json PlanJson(const PointPlan& plan) {
    nlohmann::ordered_json openings = nlohmann::ordered_json::array();
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    // Counts across all groups, in step with the pushes to openings. Groups of two and three
    // openings therefore list [0, 1] and [2, 3, 4].
    std::size_t index = 0;
    for (const PlanGroup& g : plan.groups) {
        nlohmann::ordered_json members = nlohmann::ordered_json::array();
        std::vector<std::size_t> points;
        for (const PlanOpening& o : g.openings) {
            nlohmann::ordered_json one = {{"point", plan.points.at(o.point)}};
            // Held in a named variable because the loop below iterates over a view of its element.
            // Copying key by key after "point" keeps that key first.
            const nlohmann::ordered_json listed = PointOpeningsJson({o.opening});
            for (const auto& [key, value] : listed.at(0).items()) one[key] = value;
            openings.push_back(std::move(one));
            members.push_back(index++);
            // A point that opens several times in a group is named once. Sorting the indices then
            // gives the order of plan.points, not of opening: openings of points 2, 0, 2 give the
            // names of points 0 and 2.
            if (std::find(points.begin(), points.end(), o.point) == points.end())
                points.push_back(o.point);
        }
        std::sort(points.begin(), points.end());
        nlohmann::ordered_json names = nlohmann::ordered_json::array();
        for (std::size_t p : points) names.push_back(plan.points.at(p));
        groups.push_back({{"start", Iso(g.start, g.startAt)},
                          {"end", Iso(g.end, g.endAt)},
                          {"points", std::move(names)},
                          {"openings", std::move(members)}});
    }
    return {{"openings", std::move(openings)}, {"groups", std::move(groups)}};
}

}  // namespace orv::cli
