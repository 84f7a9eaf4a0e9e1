// The SQLite layer's contract: what is not committed is rolled back, a read-only connection
// writes nothing, and every failure names the file and the statement or step at fault.

#include "sqlite/sqlite.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include "test_support.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;
using sqlite::Access;
using sqlite::Connection;
using sqlite::SqliteError;
using sqlite::Transaction;
using ::testing::HasSubstr;

// Fixes at compile time that connections, statements and transactions can be moved but not copied,
// then runs them against real files in a temporary directory. The fixture seeds one row; a test
// works through its own connection, and Rows reads the file through another, which is how
// committed work is told from uncommitted. Failure turns a refused call into a SqliteError whose
// text, code and parts can be compared. The last test does without the fixture and carries a
// database from memory into a file.
static_assert(!std::is_copy_constructible_v<Connection> && !std::is_copy_assignable_v<Connection>);
static_assert(!std::is_copy_constructible_v<sqlite::Statement>);
static_assert(!std::is_copy_constructible_v<Transaction>);
// With copying ruled out, moving is the only way to hand one of these on, and noexcept means that
// the handover itself cannot fail.
static_assert(std::is_nothrow_move_constructible_v<Connection> &&
              std::is_nothrow_move_constructible_v<sqlite::Statement> &&
              std::is_nothrow_move_constructible_v<Transaction>);

// googletest builds a new fixture for each test, so each one starts with its own directory and a
// table that holds only the row 1=one.
class SqliteLayer : public ::testing::Test {
  protected:
    // Must stay declared before file, whose initializer reads it: members are initialized in the
    // order of their declaration.
    TempDir dir;
    fs::path file = dir.path() / "t.db";

    void SetUp() override {
        // Local to SetUp, so this connection is gone before the test body opens its own.
        const Connection db = Connection::Open(file, Access::Create);
        db.Exec("CREATE TABLE t (k INTEGER PRIMARY KEY, v TEXT NOT NULL)");
        db.Exec("INSERT INTO t VALUES (1, 'one')");
    }

    // The rows as another connection sees them, so nothing uncommitted can show.
    static std::string Rows(const fs::path& f) {
        // Opened with the default access, which is read-only, so looking at the rows cannot change
        // them.
        const Connection db = Connection::Open(f);
        sqlite::Statement st = db.Prepare("SELECT k, v FROM t ORDER BY k");
        std::string all;
        while (st.Step()) all += std::to_string(st.Int(0)) + "=" + st.Text(1) + ";";
        return all;
    }

    // Returns the error so that a test can check several of its parts. If f throws nothing, the
    // test is marked failed and a placeholder with code 0 lets the caller go on; an exception of
    // another type passes through.
    static SqliteError Failure(const std::function<void()>& f) {
        try {
            f();
        } catch (const SqliteError& e) {
            EXPECT_EQ(e.kind(), Error::Kind::Data);
            return e;
        }
        ADD_FAILURE() << "no SqliteError";
        return SqliteError("", "", "", "", 0);
    }
};

TEST_F(SqliteLayer, OnlyACommittedTransactionStays) {
    const Connection db = Connection::Open(file, Access::ReadWrite);
    sqlite::Statement insert = db.Prepare("INSERT INTO t VALUES (?1, ?2)");
    const auto add = [&](int k, const char* v) {
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset comes before Bind. On the first call there is nothing to undo and it does no harm.
        insert.Reset();
        insert.Bind(1, k).Bind(2, v).Run();
    };
    {
        Transaction tx = db.Begin();
        add(2, "two");
    }  // dropped without Commit
    EXPECT_EQ(Rows(file), "1=one;");

    try {
        Transaction tx = db.Begin(Transaction::Mode::Immediate);
        add(3, "three");
        // Unwinding destroys tx before the handler is entered, so the rollback is over when Rows
        // looks at the file.
        throw std::runtime_error("the work failed halfway");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Rows(file), "1=one;");

    {
        Transaction tx = db.Begin();
        add(4, "four");
        Transaction moved = std::move(tx);  // the moved-from one must not roll back
        moved.Commit();
    }
    EXPECT_EQ(Rows(file), "1=one;4=four;");

    {
        Transaction tx = db.Begin();
        add(5, "five");
        // Ends the transaction early; the destructor still runs at the brace and has to cope with
        // one that is already finished.
        tx.Rollback();
    }
    db.Exec("INSERT INTO t VALUES (6, 'six')");  // back in autocommit: no transaction is open
    EXPECT_EQ(Rows(file), "1=one;4=four;6=six;");
}

