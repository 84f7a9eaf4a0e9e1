// The libical half of the calendar writer, built as the module orvanta-ical.so (see
// export/ical_module.h); the program loads it when it first writes a calendar file.

#include <libical/ical.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/error.h"
#include "export/ical_module.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The date's fields, worked out here: the module takes nothing from the program's libraries.
year_month_day Ymd(Date d) { return year_month_day{d}; }
int YearOf(Date d) { return static_cast<int>(Ymd(d).year()); }
int MonthOf(Date d) { return static_cast<int>(static_cast<unsigned>(Ymd(d).month())); }
int DayOf(Date d) { return static_cast<int>(static_cast<unsigned>(Ymd(d).day())); }

// Lets unique_ptr free a component together with what was added to it, so an exception halfway
// through building leaks nothing it owns.
struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

std::string Describe(const CalendarEvent& e) { return "calendar event \"" + e.uid + "\""; }

// Limits the year to what iCalendar's four-digit field can hold and the clock to 00:00:00 through
// 23:59:59, so a leap second of 60 is refused. It does not ask whether the time exists in the
// event's zone.
bool ValidWallClock(const LocalDateTime& t) {
    const int y = YearOf(t.date);
    return y >= 1 && y <= 9999 && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Starts from the null time, which has no zone attached, so the value is written as a bare wall
// clock without a trailing Z. WithZone then names the zone in a parameter.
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

// From the fields, not through the C library's time_t conversion, which under a TZ of the
// right/ zones counts leap seconds and moves every instant by them.
icaltimetype Utc(sys_seconds s) {
    // Rounds down rather than toward zero, so that moments before 1970 work too: one second before
    // the epoch gives 1969-12-31 and 23:59:59, not a negative time of day.
    const auto day = std::chrono::floor<std::chrono::days>(s);
    const std::chrono::hh_mm_ss<std::chrono::seconds> tod{s - day};
    icaltimetype v = Floating({day, static_cast<int>(tod.hours().count()),
                               static_cast<int>(tod.minutes().count()),
                               static_cast<int>(tod.seconds().count())});
    // Attaching the UTC zone is what makes libical write the trailing Z; without it the same
    // digits would read as local time.
    return icaltime_set_timezone(&v, icaltimezone_get_utc_timezone());
}

// The VTIMEZONE of a tz database zone, its TZID the plain name that calendar programs know.
Component ZoneComponent(const std::string& name, const CalendarEvent& user) {
    // libical looks the name up as a path under the zone folder: keep it inside.
    const fs::path p(name);
    // A name such as America/New_York passes. An empty or absolute one, or one with a "." or ".."
    // part, is not looked up at all and ends in the same error as an unknown zone.
    bool inside = !p.is_absolute() && !name.empty();
    for (const auto& part : p)
        if (part == ".." || part == ".") inside = false;
    Component zone(inside ? icaltzutil_fetch_timezone(name.c_str()) : nullptr);
    if (!zone)
        throw InputError(Describe(user) + ": time zone \"" + name + "\" is not in the tz database (" +
                         icaltzutil_get_zone_directory() + ")");
    // libical may put a prefix of its own on the TZID. It must equal the name WithZone writes on
    // the event times, or those times would refer to a zone the file does not define.
    if (icalproperty* tzid = icalcomponent_get_first_property(zone.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, name.c_str());
    return zone;
}

// Hands the property back so that the call can stand inside icalcomponent_add_property; the
// parameter belongs to the property from here on.
icalproperty* WithZone(icalproperty* p, const std::string& zone) {
    icalproperty_add_parameter(p, icalparameter_new_tzid(zone.c_str()));
    return p;
}

// A reminder shown `minutes` before the event's start (TRIGGER:-PT10M).
Component AlarmComponent(const CalendarEvent& e, int minutes) {
    Component alarm(icalcomponent_new(ICAL_VALARM_COMPONENT));
    icalcomponent_add_property(alarm.get(), icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    // A trigger holds either a moment or a duration. The null time tells libical to write the
    // duration.
    trigger.time = icaltime_null_time();
    // The duration is in seconds and negative for a time before the start: 10 minutes become -600,
    // written as -PT10M. Zero reminds at the start itself.
    trigger.duration = icaldurationtype_from_int(-60 * minutes);
    icalcomponent_add_property(alarm.get(), icalproperty_new_trigger(trigger));
    // iCalendar requires a description in a display alarm, so the event's summary serves as the
    // text shown.
    icalcomponent_add_property(alarm.get(), icalproperty_new_description(e.summary.c_str()));
    return alarm;
}

// Checks and builds the events one by one and puts the calendar together only at the end. The
// first event that fails throws, so a caller gets the whole calendar or none of it. The stamp is
// passed in and shared by all events, which keeps the clock out of the result.
std::string WriteICalendar(const std::vector<CalendarEvent>& events, sys_seconds stamp,
                           const LocalToUtc& unnamedZone, std::optional<int> alarmMinutes) {
    if (alarmMinutes && *alarmMinutes < 0)
        throw InputError("a reminder " + std::to_string(-*alarmMinutes) +
                         " minutes after the start of each event: reminders come before");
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
        // An event of zero length is refused as well as one that ends before it starts. Both
        // readings belong to the same zone, so they are compared as wall clocks.
        if (e.end <= e.start)
            throw InputError(Describe(e) + ": the end is not after the start");

        Component ev(icalcomponent_new(ICAL_VEVENT_COMPONENT));
        icalcomponent_add_property(ev.get(), icalproperty_new_uid(e.uid.c_str()));
        icalcomponent_add_property(ev.get(), icalproperty_new_dtstamp(Utc(stamp)));
        if (!e.zone.empty()) {
            // Each zone is fetched once, however many events use it. The test comes first because
            // the arguments of emplace would otherwise load the zone again for every event; an
            // error names the first event that needed it.
            if (!zones.contains(e.zone)) zones.emplace(e.zone, ZoneComponent(e.zone, e));
            icalcomponent_add_property(
                ev.get(), WithZone(icalproperty_new_dtstart(Floating(e.start)), e.zone));
            icalcomponent_add_property(
                ev.get(), WithZone(icalproperty_new_dtend(Floating(e.end)), e.zone));
        } else {
            // The converter may be absent as long as every event names its zone, so it is only
            // asked for here.
            if (!unnamedZone)
                throw InputError(Describe(e) + ": no time zone name and no way to reach UTC");
            // Without a zone name there is no VTIMEZONE to refer to, so both ends are turned into
            // UTC moments. The converter can answer that a reading has none, and then the event is
            // refused.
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
        // release hands the alarm over to the event, which frees it from then on.
        if (alarmMinutes)
            icalcomponent_add_component(ev.get(), AlarmComponent(e, *alarmMinutes).release());
        vevents.push_back(std::move(ev));
    }
    // add_component takes ownership.
    for (auto& [name, zone] : zones) icalcomponent_add_component(calendar.get(), zone.release());
    // Events follow the zones, so the definitions stand before the times that use them, and they
    // keep the order in which the caller gave them.
    for (auto& ev : vevents) icalcomponent_add_component(calendar.get(), ev.release());

    // The _r form returns a buffer that the caller must free, so the text is copied into a string
    // before the buffer is released.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string out(text ? text : "");
    icalmemory_free_buffer(text);
    return out;
}

const char* ZoneDirectory() { return icaltzutil_get_zone_directory(); }

// The functions above have internal linkage, so the program reaches them only through the pointers
// in this table.
constexpr ICalendarModule kModule{kICalendarModuleVersion, &WriteICalendar, &ZoneDirectory};

}  // namespace
}  // namespace orv

// C linkage keeps the symbol name unmangled, so it can be looked up by name after loading, and
// default visibility exports it even if the module is built with hidden symbols. The table is
// static, so the pointer is valid while the module stays loaded.
extern "C" __attribute__((visibility("default"))) const orv::ICalendarModule*
OrvantaICalendarModule() {
    return &orv::kModule;
}
