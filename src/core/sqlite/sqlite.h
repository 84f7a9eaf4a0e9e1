#pragma once
// The one layer over the SQLite C API: a connection (read-only unless asked), prepared
// statements with bound values, and transactions that roll back unless committed. All handles
// are move-only and release what they hold on every path.
//
// SQL texts are `const char*` on purpose: in the program they are literals or constants
// (tools/check_sql.sh traces every call back to one); values reach SQL only through Bind.
//
// Failure contract: every failure throws SqliteError, an Error(Data) whose message is
// "<where>: <doing>: <SQLite's cause>", where <where> names the file (or the label the
// caller gave) and <doing> is what the caller said it was doing, or else the statement.
// A statement or transaction must not outlive its connection.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace orv::sqlite {

class SqliteError : public Error {
  public:
    SqliteError(std::string where, std::string doing, std::string sql, std::string cause, int code);
    const std::string& where() const { return where_; }  // the file or the caller's label
    const std::string& doing() const { return doing_; }  // what failed, as the caller said
    const std::string& sql() const { return sql_; }      // the statement, empty when none
    const std::string& cause() const { return cause_; }  // SQLite's own message
    int code() const { return code_; }                   // SQLite's primary result code

  private:
    std::string where_, doing_, sql_, cause_;
    int code_;
};

enum class Access {
    ReadOnly,   // never writes and never creates the file
    ReadWrite,  // the file must exist
    Create,     // read-write, the file is created when missing
};

enum class ColumnType { Integer, Float, Text, Blob, Null };

class Connection;
namespace detail {
struct Handle;  // a connection's handle and where; stays put when the Connection moves
}

class Statement {
  public:
    Statement(Statement&&) noexcept;
    Statement& operator=(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    // Parameters count from 1, as in the SQL text (?1, ?2, ...).
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, const std::string& text) {
        return Bind(index, std::string_view(text));
    }
    Statement& Bind(int index, const std::optional<std::string>& text);  // nullopt: NULL
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);

    // Runs to the next row: true with a row to read, false when done. A failure throws,
    // saying doing (or the statement when doing is empty).
    bool Step(std::string_view doing = {});
    // Steps until done, for statements without rows.
    void Run(std::string_view doing = {});
    // Ready to run again, with every parameter NULL.
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    ColumnType Type(int column) const;
    std::int64_t Int(int column) const;
    double Double(int column) const;
    std::string Text(int column) const;                         // NULL reads as ""
    std::optional<std::string> OptionalText(int column) const;  // NULL reads as nullopt

    const char* sql() const;

  private:
    friend class Connection;
    Statement(const detail::Handle* connection, sqlite3_stmt* stmt);
    [[noreturn]] void Fail(std::string_view doing) const;
    const detail::Handle* db_;
    sqlite3_stmt* stmt_;
};

// Begun by Connection::Begin; rolls back when destroyed without Commit, also while an
// exception unwinds.
class Transaction {
  public:
    enum class Mode {
        Deferred,   // locks on first use
        Immediate,  // takes the write lock at once, so a concurrent writer waits here
    };
    Transaction(Transaction&&) noexcept;
    Transaction& operator=(Transaction&&) noexcept;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit(std::string_view doing = {});
    void Rollback();  // never throws

  private:
    friend class Connection;
    explicit Transaction(const detail::Handle* db) : db_(db) {}
    const detail::Handle* db_;
};

class Connection {
  public:
    // Opens file. where starts every message (default "database <file>"); doing is what a
    // failed open says (default: nothing beyond SQLite's cause). An absolute path is used, so
    // a name is never taken for a URI. Note that SQLite reads a file lazily: a file that is
    // not a database is only refused by the first statement.
    static Connection Open(const std::filesystem::path& file, Access access = Access::ReadOnly,
                           std::string where = {}, std::string_view doing = {});
    // A private database in memory, read-write.
    static Connection OpenInMemory(std::string where = "database in memory");

    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    Statement Prepare(const char* sql, std::string_view doing = {}) const;
    // Runs one or more statements that return no rows.
    void Exec(const char* sql, std::string_view doing = {}) const;
    Transaction Begin(Transaction::Mode mode = Transaction::Mode::Deferred,
                      std::string_view doing = {}) const;
    // How long a statement waits for another process's lock before it fails.
    void SetBusyTimeout(std::chrono::milliseconds wait) const;
    // The whole database as the bytes of its file.
    std::string Serialize() const;

    const std::string& where() const;
    bool readOnly() const;

  private:
    explicit Connection(std::unique_ptr<detail::Handle> handle);
    std::unique_ptr<detail::Handle> handle_;
};

}  // namespace orv::sqlite
