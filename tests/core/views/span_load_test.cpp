// Loads for a span of days (the lunar rows and solar terms around them, read by indexed
// queries) give every view of those days exactly what the whole tables give, name a damaged
// table's defect as the whole load does, and refuse a day beyond the span loudly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "calendar/lunar_date.h"
#include "common/error.h"
#include "refdata/reference_tables.h"
#include "refdata/solar_term_data.h"
#include "refdata/sqlite_db.h"
#include "test_support.h"
#include "views/month_view.h"
#include "views/solar_view.h"

namespace orv {
namespace {

using std::chrono::days;

// The days the spans stand on: both ends of the tables, a leap month that begins in late
// December (2033), a Lichun day, and an ordinary one.
const Date kDays[] = {MakeDate(1900, 1, 1),   MakeDate(1900, 2, 20), MakeDate(1933, 7, 23),
                      MakeDate(2024, 2, 4),   MakeDate(2026, 12, 17), MakeDate(2033, 12, 22),
                      MakeDate(2034, 1, 20),  MakeDate(2101, 12, 31), MakeDate(2102, 1, 18)};

TEST(SpanLoad, EveryViewOfTheSpanMatchesTheWholeTables) {
    const auto file = test::ShippedDatabase();
    const ReferenceData whole = LoadReferenceData(file, ReferenceParts::WithoutPointReferences);
    const SolarTermTable wholeTerms = LoadSolarTermTable(file, whole.lunar);
    for (const Date day : kDays) {
        SCOPED_TRACE(DateText(day));
        const DaySpan span{day - days{2}, day + days{2}};
        SqliteDb db(file);
        const ReferenceData part = LoadReferenceData(db, ReferenceParts::WithoutPointReferences, span);
        const SolarTermTable terms = LoadSolarTermTable(db, part.lunar, span);
        EXPECT_LT(part.lunar.rows().size(), 60u) << "a span reads the rows around it";
        EXPECT_LT(terms.terms().size(), 12u);
        EXPECT_EQ(part.lunar.RangeText(), whole.lunar.RangeText());
        EXPECT_EQ(terms.RangeText(), wholeTerms.RangeText());
        for (Date d = span.first; d <= span.last; d += days{1}) {
            if (d < whole.lunar.firstComputableDay() || d > whole.lunar.lastComputableDay()) {
                EXPECT_THROW(ChineseDateProcess(part.lunar, d), Error);
                continue;
            }
            EXPECT_EQ(ChineseDateProcess(part.lunar, d), ChineseDateProcess(whole.lunar, d));
            EXPECT_EQ(DatePillars(terms, d).month, DatePillars(wholeTerms, d).month);
            const SolarTerm* a = terms.OnDay(d);
            const SolarTerm* b = wholeTerms.OnDay(d);
            ASSERT_EQ(a == nullptr, b == nullptr);
            if (a) EXPECT_EQ(a->moment, b->moment);
            const LocalDateTime noon{d, 12, 0, 0};
            const auto instant = std::chrono::sys_seconds{d} + std::chrono::hours{4};
            const MomentCalendar x = CalendarOfMoment(terms, noon, instant);
            const MomentCalendar y = CalendarOfMoment(wholeTerms, noon, instant);
            EXPECT_EQ(x.current ? x.current->moment : "", y.current ? y.current->moment : "");
            EXPECT_EQ(x.next ? x.next->moment : "", y.next ? y.next->moment : "");
        }
        if (YearOf(day) >= 1900 && YearOf(day) <= 2101) {
            EXPECT_EQ(ChineseCalendar(part, YearOf(day), MonthOf(day)).summary,
                      ChineseCalendar(whole, YearOf(day), MonthOf(day)).summary);
            EXPECT_EQ(ChineseCalendar(part, YearOf(day), MonthOf(day)).cells,
                      ChineseCalendar(whole, YearOf(day), MonthOf(day)).cells);
        }
    }
}

// A defect the span's rows or the tables' ends show is named as the whole load names it.
TEST(SpanLoad, ADamagedTableIsNamedAsByTheWholeLoad) {
    const struct {
        const char* sql;
        Date day;
    } kDefects[] = {
        {"DELETE FROM CalendarComparasing WHERE DayofChristian = '2005-12-01'", MakeDate(2005, 12, 5)},
        {"DELETE FROM CalendarComparasing WHERE DayofChristian = '1950-03-01'", MakeDate(2005, 12, 5)},
        {"UPDATE CalendarComparasing SET ChineseDate = '11-1-30' WHERE DayofChristian = "
         "'2005-12-01'", MakeDate(2005, 12, 5)},
        {"UPDATE CalendarComparasing SET ChineseDate = 7 WHERE DayofChristian = '2102-01-01'",
         MakeDate(2005, 12, 5)},
        {"DELETE FROM SolarTerm WHERE Moment >= '2024'", MakeDate(2005, 2, 9)},
        {"DELETE FROM SolarTerm WHERE Moment < '1900-02'", MakeDate(2005, 2, 9)},
    };
    test::TempDir dir;
    for (const auto& c : kDefects) {
        SCOPED_TRACE(c.sql);
        const auto file = dir.path() / "damaged.db";
        test::CopyShippedDatabaseWith(file, c.sql);
        std::string expected;
        try {
            LoadSolarTermTable(file, LoadReferenceData(file).lunar);
        } catch (const Error& e) {
            expected = e.what();
        }
        ASSERT_NE(expected, "") << "the whole load names the defect";
        try {
            SqliteDb db(file);
            const DaySpan span{c.day, c.day};
            const ReferenceData part = LoadReferenceData(db, ReferenceParts::All, span);
            LoadSolarTermTable(db, part.lunar, span);
            ADD_FAILURE() << "loaded without error";
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
}

TEST(SpanLoad, ADayBeyondTheSpanIsAFaultOfTheCaller) {
    SqliteDb db(test::ShippedDatabase());
    const DaySpan span{MakeDate(2024, 2, 4), MakeDate(2024, 2, 4)};
    const ReferenceData part = LoadReferenceData(db, ReferenceParts::All, span);
    const SolarTermTable terms = LoadSolarTermTable(db, part.lunar, span);
    EXPECT_THROW(ChineseDateProcess(part.lunar, MakeDate(1990, 6, 1)), std::logic_error);
    EXPECT_THROW(DatePillars(terms, MakeDate(1990, 6, 1)), std::logic_error);
    EXPECT_THROW(terms.OnDay(MakeDate(2060, 6, 1)), std::logic_error);
    // Days outside the table itself are still out of range, as ever.
    EXPECT_THROW(ChineseDateProcess(part.lunar, MakeDate(1899, 12, 31)), Error);
}

}  // namespace
}  // namespace orv
