// The time-basis options, parsed by CLI11 as a subcommand would: good values give the
// settings, bad ones a usage error (exit status 2 in orvanta-cli) that names the value.

#include "time_basis_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"

namespace orv::cli {
namespace {

using ::testing::HasSubstr;

// Each test gets its own parser, a temporary folder with a two-row zone list and a local zone
// taken from a field, so the machine's own zone setting does not decide the results.
struct Harness {
    Harness() {
        // The unnamed stream is destroyed at the end of the statement, which closes the file
        // before a parse can read it.
        std::ofstream(dir.path() / "zone1970.tab")
            << "ES\t+4024-00341\tEurope/Madrid\tSpain (mainland)\n"
               "US\t+404251-0740023\tAmerica/New_York\tEastern (most areas)\n";
        options.zoneInfoFolder = dir.path();
        // The lambda reads the field at the time of the call, so a test may change localZone after
        // construction, as long as it does so before Parse.
        options.localZone = [this] { return localZone; };
        options.Add(app.add_subcommand("now"));
    }

    // Parses "now ARGS..." and resolves; throws what CLI11 or Resolve throw.
    TimeBasisSettings Parse(std::vector<std::string> args) {
        // The subcommand's name goes in before the reversal so that it ends up last and is taken
        // first: {"--zi", "late"} becomes {"late", "--zi", "now"}.
        args.insert(args.begin(), "now");
        std::reverse(args.begin(), args.end());  // CLI11 takes them last first
        app.parse(args);
        return options.Resolve();
    }

    test::TempDir dir;
    CLI::App app{"test"};
    TimeBasisOptions options;
    std::optional<std::string> localZone = "America/New_York";
};

// The plain views need no place: the zone list is not read for them.
TEST(TimeBasisOptions, DefaultsAreTheClockTheEarlyConventionAndNoPlace) {
    Harness h;
    const auto s = h.Parse({});
    EXPECT_EQ(s.basis, TimeBasis::Clock);
    EXPECT_EQ(s.zi, ZiConvention::Early);
    // The harness's local zone is in the list, so the place is empty here because the clock basis
    // asks for none, not because a lookup failed.
    EXPECT_FALSE(s.place);
    EXPECT_TRUE(s.zoneName.empty());
}

TEST(TimeBasisOptions, ReadsEveryOption) {
    Harness h;
    auto s = h.Parse({"--time-basis", "true-solar", "--longitude", "-3.70", "--latitude", "40.42",
                    "--zi", "late"});
    EXPECT_EQ(s.basis, TimeBasis::TrueSolar);
    EXPECT_EQ(s.zi, ZiConvention::Late);
    ASSERT_TRUE(s.place);
    EXPECT_DOUBLE_EQ(s.place->longitude, -3.70);
    EXPECT_DOUBLE_EQ(s.place->latitude, 40.42);
    // A place given by numbers is named by its coordinates: 0.42° is 25.2′, hence 25′12″, and
    // 0.70° is 42′; the minus sign turns into W.
    EXPECT_EQ(s.place->name, "40°25′12″ N 3°42′00″ W");
}

TEST(TimeBasisOptions, PlaceIsAListedZoneIgnoringCase) {
    Harness h;
    const auto s = h.Parse({"--time-basis", "mean-solar", "--place", "europe/madrid"});
    ASSERT_TRUE(s.place);
    EXPECT_EQ(s.place->name, "Europe/Madrid");
    // The row's -00341 reads as 3 degrees 41 minutes west, about -3.6833.
    EXPECT_NEAR(s.place->longitude, -(3 + 41 / 60.0), 1e-9);
}

TEST(TimeBasisOptions, ClockBasisWithoutAListedLocalZoneHasNoPlace) {
    Harness h;
    h.localZone = "Etc/UTC";
    EXPECT_FALSE(h.Parse({}).place);
}

TEST(TimeBasisOptions, BadValuesAreUsageErrorsNamingTheValue) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--time-basis", "solar"}, "time basis 'solar' is not one of clock, mean-solar, true-solar"},
        {{"--zi", "midnight"}, "Zi convention 'midnight' is not one of early, late"},
        {{"--longitude", "-180.5", "--latitude", "0"}, "longitude -180.5 is outside -180..180"},
        {{"--longitude", "10", "--latitude", "91"}, "latitude 91 is outside -90..90"},
        {{"--longitude", "ten", "--latitude", "0"}, "longitude 'ten' is not a number"},
        {{"--place", "Mars/Olympus_Mons"}, "unknown place 'Mars/Olympus_Mons'"},
        {{"--longitude", "10"}, "--latitude"},  // the two go together
        {{"--place", "Europe/Madrid", "--longitude", "1", "--latitude", "2"}, "excludes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Harness fresh;  // a parser that has seen no earlier case
        try {
            fresh.Parse(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const CLI::ParseError& e) {
            // ParseError is the base of CLI11's parse failures, so this loop checks the text and
            // not the kind; the test of the missing place wants ValidationError itself.
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

TEST(TimeBasisOptions, SolarBasisWithoutAnyPlaceAsksForOne) {
    Harness h;
    h.localZone = "Etc/UTC";
    try {
        h.Parse({"--time-basis", "true-solar"});
        FAIL() << "accepted";
    } catch (const CLI::ValidationError& e) {
        EXPECT_THAT(e.what(), HasSubstr("the local zone 'Etc/UTC' is not in the time-zone "
                                        "database's list: give --place ZONE or --longitude DEG "
                                        "--latitude DEG"));
    }
}

}  // namespace
}  // namespace orv::cli
