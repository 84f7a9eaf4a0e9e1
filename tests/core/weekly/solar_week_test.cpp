// The week on a solar time basis: its spans are the solar periods shown in clock time, its
// labels those of the solar period labels, no daylight shift, and the clock basis is the
// week of old.

#include <gtest/gtest.h>

#include "calendar/solar_time.h"
#include "calendar/utc_offset.h"
#include "shipped_data.h"
#include "weekly/week_format.h"
#include "weekly/week_table.h"

namespace orv {
namespace {

// Sets the basis alone and leaves the other options at their defaults, so a week built with it
// differs from a plain one in nothing else.
ViewOptions On(const WeekBasis& basis) {
    ViewOptions options;
    options.basis = basis;
    return options;
}

using std::chrono::days;
using std::chrono::hours;
using test::ShippedData;

// East longitudes and north latitudes are positive, as Sydney's 151.21 and -33.87 show.
struct SolarCase {
    const char* name;
    TimeBasis basis;
    double longitude, latitude;
    int offsetHours;  // the zone's clock at the time
    Date sunday;
    System system;
};

class SolarWeek : public ::testing::TestWithParam<SolarCase> {};

// Fills the week through the public call, then works out each span again from the solar scale and
// the same zone, and compares the two opening by opening.
TEST_P(SolarWeek, SpansAndLabelsAreTheSolarPeriodsInClockTime) {
    const SolarCase& c = GetParam();
    const auto zonePtr = std::make_shared<FixedUtcOffsetSource>(hours{c.offsetHours});
    const FixedUtcOffsetSource& zone = *zonePtr;
    WeekBasis basis;
    basis.basis = c.basis;
    basis.place = PlaceFromCoordinates(c.longitude, c.latitude, c.name);
    basis.zone = zonePtr;
    const WeekTable t =
        FillWeekTable(ShippedData(), c.sunday, c.sunday + days{6}, c.system, On(basis));
    // The zone's offset already enters the conversion to clock time, so even Madrid's summer clock
    // must not add a daylight shift on top.
    EXPECT_EQ(t.week.daylightOffset, 0);
    EXPECT_FALSE(t.daylightLabelVisible);
    const SolarTimeScale scale(c.basis, *basis.place);
    const int parts = InfoOf(c.system).partsPerPeriod;
    for (const WeekDay& day : t.week.days) {
        // Twelve openings, or sixty with 24-minute parts. The index i below doubles as the row
        // number less one, so the count has to be right before cells are read.
        ASSERT_EQ(day.openings.size(), static_cast<std::size_t>(12 * parts));
        for (std::size_t i = 0; i < day.openings.size(); ++i) {
            const Opening& o = day.openings[i];
            SCOPED_TRACE(DateText(day.date) + " period " + std::to_string(o.period) + " part " +
                         std::to_string(o.part));
            // Part 0 stands for an opening that covers its whole period; parts from 1 up select a
            // slice of it.
            const ClockSpan want = o.part == 0
                                       ? SolarPeriodSpan(scale, day.date, o.period, zone)
                                       : SolarSubPeriodSpan(scale, day.date, o.period, o.part, zone);
            EXPECT_EQ(o.span.start, want.startClock);
            EXPECT_EQ(o.span.end, want.endClock);
            // Openings of a day must meet without gap or overlap, to the second. The last one has
            // no successor within its day and is left out.
            if (i + 1 < day.openings.size()) EXPECT_EQ(o.span.end, day.openings[i + 1].span.start);
            // Solar times drift from day to day, but the table has a single label column, which
            // takes the times of its first day. The address comparison works because the loop
            // binds day by reference.
            if (&day == &t.week.days.front()) {
                // A part names its period under its times, as a whole period does.
                EXPECT_EQ(t.cell(static_cast<int>(i) + 1, 0),
                          CellLines({o.part == 0 ? TwoHourLabel(want, zone) : SubPeriodLabel(want, zone),
                                     "     " + ShippedData().tables.BranchNames[o.period]}));
            }
        }
    }
}

// Solar time differs from the clock by four minutes per degree from the zone's meridian. Madrid at
// +2 has its meridian at 30 degrees east, so mean solar time lags by (30 + 3.70) * 4, about 135
// minutes, and periods start that much later on the clock before the equation of time is added.
// New York lies 0.99 degrees east of its meridian, so its periods start about four minutes early.
INSTANTIATE_TEST_SUITE_P(
    Places, SolarWeek,
    ::testing::Values(
        // West of the zone's meridian in summer: periods late on the clock.
        SolarCase{"Madrid", TimeBasis::TrueSolar, -3.70, 40.42, 2, MakeDate(2026, 6, 21),
                  System::HeavenlyStem},
        // East of it, southern summer, large positive equation of time; 24-minute parts.
        SolarCase{"Sydney", TimeBasis::TrueSolar, 151.21, -33.87, 11, MakeDate(2026, 11, 1),
                  System::SonGenerating},
        SolarCase{"New York", TimeBasis::MeanSolar, -74.01, 40.71, -5, MakeDate(2026, 2, 8),
                  System::MysteriousTurtle},
        SolarCase{"Kolkata", TimeBasis::TrueSolar, 88.37, 22.57, 5, MakeDate(2026, 2, 8),
                  System::EarthlyBranch}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest accepts no spaces in a parameterized test's name, so "New York" becomes
        // NewYork.
        std::erase(n, ' ');
        return n;
    });

TEST(SolarWeek, TheClockBasisIsTheWeekOfOld) {
    const Date sunday = MakeDate(2026, 6, 21);
    for (const SystemInfo& info : Systems()) {
        SCOPED_TRACE(info.id);
        const WeekTable old = FillWeekTable(ShippedData(), sunday, sunday + days{6},
                                          info.system);
        WeekBasis basis;
        // A place alone must not turn the week solar: basis.basis keeps its default here, and the
        // cells have to equal those of a call without options.
        basis.place = PlaceFromCoordinates(-3.70, 40.42);
        const WeekTable same = FillWeekTable(ShippedData(), sunday, sunday + days{6},
                                           info.system, On(basis));
        EXPECT_EQ(same.cells, old.cells);
    }
}

TEST(SolarWeek, ASolarBasisWithoutAPlaceIsRefused) {
    WeekBasis basis;
    basis.basis = TimeBasis::MeanSolar;
    const Date sunday = MakeDate(2026, 6, 21);
    try {
        BuildWeek(ShippedData(), sunday, sunday + days{6}, System::Soaring, On(basis));
        // FAIL returns from the test rather than throwing, so the handler below sees only what
        // BuildWeek throws.
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Input);
        // The message has to name the basis that needs the place.
        EXPECT_NE(std::string(e.what()).find("mean-solar"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace orv
