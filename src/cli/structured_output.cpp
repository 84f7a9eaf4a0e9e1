#include "structured_output.h"

#include <fmt/core.h>

#include "weekly/week_format.h"

namespace orv::cli {

namespace {
int Offset(int standard, int daylightOffset) {
    return standard - 60 * daylightOffset;
}

// A clock time with its offset: the week's fixed one, or with a zone (a solar basis, whose
// spans are the zone's own clock) the zone's offset at that time.
std::string Iso(const LocalDateTime& clock, int weekOffset, const UtcOffsetSource* zone) {
    if (!zone) return IsoDateTimeText(clock, weekOffset);
    const auto minutes =
        std::chrono::duration_cast<std::chrono::minutes>(zone->OffsetAt(ClockToUtc(clock, *zone)));
    return IsoDateTimeText(clock, static_cast<int>(minutes.count()));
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
                                int standardUtcOffsetMinutes, const UtcOffsetSource* zone) {
    const int weekOffset = Offset(standardUtcOffsetMinutes, w.daylightOffset);
    const auto iso = [&](const LocalDateTime& clock) { return Iso(clock, weekOffset, zone); };
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const WeekDay& day : w.days) {
        for (const Opening& o : day.openings) {
            if (!o.HasPoints()) continue;
            list.push_back({{"date", IsoDateText(o.date)},
                            {"start", iso(o.span.start)},
                            {"end", iso(o.span.end)},
                            {"dayStemBranch", StemBranchText(t, o.day)},
                            {"hourStemBranch", StemBranchText(t, o.hour)},
                            {"points", PointsJson(o, w.naming)}});
        }
    }
    return list;
}

nlohmann::ordered_json MomentSystemsJson(const CurrentPointsView& view, int standardUtcOffsetMinutes,
                                         const PointNaming& naming, const UtcOffsetSource* zone) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SystemOpening& s : view.openings) {
        const int offset = Offset(standardUtcOffsetMinutes, s.daylightOffset);
        list.push_back({{"system", InfoOf(s.system).id},
                        {"start", Iso(s.opening.span.start, offset, zone)},
                        {"end", Iso(s.opening.span.end, offset, zone)},
                        {"points", PointsJson(s.opening, naming)}});
    }
    return list;
}

nlohmann::ordered_json PointOpeningsJson(const std::vector<PointOpening>& found,
                                 int standardUtcOffsetMinutes, const UtcOffsetSource* zone) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PointOpening& f : found) {
        const int offset = Offset(standardUtcOffsetMinutes, f.daylightOffset);
        list.push_back({{"system", InfoOf(f.system).id},
                        {"date", IsoDateText(f.date)},
                        {"start", Iso(f.span.start, offset, zone)},
                        {"end", Iso(f.span.end, offset, zone)},
                        {"role", RoleId(f.role)}});
    }
    return list;
}

}  // namespace orv::cli
