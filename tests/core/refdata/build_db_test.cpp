// The database builder: CSV quoting, stored row order, and defects reported by file and line
// without touching the previous database.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::RunCommand;
using test::TempDir;
using ::testing::HasSubstr;

// Runs the build_db tool as a separate process on a folder of schema and CSV files, then looks at
// what it left behind. Each test writes its input with Write and starts the tool with Build. A
// successful build is read back through Column, a failed one is judged by its error text and by
// the state of the output file.
const char* kSchema =
    "CREATE TABLE Words (Word TEXT, Note TEXT);\n"
    "CREATE TABLE Numbers (N INTEGER);\n";

// Input and output live in two temporary folders, so a test can wipe the input without losing the
// database and can count the files beside the output.
class BuildDb : public ::testing::Test {
  protected:
    void Write(const std::string& name, const std::string& text) {
        // Binary mode keeps "\r\n" and "\n" as written on every platform. The temporary stream
        // closes at the end of the statement, so the file is complete before the tool starts.
        std::ofstream(dir_.path() / name, std::ios::binary) << text;
    }
    int Build(std::string* err) {
        return RunCommand((test::ToolsDir() / "build_db").string() + " " + dir_.path().string() +
                              " " + out_.string(),
                          nullptr, err);
    }
    // One column of a table, rows in stored order, with NULL shown as <null>.
    std::string Column(const std::string& sql) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(out_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        std::string all;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            // The text pointer is null for a NULL cell, and a std::string must not be built from
            // it. The bar after each row makes an empty text visible as two bars in a row.
            all += std::string(sqlite3_column_type(st, 0) == SQLITE_NULL
                                   ? "<null>"
                                   : reinterpret_cast<const char*>(t)) +
                   "|";
        }
        // The statement must be finalized first, because sqlite3_close refuses to close a
        // connection that still has one.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return all;
    }

    TempDir dir_;
    TempDir outDir_;
    // Initialized from outDir_, so it must stay declared after it.
    fs::path out_ = outDir_.path() / "out.db";
};

TEST_F(BuildDb, QuotingNullsAndRowOrder) {
    Write("schema.sql", kSchema);
    // One file covers a byte order mark, both kinds of line end, a comma, doubled quotes and a
    // line break inside quotes, and a last record without a line end.
    Write("Words.csv",
          "\xEF\xBB\xBFWord,Note\r\n"
          "zeta,\r\n"       // empty unquoted: NULL
          "alpha,\"\"\r\n"  // quoted empty: the empty text
          "\"a, b\",\"say \"\"hi\"\"\"\n"
          "\"two\nlines\",x");  // no final line end
    Write("Numbers.csv", "N\n3\n-1\n2.0\n");
    std::string err;
    ASSERT_EQ(Build(&err), 0) << err;
    EXPECT_EQ(Column("SELECT Word FROM Words ORDER BY rowid"), "zeta|alpha|a, b|two\nlines|");
    EXPECT_EQ(Column("SELECT Note FROM Words ORDER BY rowid"), "<null>||say \"hi\"|x|");
    // typeof shows how the value is stored: 2.0 arrives in the INTEGER column as the integer 2.
    EXPECT_EQ(Column("SELECT typeof(N) || ':' || N FROM Numbers ORDER BY rowid"),
              "integer:3|integer:-1|integer:2|");
}

// A system's table needs no schema: its header names the columns, a number field is stored
// as a number, a quoted one as text; a record of the wrong width is named by file and line.
TEST_F(BuildDb, ASystemsTableGoesIntoSystemDataCellByCell) {
    Write("schema.sql", kSchema);
    Write("Words.csv", "Word,Note\n");
    Write("Numbers.csv", "N\n");
    fs::create_directories(dir_.path() / "systems");
    Write("systems/Gate.csv", "Stem,Code\n1,LU7\n2,\"3\"\n");
    std::string err;
    ASSERT_EQ(Build(&err), 0) << err;
    // Each cell becomes a row of its own. RowNumber starts at 1 with the first record, so the
    // header is not counted.
    EXPECT_EQ(Column("SELECT TableName || ' ' || RowNumber || ' ' || ColumnName || ' ' || "
                     "typeof(Value) || ':' || Value FROM SystemData ORDER BY rowid"),
              "Gate 1 Stem integer:1|Gate 1 Code text:LU7|Gate 2 Stem integer:2|"
              "Gate 2 Code text:3|");

    Write("systems/Gate.csv", "Stem,Code\n1,LU7\n2\n");
    ASSERT_EQ(Build(&err), 1);
    EXPECT_THAT(err, HasSubstr("Gate.csv:3: 1 field, but 2 columns are named"));
}

TEST_F(BuildDb, DefectsNameFileAndLineAndKeepTheOldDatabase) {
    struct Case {
        const char* defect;
        const char* words;    // Words.csv, or nullptr for none
        const char* numbers;  // Numbers.csv
        const char* message;
    };
    const Case cases[] = {
        {"unclosed quote", "Word,Note\na,b\n\"c,d\n", "N\n",
         "Words.csv:3: a quoted field is never closed"},
        {"text after a closing quote", "Word,Note\n\"a\"b,c\n", "N\n",
         "Words.csv:2: text after the closing quote"},
        {"quote inside a field", "Word,Note\na\"b,c\n", "N\n",
         "Words.csv:2: a quote inside a field"},
        {"field count", "Word,Note\na,b\nc\n", "N\n",
         "Words.csv:3: 1 field, but table Words has 2 columns"},
        {"header", "Word,Remark\n", "N\n",
         "Words.csv:1: the header Word,Remark does not match the columns of table Words: "
         "Word,Note"},
        {"blank line", "Word,Note\na,b\n\nc,d\n", "N\n", "Words.csv:3: blank line"},
        {"not a number", "Word,Note\n", "N\n1\n1O\n",
         "Numbers.csv:3: column N: '1O' is not a number"},
        {"missing CSV", nullptr, "N\n", "Words.csv: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defect);
        // Without this the Words.csv of an earlier case would remain and the "missing CSV" case
        // would not be missing anything.
        fs::remove_all(dir_.path());
        fs::create_directory(dir_.path());
        Write("schema.sql", kSchema);
        if (c.words) Write("Words.csv", c.words);
        Write("Numbers.csv", c.numbers);
        // Plain text stands in for the old database, so any write by the tool would change the
        // comparison below.
        std::ofstream(out_) << "previous database";
        std::string err;
        EXPECT_EQ(Build(&err), 1);
        EXPECT_THAT(err, HasSubstr(c.message));
        EXPECT_EQ(ReadFile(out_), "previous database");
        EXPECT_EQ(std::distance(fs::directory_iterator(outDir_.path()), fs::directory_iterator()),
                  1)
            << "a temporary file was left behind";
    }
}

TEST_F(BuildDb, CsvWithoutTableIsAnError) {
    Write("schema.sql", kSchema);
    Write("Words.csv", "Word,Note\n");
    Write("Numbers.csv", "N\n");
    // The real tables have their CSV files, so the misspelt extra one is the sole defect.
    Write("Nunbers.csv", "N\n");
    std::string err;
    EXPECT_EQ(Build(&err), 1);
    EXPECT_THAT(err, HasSubstr("Nunbers.csv: no table of that name in schema.sql"));
    // No database existed before, and a failed build must not leave one.
    EXPECT_FALSE(fs::exists(out_));
}

}  // namespace
}  // namespace orv
