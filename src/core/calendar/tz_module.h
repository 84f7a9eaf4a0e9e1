#pragma once
// The date library's reading of the tz database is a module of its own (orvanta-tz.so),
// loaded only when the program's own reading of a zone file does not do: a version 1 file,
// a file with leap seconds, or a local zone that /etc/localtime does not link to. Linking the
// library into every program cost each start the loading of it and of the shared C++ library
// it needs. The table holds plain C types only, so that a program and the module may each
// carry their own C++ library.

#include <cstddef>
#include <cstdint>

namespace orv {

struct TzModuleZoneInfo {
    std::int64_t begin, end;  // UTC seconds: the stretch [begin, end) of one offset
    std::int32_t offset;      // seconds east of UTC
    std::int32_t save;        // the summer shift in seconds; 0 in winter
};

struct TzModule {
    int version;  // kTzModuleVersion: a module of another build is refused
    // The zone of a database name, or null when the database has none or cannot be read.
    // Its name as the database gives it is written to `name` (cap bytes, 0-terminated).
    const void* (*locate)(const char* zoneName, char* name, std::size_t cap);
    // The stretch around utc (seconds) in a located zone; false when it cannot be read.
    bool (*info)(const void* zone, std::int64_t utc, TzModuleZoneInfo* out);
    // The name of the local zone as the library finds it; false when it finds none.
    bool (*currentZone)(char* name, std::size_t cap);
};

inline constexpr int kTzModuleVersion = 1;
inline constexpr const char* kTzModuleFile = "orvanta-tz.so";
inline constexpr const char* kTzModuleEntry = "OrvantaTzModule";

}  // namespace orv
