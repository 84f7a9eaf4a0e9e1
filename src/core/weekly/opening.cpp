#include "weekly/opening.h"

namespace orv {

std::string_view RoleId(Role role) {
    switch (role) {
        case Role::Own: return "own";
        case Role::Mutual: return "mutual";
        case Role::SameClan: return "same-clan";
        case Role::Tonify: return "tonify";
        case Role::Sedate: return "sedate";
        case Role::Even: return "even";
        case Role::First: return "first";
        case Role::Second: return "second";
    }
    return "";
}

std::vector<Point> ReadPointList(std::string_view entry) {
    std::vector<Point> points;
    if (entry.empty()) return points;
    for (;;) {
        const auto comma = entry.find(", ");
        const std::string_view item = entry.substr(0, comma);
        // The code ends at the first blank that has a name after it, so that a trailing blank
        // stays part of the code and the entry reads back unchanged.
        const auto blank = item.find(' ');
        if (blank == std::string_view::npos || blank + 1 == item.size()) {
            points.push_back({std::string(item), {}});
        } else {
            points.push_back({std::string(item.substr(0, blank)), std::string(item.substr(blank + 1))});
        }
        if (comma == std::string_view::npos) break;
        entry.remove_prefix(comma + 2);
    }
    return points;
}

LocalDateTime AddMinutes(const LocalDateTime& t, int minutes) {
    long long total = (t.hour * 60LL + t.minute) + minutes;
    long long dayShift = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    total -= dayShift * 1440;
    LocalDateTime r = t;
    r.date = t.date + std::chrono::days{dayShift};
    r.hour = static_cast<int>(total / 60);
    r.minute = static_cast<int>(total % 60);
    return r;
}

TimeSpan SpanOfPeriod(Date day, int period, int daylightOffset) {
    const LocalDateTime midnight{day, 0, 0, 0};
    const LocalDateTime start = AddMinutes(midnight, 120 * (period - 1) - 60 - 60 * daylightOffset);
    return {start, AddMinutes(start, 120)};
}

TimeSpan SpanOfPart(const TimeSpan& period, int part, int parts) {
    const int length = 120 / parts;
    const LocalDateTime start = AddMinutes(period.start, length * (part - 1));
    return {start, AddMinutes(start, length)};
}

bool Opening::HasPoints() const {
    for (const auto& g : groups) {
        if (!g.points.empty()) return true;
    }
    return false;
}

std::vector<std::pair<Point, Role>> Opening::Points() const {
    std::vector<std::pair<Point, Role>> all;
    for (const auto& g : groups) {
        for (const auto& p : g.points) all.emplace_back(p, g.role);
    }
    return all;
}

std::vector<Point> Opening::PointsOf(Role role) const {
    std::vector<Point> out;
    for (const auto& g : groups) {
        if (g.role == role) out.insert(out.end(), g.points.begin(), g.points.end());
    }
    return out;
}

const Opening* Week::OpeningAt(const LocalDateTime& t) const {
    for (const auto& day : days) {
        for (const auto& o : day.openings) {
            if (o.span.Contains(t)) return &o;
        }
    }
    return nullptr;
}

}  // namespace orv
