#include <gtest/gtest.h>

#include <fstream>

#include "export/ical_export.h"
#include "test_support.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// A small root: <root>/usr/share/zoneinfo with two zones, and <root>/etc for localtime.
class ZoneNameTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(zoneinfo / "America");
        fs::create_directories(zoneinfo / "posix/Asia");
        fs::create_directories(dir.path() / "etc");
        std::ofstream(zoneinfo / "America/New_York") << "TZif";
        std::ofstream(zoneinfo / "posix/Asia/Shanghai") << "TZif";
        fs::create_directories(zoneinfo / "Asia");
        std::ofstream(zoneinfo / "Asia/Shanghai") << "TZif";
        std::ofstream(zoneinfo / "EST5EDT") << "TZif";
    }
    test::TempDir dir;
    fs::path zoneinfo = dir.path() / "usr/share/zoneinfo";
    fs::path localtime = dir.path() / "etc/localtime";
};

TEST_F(ZoneNameTest, FromTzVariable) {
    struct Case {
        const char* tz;
        std::optional<std::string> name;
    };
    const std::string absolute = ":" + (zoneinfo / "America/New_York").string();
    const Case cases[] = {
        {"America/New_York", "America/New_York"},
        {":America/New_York", "America/New_York"},
        {absolute.c_str(), "America/New_York"},
        {"EST5EDT", "EST5EDT"},                    // a rule string that is also a zone file
        {"EST5EDT,M3.2.0,M11.1.0", std::nullopt},  // a rule string only
        {"<+0530>-5:30", std::nullopt},
        {"", std::nullopt},
        {":", std::nullopt},
        {"Mars/Olympus", std::nullopt},
        {"../../../etc/passwd", std::nullopt},
        {"America", std::nullopt},  // a folder, not a zone
    };
    // A link that would name a zone must not count when TZ is set.
    fs::create_symlink(zoneinfo / "Asia/Shanghai", localtime);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        EXPECT_EQ(ZoneNameFrom(c.tz, localtime, zoneinfo), c.name);
    }
}

TEST_F(ZoneNameTest, FromLocaltimeLink) {
    EXPECT_EQ(ZoneNameFrom(nullptr, localtime, zoneinfo), std::nullopt) << "no /etc/localtime";

    fs::create_symlink(zoneinfo / "America/New_York", localtime);
    EXPECT_EQ(ZoneNameFrom(nullptr, localtime, zoneinfo), "America/New_York");

    fs::remove(localtime);  // relative, as Debian's tzdata makes it
    fs::create_symlink("../usr/share/zoneinfo/Asia/Shanghai", localtime);
    EXPECT_EQ(ZoneNameFrom(nullptr, localtime, zoneinfo), "Asia/Shanghai");

    fs::remove(localtime);
    fs::create_symlink(zoneinfo / "posix/Asia/Shanghai", localtime);
    EXPECT_EQ(ZoneNameFrom(nullptr, localtime, zoneinfo), "Asia/Shanghai");

    fs::remove(localtime);  // a link outside any zoneinfo folder
    fs::create_symlink(dir.path() / "etc/zone", localtime);
    EXPECT_EQ(ZoneNameFrom(nullptr, localtime, zoneinfo), std::nullopt);

    fs::remove(localtime);  // a copied zone file: the name is lost
    fs::copy_file(zoneinfo / "America/New_York", localtime);
    EXPECT_EQ(ZoneNameFrom(nullptr, localtime, zoneinfo), std::nullopt);
}

TEST(SystemZoneName, FollowsTz) {
    {
        test::ScopedTimeZone tz("Asia/Shanghai");
        EXPECT_EQ(SystemZoneName(), "Asia/Shanghai");
    }
    {
        test::ScopedTimeZone tz("<+0530>-5:30");
        EXPECT_EQ(SystemZoneName(), std::nullopt);
    }
}

}  // namespace
}  // namespace orv
