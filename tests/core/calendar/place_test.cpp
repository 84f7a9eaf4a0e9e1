/*
 * Checks how places for solar time are found: positions are parsed from zone-table text, the rows
 * become a list of places, and that list is searched, matched by exact zone name or asked for the
 * local zone's place. Most list tests write small tables into a temporary folder, and one reads
 * the system's own list. A lookup that finds nothing gives an empty optional, except PlaceOfZone,
 * which throws. Errors carry a kind: Data for a faulty or missing table, Input for a bad value
 * from the caller.
 */
#include "calendar/place.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using ::testing::HasSubstr;

// Opening the stream this way truncates an existing file, so a test can write the same name again
// for each case; the file is closed when the statement ends.
void WriteFile(const fs::path& p, const std::string& text) {
    std::ofstream(p) << text;
}

// For a refused text the two numbers are fillers that the test does not compare.
struct Iso6709Case {
    const char* text;
    bool valid;
    double latitude, longitude;
};

TEST(ParseIso6709, ReadsBothFormsAndRejectsWhatIsOutOfRange) {
    // Latitude has two degree digits and longitude three, with seconds optional, so the digit
    // count decides the form. The sign covers the whole value: -0740023 is -(74 + 23/3600). In
    // -00001 the degrees are zero, yet the result must still be -1/60, so the sign cannot be
    // carried by the degrees alone.
    const Iso6709Case cases[] = {
        {"+404251-0740023", true, 40 + 42 / 60.0 + 51 / 3600.0, -(74 + 0 / 60.0 + 23 / 3600.0)},
        {"+4024-00341", true, 40.4, -(3 + 41 / 60.0)},
        {"-3352+15113", true, -(33 + 52 / 60.0), 151 + 13 / 60.0},
        {"+9000+18000", true, 90, 180},
        {"-0000-00001", true, 0, -1 / 60.0},
        {"+4060-00341", false, 0, 0},    // 60 minutes
        {"+402460-00341", false, 0, 0},  // 60 seconds
        {"+9001+00000", false, 0, 0},    // past the pole
        {"+4024+18001", false, 0, 0},    // past 180°
        {"4024-00341", false, 0, 0},     // latitude without sign
        {"+4024", false, 0, 0},
        {"+402-00341", false, 0, 0},
        {"+4024-0034", false, 0, 0},
        {"+40a4-00341", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto p = ParseIso6709(c.text);
        // This must be an ASSERT: if a valid text were refused, going on would read an empty
        // optional.
        ASSERT_EQ(p.has_value(), c.valid);
        if (!p) continue;
        EXPECT_NEAR(p->latitude, c.latitude, 1e-9);
        EXPECT_NEAR(p->longitude, c.longitude, 1e-9);
    }
}

TEST(CoordinatesText, WritesDegreesMinutesSecondsWithHemispheres) {
    // The seconds pass through a double, so 51″ may be held as slightly less; cutting off instead
    // of rounding could then print 50″.
    EXPECT_EQ(CoordinatesText(*ParseIso6709("+404251-0740023")), "40°42′51″ N 74°00′23″ W");
    EXPECT_EQ(CoordinatesText(*ParseIso6709("-3352+15113")), "33°52′00″ S 151°13′00″ E");
    // Zero has no sign to go by and is written as N and E.
    EXPECT_EQ(CoordinatesText(PlaceFromCoordinates(0, 0)), "0°00′00″ N 0°00′00″ E");
}

// The fields are separated by tabs, and the comment is optional: Berlin's row ends after the zone.
// Berlin also has several countries, and Buenos Aires a zone name of three parts.
const char* const kZone1970 =
    "# comment line\n"
    "#codes\tcoordinates\tTZ\tcomments\n"
    "ES\t+4024-00341\tEurope/Madrid\tSpain (mainland)\n"
    "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n"
    "DE,DK,NO,SE,SJ\t+5230+01322\tEurope/Berlin\n"
    "AR\t-3436-05827\tAmerica/Argentina/Buenos_Aires\n";
// Madrid is in both tables, to show that it is listed once; Oslo is only here, so it comes after
// the rows of zone1970.tab.
const char* const kZoneTab =
    "NO\t+5955+01045\tEurope/Oslo\n"
    "ES\t+4024-00341\tEurope/Madrid\tSpain (mainland)\n";

TEST(ReadZonePlaces, TakesZone1970ThenTheZonesOnlyZoneTabLists) {
    TempDir dir;
    WriteFile(dir.path() / "zone1970.tab", kZone1970);
    WriteFile(dir.path() / "zone.tab", kZoneTab);
    const auto places = ReadZonePlaces(dir.path());
    std::vector<std::string> names;
    for (const auto& z : places) names.push_back(z.place.name);
    EXPECT_THAT(names, ::testing::ElementsAre("Europe/Madrid", "America/New_York", "Europe/Berlin",
                                              "America/Argentina/Buenos_Aires", "Europe/Oslo"));
    EXPECT_EQ(places[1].countries, "US");
    EXPECT_EQ(places[1].comment, "Eastern (most areas)");
    // The city is the last part of the zone name, with underscores turned into spaces.
    EXPECT_EQ(places[3].City(), "Buenos Aires");
    // Oslo's +01045 is 10 degrees 45 minutes, or 10.75.
    EXPECT_NEAR(places[4].place.longitude, 10.75, 1e-9);
}

TEST(ReadZonePlaces, EitherFileAloneIsEnough) {
    for (const char* file : {"zone1970.tab", "zone.tab"}) {
        SCOPED_TRACE(file);
        TempDir dir;
        WriteFile(dir.path() / file, kZoneTab);
        EXPECT_EQ(ReadZonePlaces(dir.path()).size(), 2u);
    }
}

TEST(ReadZonePlaces, FailuresNameTheFileAndLine) {
    TempDir dir;
    try {
        ReadZonePlaces(dir.path());
        FAIL() << "an empty folder was accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Data);
        EXPECT_THAT(e.what(), HasSubstr(dir.path().string()));
        EXPECT_THAT(e.what(), HasSubstr("zone1970.tab"));
    }
    const std::pair<const char*, const char*> bad[] = {
        {"ES\t+4024-0034\tEurope/Madrid\n", "'+4024-0034' is not an ISO 6709 position"},
        {"ES\t+4024-00341\n", "expected country codes"},
        {"ES\t+4024-00341\t\n", "empty zone name"},
    };
    for (const auto& [row, why] : bad) {
        SCOPED_TRACE(row);
        WriteFile(dir.path() / "zone1970.tab", std::string("# one comment\n") + row);
        try {
            ReadZonePlaces(dir.path());
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Data);
            EXPECT_THAT(e.what(), HasSubstr("zone1970.tab line 2"));
            EXPECT_THAT(e.what(), HasSubstr(why));
        }
    }
}

