/*
 * Wraps SQLite connections, statements and transactions in owners that release them, and throws
 * SqliteError when opening, preparing, binding, stepping or committing fails. The first use loads
 * the shared library and fills a table of function pointers, through which the SQLite calls go. A
 * Connection owns a Handle, and its statements and transactions borrow a plain pointer to it for
 * their calls and error messages. A statement is bound, stepped, read and then reset before the
 * next run; a transaction ends by Commit or by a rollback.
 */
#include "sqlite/sqlite.h"

#include <dlfcn.h>
#include <sqlite3.h>

#include <system_error>
#include <utility>

namespace orv::sqlite {

namespace {
// SQLite is loaded when a connection is first opened, not linked: a command that reads the
// reference image alone then starts without mapping and relocating it.
struct Library {
// One list drives both the fields and their lookup, so a new SQLite function needs only its name
// here: X(step) declares a pointer named step and later loads sqlite3_step into it.
#define ORV_SQLITE_FUNCTIONS(X)                                                                  \
    X(bind_blob64) X(bind_double) X(bind_int64) X(bind_null) X(bind_text64) X(busy_timeout)      \
    X(clear_bindings) X(close_v2) X(column_bytes) X(column_count) X(column_double)               \
    X(column_int64) X(column_name) X(column_text) X(column_type) X(errcode) X(errmsg) X(exec)    \
    X(finalize) X(free) X(get_autocommit) X(open_v2) X(prepare_v2) X(reset) X(serialize) X(sql) \
    X(step)
// decltype takes the signature from sqlite3.h without using the function, so calls are
// type-checked but nothing has to be linked.
#define ORV_SQLITE_DECLARE(name) decltype(&::sqlite3_##name) name = nullptr;
    ORV_SQLITE_FUNCTIONS(ORV_SQLITE_DECLARE)
#undef ORV_SQLITE_DECLARE
};

Library LoadLibrary() {
    constexpr const char* kFile = "libsqlite3.so.0";
    // RTLD_NOW makes unresolved symbols fail here and not in the middle of a later call;
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded afterwards.
    void* handle = ::dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw DataError(std::string("cannot load the SQLite library ") + kFile + ": " + ::dlerror());
    Library lib;
// A missing symbol throws with its name, so a Library that is returned holds no null pointer.
#define ORV_SQLITE_RESOLVE(name)                                                                  \
    lib.name = reinterpret_cast<decltype(lib.name)>(::dlsym(handle, "sqlite3_" #name));          \
    if (!lib.name) throw DataError(std::string(kFile) + " has no sqlite3_" #name);
    ORV_SQLITE_FUNCTIONS(ORV_SQLITE_RESOLVE)
#undef ORV_SQLITE_RESOLVE
#undef ORV_SQLITE_FUNCTIONS
    return lib;  // the library stays loaded: connections may live until the program ends
}

const Library& Lib() {
    // Initialised once, even with several threads calling; if loading throws, the next call tries
    // again.
    static const Library lib = LoadLibrary();
    return lib;
}

}  // namespace

namespace detail {
struct Handle {
    sqlite3* db = nullptr;
    std::string where;
    bool readOnly = true;
    // No handle when the library could not be loaded: nothing to close, nothing to load again.
    ~Handle() {
        // close_v2 accepts a connection that still has unfinalized statements and puts off the
        // release until they are gone.
        if (db) Lib().close_v2(db);
    }

    // Throws with SQLite's last message on this connection.
    [[noreturn]] void Fail(std::string_view doing, const char* sql, int code) const {
        // errmsg tells of the latest call on the connection, so Fail must run before another call
        // replaces the message. db is null when open_v2 could not allocate a connection, hence the
        // fixed cause.
        throw SqliteError(where, std::string(doing), sql ? sql : "",
                          db ? Lib().errmsg(db) : "out of memory", code);
    }
};
}  // namespace detail

namespace {

// The caller's wording wins over the SQL. With where "db", an empty doing and sql "SELECT 1", the
// result is "db: statement 'SELECT 1': " and the cause.
std::string Message(const std::string& where, const std::string& doing, const std::string& sql,
                    const std::string& cause) {
    std::string m = where + ": ";
    if (!doing.empty()) {
        m += doing + ": ";
    } else if (!sql.empty()) {
        m += "statement '" + sql + "': ";
    }
    return m + cause;
}

}  // namespace

// The Error base is built before the members, so Message reads the strings before the moves empty
// them. The mask reduces an extended code to its primary one: 2067 & 0xff is 19,
// SQLITE_CONSTRAINT.
SqliteError::SqliteError(std::string where, std::string doing, std::string sql, std::string cause,
                         int code)
    : Error(Kind::Data, Message(where, doing, sql, cause)),
      where_(std::move(where)),
      doing_(std::move(doing)),
      sql_(std::move(sql)),
      cause_(std::move(cause)),
      code_(code & 0xff) {}

// ---- Statement ----

Statement::Statement(const detail::Handle* connection, sqlite3_stmt* stmt)
    : db_(connection), stmt_(stmt) {}
// The source is left with a null statement, which finalize accepts and ignores, so its destructor
// does nothing.
Statement::Statement(Statement&& o) noexcept : db_(o.db_), stmt_(std::exchange(o.stmt_, nullptr)) {}
Statement& Statement::operator=(Statement&& o) noexcept {
    if (this != &o) {
        // The statement held so far is released first; without the self test, a self-assignment
        // would finalize the one it should keep.
        Lib().finalize(stmt_);
        db_ = o.db_;
        stmt_ = std::exchange(o.stmt_, nullptr);
    }
    return *this;
}
Statement::~Statement() {
    // Loading cannot fail here, because a statement comes only from a connection that has already
    // loaded the library.
    Lib().finalize(stmt_);
}

void Statement::Fail(std::string_view doing) const {
    // The SQL is passed even when doing is given: the message then leaves it out, but the
    // exception's sql() still returns it.
    db_->Fail(doing, Lib().sql(stmt_), Lib().errcode(db_->db));
}

// A bind fails only on a programming error (an index beyond the statement's parameters) or
// when memory runs out; either way it must not pass silently.
#define ORV_CHECK_BIND(call)                                  \
    do {                                                      \
        if ((call) != SQLITE_OK) Fail("cannot bind a value"); \
    } while (false)

// SQLite refuses a bind on a statement that was stepped and not reset, so Reset must come before
// the values of the next run.
Statement& Statement::Bind(int index, std::int64_t value) {
    ORV_CHECK_BIND(Lib().bind_int64(stmt_, index, value));
    return *this;
}
Statement& Statement::Bind(int index, double value) {
    ORV_CHECK_BIND(Lib().bind_double(stmt_, index, value));
    return *this;
}
Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes before it returns, so the view need not outlive
    // the call. The explicit size means no terminator is needed.
    ORV_CHECK_BIND(
        Lib().bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}
Statement& Statement::Bind(int index, const std::optional<std::string>& text) {
    // An empty string still binds as text and stays distinct from NULL.
    return text ? Bind(index, std::string_view(*text)) : BindNull(index);
}
Statement& Statement::BindBlob(int index, std::string_view bytes) {
    ORV_CHECK_BIND(Lib().bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::BindNull(int index) {
    ORV_CHECK_BIND(Lib().bind_null(stmt_, index));
    return *this;
}
#undef ORV_CHECK_BIND

bool Statement::Step(std::string_view doing) {
    const int rc = Lib().step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Every other code throws, SQLITE_BUSY included, so false means that the statement ran to its
    // end.
    Fail(doing);
}

void Statement::Run(std::string_view doing) {
    // Rows, if the statement yields some, are passed over unread.
    while (Step(doing)) {
    }
}

void Statement::Reset() {
    // The result of reset repeats the last step's failure, which Step has thrown already.
    Lib().reset(stmt_);
    // reset alone keeps the bound values; without this, a parameter left out of the next run would
    // silently reuse the old one.
    Lib().clear_bindings(stmt_);
}

int Statement::ColumnCount() const {
    return Lib().column_count(stmt_);
}
std::string Statement::ColumnName(int column) const {
    const char* name = Lib().column_name(stmt_, column);
    return name ? name : "";
}
ColumnType Statement::Type(int column) const {
    // This is the type of the value in the current row, not of the declared column, so it can
    // change from row to row. Ask before reading the value, since a converting read can leave the
    // type undefined.
    switch (Lib().column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return ColumnType::Integer;
        case SQLITE_FLOAT:
            return ColumnType::Float;
        case SQLITE_TEXT:
            return ColumnType::Text;
        case SQLITE_BLOB:
            return ColumnType::Blob;
        default:
            return ColumnType::Null;
    }
}
std::int64_t Statement::Int(int column) const {
    // SQLite converts what the cell holds: NULL reads as 0, and the text "12a" as 12.
    return Lib().column_int64(stmt_, column);
}
double Statement::Double(int column) const {
    return Lib().column_double(stmt_, column);
}
std::string Statement::Text(int column) const {
    // column_text comes first because it may convert the value, and column_bytes then gives the
    // length of that text. The result is copied since the pointer does not survive the next step.
    const auto* p = reinterpret_cast<const char*>(Lib().column_text(stmt_, column));
    return std::string(p ? p : "",
                       p ? static_cast<std::size_t>(Lib().column_bytes(stmt_, column)) : 0);
}
std::optional<std::string> Statement::OptionalText(int column) const {
    if (Lib().column_type(stmt_, column) == SQLITE_NULL) return std::nullopt;
    return Text(column);
}
const char* Statement::sql() const {
    // The pointer belongs to the statement and ends with it.
    return Lib().sql(stmt_);
}

// ---- Transaction ----

Transaction::Transaction(Transaction&& o) noexcept : db_(std::exchange(o.db_, nullptr)) {}
Transaction& Transaction::operator=(Transaction&& o) noexcept {
    if (this != &o) {
        // Assigning over an open transaction discards its work before the new one is taken.
        Rollback();
        db_ = std::exchange(o.db_, nullptr);
    }
    return *this;
}
Transaction::~Transaction() {
    Rollback();
}

void Transaction::Commit(std::string_view doing) {
    // db_ is null after a commit, a rollback or a move, so a second Commit throws.
    if (!db_) throw DataError("a transaction was committed that is no longer open");
    if (Lib().exec(db_->db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Handle, code and message are saved first: Rollback clears db_, and its own SQL would
        // replace SQLite's error.
        const detail::Handle* db = db_;
        const int code = Lib().errcode(db->db);
        const std::string cause = Lib().errmsg(db->db);
        Rollback();  // a failed COMMIT may leave the transaction open
        throw SqliteError(db->where, std::string(doing), "COMMIT", cause, code);
    }
    // Marks the transaction as ended, so the destructor's rollback does nothing.
    db_ = nullptr;
}

void Transaction::Rollback() {
    if (!db_) return;
    // Fails only when SQLite has already rolled back on its own (a full disk, for example).
    if (!Lib().get_autocommit(db_->db))
        Lib().exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    db_ = nullptr;
}

// ---- Connection ----

Connection::Connection(std::unique_ptr<detail::Handle> handle) : handle_(std::move(handle)) {}
// Defaulted here and not in the header, because unique_ptr needs the complete Handle to delete it.
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;
Connection::~Connection() = default;

Connection Connection::Open(const std::filesystem::path& file, Access access, std::string where,
                            std::string_view doing) {
    auto h = std::make_unique<detail::Handle>();
    h->where = where.empty() ? "database " + file.string() : std::move(where);
    h->readOnly = access == Access::ReadOnly;
    const int flags = access == Access::ReadOnly    ? SQLITE_OPEN_READONLY
                      : access == Access::ReadWrite ? SQLITE_OPEN_READWRITE
                                                    : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    // The error_code overload does not throw when the path cannot be made absolute; the name is
    // then used as given.
    const std::string path = (ec ? file : absolute).string();
    const int rc = Lib().open_v2(path.c_str(), &h->db, flags, nullptr);
    // open_v2 can hand back a connection even when it fails: Fail reads the message from it, and h
    // closes it while the exception unwinds.
    if (rc != SQLITE_OK) h->Fail(doing, nullptr, rc);
    return Connection(std::move(h));
}

Connection Connection::OpenInMemory(std::string where) {
    auto h = std::make_unique<detail::Handle>();
    h->where = std::move(where);
    h->readOnly = false;
    const int rc = Lib().open_v2(":memory:", &h->db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) h->Fail("cannot open", nullptr, rc);
    return Connection(std::move(h));
}

Statement Connection::Prepare(const char* sql, std::string_view doing) const {
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement is compiled, and the rest of the text is ignored: "SELECT 1; SELECT
    // 2" prepares SELECT 1.
    const int rc = Lib().prepare_v2(handle_->db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        Lib().finalize(stmt);
        handle_->Fail(doing, sql, rc);
    }
    // Empty text or a lone comment gives SQLITE_OK but no statement, so it is refused here and a
    // new Statement is never null.
    if (!stmt)
        handle_->Fail(doing.empty() ? "no statement in the text" : doing, sql, SQLITE_MISUSE);
    return Statement(handle_.get(), stmt);
}

void Connection::Exec(const char* sql, std::string_view doing) const {
    char* msg = nullptr;
    // A failure stops the run; statements before it keep their effect unless a transaction
    // encloses them.
    const int rc = Lib().exec(handle_->db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // The message is SQLite's allocation, so it is copied before it is freed; free accepts
        // null.
        const std::string cause = msg ? msg : Lib().errmsg(handle_->db);
        Lib().free(msg);
        throw SqliteError(handle_->where, std::string(doing), sql, cause, rc);
    }
}

Transaction Connection::Begin(Transaction::Mode mode, std::string_view doing) const {
    if (mode == Transaction::Mode::Immediate) {
        Exec("BEGIN IMMEDIATE", doing);
    } else {
        Exec("BEGIN", doing);
    }
    // Reached only when BEGIN succeeded, so a failed one leaves nothing to roll back. SQLite does
    // not nest BEGIN: a second call while a transaction is open throws.
    return Transaction(handle_.get());
}

void Connection::SetBusyTimeout(std::chrono::milliseconds wait) const {
    // Replaces the earlier timeout; zero or less turns waiting off.
    Lib().busy_timeout(handle_->db, static_cast<int>(wait.count()));
}

std::string Connection::Serialize() const {
    sqlite3_int64 size = 0;
    // With flags 0 SQLite returns a copy that the caller owns, hence the free once the bytes are
    // in the string.
    unsigned char* image = Lib().serialize(handle_->db, "main", &size, 0);
    if (!image) handle_->Fail("cannot serialize", nullptr, SQLITE_NOMEM);
    std::string bytes(reinterpret_cast<const char*>(image), static_cast<std::size_t>(size));
    Lib().free(image);
    return bytes;
}

const std::string& Connection::where() const {
    return handle_->where;
}
bool Connection::readOnly() const {
    return handle_->readOnly;
}

}  // namespace orv::sqlite
