#pragma once
// Calendar files (iCalendar, RFC 5545) of timed events, written through libical.
//
// Events are given in local wall-clock time and the tz database name of their zone; the file
// carries each time with its TZID and one VTIMEZONE per zone, built from the system's tz
// database (/usr/share/zoneinfo), so a calendar program shows the times where they belong
// whatever zone it runs in. An event whose zone has no name (the system zone is a POSIX TZ
// string, or /etc/localtime a copied file) is written in UTC ("...Z", no VTIMEZONE): its
// local times are turned into UTC moments by the function the caller gives, which knows the
// zone's daylight-saving rules; a fixed-offset zone would be wrong on one side of a change.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"

namespace orv {

struct CalendarEvent {
    std::string uid;          // unique and stable, e.g. from OpeningUid
    std::string summary;      // one line
    std::string description;  // may hold "\n"
    LocalDateTime start;      // wall-clock time in zone
    LocalDateTime end;        // after start
    std::string zone;         // tz database name ("America/New_York"); empty: unnamed zone
};

// The UTC moment of a wall-clock time in the unnamed zone; nullopt when it has none.
using LocalToUtc = std::function<std::optional<std::chrono::sys_seconds>(const LocalDateTime&)>;

// The whole VCALENDAR text (CRLF line ends, lines folded at 75 octets): PRODID and VERSION,
// one VTIMEZONE per named zone, then one VEVENT per event in the given
// order with UID, DTSTAMP (stamp, in UTC: the caller's "now"; the core reads no clock),
// DTSTART, DTEND, SUMMARY and DESCRIPTION (omitted when empty), and with alarmMinutes a
// VALARM (ACTION:DISPLAY, the summary) that many minutes before the start.
// Throws Error(Input) naming the event (its uid) when: the uid is empty, a time is not a
// valid wall-clock time, the end is not after the start, the zone is not in the tz database,
// or the zone is unnamed and unnamedZone is empty or gives no moment, or alarmMinutes is
// negative.
std::string WriteICalendar(const std::vector<CalendarEvent>& events,
                           std::chrono::sys_seconds stamp, const LocalToUtc& unnamedZone = {},
                           std::optional<int> alarmMinutes = std::nullopt);

// The tz database name of the system zone as the C library sees it: TZ when set (with or
// without the leading ':'; a zone file path under a zoneinfo folder counts), else the target
// of /etc/localtime when it is a link into a zoneinfo folder. Nullopt when there is no name:
// TZ is empty or a POSIX rule string ("EST5EDT" is a file and so a name, "<+0530>-5:30" is
// not), or /etc/localtime is a copied file, or the named file is missing from zoneinfoDir.
std::optional<std::string> SystemZoneName();
// The same decision over given inputs (for tests): tz is TZ's value (nullptr when unset).
std::optional<std::string> ZoneNameFrom(const char* tz, const std::filesystem::path& localtime,
                                        const std::filesystem::path& zoneinfoDir);

}  // namespace orv
