#include "export/ical_export.h"

#include <dlfcn.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/program_folder.h"
#include "export/ical_module.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The writer module, loaded once: beside the program (the build tree and its tests), in
// lib/orvanta of an installed prefix, or else through the library search path. A failure is
// told on every use.
struct LoadedModule {
    const ICalendarModule* module = nullptr;
    std::string failure;
};

LoadedModule LoadModule() {
    std::vector<std::string> candidates;
    try {
        const fs::path exe = ExecutableFolder();
        candidates.push_back((exe / kICalendarModuleFile).string());
        candidates.push_back(
            (exe / ".." / "lib" / "orvanta" / kICalendarModuleFile).lexically_normal().string());
    } catch (const Error&) {
        // Without its own path the program has only the library search path.
    }
    candidates.push_back(kICalendarModuleFile);
    std::string firstError;
    for (const std::string& file : candidates) {
        // Only a file that exists is tried by path, so that the message names the real fault.
        std::error_code ec;
        if (file.find('/') != std::string::npos && !fs::is_regular_file(file, ec)) continue;
        void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            if (firstError.empty()) firstError = dlerror();
            continue;
        }
        using Entry = const ICalendarModule* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(handle, kICalendarModuleEntry));
        const ICalendarModule* module = entry ? entry() : nullptr;
        if (module && module->version == kICalendarModuleVersion) return {module, {}};
        if (firstError.empty()) firstError = file + " is not this program's calendar writer";
        dlclose(handle);
    }
    return {nullptr, "cannot load the calendar writer " + std::string(kICalendarModuleFile) +
                         ": " + (firstError.empty() ? "not found" : firstError)};
}

const ICalendarModule& Module() {
    static const LoadedModule loaded = LoadModule();
    if (!loaded.module) throw DataError(loaded.failure);
    return *loaded.module;
}

}  // namespace

std::string WriteICalendar(const std::vector<CalendarEvent>& events, sys_seconds stamp,
                           const LocalToUtc& unnamedZone) {
    return Module().write(events, stamp, unnamedZone);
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
    return ZoneNameFrom(std::getenv("TZ"), "/etc/localtime", Module().zoneDirectory());
}

}  // namespace orv
