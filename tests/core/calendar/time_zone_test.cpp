#include "calendar/time_zone.h"

#include <gtest/gtest.h>

#include <ctime>

#include "calendar/fixed_zone_rules.h"
#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

using std::chrono::days;

LocalDateTime At(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return {MakeDate(y, m, d), h, mi, s};
}

std::string Text(const LocalDateTime& t) {
    return DateText(t.date) + " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
           std::to_string(t.second);
}

TEST(RuleToDate, RecurringAndAbsoluteRules) {
    struct Case {
        const char* what;
        TransitionRule rule;
        int year;
        LocalDateTime expected;
    } cases[] = {
        {"last Sunday of March", {0, 3, 0, 5, 2}, 2005, At(2005, 3, 27, 2)},
        {"first Sunday, month starts on a Friday", {0, 4, 0, 1, 2}, 2005, At(2005, 4, 3, 2)},
        {"second Sunday of March", {0, 3, 0, 2, 2}, 2007, At(2007, 3, 11, 2)},
        {"first Sunday of November", {0, 11, 0, 1, 2}, 2007, At(2007, 11, 4, 2)},
        {"last Sunday is the last day", {0, 3, 0, 5, 1}, 2024, At(2024, 3, 31, 1)},
        {"first Sunday is the first day", {0, 10, 0, 1, 0}, 2006, At(2006, 10, 1)},
        {"last Sunday of a leap February", {0, 2, 0, 5, 0}, 2004, At(2004, 2, 29)},
        {"fourth Saturday", {0, 10, 6, 4, 3}, 2005, At(2005, 10, 22, 3)},
        {"absolute rule ignores the year asked", {2005, 4, 0, 3, 2}, 1999, At(2005, 4, 3, 2)},
        {"milliseconds are dropped",
         {0, 10, 0, 5, 23, 59, 59, 999},
         2005,
         At(2005, 10, 30, 23, 59, 59)},
        {"hour 24 carries into the next day", {2005, 4, 0, 3, 24, 30}, 0, At(2005, 4, 4, 0, 30)},
        {"absolute day 0 is the last of the month before",
         {2005, 3, 0, 0, 1},
         0,
         At(2005, 2, 28, 1)},
        // Rules without a matching day still give one: the day after the month when the
        // count is never reached, the day before it when no weekday matches from the end.
        {"sixth Sunday: day after the month", {0, 2, 0, 6, 0}, 2005, At(2005, 3, 1)},
        {"no such weekday, last: day before the month", {0, 3, 7, 5, 0}, 2005, At(2005, 2, 28)},
        {"day 0 is never counted to: day after the month", {0, 3, 0, 0, 0}, 2005, At(2005, 4, 1)},
        {"no such weekday, first: day after the month", {0, 3, 7, 1, 0}, 2005, At(2005, 4, 1)},
        // Month 13 is January of the year after; its walk runs on to the end of the month
        // after that year's month 14.
        {"month 13, first Sunday", {0, 13, 0, 1, 2}, 2005, At(2006, 1, 1, 2)},
        {"month 13, last Sunday", {0, 13, 0, 5, 2}, 2005, At(2007, 1, 28, 2)},
        // Month 0: first is 1 December of the year before, last 31 December two years
        // before, so neither walk visits a day.
        {"all zeros: 1 December of the year before", {}, 2005, At(2004, 12, 1)},
        {"month 0, last: stays on last", {0, 0, 0, 5, 0}, 2005, At(2003, 12, 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Text(RuleToDate(c.rule, c.year)), Text(c.expected));
    }
}

TEST(RuleToDate, RejectsRulesOutsideTheCalendar) {
    EXPECT_THROW(RuleToDate({65535, 1, 0, 1}, 2005), Error);
    EXPECT_THROW(RuleToDate({0, 12, 0, 6}, 9999), Error);  // the day after: 1 January 10000
    EXPECT_THROW(RuleToDate({}, 1), Error);                // 1 December of year 0
}

TEST(TimeReading, ReplacesAllValuesOnSuccessAndKeepsThemOnFailure) {
    FixedZoneRulesSource source;
    DaylightValues values;
    TimeReading(source, MakeDate(2007, 6, 1), values);  // first read fails: still unset
    EXPECT_FALSE(values.DaylightStartDate);
    EXPECT_EQ(values.DaylightEndDate, At(1899, 12, 30));
    EXPECT_EQ(values.DaylightBiasText, "");
    EXPECT_EQ(DaylightOffsetForWeek(values, MakeDate(2007, 6, 3)), 0);

    source.Set(UnitedStatesZoneRules());
    TimeReading(source, MakeDate(2007, 6, 1), values);
    EXPECT_EQ(source.lastYear(), 2007);
    EXPECT_EQ(values.DaylightStartDate, At(2007, 3, 11, 2));
    EXPECT_EQ(values.DaylightEndDate, At(2007, 11, 4, 2));
    EXPECT_EQ(values.DaylightBiasText, "-60 mins.");

    // Another year in the box recomputes the recurring rules for it.
    TimeReading(source, MakeDate(2008, 1, 1), values);
    EXPECT_EQ(values.DaylightStartDate, At(2008, 3, 9, 2));
    EXPECT_EQ(values.DaylightEndDate, At(2008, 11, 2, 2));

    source.Set(std::nullopt);
    TimeReading(source, MakeDate(2010, 1, 1), values);
    EXPECT_EQ(source.reads(), 4);
    EXPECT_EQ(values.DaylightStartDate, At(2008, 3, 9, 2));
    EXPECT_EQ(values.DaylightEndDate, At(2008, 11, 2, 2));
    EXPECT_EQ(values.DaylightBiasText, "-60 mins.");

    source.Set(NoDaylightSavingZoneRules());
    TimeReading(source, MakeDate(2010, 1, 1), values);
    EXPECT_EQ(values.DaylightStartDate, At(2009, 12, 1));
    EXPECT_EQ(values.DaylightEndDate, At(2009, 12, 1));
    EXPECT_EQ(values.DaylightBiasText, "0 mins.");
}

TEST(TimeReading, RuleWithoutADateLeavesTheValuesAndReports) {
    ZoneRules bad = UnitedStatesZoneRules();
    bad.standardDate = {65535, 1, 0, 1};
    FixedZoneRulesSource source(UnitedStatesZoneRules());
    DaylightValues values;
    TimeReading(source, MakeDate(2007, 1, 1), values);
    source.Set(bad);
    EXPECT_THROW(TimeReading(source, MakeDate(2008, 1, 1), values), Error);
    EXPECT_EQ(values.DaylightStartDate, At(2007, 3, 11, 2));
    EXPECT_EQ(values.DaylightEndDate, At(2007, 11, 4, 2));
}

DaylightValues Values(LocalDateTime start, LocalDateTime end, std::string bias) {
    DaylightValues v;
    v.DaylightStartDate = start;
    v.DaylightEndDate = end;
    v.DaylightBiasText = std::move(bias);
    return v;
}

TEST(DaylightOffsetForWeek, SeasonBoundsAndBias) {
    const auto newYork = Values(At(2005, 4, 3, 2), At(2005, 10, 30, 2), "-60 mins.");
    const auto sydney = Values(At(2005, 10, 30, 2), At(2005, 3, 27, 3), "-60 mins.");
    const auto none = Values(At(2004, 12, 1), At(2004, 12, 1), "0 mins.");
    const auto newYork1965 = Values(At(1965, 4, 25, 2), At(1965, 10, 31, 2), "-60 mins.");
    const auto newYork1966 = Values(At(1966, 4, 24, 2), At(1966, 10, 30, 2), "-60 mins.");
    const auto twoHours = Values(At(2005, 4, 3, 2), At(2005, 10, 30, 2), "-120 mins.");
    const auto halfHour = Values(At(2005, 4, 3, 2), At(2005, 10, 30, 2), "-30 mins.");
    DaylightValues unset;
    unset.DaylightBiasText = "-60 mins.";
    struct Case {
        const char* what;
        const DaylightValues& values;
        Date startDate;
        int expected;
    } cases[] = {
        {"start day S is in", newYork, MakeDate(2005, 4, 3), -1},
        {"day before S is out", newYork, MakeDate(2005, 4, 2), 0},
        {"day before E is in", newYork, MakeDate(2005, 10, 29), -1},
        {"end day E is out", newYork, MakeDate(2005, 10, 30), 0},
        {"spanning: E is in", sydney, MakeDate(2005, 3, 27), -1},
        {"spanning: day after E is out", sydney, MakeDate(2005, 3, 28), 0},
        {"spanning: day before S is out", sydney, MakeDate(2005, 10, 29), 0},
        {"spanning: S is in", sydney, MakeDate(2005, 10, 30), -1},
        {"spanning: new year's day is in", sydney, MakeDate(2005, 1, 1), -1},
        {"no daylight saving: never", none, MakeDate(2004, 12, 1), 0},
        {"1965: never", newYork1965, MakeDate(1965, 6, 6), 0},
        {"1966: in", newYork1966, MakeDate(1966, 6, 5), -1},
        {"bias of two hours", twoHours, MakeDate(2005, 6, 5), -2},
        {"half-hour bias: no whole hour", halfHour, MakeDate(2005, 6, 5), 0},
        {"no read yet: standard time", unset, MakeDate(2005, 6, 5), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DaylightOffsetForWeek(c.values, c.startDate), c.expected);
    }
    EXPECT_THROW(DaylightOffsetForWeek(Values(At(2005, 4, 3), At(2005, 10, 30), "mins."),
                                       MakeDate(2005, 6, 5)),
                 Error);
}

TEST(SystemZoneRules, ChangeoversOfTheYearInTheBox) {
    struct Case {
        const char* tz;
        int year;
        LocalDateTime start, end;
        const char* bias;
    } cases[] = {
        {"America/New_York", 2005, At(2005, 4, 3, 2), At(2005, 10, 30, 2), "-60 mins."},
        {"America/New_York", 2007, At(2007, 3, 11, 2), At(2007, 11, 4, 2), "-60 mins."},
        {"UTC", 2005, At(2004, 12, 1), At(2004, 12, 1), "0 mins."},
        {"Europe/Berlin", 2005, At(2005, 3, 27, 2), At(2005, 10, 30, 3), "-60 mins."},
        {"Europe/Berlin", 1975, At(1974, 12, 1), At(1974, 12, 1), "0 mins."},
        // The season spans the new year: it ends in March and starts again in October.
        {"Australia/Sydney", 2005, At(2005, 10, 30, 2), At(2005, 3, 27, 3), "-60 mins."},
        // Ireland marks its winter time as the "daylight" one; it still reads as summer time.
        {"Europe/Dublin", 2005, At(2005, 3, 27, 1), At(2005, 10, 30, 2), "-60 mins."},
        {"Australia/Lord_Howe", 2005, At(2005, 10, 30, 2), At(2005, 3, 27, 2), "-30 mins."},
        // Years with one changeover only: the season runs from new year's day or to the
        // last second of the year.
        {"America/Sao_Paulo", 2019, At(2019, 1, 1), At(2019, 2, 17), "-60 mins."},
        // A change on 30 December belongs to its own year, not to the next.
        {"America/Argentina/Buenos_Aires", 2008, At(2008, 10, 19), At(2008, 3, 16), "-60 mins."},
        {"Australia/Perth", 2006, At(2006, 12, 3, 2), At(2006, 12, 31, 23, 59, 59), "-60 mins."},
        // A file path in TZ is honoured like a zone name.
        {":/usr/share/zoneinfo/America/New_York", 2007, At(2007, 3, 11, 2), At(2007, 11, 4, 2),
         "-60 mins."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.year));
        test::ScopedTimeZone zone(c.tz);
        auto source = MakeSystemZoneRulesSource();
        DaylightValues values;
        TimeReading(*source, MakeDate(c.year, 6, 15), values);
        ASSERT_TRUE(values.DaylightStartDate);
        EXPECT_EQ(Text(*values.DaylightStartDate), Text(c.start));
        EXPECT_EQ(Text(values.DaylightEndDate), Text(c.end));
        EXPECT_EQ(values.DaylightBiasText, c.bias);
    }
}

