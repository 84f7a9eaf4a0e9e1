/*
 * Turns the separate opening lists of several points into one time-ordered plan, and narrows or
 * summarises it. MergePlan flattens the lists and sorts them by start; FilterPlan keeps what a
 * PlanFilter accepts, without changing the order. GroupPlan relies on that order to join
 * overlapping openings, and NextPlanGroup in turn relies on the order of the groups. LinesOf folds
 * one group into a line per system and span. The two parsers fill a PlanFilter from text and throw
 * InputError on text they cannot read, leaving the filter as it was.
 */
#include "views/plan.h"

#include <algorithm>
#include <charconv>

#include "calendar/sexagenary.h"
#include "common/error.h"
#include "common/input_text.h"

namespace orv {

namespace {

using std::chrono::days;
using std::chrono::minutes;

// Minutes since the epoch of a clock reading: the readings are compared as the clock shows
// them, so that the practice's hours are its clock's hours whatever the basis.
long long ClockMinutes(const LocalDateTime& t) {
    // The day count is widened before the multiplication, so the product is computed in long long.
    // Only hours and minutes are added; anything finer is dropped.
    return static_cast<long long>(t.date.time_since_epoch().count()) * 1440 + t.hour * 60 +
           t.minute;
}

// Sunday comes first so that an index here equals WeekdayNumber - 1, the index Keeps uses into the
// weekdays.
constexpr std::string_view kWeekdayNames[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

std::optional<int> WeekdayIndex(std::string_view name) {
    const std::string lower = AsciiLower(name);
    for (int i = 0; i < 7; ++i)
        if (lower == kWeekdayNames[i]) return i;
    return std::nullopt;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// "HH:MM" as minutes of the day, 24:00 included; nullopt otherwise.
std::optional<int> MinuteOfDay(std::string_view s) {
    s = Trimmed(s);
    const auto colon = s.find(':');
    // One or two characters before the colon and exactly two after it: "8:00" passes, "8:0" does
    // not.
    if (colon == std::string_view::npos || colon == 0 || colon > 2 || s.size() != colon + 3)
        return std::nullopt;
    int h = 0, m = 0;
    const auto hEnd = s.data() + colon;
    // from_chars stops at the first character it cannot use, so the number counts only if reading
    // reached the colon.
    if (std::from_chars(s.data(), hEnd, h).ptr != hEnd) return std::nullopt;
    if (std::from_chars(hEnd + 1, s.data() + s.size(), m).ptr != s.data() + s.size())
        return std::nullopt;
    // from_chars accepts a minus sign, hence the tests for negative values.
    if (h < 0 || m < 0 || m > 59 || h > 24 || (h == 24 && m != 0)) return std::nullopt;
    return h * 60 + m;
}

}  // namespace

bool PlanFilter::Keeps(const PlanOpening& o) const {
    const TimeSpan& span = o.opening.span;
    // An empty list of systems lets every system through.
    if (!systems.empty() &&
        std::find(systems.begin(), systems.end(), o.opening.system) == systems.end())
        return false;
    const long long start = ClockMinutes(span.start), end = ClockMinutes(span.end);
    // Every day the span touches: the hours of that day, if it is a chosen weekday.
    for (Date d = span.start.date; d <= span.end.date; d += days{1}) {
        if (!weekdays[static_cast<std::size_t>(WeekdayNumber(d) - 1)]) continue;
        const long long dayStart = ClockMinutes({d, 0, 0, 0});
        // Both spans are half-open, so touching ends do not overlap. With hours 08:00-19:00 (480
        // to 1140), an opening 18:00-20:00 is kept (1080 < 1140 and 480 < 1200), while one
        // starting at 19:00 is not. An opening that ends at midnight likewise gains nothing from
        // the day it ends on.
        if (start < dayStart + toMinute && dayStart + fromMinute < end) return true;
    }
    return false;
}

std::vector<PlanOpening> PointPlan::Openings() const {
    std::vector<PlanOpening> all;
    for (const PlanGroup& g : groups) all.insert(all.end(), g.openings.begin(), g.openings.end());
    return all;
}

std::vector<PlanOpening> MergePlan(const std::vector<std::vector<PointOpening>>& openings) {
    std::vector<PlanOpening> merged;
    // The position of a list becomes the point's number, which LinesOf later sorts by.
    for (std::size_t p = 0; p < openings.size(); ++p)
        for (const PointOpening& o : openings[p]) merged.push_back({p, o});
    // Each point's list is system by system in menu order: a stable sort by start keeps the
    // points' order, then the menu order, among openings that start together.
    std::stable_sort(merged.begin(), merged.end(), [](const PlanOpening& a, const PlanOpening& b) {
        return a.opening.span.startAt < b.opening.span.startAt;
    });
    return merged;
}

std::vector<PlanOpening> FilterPlan(const std::vector<PlanOpening>& merged,
                                    const PlanFilter& filter) {
    std::vector<PlanOpening> kept;
    for (const PlanOpening& o : merged)
        if (filter.Keeps(o)) kept.push_back(o);
    return kept;
}

std::vector<PlanGroup> GroupPlan(const std::vector<PlanOpening>& merged) {
    std::vector<PlanGroup> groups;
    for (const PlanOpening& o : merged) {
        const TimeSpan& s = o.opening.span;
        // Needs input in order of start, since only the last group is compared. Openings 9-11,
        // 10-13 and 13-15 give the groups 9-13 and 13-15: touching is not overlapping.
        if (groups.empty() || s.startAt >= groups.back().endAt) {
            groups.push_back({s.startAt, s.endAt, s.start, s.end, {o}});
            continue;
        }
        PlanGroup& g = groups.back();
        g.openings.push_back(o);
        // An opening contained in the group must not shorten it; the instant and the clock reading
        // move together.
        if (s.endAt > g.endAt) {
            g.endAt = s.endAt;
            g.end = s.end;
        }
    }
    return groups;
}

std::vector<PlanLine> LinesOf(const PlanGroup& group) {
    std::vector<PlanLine> lines;
    for (const PlanOpening& o : group.openings) {
        auto same = std::find_if(lines.begin(), lines.end(), [&](const PlanLine& l) {
            return l.system == o.opening.system && l.span == o.opening.span;
        });
        if (same == lines.end()) {
            lines.push_back({o.opening.system, o.opening.span, {}, {}});
            // push_back may reallocate and invalidate the iterator, so it is taken anew.
            same = lines.end() - 1;
        }
        // A point may open twice in one span under one system (two roles): listed once a role.
        same->points.push_back(o.point);
        same->roles.push_back(o.opening.role);
    }
    for (PlanLine& l : lines) {
        // The points in the plan's order, each with its role.
        std::vector<std::size_t> order(l.points.size());
        // Indices are sorted rather than the points, so that the parallel roles follow: points {2,
        // 0} give the order {1, 0}, applied to both lists.
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return l.points[a] < l.points[b]; });
        PlanLine sorted{l.system, l.span, {}, {}};
        for (std::size_t i : order) {
            sorted.points.push_back(l.points[i]);
            sorted.roles.push_back(l.roles[i]);
        }
        l = std::move(sorted);
    }
    return lines;
}

std::optional<std::size_t> NextPlanGroup(const std::vector<PlanGroup>& groups,
                                         std::chrono::sys_seconds now) {
    // A group still running counts as next; one ending exactly now is over.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].endAt > now) return i;  // in time order: the first not yet over
    return std::nullopt;
}

void ParsePlanHours(std::string_view text, PlanFilter& filter) {
    const auto dash = text.find('-');
    const auto from = dash == std::string_view::npos ? std::nullopt : MinuteOfDay(text.substr(0, dash));
    const auto to = dash == std::string_view::npos ? std::nullopt : MinuteOfDay(text.substr(dash + 1));
    if (!from || !to)
        throw InputError(QuotedInput(text) + " is not a span of hours (expected HH:MM-HH:MM, "
                                             "e.g. 08:00-19:00)");
    // Hours over midnight, such as 22:00-06:00, are refused; 08:00-24:00 is accepted as 480 to
    // 1440.
    if (*from >= *to || *from == 24 * 60)
        throw InputError(QuotedInput(text) + ": the hours must end after they start, "
                                             "within one day (00:00 to 24:00)");
    filter.fromMinute = *from;
    filter.toMinute = *to;
}

void ParsePlanWeekdays(std::string_view text, PlanFilter& filter) {
    std::array<bool, 7> chosen{};
    std::string_view rest = text;
    bool any = false;
    while (true) {
        const auto comma = rest.find(',');
        // Without a comma the item is the whole rest. An empty item, as after a trailing comma,
        // matches no weekday and is refused below.
        const std::string_view item = Trimmed(rest.substr(0, comma));
        const auto dash = item.find('-');
        const auto first = WeekdayIndex(Trimmed(item.substr(0, dash)));
        const auto last = dash == std::string_view::npos ? first
                                                         : WeekdayIndex(Trimmed(item.substr(dash + 1)));
        if (!first || !last)
            throw InputError(QuotedInput(text) + ": " + QuotedInput(item) +
                             " is not a weekday or a range of them (expected names like "
                             "mon-fri or sat,sun)");
        // Runs round the end of the week: "fri-mon" marks 5, 6, 0, 1. The test follows the
        // marking, so a single day marks itself and stops.
        for (int d = *first;; d = (d + 1) % 7) {
            chosen[static_cast<std::size_t>(d)] = true;
            if (d == *last) break;
        }
        any = true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (!any) throw InputError(QuotedInput(text) + " names no weekday");
    // Replaces the earlier choice, and only once the whole list has been read.
    filter.weekdays = chosen;
}

}  // namespace orv
