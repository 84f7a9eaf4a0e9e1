// Where the print store lives, and that one print replaces the last one whole or not at all.

#include "printing/print_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

using test::TempDir;

// The choices are tried in order: the program folder if it is a writable build tree, then
// XDG_DATA_HOME, then HOME with .local/share. The last two count only as absolute paths and get an
// orvanta folder of their own. With none left an Error is thrown.
TEST(PrintStorePath, ProgramFolderOnlyInAWritableBuildTree) {
    struct Case {
        const char* name;
        bool buildTree, writable;
        std::string xdg, home;
        std::filesystem::path expected;
    } cases[] = {
        {"build tree, writable", true, true, "/x", "/h", "/prog/print.db"},
        {"build tree, read-only", true, false, "/x", "/h", "/x/orvanta/print.db"},
        {"installed, writable", false, true, "/x", "/h", "/x/orvanta/print.db"},
        {"no XDG_DATA_HOME", false, false, "", "/h", "/h/.local/share/orvanta/print.db"},
        {"relative XDG_DATA_HOME is ignored", false, false, "rel", "/h",
         "/h/.local/share/orvanta/print.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PrintStorePath({"/prog", c.buildTree, c.writable, c.xdg, c.home}), c.expected);
    }
    // A build tree alone is not enough: it is read-only here and both variables are empty, so no
    // place remains.
    EXPECT_THROW(PrintStorePath({"/prog", true, false, "", ""}), Error);
    // A relative HOME is as good as none: the store never lands in the current folder.
    EXPECT_THROW(PrintStorePath({"/prog", false, false, "", "home"}), Error);
    EXPECT_THROW(PrintStorePath({"/prog", false, false, "rel", "./home"}), Error);
}

TEST(PrintStorePath, RelativeFoldersFromTheEnvironmentAreIgnored) {
    TempDir dir;
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    // The values are copied into strings before setenv runs, since the text getenv points to may
    // change once the environment is modified.
    std::string saved[2];
    for (int i = 0; i < 2; ++i) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
    }
    ::setenv("XDG_DATA_HOME", "data", 1);
    ::setenv("HOME", "home", 1);
    // The program folder differs from the second folder, so it does not count as a build tree and
    // the path has to come from the environment.
    const PrintStoreFolders f = SystemPrintStoreFolders(dir.path() / "prog", dir.path());
    // The environment belongs to the whole process, so it is put back before the checks, for the
    // sake of the tests that follow.
    for (int i = 0; i < 2; ++i) {
        if (saved[i].empty()) ::unsetenv(names[i]);
        else ::setenv(names[i], saved[i].c_str(), 1);
    }
    // Relative values are already dropped to empty text when the folders are gathered, not just
    // when the path is chosen.
    EXPECT_EQ(f.xdgDataHome, "");
    EXPECT_EQ(f.home, "");
    EXPECT_THROW(PrintStorePath(f), Error);
}

// The system lets root write whatever the mode bits say, so a plain access check would report this
// folder as writable. The answer has to respect the mode bits too.
TEST(PrintStorePath, FolderMadeReadOnlyIsNotWritableEvenForRoot) {
    TempDir dir;
    EXPECT_TRUE(IsWritableFolder(dir.path()));
    ::chmod(dir.path().c_str(), 0555);
    // The mode is put back straight after this check, because a later step creates a file in the
    // folder.
    EXPECT_FALSE(IsWritableFolder(dir.path()));
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_FALSE(IsWritableFolder(dir.path() / "missing"));
    std::ofstream(dir.path() / "file") << "x";
    EXPECT_FALSE(IsWritableFolder(dir.path() / "file"));

    // The program folder is a build tree when it is the same as the second folder; a bin folder
    // below it does not match.
    const auto f = SystemPrintStoreFolders(dir.path(), dir.path());
    EXPECT_TRUE(f.programFolderIsBuildTree);
    EXPECT_FALSE(SystemPrintStoreFolders(dir.path(), dir.path() / "bin").programFolderIsBuildTree);
}

// Leaves positions 1 to 7 and Notes unset, so a comparison with a stored record also checks that
// those columns come back as NULL.
PrintRecord Rec(std::optional<std::string> cell0, std::optional<std::string> title, int tech) {
    PrintRecord r;
    r.cells[0] = std::move(cell0);
    r.Title = std::move(title);
    r.Tech = tech;
    return r;
}

class PrintStoreTest : public ::testing::Test {
  protected:
    // Must stay declared before file, which is built from its path; members are initialised in
    // order of declaration.
    TempDir dir;
    // Neither data nor orvanta exists yet, so opening a store here also shows that the missing
    // folders are created.
    std::filesystem::path file = dir.path() / "data" / "orvanta" / "print.db";
};