TEST(SystemZoneRules, FollowsTZChangedAfterItWasMade) {
    test::ScopedTimeZone zone("UTC");  // restores TZ afterwards
    auto source = MakeSystemZoneRulesSource();
    source->Read(2005);
    setenv("TZ", "America/New_York", 1);  // without tzset: the source must notice by itself
    DaylightValues values;
    TimeReading(*source, MakeDate(2005, 6, 15), values);
    EXPECT_EQ(DaylightOffsetForWeek(values, MakeDate(2005, 6, 12)), -1);
    EXPECT_FALSE(source->Read(0));
    EXPECT_FALSE(source->Read(10000));
}

// Every day from 1972 to 2037 counts as daylight saving exactly when the C library puts
// its noon ahead of standard time; the one planned difference is the end day of a season
// that spans the new year, which counts as in.
TEST(SystemZoneRules, AgreesWithTheZoneHistoryDayByDay) {
    struct Zone {
        const char* tz;
        long standardOffset;
    } zones[] = {{"America/New_York", -18000}, {"Australia/Sydney", 36000}, {"Europe/Dublin", 0}};
    for (const auto& z : zones) {
        test::ScopedTimeZone zone(z.tz);
        auto source = MakeSystemZoneRulesSource();
        for (int y = 1972; y <= 2037; ++y) {
            DaylightValues values;
            TimeReading(*source, MakeDate(y, 1, 1), values);
            ASSERT_TRUE(values.DaylightStartDate);
            const bool spanning =
                MonthOf(values.DaylightStartDate->date) > MonthOf(values.DaylightEndDate.date);
            int mismatches = 0;
            for (Date d = MakeDate(y, 1, 1); d <= MakeDate(y, 12, 31); d += days{1}) {
                std::time_t noon = d.time_since_epoch().count() * 86400L + 43200 - z.standardOffset;
                std::tm tm{};
                localtime_r(&noon, &tm);
                bool daylight = tm.tm_gmtoff != z.standardOffset ||
                                (spanning && d == values.DaylightEndDate.date);
                if ((DaylightOffsetForWeek(values, d) == -1) != daylight && mismatches++ < 3)
                    ADD_FAILURE() << z.tz << " " << DateText(d);
            }
        }
    }
}

}  // namespace
}  // namespace orv
