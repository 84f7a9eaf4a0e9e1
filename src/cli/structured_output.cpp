#include "structured_output.h"

#include <fmt/core.h>

#include "weekly/week_format.h"

namespace orv::cli {

namespace {
// A reading of the zone's clock with its offset at the instant it stands for; an offset of
// odd seconds (local mean time before a zone's first standard time), which RFC 3339 cannot
// write, gives the instant in UTC.
std::string Iso(const LocalDateTime& clock, std::chrono::sys_seconds instant) {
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
        out += fmt::format("{}  {:<18} {}\n", StoredNumber(info.system), info.id,
                           SystemName(t, info));
    }
    return out;
}

nlohmann::ordered_json PointsJson(const Opening& o, const PointNaming& naming) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const PointGroup& g : o.groups) {
        for (const Point& p : g.points) {
            const std::string hanzi = PointHanzi(p, naming);
            nlohmann::ordered_json point = {{"code", p.code}, {"name", p.name}, {"role", RoleId(g.role)}};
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

}  // namespace orv::cli
