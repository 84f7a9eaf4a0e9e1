#pragma once
// The iCalendar writer is a module of its own (orvanta-ical.so), loaded when a calendar file
// is first written: libical brings ICU with it, whose loading cost every start of the
// command-line program several milliseconds, most of them spent by commands that never
// write a calendar. This is what the module gives the program.

#include <chrono>
#include <string>
#include <vector>

#include "export/ical_export.h"

namespace orv {

struct ICalendarModule {
    int version;  // kICalendarModuleVersion: a module of another build is refused
    // WriteICalendar, as ical_export.h describes it.
    std::string (*write)(const std::vector<CalendarEvent>& events, std::chrono::sys_seconds stamp,
                         const LocalToUtc& unnamedZone, std::optional<int> alarmMinutes);
    // The folder of the tz database the writer reads its zones from.
    const char* (*zoneDirectory)();
};

inline constexpr int kICalendarModuleVersion = 2;  // 2: the alarm before each event
inline constexpr const char* kICalendarModuleFile = "orvanta-ical.so";
inline constexpr const char* kICalendarModuleEntry = "OrvantaICalendarModule";

}  // namespace orv
