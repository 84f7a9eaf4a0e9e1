/*
 * Turns openings into calendar events, and events into iCalendar text. In the event builders the
 * display texts go through OpeningEventTexts, the identity through OpeningUid, and the span's
 * instants become UTC readings with an empty zone name. That empty zone sends the times through
 * the function CalendarText supplies, which reads the same fields back as UTC seconds, so events
 * made here must be written by CalendarText. Plan events are made through PointEvents one opening
 * at a time, once the plan's names are resolved to references.
 */
#include "export/calendar_events.h"

#include "export/opening_event.h"

#include "calendar/utc_offset.h"
#include "weekly/system.h"
#include "weekly/week_format.h"

namespace orv {

namespace {

// An event carries the span's instants: written in UTC (a reading of the UTC clock, no
// zone), so that no zone rules of the writer's own stand between the openings and the file.
LocalDateTime UtcReading(std::chrono::sys_seconds instant) {
    return FromSeconds(instant);
}

// The separator goes in only before the second and later codes: ST36 and SP6 with "+" give
// "ST36+SP6", and an opening without points gives an empty string.
std::string CodesOf(const Opening& o, std::string_view separator) {
    std::string out;
    for (const auto& [point, role] : o.Points()) {
        (void)role;
        out += (out.empty() ? "" : std::string(separator)) + point.code;
    }
    return out;
}

}  // namespace

std::vector<CalendarEvent> PointEvents(const ReferenceData& data, const PointReference& point,
                                       const std::vector<PointOpening>& openings,
                                       const PointNaming& naming) {
    std::vector<CalendarEvent> events;
    // The point as the views write it (its characters too, when the names say so).
    const std::string shown = PointText(Point{point.code, point.pinyin}, naming);
    for (const PointOpening& o : openings) {
        const SystemInfo& info = InfoOf(o.system);
        const std::string_view role = RoleId(o.role);
        OpeningTexts texts = OpeningEventTexts(shown, SystemName(data.tables, info), role);
        // The UID takes the bare code and the wall-clock start, while the event's times come from
        // the instants. A change of naming therefore alters the summary but not the UID.
        events.push_back({OpeningUid({MenuIndex(o.system), point.code, o.span.start, role}),
                          std::move(texts.summary), std::move(texts.description),
                          UtcReading(o.span.startAt), UtcReading(o.span.endAt), ""});
    }
    return events;
}

std::vector<CalendarEvent> PlanEvents(const ReferenceData& data, const PointPlan& plan,
                                      const PointNaming& naming) {
    std::vector<PointReference> points;
    // Kept in step with plan.points, one reference per name, because each plan opening refers to
    // its point by index.
    for (const std::string& name : plan.points) points.push_back(PointOfFullName(data, name));
    std::vector<CalendarEvent> events;
    for (const PlanOpening& o : plan.Openings()) {
        auto one = PointEvents(data, points.at(o.point), {o.opening}, naming);
        // One opening went in, so exactly one event came out and front() exists.
        events.push_back(std::move(one.front()));
    }
    return events;
}

std::vector<CalendarEvent> WeekEvents(const ReferenceData& data, const Week& week) {
    const SystemInfo& info = InfoOf(week.system);
    std::vector<CalendarEvent> events;
    for (const WeekDay& day : week.days) {
        for (const Opening& o : day.openings) {
            if (!o.HasPoints()) continue;
            std::string points, roles;
            for (const PointGroup& g : o.groups) {
                // An empty group adds neither points nor a role, so both lists stay in step and
                // get no stray comma: an open group with points and an empty mutual group give the
                // roles "open".
                if (g.points.empty()) continue;
                points += (points.empty() ? "" : ", ") + PointListText(g.points, week.naming);
                roles += (roles.empty() ? "" : ", ") + std::string(RoleId(g.role));
            }
            OpeningTexts texts = OpeningEventTexts(points, SystemName(data.tables, info), roles);
            // Codes are joined in the order Points() gives them and are part of the UID, so a
            // different order would make a calendar program see a new event.
            const std::string codes = CodesOf(o, "+");
            events.push_back({OpeningUid({MenuIndex(week.system), codes, o.span.start, roles}),
                              std::move(texts.summary), std::move(texts.description),
                              UtcReading(o.span.startAt), UtcReading(o.span.endAt), ""});
        }
    }
    return events;
}

std::string CalendarText(const std::vector<CalendarEvent>& events, Date stampDay,
                         std::optional<int> alarmMinutes) {
    return WriteICalendar(events, std::chrono::sys_seconds{stampDay},
                          [](const LocalDateTime& utc) { return std::optional{AsSeconds(utc)}; },
                          alarmMinutes);
}

// The comparison is exact, case included, and the first matching row is returned as a copy.
PointReference PointOfFullName(const ReferenceData& data, const std::string& full) {
    for (const PointReference& p : data.pointReferences)
        if (p.FullName() == full) return p;
    // A listed name without a reference row: its code and pinyin from the name.
    PointReference p;
    // The split is at the first space: "LI4 Hegu" gives the code "LI4" and the pinyin "Hegu", and
    // later spaces stay in the pinyin. Without a space the whole name becomes the code.
    const auto space = full.find(' ');
    p.code = full.substr(0, space);
    p.pinyin = space == std::string::npos ? "" : full.substr(space + 1);
    return p;
}

}  // namespace orv
