#include "refdata/sqlite_db.h"

#include <sqlite3.h>

#include <system_error>

#include "common/error.h"

namespace orv {

namespace {

struct Finalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Value CellValue(sqlite3_stmt* st, int col, const char* table, std::size_t row) {
    switch (sqlite3_column_type(st, col)) {
        case SQLITE_NULL:
            return Value();
        case SQLITE_INTEGER:
            return Value(static_cast<double>(sqlite3_column_int64(st, col)));
        case SQLITE_FLOAT:
            return Value(sqlite3_column_double(st, col));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            if (!text) return Value("");
            return Value(
                std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, col))));
        }
        default:
            throw DataError("table " + std::string(table) + ", row " + std::to_string(row) +
                            ", column " + std::to_string(col) +
                            ": binary data where a number or a text belongs");
    }
}

}  // namespace

void SqliteDb::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

SqliteDb::SqliteDb(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) Fail("no such file");
    if (std::filesystem::is_directory(file, ec)) Fail("a folder, not a database file");

    // Read-only and without SQLITE_OPEN_CREATE, so a file that vanished meanwhile is not
    // created. An absolute path never starts with "file:", so it is never taken for a URI.
    const std::string path = std::filesystem::absolute(file, ec).string();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail(raw ? sqlite3_errmsg(raw) : "out of memory");

    // SQLite opens lazily; reading the schema tells a database from any other file now.
    char* msg = nullptr;
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &msg) !=
        SQLITE_OK) {
        std::string m = msg ? msg : sqlite3_errmsg(raw);
        sqlite3_free(msg);
        Fail("cannot be read as an SQLite database (" + m + ")");
    }
}

void SqliteDb::Fail(const std::string& what) const {
    throw DataError("database " + file_.string() + ": " + what);
}

bool SqliteDb::HasTable(const char* table) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_.get(),
                       "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND "
                       "name = ?1 COLLATE NOCASE",
                       -1, &raw, nullptr);
    Statement st(raw);
    if (!st) Fail(sqlite3_errmsg(db_.get()));
    sqlite3_bind_text(st.get(), 1, table, -1, SQLITE_STATIC);
    return sqlite3_step(st.get()) == SQLITE_ROW;
}

QueryResult SqliteDb::Read(const char* table, const char* sql) {
    if (!HasTable(table)) Fail("table " + std::string(table) + " is missing");
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
    Statement st(raw);
    if (!st) Fail("table " + std::string(table) + ": " + sqlite3_errmsg(db_.get()));

    QueryResult result;
    const int columns = sqlite3_column_count(st.get());
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(st.get(), c);
        result.columnNames.emplace_back(name ? name : "");
    }
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const std::size_t rowNumber = result.rows.size() + 1;
        std::vector<Value>& row = result.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(CellValue(st.get(), c, table, rowNumber));
    }
    if (rc != SQLITE_DONE) Fail("table " + std::string(table) + ": " + sqlite3_errmsg(db_.get()));
    return result;
}

}  // namespace orv
