/*
 * Hands calendar writing to a module loaded on first use, and works out the tz database name of
 * the system zone. Both WriteICalendar and SystemZoneName go through Module(), so either may be
 * the call that loads it and either throws DataError when loading failed. ZoneNameFrom takes its
 * inputs as arguments and needs no module.
 */
#include "export/ical_export.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/module_file.h"
#include "common/program_folder.h"
#include "export/ical_module.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The writer module, loaded once; a failure is told on every use.
const ICalendarModule& Module() {
    // A static local is initialised once even when several threads arrive together. A failed load
    // is kept as well, so it is not tried again in this process.
    static const ProgramModule loaded = LoadProgramModule(
        kICalendarModuleFile, kICalendarModuleEntry, kICalendarModuleVersion, "calendar writer");
    if (!loaded.table) throw DataError(loaded.failure);
    return *static_cast<const ICalendarModule*>(loaded.table);
}

}  // namespace

std::string WriteICalendar(const std::vector<CalendarEvent>& events, sys_seconds stamp,
                           const LocalToUtc& unnamedZone, std::optional<int> alarmMinutes) {
    return Module().write(events, stamp, unnamedZone, alarmMinutes);
}

std::optional<std::string> ZoneNameFrom(const char* tz, const fs::path& localtime,
                                        const fs::path& zoneinfoDir) {
    // The name is what follows ".../zoneinfo/" in a path to a zone file.
    auto fromPath = [](const fs::path& path) -> std::optional<std::string> {
        const std::string s = path.lexically_normal().generic_string();
        const std::string_view mark = "/zoneinfo/";
        // The last mark counts: "/usr/share/zoneinfo/posix/Europe/Paris" first gives
        // "posix/Europe/Paris", then "Europe/Paris".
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
        // A relative link is meant from the link's own folder:
        // "../usr/share/zoneinfo/Europe/Paris" in /etc becomes
        // "/etc/../usr/share/zoneinfo/Europe/Paris", which fromPath then normalises.
        if (target.is_relative()) target = localtime.parent_path() / target;
        name = fromPath(target);
    }
    if (!name || name->empty()) return std::nullopt;
    const fs::path rel(*name);
    // Joining an absolute path to zoneinfoDir would replace the folder, and dot parts could lead
    // out of it, so neither is taken as a name. A name straight from TZ has not been normalised
    // before this point.
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == ".." || part == ".") return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(zoneinfoDir / rel, ec)) return std::nullopt;
    return name;
}

std::optional<std::string> SystemZoneName() {
    return ZoneNameFrom(std::getenv("TZ"), "/etc/localtime", Module().zoneDirectory());
}

}  // namespace orv
