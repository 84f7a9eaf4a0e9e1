// Loading the table SolarTerm: the shipped one loads whole; each defect names its row.

#include "refdata/solar_term_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"
#include "refdata/reference_tables.h"
#include "test_support.h"

namespace orv {
namespace {

using ::testing::HasSubstr;

// Drives LoadSolarTermTable with the shipped database and with copies that one SQL statement has
// altered. The intact table must have its full size and range, and each defect must raise an Error
// of kind Data whose text contains the expected fragment. The last test passes a LunarTable as
// well, which adds a check of the days covered to the checks on the rows themselves. Every altered
// copy starts again from the shipped database, so one case's change does not reach the next.
TEST(LoadSolarTermTable, ShippedTableLoads) {
    const SolarTermTable t = LoadSolarTermTable(test::ProgramDir() / "chronoac.db");
    // 24 terms a year for 202 years is 4848; with 2 before and 4 after, 4854 rows. ASSERT stops
    // the test here on a wrong size, so front() is not called on an empty table.
    ASSERT_EQ(t.terms().size(), 2u + 24u * 202u + 4u);  // Dec 1899, 1900..2101, Jan-Feb 2102
    EXPECT_EQ(t.terms().front().moment, "1899-12-07T14:50+07:45:40");
    EXPECT_EQ(t.RangeText(), "12/7/1899 to 2/19/2102");
}

TEST(LoadSolarTermTable, EachDefectGivesItsError) {
    const struct {
        const char* sql;
        const char* message;
    } kDefects[] = {
        {"UPDATE SolarTerm SET Longitude = 20 WHERE rowid = 4",
         "table SolarTerm, row 4: Longitude '20' is not a multiple of 15 degrees below 360"},
        {"UPDATE SolarTerm SET Longitude = 'Lichun' WHERE rowid = 5",
         "table SolarTerm, row 5: Longitude 'Lichun' is not a multiple of 15"},
        {"UPDATE SolarTerm SET Moment = '2024-02-04 16:27' WHERE rowid = 9",
         "table SolarTerm, row 9: Moment '2024-02-04 16:27' is not a moment"},
        {"DELETE FROM SolarTerm WHERE rowid = 100", "table SolarTerm, row 100: "},
        {"DELETE FROM SolarTerm", "table SolarTerm: no rows"},
        {"DROP TABLE SolarTerm", "table SolarTerm is missing"},
    };
    test::TempDir dir;
    for (const auto& c : kDefects) {
        SCOPED_TRACE(c.sql);
        const auto db = dir.path() / "damaged.db";
        test::CopyShippedDatabaseWith(db, c.sql);
        try {
            LoadSolarTermTable(db);
            // ADD_FAILURE marks the test failed but lets the loop go on, so one run shows every
            // defect that loads.
            ADD_FAILURE() << "loaded without error";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Data);
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
}

// The terms must cover every day the lunar table computes; a table cut at either end names
// its end row, and the shipped one covers its lunar table.
TEST(LoadSolarTermTable, TheTermsCoverTheLunarTable) {
    const auto shipped = test::ProgramDir() / "chronoac.db";
    // Taken from the uncut database once, so each cut below is measured against the full lunar
    // range.
    const LunarTable lunar =
        LoadReferenceData(shipped, ReferenceParts::WithoutPointReferences).lunar;
    EXPECT_NO_THROW(LoadSolarTermTable(shipped, lunar));
    // Row numbers in these messages count the rows that are left. Up to the end of 2023 there are
    // 2 + 24 * 124 = 2978 rows, and after the first two rows are deleted the term of 1900-01-06 is
    // row 1.
    const struct {
        const char* sql;
        const char* message;
    } kCuts[] = {
        {"DELETE FROM SolarTerm WHERE Moment >= '2024'",
         "table SolarTerm, row 2978, column Moment: the last term, '2023-12-22T11:27+08:00', "
         "leaves 1/18/2102 of table CalendarComparasing (1/1/1900 to 1/18/2102) without its "
         "solar term"},
        {"DELETE FROM SolarTerm WHERE Moment < '1900-01-02'",
         "table SolarTerm, row 1, column Moment: the first term, '1900-01-06T"},
        {"DELETE FROM SolarTerm WHERE Moment > '2102-01-21'", ""},  // still covered: loads
    };
    test::TempDir dir;
    for (const auto& c : kCuts) {
        SCOPED_TRACE(c.sql);
        const auto db = dir.path() / "cut.db";
        test::CopyShippedDatabaseWith(db, c.sql);
        try {
            LoadSolarTermTable(db, lunar);
            // Reached only when the load succeeds, so a cut that should have been refused fails
            // here.
            EXPECT_STREQ(c.message, "");
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Data);
            EXPECT_THAT(e.what(), HasSubstr(c.message));
            // Fails a cut that is marked as loading but threw.
            EXPECT_STRNE(c.message, "");
        }
    }
}

}  // namespace
}  // namespace orv