TEST_F(SqliteLayer, ReadOnlyConnectionRefusesWrites) {
    const Connection db = Connection::Open(file);
    EXPECT_TRUE(db.readOnly());
    const struct {
        const char* what;
        std::function<void()> write;
    } writes[] = {
        {"exec", [&] { db.Exec("INSERT INTO t VALUES (2, 'two')"); }},
        {"statement", [&] { db.Prepare("UPDATE t SET v = 'uno'").Run(); }},
        {"schema", [&] { db.Exec("CREATE TABLE u (x)"); }},
        {"transaction",
         [&] {
             // Whether the begin or the delete is refused, the error must carry the same code as
             // the plain writes above.
             Transaction tx = db.Begin(Transaction::Mode::Immediate);
             db.Exec("DELETE FROM t");
             tx.Commit();
         }},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.what);
        const SqliteError e = Failure(w.write);
        EXPECT_EQ(e.code(), 8 /* SQLITE_READONLY */) << e.what();
        EXPECT_THAT(e.what(), HasSubstr(file.string()));
    }
    EXPECT_EQ(Rows(file), "1=one;");

    const fs::path missing = dir.path() / "missing.db";
    const SqliteError e = Failure([&] { Connection::Open(missing); });
    EXPECT_THAT(e.what(), HasSubstr("database " + missing.string() + ": "));
    EXPECT_FALSE(fs::exists(missing)) << "a read-only open must not create the file";
}

TEST_F(SqliteLayer, FailuresNameTheFileAndTheStatementOrStep) {
    // The third argument replaces the default label, 'database' and the path, at the head of each
    // message; notDb below shows the default.
    const Connection db = Connection::Open(file, Access::ReadWrite, "store " + file.string());
    const std::string where = "store " + file.string() + ": ";

    SqliteError e = Failure([&] { db.Prepare("SELECT absent FROM t"); });
    EXPECT_EQ(e.where(), "store " + file.string());
    EXPECT_EQ(e.sql(), "SELECT absent FROM t");
    EXPECT_EQ(std::string(e.what()),
              where + "statement 'SELECT absent FROM t': no such column: absent");

    // A description given by the caller takes the place of the quoted statement in the message.
    e = Failure([&] { db.Prepare("SELECT absent FROM t", "reading the list"); });
    EXPECT_EQ(std::string(e.what()), where + "reading the list: no such column: absent");

    // A failed step names the statement too, and what the caller was doing.
    e = Failure([&] { db.Prepare("INSERT INTO t VALUES (1, 'again')").Run("writing record 1"); });
    // The message shows the caller's step, but sql() still holds the statement.
    EXPECT_EQ(e.sql(), "INSERT INTO t VALUES (1, 'again')");
    EXPECT_THAT(e.what(), HasSubstr(where + "writing record 1: UNIQUE constraint failed"));

    // The statement has parameters 1 and 2 only, so index 3 is out of range and Bind itself
    // throws, before any step.
    e = Failure([&] { db.Prepare("INSERT INTO t VALUES (?1, ?2)").Bind(3, 1); });
    EXPECT_THAT(e.what(), HasSubstr(where + "cannot bind a value"));

    const fs::path text = dir.path() / "notes.db";
    std::ofstream(text) << std::string(4096, 'x');
    // SQLite does not check the file's header on opening, so this line succeeds and the error
    // comes with the first statement that has to read the file.
    const Connection notDb = Connection::Open(text);
    e = Failure([&] { notDb.Exec("SELECT count(*) FROM sqlite_master"); });
    EXPECT_EQ(std::string(e.what()), "database " + text.string() +
                                         ": statement 'SELECT count(*) FROM sqlite_master': "
                                         "file is not a database");
    // The cause is SQLite's own message alone, without the file and statement that what() puts
    // before it.
    EXPECT_EQ(e.cause(), "file is not a database");
}

TEST_F(SqliteLayer, HandlesSurviveTheirConnectionMoving) {
    Connection first = Connection::Open(file, Access::ReadWrite);
    sqlite::Statement st = first.Prepare("SELECT v FROM t WHERE k = ?1");
    Transaction tx = first.Begin();
    first.Exec("INSERT INTO t VALUES (2, 'two')");
    // st and tx were made from first, so they must go on working once that object has been
    // emptied. Neither may depend on the address of the Connection it came from.
    Connection second = std::move(first);
    st.Bind(1, 2);
    // The row is not committed yet, but st belongs to the same connection and therefore sees it.
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Text(0), "two");
    EXPECT_FALSE(st.Step());
    st = second.Prepare("SELECT count(*) FROM t");  // the old statement is released
    tx.Commit();
    EXPECT_EQ(Rows(file), "1=one;2=two;");
}

TEST(SqliteInMemory, SerializesToAFileTheLayerReadsBack) {
    TempDir dir;
    const Connection db = Connection::OpenInMemory();
    db.Exec("CREATE TABLE t (v); INSERT INTO t VALUES ('kept')");
    const std::string image = db.Serialize();
    const fs::path file = dir.path() / "image.db";
    // The stream is a temporary that closes at the end of this statement, so all bytes are written
    // before the file is opened below. Binary mode keeps them unchanged.
    std::ofstream(file, std::ios::binary) << image;
    // The Connection is a temporary too and is gone after this line, so the statement must keep
    // the database open by itself for the step that follows.
    sqlite::Statement st = Connection::Open(file).Prepare("SELECT v FROM t");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.OptionalText(0), "kept");
}

}  // namespace
}  // namespace orv::test
