// The current open points on the shipped reference data. Expected point texts were worked
// out by hand from the classical tables, so a test failing here means the chain from the
// data to the list is broken somewhere.

#include "views/current_points.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "calendar/sexagenary.h"
#include "common/error.h"
#include "shipped_data.h"

namespace orv {
namespace {

using test::ShippedData;

LocalDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return LocalDateTime{MakeDate(y, mo, d), h, mi, s};
}

// The points of a reading of the zone's clock (default: the tests' zone, UTC).
CurrentPointsView Now(const LocalDateTime& t, const char* zone = nullptr) {
    ViewOptions options;
    if (zone) options.basis.zone = MakeTzZone(zone);
    return CurrentPoints(ShippedData(), t, options);
}

// The point line of one system's block: the item after its heading ("" when absent).
std::string Points(const CurrentPointsView& v, const std::string& system) {
    const auto it = std::find(v.items.begin(), v.items.end(), system + ": ");
    if (it == v.items.end() || it + 1 == v.items.end()) return "";
    return *(it + 1);
}

const char* const kDayLong[] = {"Heavenly Stem Adopting", "Mysterious Turtle", "Soaring"};

TEST(CurrentPoints, ListsEveryBlockOfAMomentExactly) {
    const CurrentPointsView v = Now(At(2005, 2, 9, 10, 30, 0));
    EXPECT_EQ(v.gregorian, "Wednesday 2/9/2005");
    EXPECT_EQ(v.time, "10:30:00 AM");
    EXPECT_EQ(v.chinese, "Day of Jia-Zi, 1/1, Year of Rooster (Yi-You).");
    const std::vector<std::string> items = {
        " ",
        "Heavenly Stem Adopting: ",
        "      SP5 Shangqiu, Mutual Open Points: SP1 Yinbai, Same Clan: TE2 Yemen",
        "      ",
        "Earthly Branch Adopting: ",
        "   Tonify: ST41 Jiexi",
        "   Sedate: SP5 Shangqiu",
        "   Even or missed time: SP3 Taibai",
        "      ",
        "Mysterious Turtle: ",
        "      TE5 Waiguan; GB41 Zulinqi",
        "      ",
        "Soaring: ",
        "      LU7 Lieque; KI6 Zhaohai",
        "      ",
        "Son Generating: ",
        "      LR4 Zhongfeng; LI5 Yangxi",
        "      ",
    };
    EXPECT_EQ(v.items, items);
    EXPECT_EQ(v.StartDate, MakeDate(2005, 2, 6));
    EXPECT_EQ(v.EndDate, MakeDate(2005, 2, 12));
    EXPECT_EQ(v.year, 2005);
    EXPECT_EQ(v.month, 2);
}

TEST(CurrentPoints, SecondsAreDroppedAtAPeriodBoundary) {
    // 2:59:40 is still in 1:00-2:59 (and its last 24 minutes), 3:00:00 already in 3:00-4:59.
    const auto before = Now(At(2005, 2, 9, 2, 59, 40));
    const auto after = Now(At(2005, 2, 9, 3, 0, 0));
    EXPECT_EQ(before.items, Now(At(2005, 2, 9, 2, 36, 0)).items);
    EXPECT_EQ(after.items, Now(At(2005, 2, 9, 3, 23, 59)).items);
    for (const char* system : kDayLong) {
        SCOPED_TRACE(system);
        EXPECT_EQ(Points(before, system), Points(Now(At(2005, 2, 9, 1, 0, 0)), system));
        EXPECT_NE(Points(before, system), Points(after, system));
    }
    EXPECT_EQ(Points(before, "Soaring"), "      BL62 Shenmai; SI3 Houxi");  // Yi-Chou
    EXPECT_EQ(Points(after, "Soaring"), "      PC6 Neiguan; SP4 Gongsun");  // Bing-Yin
}

// Period 1 starts at 23:00 of the evening before its day: from 23:00 on, the points are
// those of tomorrow's period 1, while the day lines stay today's.
TEST(CurrentPoints, LateEveningShowsTomorrowsFirstPeriod) {
    const struct {
        LocalDateTime evening, afterMidnight;
        std::string gregorian, dayOf, heavenlyStem, sonGenerating;
    } cases[] = {
        // A Wednesday: tomorrow is in the same week.
        {At(2005, 2, 9, 23, 30), At(2005, 2, 10, 0, 30), "Wednesday 2/9/2005",
         "Day of Jia-Zi, 1/1, ", "      SI2 Qiangu, Same Clan: PC3 Quze",
         "      ST44 Neiting; KI2 Rangu"},
        // A Saturday: tomorrow is the first day of the next week.
        {At(2005, 2, 12, 23, 30), At(2005, 2, 13, 0, 30), "Saturday 2/12/2005",
         "Day of Ding-Mao, 1/4, ",
         "      Mutual Open Points: TE1 Guanchong, Same Clan: HT3 Shaohai",
         "      GB43 Xiaxi; SP2 Dadu"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gregorian);
        const auto v = Now(c.evening);
        const auto next = Now(c.afterMidnight);
        EXPECT_EQ(v.gregorian, c.gregorian);
        EXPECT_EQ(v.chinese.rfind(c.dayOf, 0), 0u) << v.chinese;
        EXPECT_EQ(v.StartDate, SundayOnOrBefore(c.evening.date));
        for (const char* system : kDayLong) {
            SCOPED_TRACE(system);
            EXPECT_EQ(Points(v, system), Points(next, system));
        }
        EXPECT_EQ(Points(v, "Heavenly Stem Adopting"), c.heavenlyStem);
        // 23:24-23:47 is the second fifth of tomorrow's period 1.
        EXPECT_EQ(Points(v, "Son Generating"), c.sonGenerating);
        // 23:50 and 0:05 share the fifth that runs over midnight.
        EXPECT_EQ(Points(Now({c.evening.date, 23, 50, 0}), "Son Generating"),
                  Points(Now({c.afterMidnight.date, 0, 5, 0}), "Son Generating"));
        // One minute before 23:00 is still today's last period.
        const auto late = Now({c.evening.date, 22, 59, 59});
        EXPECT_EQ(Points(late, "Soaring"), Points(Now({c.evening.date, 21, 0, 0}), "Soaring"));
    }
}

TEST(CurrentPoints, WithDaylightSavingTheLastPeriodEndsAtMidnight) {
    const char* summer = "America/New_York";  // on summer time in July
    // 23:30 lies in today's 22:00-23:59 (and its fifth 23:12-23:35); nothing moves to
    // tomorrow.
    const auto v = Now(At(2005, 7, 13, 23, 30), summer);
    EXPECT_EQ(v.items, Now(At(2005, 7, 13, 23, 12), summer).items);
    EXPECT_EQ(Points(v, "Soaring"), Points(Now(At(2005, 7, 13, 22, 0), summer), "Soaring"));
    EXPECT_NE(Points(v, "Soaring"), Points(Now(At(2005, 7, 14, 0, 30), summer), "Soaring"));
}

TEST(CurrentPoints, YearDesignationTurnsOnTheLunarNewYear) {
    const struct {
        LocalDateTime t;
        std::string chinese;
    } cases[] = {
        {At(2005, 2, 8, 12, 0), "Day of Gui-Hai, 12/30, Year Monkey (Jia-Shen)"},
        {At(2005, 2, 9, 0, 0), "Day of Jia-Zi, 1/1, Year of Rooster (Yi-You)."},
        // A year with a leap month carries the extra-month sentence from the New Year on.
        {At(2006, 1, 28, 12, 0), "Day of Ding-Si, 12/29, Year Rooster (Yi-You)"},
        {At(2006, 1, 29, 12, 0),
         "Day of Wu-Wu, 1/1, Year of Dog (Bing-Xu). There is an extra 7th month for this year."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DateText(c.t.date));
        EXPECT_EQ(Now(c.t).chinese, c.chinese);
    }
}

TEST(CurrentPoints, HeavenlyStemBlockIsLeftOutWhenItsCellIsEmpty) {
    ReferenceData data = ShippedData();
    data.tables.NajiaTable = {};
    const auto v = CurrentPoints(data, At(2005, 2, 9, 10, 30));
    ASSERT_GE(v.items.size(), 2u);
    EXPECT_EQ(v.items[0], " ");
    EXPECT_EQ(v.items[1], "Earthly Branch Adopting: ");
    // The day lines do not depend on that block.
    EXPECT_EQ(v.gregorian, "Wednesday 2/9/2005");
}

TEST(CurrentPoints, MomentOutsideTheLunarTableIsRefused) {
    EXPECT_THROW(Now(At(2102, 6, 1, 12, 0)), Error);
    EXPECT_THROW(Now(At(1899, 6, 1, 12, 0)), Error);
}

}  // namespace
}  // namespace orv
