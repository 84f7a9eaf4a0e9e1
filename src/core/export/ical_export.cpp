#include "export/ical_export.h"

#include <libical/ical.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string_view>

#include "common/error.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

std::string Describe(const CalendarEvent& e) { return "calendar event \"" + e.uid + "\""; }

bool ValidWallClock(const LocalDateTime& t) {
    const int y = YearOf(t.date);
    return y >= 1 && y <= 9999 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

icaltimetype Floating(const LocalDateTime& t) {
    icaltimetype v = icaltime_null_time();
    v.year = YearOf(t.date);
    v.month = MonthOf(t.date);
    v.day = DayOf(t.date);
    v.hour = t.hour;
    v.minute = t.minute;
    v.second = t.second;
    return v;
}

icaltimetype Utc(sys_seconds s) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(s.time_since_epoch().count()), 0,
                                         icaltimezone_get_utc_timezone());
}

// The VTIMEZONE of a tz database zone, its TZID the plain name that calendar programs know.
Component ZoneComponent(const std::string& name, const CalendarEvent& user) {
    // libical looks the name up as a path under the zone folder: keep it inside.
    const fs::path p(name);
    bool inside = !p.is_absolute() && !name.empty();
    for (const auto& part : p)
        if (part == ".." || part == ".") inside = false;
    Component zone(inside ? icaltzutil_fetch_timezone(name.c_str()) : nullptr);
    if (!zone)
        throw InputError(Describe(user) + ": time zone \"" + name + "\" is not in the tz database (" +
                         icaltzutil_get_zone_directory() + ")");
    if (icalproperty* tzid = icalcomponent_get_first_property(zone.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, name.c_str());
    return zone;
}

icalproperty* WithZone(icalproperty* p, const std::string& zone) {
    icalproperty_add_parameter(p, icalparameter_new_tzid(zone.c_str()));
    return p;
}

}  // namespace

std::string WriteICalendar(const std::vector<CalendarEvent>& events, sys_seconds stamp,
                           const LocalToUtc& unnamedZone) {
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Orvanta//Orvanta//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));

    std::map<std::string, Component> zones;  // a fixed order: the same events, the same file
    std::vector<Component> vevents;
    for (const CalendarEvent& e : events) {
        if (e.uid.empty())
            throw InputError("calendar event \"" + e.summary + "\" has no UID");
        if (!ValidWallClock(e.start) || !ValidWallClock(e.end))
            throw InputError(Describe(e) + ": a start or end time is not a time of day");
        if (e.end <= e.start)
            throw InputError(Describe(e) + ": the end is not after the start");

        Component ev(icalcomponent_new(ICAL_VEVENT_COMPONENT));
        icalcomponent_add_property(ev.get(), icalproperty_new_uid(e.uid.c_str()));
        icalcomponent_add_property(ev.get(), icalproperty_new_dtstamp(Utc(stamp)));
        if (!e.zone.empty()) {
            if (!zones.contains(e.zone)) zones.emplace(e.zone, ZoneComponent(e.zone, e));
            icalcomponent_add_property(
                ev.get(), WithZone(icalproperty_new_dtstart(Floating(e.start)), e.zone));
            icalcomponent_add_property(
                ev.get(), WithZone(icalproperty_new_dtend(Floating(e.end)), e.zone));
        } else {
            if (!unnamedZone)
                throw InputError(Describe(e) + ": no time zone name and no way to reach UTC");
            const auto start = unnamedZone(e.start), end = unnamedZone(e.end);
            if (!start || !end)
                throw InputError(Describe(e) + ": its times have no UTC moment in the local zone");
            icalcomponent_add_property(ev.get(), icalproperty_new_dtstart(Utc(*start)));
            icalcomponent_add_property(ev.get(), icalproperty_new_dtend(Utc(*end)));
        }
        icalcomponent_add_property(ev.get(), icalproperty_new_summary(e.summary.c_str()));
        if (!e.description.empty())
            icalcomponent_add_property(ev.get(),
                                       icalproperty_new_description(e.description.c_str()));
        vevents.push_back(std::move(ev));
    }
    // add_component takes ownership.
    for (auto& [name, zone] : zones) icalcomponent_add_component(calendar.get(), zone.release());
    for (auto& ev : vevents) icalcomponent_add_component(calendar.get(), ev.release());

    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string out(text ? text : "");
    icalmemory_free_buffer(text);
    return out;
}

std::optional<std::string> ZoneNameFrom(const char* tz, const fs::path& localtime,
                                        const fs::path& zoneinfoDir) {
    // The name is what follows ".../zoneinfo/" in a path to a zone file.
    auto fromPath = [](const fs::path& path) -> std::optional<std::string> {
        const std::string s = path.lexically_normal().generic_string();
        const std::string_view mark = "/zoneinfo/";
        const auto at = s.rfind(mark);
        if (at == std::string::npos) return std::nullopt;
        std::string name = s.substr(at + mark.size());
        if (name.starts_with("posix/")) name.erase(0, 6);  // the same zones, another folder
        return name;
    };
    std::optional<std::string> name;
    if (tz) {
        std::string_view v(tz);
        if (v.starts_with(':')) v.remove_prefix(1);
        if (v.empty()) return std::nullopt;  // TZ="" is UTC without a name
        if (v.front() == '/')
            name = fromPath(fs::path(v));
        else
            name = std::string(v);
    } else {
        std::error_code ec;
        if (!fs::is_symlink(localtime, ec)) return std::nullopt;
        fs::path target = fs::read_symlink(localtime, ec);
        if (ec) return std::nullopt;
        if (target.is_relative()) target = localtime.parent_path() / target;
        name = fromPath(target);
    }
    if (!name || name->empty()) return std::nullopt;
    const fs::path rel(*name);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == ".." || part == ".") return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(zoneinfoDir / rel, ec)) return std::nullopt;
    return name;
}

std::optional<std::string> SystemZoneName() {
    return ZoneNameFrom(std::getenv("TZ"), "/etc/localtime", icaltzutil_get_zone_directory());
}

std::optional<sys_seconds> SystemLocalToUtc(const LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = YearOf(t.date) - 1900;
    tm.tm_mon = MonthOf(t.date) - 1;
    tm.tm_mday = DayOf(t.date);
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    tm.tm_wday = -1;  // mktime sets it only on success
    tzset();  // TZ may have changed since the last call
    const std::time_t s = std::mktime(&tm);
    if (s == static_cast<std::time_t>(-1) && tm.tm_wday < 0) return std::nullopt;
    return sys_seconds{seconds{s}};
}

}  // namespace orv
