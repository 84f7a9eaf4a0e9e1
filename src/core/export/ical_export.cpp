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
#include "export/module_file.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;

// The writer module, loaded once and only by its full path: beside the program (the build
// tree and its tests), else in lib/orvanta of an installed prefix; never through the library
// search path, which may name the current folder. The first of the two that exists is the
// one meant: a fault of it is told, not passed over. A failure is told on every use.
struct LoadedModule {
    const ICalendarModule* module = nullptr;
    std::string failure;
};

LoadedModule LoadModule() {
    const auto failed = [](const std::string& why) {
        return LoadedModule{nullptr, "cannot load the calendar writer " +
                                         std::string(kICalendarModuleFile) + ": " + why};
    };
    fs::path exe;
    try {
        exe = ExecutableFolder();
    } catch (const Error& e) {
        return failed(e.what());
    }
    const fs::path candidates[] = {
        exe / kICalendarModuleFile,
        (exe / ".." / "lib" / "orvanta" / kICalendarModuleFile).lexically_normal()};
    for (const fs::path& file : candidates) {
        std::error_code ec;
        if (!fs::exists(file, ec)) continue;
        const std::string name = file.string();
        if (const std::string problem = SharedObjectProblem(file); !problem.empty())
            return failed(name + " " + problem);
        void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return failed(dlerror());
        using Entry = const ICalendarModule* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(handle, kICalendarModuleEntry));
        const ICalendarModule* module = entry ? entry() : nullptr;
        if (module && module->version == kICalendarModuleVersion) return {module, {}};
        const int version = module ? module->version : 0;
        dlclose(handle);
        if (!module) return failed(name + " is not Orvanta's calendar writer");
        return failed(name + " is a calendar writer of version " + std::to_string(version) +
                      "; this program needs version " + std::to_string(kICalendarModuleVersion));
    }
    return failed("not found in " + candidates[0].parent_path().string() + " or " +
                  candidates[1].parent_path().string());
}

const ICalendarModule& Module() {
    static const LoadedModule loaded = LoadModule();
    if (!loaded.module) throw DataError(loaded.failure);
    return *loaded.module;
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
