// Loading damaged databases: every defect stops the load with a message that names the
// table, the row and the value; the edge cases that the capacities allow still load.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/error.h"
#include "refdata/reference_tables.h"
#include "test_support.h"

namespace orv {
namespace {

using test::CopyShippedDatabaseWith;
using test::TempDir;
using ::testing::HasSubstr;

// Damages copies of the shipped database with a few SQL statements, loads them and checks the
// error text, or the loaded tables where the change is allowed. LoadError turns a load into a
// string: the message of the data error, or a fixed text when nothing was thrown. The table of
// defects feeds one loop; the other tests cover unusable files, a read-only location and row
// counts at the edge of what fits.
std::string LoadError(const std::filesystem::path& db) {
    try {
        LoadReferenceData(db);
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::Data);
        return e.what();
    }
    // This text matches none of the expected messages, so a load that wrongly succeeds fails in
    // the caller's comparison and says why.
    return "(loaded without error)";
}

// The SQL makes exactly one defect; the message is the part of the error text that must appear.
struct DefectCase {
    const char* defect;
    const char* sql;
    const char* message;
};

// Rows in messages count from 1 and columns from 0, so HourBranch, the fourth column of
// Pointforstembranch, is column 3. Some tables need a minimum of rows, others have a maximum: the
// shipped Yangzi is full with 12, so one more row gives 13 and an error. The year 2150 is reported
// in row 202 because the insert appends it after 201 shipped rows. Control characters appear
// escaped in messages, as \t or \x1B, so printing an error does not send them to the terminal.
const DefectCase kDefects[] = {
    {"too few branches", "DELETE FROM EarthlyBranch WHERE rowid = 12",
     "table EarthlyBranch: 11 rows, 12 needed"},
    {"too few stems", "DELETE FROM heavenlystem WHERE rowid = 1",
     "table heavenlystem: 9 rows, 10 needed"},
    {"too few animals", "DELETE FROM ZodiacAnimal WHERE rowid > 6",
     "table ZodiacAnimal: 6 rows, 12 needed"},
    {"too few months", "DELETE FROM Month", "table Month: 0 rows, 12 needed"},
    {"Yangzi over capacity", "INSERT INTO Yangzi VALUES ('a', 'b', 'c', 'd', 'e')",
     "table Yangzi: 13 rows, at most 12 fit"},
    {"LingGui over capacity", "INSERT INTO LingGui VALUES ('a', 'b')",
     "table LingGui: 10 rows, at most 9 fit"},
    {"Soaring over capacity", "INSERT INTO Soaring VALUES ('a', 'b')",
     "table Soaring: 11 rows, at most 10 fit"},
    {"Pointforstembranch over capacity", "INSERT INTO Pointforstembranch VALUES (1, 1, 1, 1)",
     "table Pointforstembranch: 13 rows, at most 12 fit"},
    {"Najiafa hour branch", "UPDATE Najiafa SET HourBranch = 13 WHERE rowid = 7",
     "table Najiafa, row 7: hour branch 13 is outside 1..12"},
    {"Najiafa day stem 0", "UPDATE Najiafa SET DayStem = 0 WHERE rowid = 1",
     "table Najiafa, row 1: day stem 0 is outside 1..10"},
    {"Najiafa hour stem 11", "UPDATE Najiafa SET HourStem = 11 WHERE rowid = 60",
     "table Najiafa, row 60: hour stem 11 is outside 1..10"},
    {"Najiafa text key", "UPDATE Najiafa SET DayStem = 'Jia' WHERE rowid = 2",
     "table Najiafa, row 2: day stem 'Jia' is not a number"},
    {"Najiafa empty key", "UPDATE Najiafa SET HourStem = NULL WHERE rowid = 3",
     "table Najiafa, row 3: hour stem is empty"},
    {"Najiafa fractional key", "UPDATE Najiafa SET HourBranch = 2.5 WHERE rowid = 4",
     "table Najiafa, row 4: hour branch 2.5 is not a whole number"},
    {"turtle number as text", "UPDATE Pointforstembranch SET DayBranch = 'abc' WHERE rowid = 2",
     "table Pointforstembranch, row 2, column 1: 'abc' is not a number"},
    {"turtle number too large", "UPDATE Pointforstembranch SET HourBranch = 40000 WHERE rowid = 5",
     "table Pointforstembranch, row 5, column 3: 40000 does not fit a 16-bit integer"},
    {"missing table", "DROP TABLE Soaring", "table Soaring is missing"},
    {"missing column", "ALTER TABLE Yangzi DROP COLUMN Part5", "table Yangzi: 4 columns, 5 needed"},
    {"binary cell", "UPDATE Tec SET TechniqueName = x'00ff' WHERE rowid = 3",
     "table Tec, row 3, column 0: binary data where a number or a text belongs"},
    {"malformed lunar text",
     "UPDATE CalendarComparasing SET ChineseDate = '13/1/30' WHERE DayofChristian = '1900-03-01'",
     "table CalendarComparasing, row 3 (1900-03-01): '13/1/30' is not a lunar date M/D/L"},
    {"malformed lunar day",
     "UPDATE CalendarComparasing SET DayofChristian = '1900/03/01' WHERE rowid = 3",
     "DayofChristian '1900/03/01' is not a date YYYY-MM-DD"},
    {"lunar month missing", "DELETE FROM CalendarComparasing WHERE DayofChristian = '1950-06-01'",
     "the row for 6/1/1950 is missing"},
    {"empty lunar table", "DELETE FROM CalendarComparasing", "table CalendarComparasing: no rows"},
    {"year outside the lunar table", "INSERT INTO LiuZhuZiWu VALUES (2150)",
     "table LiuZhuZiWu, row 202: year 2150 is not covered by table CalendarComparasing"},
    {"year as text", "UPDATE LiuZhuZiWu SET Years = 'MCM' WHERE rowid = 1",
     "table LiuZhuZiWu, row 1: 'MCM' is not a year"},
    {"empty point name", "UPDATE AcuPoint SET PointName = NULL WHERE rowid = 5",
     "table AcuPoint, row 5: PointName is empty"},
    {"empty point list", "DELETE FROM AcuPoint",
     "table AcuPoint: no rows; the point list is empty"},
    {"control character in a point name",
     "UPDATE AcuPoint SET PointName = 'ST36' || char(9) || 'Zusanli' WHERE rowid = 5",
     "table AcuPoint, row 5: PointName 'ST36\\tZusanli' holds a control character"},
    {"empty stem name", "UPDATE heavenlystem SET StemName = '' WHERE rowid = 2",
     "table heavenlystem, row 2, column 0: the name is empty"},
    {"NULL animal name", "UPDATE ZodiacAnimal SET Animal = NULL WHERE rowid = 12",
     "table ZodiacAnimal, row 12, column 0: the name is empty"},
    {"blank month name", "UPDATE Month SET Month = '' WHERE rowid = 7",
     "table Month, row 7, column 0: the name is empty"},
    {"NULL system name", "UPDATE Tec SET TechniqueName = NULL WHERE rowid = 6",
     "table Tec, row 6, column 0: the name is empty"},
    {"escape in a system name",
     "UPDATE Tec SET TechniqueName = char(27) || '[31mRED' WHERE rowid = 2",
     "table Tec, row 2, column 0: the name '\\x1B[31mRED' holds a control character"},
};

TEST(LoadReferenceData, EachDefectGivesItsError) {
    TempDir dir;
    for (const DefectCase& c : kDefects) {
        SCOPED_TRACE(c.defect);
        const auto db = dir.path() / "damaged.db";
        // Each case starts from the shipped data again. If defects piled up, the first one found
        // would hide those that follow.
        CopyShippedDatabaseWith(db, c.sql);
        EXPECT_THAT(LoadError(db), HasSubstr(c.message));
    }
}

TEST(LoadReferenceData, FileProblemsNameTheFile) {
    TempDir dir;
    const auto missing = dir.path() / "chronoac.db";
    EXPECT_EQ(LoadError(missing), "database " + missing.string() + ": no such file");
    // SQLite's default way of opening creates an absent file, which would turn a wrong path into
    // an empty database.
    EXPECT_FALSE(std::filesystem::exists(missing)) << "opening must not create the file";

    const auto text = dir.path() / "notes.db";
    // SQLite can open a file without looking at its content, so text of this kind is noticed at
    // the first read and needs an error of its own.
    std::ofstream(text) << "this is not a database, just text long enough to be read\n";
    EXPECT_THAT(LoadError(text),
                HasSubstr("database " + text.string() + ": cannot be read as an SQLite database"));
    EXPECT_THAT(LoadError(dir.path()), HasSubstr("a folder, not a database file"));
}

TEST(LoadReferenceData, OpensReadOnly) {
    TempDir dir;
    const auto db = dir.path() / "chronoac.db";
    CopyShippedDatabaseWith(db, "");
    namespace fs = std::filesystem;
    // The copy has to be finished before the permissions are taken away.
    fs::permissions(db, fs::perms::owner_read);
    // Without write permission on the folder no journal can be created beside the database. The
    // execute bit is still needed to reach the file inside.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NO_THROW(LoadReferenceData(db));
    EXPECT_EQ(fs::directory_iterator(dir.path())->path(), db) << "no journal or other file";
}

TEST(LoadReferenceData, CapacityEdgesLoad) {
    TempDir dir;
    const auto db = dir.path() / "edges.db";
    // Several edges share one load, as each touches another table. The extra branch is row 13, the
    // extra Najiafa row comes last, and Tec and LingGui end early at 5 and 4 rows.
    // Pointforstembranch is rebuilt with four rows to show how numbers are converted.
    CopyShippedDatabaseWith(db,
                            "INSERT INTO EarthlyBranch VALUES ('Thirteenth');"
                            "INSERT INTO Najiafa VALUES (1, 1, 11, 'Later');"
                            "DELETE FROM Tec WHERE rowid > 5;"
                            "UPDATE Yangzi SET Part2 = NULL WHERE rowid = 1;"
                            "DELETE FROM LingGui WHERE rowid > 4;"
                            // Without a declared type the values keep their storage class.
                            "DROP TABLE Pointforstembranch;"
                            "CREATE TABLE Pointforstembranch (a, b, c, d);"
                            "INSERT INTO Pointforstembranch VALUES (3.0, 7, 9, 3.0);"
                            "INSERT INTO Pointforstembranch VALUES (1, 2, 3, 2.5);"
                            "INSERT INTO Pointforstembranch VALUES (1, 2, 3, 3.5);"
                            "INSERT INTO Pointforstembranch VALUES (NULL, 2, 3, NULL);");
    const ReferenceData d = LoadReferenceData(db);
    const ReferenceTables& t = d.tables;
    // Branch names are indexed from 1, so 12 is the last real branch; the thirteenth row loads
    // without disturbing it.
    EXPECT_EQ(t.BranchNames[12], "Hai");
    // The key is day stem 1, hour stem 1, hour branch 11. The appended row is the last one read
    // for it, and its point is what the lookup returns.
    EXPECT_EQ(t.NajiaTable(1, 1, 11), Value("Later"));
    // Technique names are indexed from 0, unlike the branches: the fifth and last remaining row is
    // at 4, and the places after it read as empty text.
    EXPECT_EQ(t.TechniqueNames[4], Value("Son Generating"));
    EXPECT_EQ(t.TechniqueNames[5].AsText(), "");
    EXPECT_EQ(t.TechniqueNames[6].AsText(), "");
    EXPECT_EQ(t.YangziTable[1][2].AsText(), "");
    // Here the column comes first and the row second, counted from 1. Row 4 is the last one left,
    // so 5 is empty.
    EXPECT_EQ(t.LingGuiTable[0][4], Value("GB41 Zulinqi"));
    EXPECT_TRUE(t.LingGuiTable[0][5].IsEmpty());

    const auto& p = t.StemBranchPointTable;
    // The value 3.0 is in both the first and the last column of row 1, which allows a direct
    // comparison of how the two are treated.
    EXPECT_EQ(p[1][0], Value(3.0));  // columns 0..2 keep the value as delivered
    EXPECT_EQ(p[1][3], Value(3.0));
    EXPECT_EQ(p[1][3].AsText(), "3");
    // Column 3 becomes a whole number: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
    // give 3 and 4.
    EXPECT_EQ(p[2][3].AsNumber(), 2);  // halves round to even
    EXPECT_EQ(p[3][3].AsNumber(), 4);
    EXPECT_EQ(p[4][0].AsNumber(), 0);  // an empty cell reads as 0
    EXPECT_EQ(p[4][3].AsNumber(), 0);
    EXPECT_TRUE(p[5][3].IsEmpty());  // rows the table does not have stay empty
}

}  // namespace
}  // namespace orv
