// Damaged reference data end to end: each fixture is the shipped database with one defect,
// and orvanta-cli must name the defect in one line on stderr and exit with status 1 (the
// loader's own messages are checked case by case in tests/core/refdata).

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "test_support.h"

namespace orv::test {
namespace {

// One row is one run of the first test below: sql damages a copy of the shipped database, command
// runs on that copy, and message is searched for in stderr, so it may be any unbroken part of the
// line. The rows are filled by position, so a field added or moved here must be added or moved in
// every row.
struct Defect {
    const char* name;
    const char* sql;      // applied to a copy of the shipped database
    const char* command;  // run with --db naming that copy
    const char* message;  // the whole text after "orvanta-cli: ", or a part of it
};

// The command in a row has to be one that reads the damaged table, or the defect goes unreported.
// Rows in the messages count from 1: with rowid > 11 deleted, 11 rows are left of the 12 needed.
// Control characters are expected in escaped form, so char(27) in the SQL is matched by a
// backslash and x1B, which the C++ literal writes with a doubled backslash.
const Defect kDefects[] = {
    {"missing table", "DROP TABLE Najiafa", "week 2005-12-25", "table Najiafa is missing"},
    {"short table", "DELETE FROM ZodiacAnimal WHERE rowid > 11", "month 2005 2",
     "table ZodiacAnimal: 11 rows, 12 needed"},
    {"overlong table", "INSERT INTO LingGui VALUES ('a', 'b')", "week 2005-12-25 --system 2",
     "table LingGui: 10 rows, at most 9 fit"},
    {"text where a number belongs",
     "UPDATE Pointforstembranch SET HourStem = 'nine' WHERE rowid = 4", "day 2005-01-01",
     "table Pointforstembranch, row 4, column 2: 'nine' is not a number"},
    {"Najiafa index out of range", "UPDATE Najiafa SET DayStem = 11 WHERE rowid = 5",
     "now --at \"2005-02-12 23:30:00\"", "table Najiafa, row 5: day stem 11 is outside 1..10"},
    {"lunar text not M/D/L",
     "UPDATE CalendarComparasing SET ChineseDate = '11-1-30' WHERE DayofChristian = '2005-12-01'",
     "find TE1 --date 2005-02-06",
     "table CalendarComparasing, row 1272 (2005-12-01): '11-1-30' is not a lunar date M/D/L"},
    {"missing month row", "DELETE FROM CalendarComparasing WHERE DayofChristian = '2005-12-01'",
     "day 2005-12-05",
     "table CalendarComparasing, row 1272: 1/1/2006 follows 11/1/2005; the row for 12/1/2005 "
     "is missing or out of order"},
    {"lunar date of another form", "UPDATE CalendarComparasing SET ChineseDate = 7 WHERE rowid = 9",
     "week 2005-12-25", "'7' is not a lunar date M/D/L"},
    // NaZi is read by the Earthly Branch fill, so its defects show there, clearly.
    {"empty NaZi", "DELETE FROM NaZi", "week 2005-12-25 --system 1",
     "table NaZi: 0 rows, the Earthly Branch table needs one for each of the 12 periods"},
    {"NaZi cell NULL", "UPDATE NaZi SET Sedate = NULL WHERE rowid = 3",
     "week 2005-12-25 --system 1 --format json", "table NaZi, row 3: column Sedate is NULL"},
    {"NaZi narrow", "ALTER TABLE NaZi DROP COLUMN Sedate", "print weekly 2005-12-25 --system 1",
     "table NaZi: 3 columns, the Earthly Branch table needs 4"},
    // Names every view shows, and the tables that must cover the others.
    {"empty system name", "UPDATE Tec SET TechniqueName = '' WHERE rowid = 3", "systems",
     "table Tec, row 3, column 0: the name is empty"},
    {"NULL system name", "UPDATE Tec SET TechniqueName = NULL WHERE rowid = 1", "week 2005-12-25",
     "table Tec, row 1, column 0: the name is empty"},
    {"control characters in a name",
     "UPDATE Tec SET TechniqueName = 'Soar' || char(27) || ']0;x' || char(7) WHERE rowid = 4",
     "systems",
     "table Tec, row 4, column 0: the name 'Soar\\x1B]0;x\\x07' holds a control character"},
    {"control character in a branch name",
     "UPDATE EarthlyBranch SET BranchName = 'Z' || char(155) WHERE rowid = 1", "day 2005-02-09",
     "table EarthlyBranch, row 1, column 0: the name 'Z\\u009B' holds a control character"},
    {"empty point list", "DELETE FROM AcuPoint", "point st36",
     "table AcuPoint: no rows; the point list is empty"},
    {"empty point list, names in characters", "DELETE FROM AcuPoint",
     "week 2005-12-25 --names hanzi", "table AcuPoint: no rows"},
    {"control character in a point column",
     "UPDATE AcuPoint SET English = 'Leg' || char(27) || '[2J' WHERE PointName = 'ST36 Zusanli'",
     "point st36", "column English: 'Leg\\x1B[2J' holds a control character"},
    {"solar terms ending in 2023", "DELETE FROM SolarTerm WHERE Moment >= '2024'", "month 2024 2",
     "column Moment: the last term, '2023-12-22T"},
    {"solar terms ending in 2023, another day", "DELETE FROM SolarTerm WHERE Moment >= '2024'",
     "day 2005-02-09",
     "of table CalendarComparasing (1/1/1900 to 1/18/2102) without its solar term"},
    {"solar terms starting late", "DELETE FROM SolarTerm WHERE Moment < '1900-02'",
     "lunar 2005-02-09 --pillars", "table SolarTerm, row 1, column Moment: the first term"},
};

TEST(CliMalformedData, EachDefectIsNamedInOneLineWithStatusOne) {
    TempDir dir;
    const auto db = dir.path() / "damaged.db";
    const auto pdf = dir.path() / "report.pdf";
    for (const Defect& d : kDefects) {
        SCOPED_TRACE(d.name);
        // Every row reuses the same path, so the loop relies on each call starting again from the
        // shipped data; otherwise the defects would pile up and an earlier one could be reported
        // in place of the row's own.
        CopyShippedDatabaseWith(db, d.sql);
        std::string command = Cli() + " --db '" + db.string() + "' " + d.command;
        // Only the print row gets an output path. It is added here because the temporary folder is
        // not known when the table is written.
        if (std::string(d.command).starts_with("print")) command += " --pdf '" + pdf.string() + "'";
        std::string out, err;
        // Status 1 and not 2: these command lines are well formed, and 2 is the status for bad
        // usage.
        EXPECT_EQ(RunCommand(command, &out, &err), 1);
        EXPECT_TRUE(err.starts_with("orvanta-cli: ")) << err;
        EXPECT_NE(err.find(d.message), std::string::npos) << err;
        // The first newline must also be the last character: in a 15-character message it is found
        // at 14, which is 15 - 1. With empty output both sides would be npos and agree, so it is
        // the prefix check above that rejects silence.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(out, "");
        // The load must fail before the report is written. The path is shared by all rows, so a
        // file left by one would fail those after it too.
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

// System 1 is left out of the list because it is the one that reads NaZi; its failure on the same
// edit is a row of kDefects.
TEST(CliMalformedData, EmptyNaZiLeavesTheOtherSystemsWorking) {
    TempDir dir;
    const auto db = dir.path() / "damaged.db";
    CopyShippedDatabaseWith(db, "DELETE FROM NaZi");
    for (const char* system : {"0", "2", "3", "4"}) {
        SCOPED_TRACE(system);
        std::string out, err;
        EXPECT_EQ(
            RunCommand(Cli() + " --db '" + db.string() + "' week 2005-12-25 --system " + system,
                       &out, &err),
            0)
            << err;
    }
}

// The lunar dates are read from the lunar table alone: a defect elsewhere does not stop them,
// and one in that table still does.
TEST(CliMalformedData, LunarDatesNeedTheLunarTableAlone) {
    TempDir dir;
    const auto db = dir.path() / "damaged.db";
    // Both edits are known to stop other commands: kDefects has each of them failing a day or week
    // command.
    CopyShippedDatabaseWith(db, "UPDATE Pointforstembranch SET HourStem = 'nine' WHERE rowid = 4; "
                                "DROP TABLE Najiafa");
    std::string out, err;
    EXPECT_EQ(RunCommand(Cli() + " --db '" + db.string() + "' lunar 2005-02-08 2005-02-09", &out, &err), 0)
        << err;
    EXPECT_EQ(out, "2005-02-08\t12/30\n2005-02-09\t1/1\n");
    // The row of 2005-02-01 is the one edited because the day asked for next, 2005-02-08, falls in
    // the span it begins.
    CopyShippedDatabaseWith(db, "UPDATE CalendarComparasing SET ChineseDate = '1-1-30' "
                                "WHERE DayofChristian = '2005-02-01'");
    EXPECT_EQ(RunCommand(Cli() + " --db '" + db.string() + "' lunar 2005-02-08", &out, &err), 1);
    EXPECT_NE(err.find("'1-1-30' is not a lunar date M/D/L"), std::string::npos) << err;
}

// The reference image beside a database stands for it only while the database keeps the bytes
// it was written from: an edited database is read itself, and a damaged image is passed over.
TEST(CliMalformedData, TheImageBesideADatabaseNeverHidesIt) {
    TempDir dir;
    const auto db = dir.path() / "chronoac.db";
    const auto image = dir.path() / "chronoac.db.img";
    const std::string now = " now --at \"2026-12-17 10:00:00\"";
    std::string shipped, out, err;
    // The output for the untouched shipped database is the baseline for the last comparison.
    ASSERT_EQ(RunCommand(Cli() + now, &shipped, &err), 0) << err;
    // The moment chosen must show the second stem's name, or renaming that stem below would change
    // nothing visible.
    ASSERT_NE(shipped.find("Day of Yi-Chou"), std::string::npos) << shipped;

    CopyShippedDatabaseWith(db, "UPDATE heavenlystem SET StemName = 'Ii' WHERE rowid = 2");
    // The image is the shipped database's own, so it no longer belongs to the edited copy beside
    // it. If it were used, the day would still read Yi-Chou instead of Ii-Chou.
    std::filesystem::copy_file(ShippedDatabase().string() + ".img", image);
    EXPECT_EQ(RunCommand(Cli() + " --db '" + db.string() + "'" + now, &out, &err), 0) << err;
    EXPECT_NE(out.find("Day of Ii-Chou"), std::string::npos) << out;

    // With the shipped bytes back in place the image matches its database again, so only the
    // damage done next can cause it to be passed over. Without overwrite_existing the copy would
    // throw, as the file exists.
    std::filesystem::copy_file(ShippedDatabase(), db, std::filesystem::copy_options::overwrite_existing);
    {
        // Opening for both reading and writing keeps the existing bytes; out alone would truncate
        // the file. The enclosing block closes the stream, so the change is on disk before the
        // command runs.
        std::fstream f(image, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(84);  // past the header: the first name's length
        // Four bytes with every bit set give the largest length in either byte order, far more
        // than the file can hold. The file's size stays the same.
        f.write("\xff\xff\xff\xff", 4);
    }
    EXPECT_EQ(RunCommand(Cli() + " --db '" + db.string() + "'" + now, &out, &err), 0) << err;
    // Equal output shows that the damaged image changed nothing, with no fault reported through
    // the exit status either.
    EXPECT_EQ(out, shipped);
}

TEST(CliMalformedData, FilesThatAreNoDatabase) {
    TempDir dir;
    const auto missing = dir.path() / "absent.db";
    const auto text = dir.path() / "notes.db";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before any command reads it.
    std::ofstream(text) << "a text file, not a database, long enough to be read as one\n";
    const struct {
        std::filesystem::path db;
        std::string message;
    } cases[] = {
        {missing, "orvanta-cli: database " + missing.string() + ": no such file\n"},
        {text, "orvanta-cli: database " + text.string() + ": cannot be read as an SQLite database"},
        {dir.path(),
         "orvanta-cli: database " + dir.path().string() + ": a folder, not a database file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.db.string());
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " --db '" + c.db.string() + "' week 2005-12-25", &out, &err),
                  1);
        // Two of the messages end in a newline and so fix the whole first line; the one for the
        // text file leaves open what follows the reason.
        EXPECT_TRUE(err.starts_with(c.message)) << err;
    }
    // SQLite's default way of opening a database creates an absent file, which would turn a
    // mistyped path into an empty database.
    EXPECT_FALSE(std::filesystem::exists(missing)) << "a missing database is never created";
}

}  // namespace
}  // namespace orv::test
