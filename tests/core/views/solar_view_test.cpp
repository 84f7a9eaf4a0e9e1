// The solar terms and pillars of the calendar views, on the shipped term table.

#include "views/solar_view.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "common/error.h"
#include "refdata/solar_term_data.h"
#include "shipped_data.h"
#include "views/current_points.h"

namespace orv {
namespace {

using test::ShippedData;

// Each zone is built on the first request for its name and then kept for the whole run. The map
// holds pointers, so a returned reference stays good while later calls add other zones. Pass only
// names the tz database has: MakeTzZone gives null for others, and the result is dereferenced
// here.
const UtcOffsetSource& Zone(const char* name) {
    static std::map<std::string, std::unique_ptr<UtcOffsetSource>> zones;
    auto& zone = zones[name];
    if (!zone) zone = MakeTzZone(name);
    return *zone;
}

// The table is read from the shipped database once, on the first call, and shared read-only by the
// tests below.
const SolarTermTable& Terms() {
    static const SolarTermTable terms = LoadSolarTermTable(test::ShippedDatabase());
    return terms;
}

// Reads the date and time as UTC with no zone applied, so Utc(2024, 2, 4, 8, 26) is the instant
// one minute before Lichun 2024.
std::chrono::sys_seconds Utc(int y, int m, int d, int h, int mi) {
    return std::chrono::sys_days{MakeDate(y, m, d)} + std::chrono::hours{h} +
           std::chrono::minutes{mi};
}

TEST(MonthTerms, MarkTheDaysThatHoldATermInTheirGridCellsWithTheTimeOnTheUsersClock) {
    struct Case {
        const char* zone;
        int year, month;
        // Rows and columns count from 1, with Sunday as column 1. 19 February 2024 is a Monday in
        // the month's fourth row, hence 4, 2; 5 February 1916 is a Saturday in the first, hence 1,
        // 7.
        std::vector<MonthDayTerm> terms;
    };
    const Case cases[] = {
        // February 2024 begins on a Thursday: Sunday the 4th starts the second row.
        {"UTC", 2024, 2,
         {{MakeDate(2024, 2, 4), 2, 1, 21, "Start of Spring (Lichun)", "2/4/2024 08:27 UTC+00:00",
           "08:27 UTC+00:00", MakeDate(2024, 2, 4), "08:27 UTC+00:00"},
          {MakeDate(2024, 2, 19), 4, 2, 22, "Rain Water (Yushui)", "2/19/2024 04:13 UTC+00:00",
           "04:13 UTC+00:00", MakeDate(2024, 2, 19), "04:13 UTC+00:00"}}},
        // Rain Water falls on the 19th in Beijing and on the evening of the 18th in New York:
        // the term stays on its day, its time names the other date.
        {"America/New_York", 2024, 2,
         {{MakeDate(2024, 2, 4), 2, 1, 21, "Start of Spring (Lichun)", "2/4/2024 03:27 UTC-05:00",
           "03:27 UTC-05:00", MakeDate(2024, 2, 4), "03:27 UTC-05:00"},
          {MakeDate(2024, 2, 19), 4, 2, 22, "Rain Water (Yushui)", "2/18/2024 23:13 UTC-05:00",
           "2/18/2024 23:13 UTC-05:00", MakeDate(2024, 2, 18), "23:13 UTC-05:00"}}},
        // Before 1929 the almanacs' moments are on Beijing's mean time (UTC+7:45:40); 11:00
        // there is 11:14 on Shanghai's clock (UTC+8).
        {"Asia/Shanghai", 1916, 2,
         {{MakeDate(1916, 2, 5), 1, 7, 21, "Start of Spring (Lichun)",
           "2/5/1916 11:14 UTC+08:00", "11:14 UTC+08:00", MakeDate(1916, 2, 5), "11:14 UTC+08:00"},
          {MakeDate(1916, 2, 20), 4, 1, 22, "Rain Water (Yushui)", "2/20/1916 07:18 UTC+08:00",
           "07:18 UTC+08:00", MakeDate(1916, 2, 20), "07:18 UTC+08:00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year) + "-" +
                     std::to_string(c.month));
        // The grid and the terms come from separate calls, so the cell check below holds only
        // while ChineseCalendar and MonthTerms number the cells alike.
        const MonthView view = ChineseCalendar(ShippedData(), c.year, c.month);
        const auto terms = MonthTerms(Terms(), view.StartDate, Zone(c.zone));
        // Must be fatal, because the loop indexes the expected terms by the size of the actual
        // ones.
        ASSERT_EQ(terms.size(), c.terms.size());
        for (std::size_t i = 0; i < terms.size(); ++i) {
            EXPECT_EQ(terms[i], c.terms[i]);
            // The cell is the one whose first line is the day of the month.
            EXPECT_EQ(view.cells[terms[i].row][terms[i].column].at(0),
                      std::to_string(DayOf(terms[i].day)));
        }
    }
    // The line opens with the term's own day and adds a second date only where the zone's clock is
    // on another one. New York shows both forms: Lichun has the time alone, Rain Water also
    // 2/18/2024.
    EXPECT_EQ(MonthTermLines(MonthTerms(Terms(), MakeDate(2024, 2, 1), Zone("America/New_York"))),
              (std::vector<std::string>{
                  "Solar term 2/4/2024: Start of Spring (Lichun) at 03:27 UTC-05:00",
                  "Solar term 2/19/2024: Rain Water (Yushui) at 2/18/2024 23:13 UTC-05:00"}));
}

// OnDay gives null for a day without a term, so the dates used here must hold one. The second text
// is 11:00:00 less 7:45:40, which is 03:14:20 in UTC; the seconds have to survive.
TEST(SolarTermMomentText, IsRfc3339OnUtc8FromItsStartAndInUtcBefore) {
    EXPECT_EQ(SolarTermMomentText(*Terms().OnDay(MakeDate(2024, 2, 4))), "2024-02-04T16:27:00+08:00");
    // 11:00 on Beijing's mean time (UTC+7:45:40), an offset RFC 3339 cannot write.
    EXPECT_EQ(SolarTermMomentText(*Terms().OnDay(MakeDate(1916, 2, 5))), "1916-02-05T03:14:20Z");
}

TEST(MonthTerms, EveryMonthOfTheTableHasItsTwoTermsInDistinctDayCells) {
    // Five sample years stand for the table, sixty months in all.
    for (int year : {1901, 1950, 2000, 2024, 2100}) {
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
            const MonthView view = ChineseCalendar(ShippedData(), year, month);
            const auto terms = MonthTerms(Terms(), view.StartDate, Zone("UTC"));
            // Fatal, since the next check reads both entries by index.
            ASSERT_EQ(terms.size(), 2u);
            EXPECT_NE(terms[0].day, terms[1].day);
            for (const MonthDayTerm& t : terms) {
                // The bounds-checked at() turns a row or column outside the grid into a failed
                // test instead of a stray read.
                EXPECT_EQ(view.cells.at(t.row).at(t.column).at(0), std::to_string(DayOf(t.day)));
            }
        }
    }
}

// Both ends of the range count and each day has its own entry, so three days give three labels and
// a label's index is its day's distance from the first date.
TEST(DayTermLabels, NameTheTermOnItsDayOnly) {
    const auto labels = DayTermLabels(Terms(), MakeDate(2024, 2, 3), MakeDate(2024, 2, 5));
    EXPECT_EQ(labels, (std::vector<std::string>{"", "Start of Spring (Lichun)", ""}));
}

// The year and month pillars turn at the minute Lichun begins, not at midnight: at 08:26 they are
// Gui-Mao and Yi-Chou, at 17:00 on the same date Jia-Chen and Bing-Yin. At 23:30 the day pillar
// stays Wu-Xu, while the hour is Jia-Zi, the Zi hour that belongs to the following Ji-Hai day.
TEST(CalendarOfMoment, PillarsChangeAtTheTermsMomentAndTheTermsAroundIt) {
    struct Case {
        const char* name;
        // The clock reading and the instant must name the same moment. The zone is UTC here, so
        // their figures agree; keep them in step when adding a case.
        LocalDateTime local;
        std::chrono::sys_seconds instant;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Lichun 2024 has begun (16:27 in UTC+8 is 8:27 UTC)",
         {MakeDate(2024, 2, 4), 17, 0, 0}, Utc(2024, 2, 4, 17, 0),
         {"Pillars: year Jia-Chen, month Bing-Yin, day Wu-Xu, hour Xin-You",
          "Solar term: Start of Spring (Lichun) since 2/4/2024 08:27 UTC+00:00",
          "Next solar term: Rain Water (Yushui) on 2/19/2024 04:13 UTC+00:00"}},
        {"a minute before it: still the Gui-Mao year's Yi-Chou month",
         {MakeDate(2024, 2, 4), 8, 26, 0}, Utc(2024, 2, 4, 8, 26),
         {"Pillars: year Gui-Mao, month Yi-Chou, day Wu-Xu, hour Bing-Chen",
          "Solar term: Major Cold (Dahan) since 1/20/2024 14:07 UTC+00:00",
          "Next solar term: Start of Spring (Lichun) on 2/4/2024 08:27 UTC+00:00"}},
        {"from 23:00 the hour is the next day's Zi", {MakeDate(2024, 2, 4), 23, 30, 0},
         Utc(2024, 2, 4, 23, 30),
         {"Pillars: year Jia-Chen, month Bing-Yin, day Wu-Xu, hour Jia-Zi",
          "Solar term: Start of Spring (Lichun) since 2/4/2024 08:27 UTC+00:00",
          "Next solar term: Rain Water (Yushui) on 2/19/2024 04:13 UTC+00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MomentCalendarLines(ShippedData().tables,
                                      CalendarOfMoment(Terms(), c.local, c.instant), Zone("UTC")),
                  c.lines);
    }
    // Before the table's first jie term there is no month pillar.
    const LocalDateTime early{MakeDate(1899, 12, 1), 12, 0, 0};
    EXPECT_THROW(CalendarOfMoment(Terms(), early, Utc(1899, 12, 1, 12, 0)), Error);
}

}  // namespace
}  // namespace orv
