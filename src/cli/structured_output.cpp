#include "structured_output.h"

#include <fmt/core.h>

#include "weekly/week_format.h"

namespace orv::cli {

namespace {
int Offset(int standard, int daylightOffset) {
    return standard - 60 * daylightOffset;
}
}  // namespace

nlohmann::ordered_json SystemsJson(const ReferenceTables& t) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    int index = 0;
    for (const SystemInfo& info : Systems()) {
        list.push_back({{"index", index++}, {"id", info.id}, {"name", SystemName(t, info)}});
    }
    return list;
}

std::string SystemsText(const ReferenceTables& t) {
    std::string out;
    int index = 0;
    for (const SystemInfo& info : Systems()) {
        out += fmt::format("{}  {:<18} {}\n", index++, info.id, SystemName(t, info));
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

nlohmann::ordered_json WeekOpeningsJson(const ReferenceTables& t, const Week& w,
                                int standardUtcOffsetMinutes) {
    const int offset = Offset(standardUtcOffsetMinutes, w.daylightOffset);
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WeekDay& day : w.days) {
        for (const Opening& o : day.openings) {
            if (!o.HasPoints()) continue;
            list.push_back({{"date", IsoDateText(o.date)},
                            {"start", IsoDateTimeText(o.span.start, offset)},
                            {"end", IsoDateTimeText(o.span.end, offset)},
                            {"dayStemBranch", StemBranchText(t, o.day)},
                            {"hourStemBranch", StemBranchText(t, o.hour)},
                            {"points", PointsJson(o, w.naming)}});
        }
    }
    return list;
}

nlohmann::ordered_json MomentSystemsJson(const CurrentPointsView& view, int standardUtcOffsetMinutes,
                                         const PointNaming& naming) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SystemOpening& s : view.openings) {
        const int offset = Offset(standardUtcOffsetMinutes, s.daylightOffset);
        list.push_back({{"system", InfoOf(s.system).id},
                        {"start", IsoDateTimeText(s.opening.span.start, offset)},
                        {"end", IsoDateTimeText(s.opening.span.end, offset)},
                        {"points", PointsJson(s.opening, naming)}});
    }
    return list;
}

nlohmann::ordered_json PointOpeningsJson(const std::vector<PointOpening>& found,
                                 int standardUtcOffsetMinutes) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PointOpening& f : found) {
        const int offset = Offset(standardUtcOffsetMinutes, f.daylightOffset);
        list.push_back({{"system", InfoOf(f.system).id},
                        {"date", IsoDateText(f.date)},
                        {"start", IsoDateTimeText(f.span.start, offset)},
                        {"end", IsoDateTimeText(f.span.end, offset)},
                        {"role", RoleId(f.role)}});
    }
    return list;
}

}  // namespace orv::cli