// Without an argument the installed time-zone database is read, so this test needs one on the
// machine.
TEST(ReadZonePlaces, TheSystemListHasTheZonesUsersLiveIn) {
    const auto places = ReadZonePlaces();
    const auto ny = FindZonePlace(places, "America/New_York");
    ASSERT_TRUE(ny);
    EXPECT_EQ(CoordinatesText(ny->place), "40°42′51″ N 74°00′23″ W");
    for (const char* zone : {"Europe/Madrid", "Asia/Shanghai", "Australia/Sydney", "Europe/Oslo"})
        EXPECT_TRUE(FindZonePlace(places, zone)) << zone;
}

TEST(SearchZonePlaces, MatchesZoneOrCityIgnoringCaseAndUnderscores) {
    TempDir dir;
    WriteFile(dir.path() / "zone1970.tab", kZone1970);
    const auto places = ReadZonePlaces(dir.path());
    const auto names = [&](const char* text) {
        std::vector<std::string> out;
        for (const auto& z : SearchZonePlaces(places, text)) out.push_back(z.place.name);
        return out;
    };
    using ::testing::ElementsAre;
    EXPECT_THAT(names("new york"), ElementsAre("America/New_York"));
    EXPECT_THAT(names("YORK"), ElementsAre("America/New_York"));
    EXPECT_THAT(names("buenos_aires"), ElementsAre("America/Argentina/Buenos_Aires"));
    // The slash is matched too, so the search runs over the full zone name and not just the city.
    EXPECT_THAT(names("europe/"), ElementsAre("Europe/Madrid", "Europe/Berlin"));
    EXPECT_THAT(names("america"), ElementsAre("America/New_York", "America/Argentina/Buenos_Aires"));
    EXPECT_THAT(names("tokyo"), ElementsAre());
    // An empty search text keeps the whole list.
    EXPECT_EQ(names("").size(), places.size());
    EXPECT_TRUE(FindZonePlace(places, "europe/madrid"));
    EXPECT_FALSE(FindZonePlace(places, "Madrid"));  // a search word, not a zone name
}

