// orvanta-tz.so: the date library's reading of the tz database, behind the plain table of
// tz_module.h. Nothing is thrown out of it: a failure is a null or false answer.

#include <date/tz.h>

#include <cstring>
#include <exception>
#include <string>

#include "calendar/tz_module.h"

namespace {

bool CopyName(const std::string& from, char* to, std::size_t cap) {
    if (cap == 0 || from.size() >= cap) return false;
    std::memcpy(to, from.c_str(), from.size() + 1);
    return true;
}

const void* Locate(const char* zoneName, char* name, std::size_t cap) {
    try {
        const date::time_zone* zone = date::locate_zone(zoneName);
        return CopyName(zone->name(), name, cap) ? zone : nullptr;
    } catch (const std::exception&) {
        return nullptr;  // not in the database, or the database cannot be read
    }
}

bool Info(const void* zone, std::int64_t utc, orv::TzModuleZoneInfo* out) {
    try {
        const date::sys_info i = static_cast<const date::time_zone*>(zone)->get_info(
            date::sys_seconds{std::chrono::seconds{utc}});
        *out = {i.begin.time_since_epoch().count(), i.end.time_since_epoch().count(),
                static_cast<std::int32_t>(i.offset.count()),
                static_cast<std::int32_t>(std::chrono::seconds{i.save}.count())};
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CurrentZone(char* name, std::size_t cap) {
    try {
        return CopyName(date::current_zone()->name(), name, cap);
    } catch (const std::exception&) {
        return false;  // no readable /etc/localtime
    }
}

constexpr orv::TzModule kModule{orv::kTzModuleVersion, Locate, Info, CurrentZone};

}  // namespace

extern "C" __attribute__((visibility("default"))) const orv::TzModule* OrvantaTzModule() {
    return &kModule;
}
