// The zone files read without the date library's database give, for every zone it lists,
// the same stretches, offsets and summer flags as the library's own reading.

#include <date/tz.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "calendar/tz_module.h"
#include "calendar/utc_offset.h"
#include "common/module_file.h"

namespace orv {
namespace {

using namespace std::chrono;

TEST(ZoneFile, AgreesWithTheDateLibraryForEveryZone) {
    int read = 0;
    for (const date::time_zone& zone : date::get_tzdb().zones) {
        SCOPED_TRACE(zone.name());
        std::ifstream in("/usr/share/zoneinfo/" + zone.name(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const auto file = detail::ParseZoneFile(bytes.str());
        if (!file) continue;  // left to the library (no such files in today's database)
        ++read;
        // Every change the file lists, a second either side, and a day before each.
        std::vector<sys_seconds> instants{sys_seconds{sys_days{year{1800} / 1 / 1}},
                                          sys_seconds{sys_days{year{2400} / 1 / 1}}};
        for (const sys_seconds t : file->at) {
            if (t < sys_seconds{sys_days{year{1000} / 1 / 1}}) continue;
            instants.insert(instants.end(), {t - seconds{1}, t, t + seconds{1}, t - days{1}});
        }
        for (const sys_seconds t : instants) {
            const date::sys_info expected = zone.get_info(t);
            const detail::ZoneFile::Info got = file->InfoAt(t);
            ASSERT_EQ(got.begin, expected.begin) << date::format("%F %T", t);
            ASSERT_EQ(got.end, expected.end) << date::format("%F %T", t);
            ASSERT_EQ(got.offset, expected.offset) << date::format("%F %T", t);
            ASSERT_EQ(got.dst, expected.save != minutes{0}) << date::format("%F %T", t);
        }
    }
    EXPECT_GT(read, 300) << "the zones are read here, not by the library";
}

TEST(ZoneFile, OtherBytesAreLeftToTheLibrary) {
    EXPECT_EQ(detail::ParseZoneFile(""), nullptr);
    EXPECT_EQ(detail::ParseZoneFile("TZif2 but nothing more"), nullptr);
    EXPECT_EQ(detail::ParseZoneFile(std::string(60, 'x')), nullptr);
}

// The library's reading behind the zone reader module: what the program falls back on.
TEST(ZoneReaderModule, ReadsTheZonesTheLibraryKnowsAndRefusesOthers) {
    const ProgramModule loaded =
        LoadProgramModule(kTzModuleFile, kTzModuleEntry, kTzModuleVersion, "zone reader");
    ASSERT_NE(loaded.table, nullptr) << loaded.failure;
    const auto& module = *static_cast<const TzModule*>(loaded.table);
    char name[64];
    EXPECT_EQ(module.locate("Mars/Olympus_Mons", name, sizeof name), nullptr);
    EXPECT_EQ(module.locate("Europe/Madrid", name, 5), nullptr) << "a name longer than the room";
    const void* madrid = module.locate("Europe/Madrid", name, sizeof name);
    ASSERT_NE(madrid, nullptr);
    EXPECT_STREQ(name, "Europe/Madrid");
    const date::time_zone* zone = date::locate_zone("Europe/Madrid");
    // Winter and summer, and the second of the spring change of 2024.
    for (const sys_seconds t : {sys_seconds{sys_days{year{2024} / 1 / 15}},
                                sys_seconds{sys_days{year{2024} / 7 / 1}},
                                sys_seconds{sys_days{year{2024} / 3 / 31}} + hours{1}}) {
        TzModuleZoneInfo got{};
        ASSERT_TRUE(module.info(madrid, t.time_since_epoch().count(), &got));
        const date::sys_info expected = zone->get_info(t);
        EXPECT_EQ(got.begin, expected.begin.time_since_epoch().count());
        EXPECT_EQ(got.end, expected.end.time_since_epoch().count());
        EXPECT_EQ(got.offset, expected.offset.count());
        EXPECT_EQ(got.save, duration_cast<seconds>(expected.save).count());
    }
}

}  // namespace
}  // namespace orv