TEST(LocalZoneName, FromTZOrTheLocaltimeLink) {
    TempDir dir;
    const fs::path link = dir.path() / "localtime";
    // A symbolic link can be made whether or not its target exists; the expected zone is the part
    // of the target after zoneinfo/.
    fs::create_symlink("/usr/share/zoneinfo/America/New_York", link);
    const fs::path plainFile = dir.path() / "plain";
    WriteFile(plainFile, "TZif");
    struct Case {
        const char* tz;
        fs::path link;
        std::optional<std::string> zone;
    };
    // A non-empty TZ decides alone: "CET-1CEST" is a rule, not a zone name, and gives no zone
    // although the link names New York. Only an unset or empty TZ falls back to the link.
    // "Etc/GMT+5" has a sign and a digit like a rule but is a zone name.
    const Case cases[] = {
        {"Europe/Madrid", link, "Europe/Madrid"},
        {":Europe/Madrid", link, "Europe/Madrid"},
        {"/usr/share/zoneinfo/Asia/Tokyo", link, "Asia/Tokyo"},
        {"/usr/share/zoneinfo/posix/Asia/Tokyo", link, "Asia/Tokyo"},
        {"Etc/GMT+5", link, "Etc/GMT+5"},
        {"CET-1CEST", link, std::nullopt},
        {"EST5EDT,M3.2.0,M11.1.0", link, std::nullopt},
        {"/tmp/somewhere", link, std::nullopt},
        {nullptr, link, "America/New_York"},
        {"", link, "America/New_York"},
        {nullptr, plainFile, std::nullopt},
        {nullptr, dir.path() / "missing", std::nullopt},
    };
    for (const auto& c : cases) {
        // Building a std::string from a null pointer is undefined, so the unset case needs a text
        // of its own.
        SCOPED_TRACE(std::string(c.tz ? c.tz : "(unset)") + " / " + c.link.string());
        EXPECT_EQ(LocalZoneName(c.tz, c.link), c.zone);
    }
}

TEST(DefaultPlace, IsTheListedPlaceOfTheLocalZone) {
    TempDir dir;
    WriteFile(dir.path() / "zone1970.tab", kZone1970);
    const auto places = ReadZonePlaces(dir.path());
    const auto p = DefaultPlace(places, std::string("America/New_York"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "America/New_York");
    EXPECT_NEAR(p->latitude, 40.714167, 1e-6);
    EXPECT_NEAR(p->longitude, -74.006389, 1e-6);
    // An unlisted zone and an unknown one both give no place rather than an error, which leaves
    // the decision to the caller.
    EXPECT_FALSE(DefaultPlace(places, std::string("Etc/UTC")));
    EXPECT_FALSE(DefaultPlace(places, std::nullopt));
}

TEST(PlaceFromCoordinates, AcceptsTheRangesAndNamesTheValueOutsideThem) {
    // Longitude comes first here, the reverse of the ISO 6709 text, and the limits themselves are
    // accepted.
    EXPECT_NO_THROW(PlaceFromCoordinates(-180, -90));
    EXPECT_NO_THROW(PlaceFromCoordinates(180, 90));
    EXPECT_EQ(PlaceFromCoordinates(-3.7, 40.42).name, "40°25′12″ N 3°42′00″ W");
    EXPECT_EQ(PlaceFromCoordinates(-3.7, 40.42, "Madrid").name, "Madrid");
    const struct {
        double lon, lat;
        const char* message;
    } bad[] = {
        {-180.5, 0, "longitude -180.5 is outside -180..180 degrees"},
        {200, 0, "longitude 200 is outside -180..180 degrees"},
        {0, 90.01, "latitude 90.01 is outside -90..90 degrees"},
        {0, -91, "latitude -91 is outside -90..90 degrees"},
        {std::nan(""), 0, "longitude nan is outside"},
    };
    // The nan row matters because comparisons with NaN are false: a test for "below -180 or above
    // 180" alone would let it through.
    for (const auto& c : bad) {
        SCOPED_TRACE(c.message);
        try {
            PlaceFromCoordinates(c.lon, c.lat);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Input);
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(PlaceOfZone, NamesAnUnknownPlace) {
    TempDir dir;
    WriteFile(dir.path() / "zone1970.tab", kZone1970);
    const auto places = ReadZonePlaces(dir.path());
    EXPECT_EQ(PlaceOfZone(places, "Europe/Berlin").name, "Europe/Berlin");
    try {
        PlaceOfZone(places, "Mars/Olympus_Mons");
        FAIL() << "accepted";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Input);
        EXPECT_THAT(e.what(), HasSubstr("unknown place 'Mars/Olympus_Mons'"));
    }
}

}  // namespace
}  // namespace orv