TEST_F(PrintStoreTest, CreatedOnFirstUseAndKeepsTextsAsTheyStand) {
    PrintRecord grid =
        Rec("Day\rDate\rStem-Branch\rChinese Date", "Open Point for Soaring Technique", 3);
    grid.cells[1] = "";  // written empty, unlike positions 2..7, which stay NULL
    const std::vector<PrintRecord> first = {grid, Rec("      SI-3; BL-62", std::nullopt, 3),
                                            Rec(" ", "other view", -1)};
    {
        // The inner block closes this store before the file is opened again, so the second one
        // reads what was really written to disk.
        PrintStore store(file);
        store.Replace(first);
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    PrintStore reopened(file);
    // Records of two views went in with one call. Select returns those whose Tech matches, in the
    // order they were written, and an unused number gives an empty list instead of an error.
    EXPECT_EQ(reopened.Select(3), (std::vector<PrintRecord>{first[0], first[1]}));
    EXPECT_EQ(reopened.Select(-1), (std::vector<PrintRecord>{first[2]}));
    EXPECT_TRUE(reopened.Select(0).empty());
}

// A store written before the notes existed is read as it stands and gains the column.
TEST_F(PrintStoreTest, StoreWithoutNotesIsReadAndGainsTheColumn) {
    std::filesystem::create_directories(file.parent_path());
    test::MakeDatabase(
        file,
        "CREATE TABLE Printingtable (Cell0 TEXT, Cell1 TEXT, Cell2 TEXT, Cell3 TEXT, Cell4 TEXT, "
        "Cell5 TEXT, Cell6 TEXT, Cell7 TEXT, Title TEXT, Tech INTEGER);"
        "INSERT INTO Printingtable (Cell0, Title, Tech) VALUES ('old', 'kept', 5);");
    PrintStore store(file);
    // The old row has no notes, and it must read back as unset, which is what Rec leaves there.
    EXPECT_EQ(store.Select(5), (std::vector<PrintRecord>{Rec("old", "kept", 5)}));
    PrintRecord noted = Rec("new", "t", 6);
    noted.Notes = "Pillars: year Yi-You\rSolar term: ...";
    store.Replace({noted});
    // Reads through a second connection while the first is still open, so the new record must have
    // been committed by then.
    EXPECT_EQ(PrintStore(file).Select(6), (std::vector<PrintRecord>{noted}));
}

// A print clears the records of other views too: view 6 is empty after view 4 has been printed.
TEST_F(PrintStoreTest, SecondPrintLeavesOnlyItsOwnRecords) {
    PrintStore store(file);
    store.Replace({Rec("a", "t", 6), Rec("b", std::nullopt, 6)});
    store.Replace({Rec("c", "u", 4)});
    EXPECT_TRUE(store.Select(6).empty());
    EXPECT_EQ(store.Select(4), (std::vector<PrintRecord>{Rec("c", "u", 4)}));
}

TEST_F(PrintStoreTest, FailedPrintKeepsThePreviousRecords) {
    const std::vector<PrintRecord> previous = {Rec("kept", "t", 6), Rec("too", std::nullopt, 6)};
    {
        // Closed before the trigger is added, so the store opened below meets the fault already in
        // place.
        PrintStore store(file);
        store.Replace(previous);
    }
    // A write fault in the middle of a print: the third record is refused by the database.
    test::MakeDatabase(
        file,
        "CREATE TRIGGER fault BEFORE INSERT ON Printingtable WHEN NEW.Cell0 = 'boom' "
        "BEGIN SELECT RAISE(ABORT, 'injected fault'); END;");
    PrintStore store(file);
    try {
        // The old records are removed and x and y inserted before the third insert aborts.
        // Deletion and inserts therefore have to be one transaction, or the previous print would
        // be lost and half of the new one kept.
        store.Replace({Rec("x", "t", 2), Rec("y", "t", 2), Rec("boom", "t", 2)});
        FAIL() << "the faulty print succeeded";
    } catch (const Error& e) {
        // The message counts records from 1 and passes on the database's own text.
        EXPECT_NE(std::string(e.what()).find("record 3 of 3"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("injected fault"), std::string::npos) << e.what();
    }
    // The same store object is used again, so a failed print must not leave it stuck in an open
    // transaction.
    EXPECT_EQ(store.Select(6), previous);
    EXPECT_TRUE(store.Select(2).empty());
}

// Both faults must show when the store is opened, before a print is attempted: content that is not
// a database, and a table whose columns are not the expected ones. The second message lists the
// columns found.
TEST_F(PrintStoreTest, UnusableStoreFileIsAClearError) {
    struct Case {
        const char* name;
        std::string content;  // written to the file before opening; SQL when sql is set
        bool sql;
        std::string message;
    } cases[] = {
        {"not a database", std::string(4096, 'x'), false, "not a database"},
        {"other columns", "CREATE TABLE Printingtable (Cell0 TEXT, Tech INTEGER);", true,
         "has the columns (Cell0, Tech)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_directories(file.parent_path());
        // The cases share one path, so the file left by the case before has to go; otherwise the
        // SQL would run against 4096 bytes of plain text.
        std::filesystem::remove(file);
        if (c.sql) {
            test::MakeDatabase(file, c.content);
        } else {
            std::ofstream(file, std::ios::binary) << c.content;
        }
        try {
            PrintStore store(file);
            FAIL() << "opened";
        } catch (const Error& e) {
            const std::string m = e.what();
            // The message must name the file as well as the fault, so that the user knows which
            // one to look at.
            EXPECT_NE(m.find(file.string()), std::string::npos) << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        }
    }
}

}  // namespace
}  // namespace orv
