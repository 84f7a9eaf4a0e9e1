#include "refdata/sqlite_db.h"

#include <system_error>

#include "common/error.h"

namespace orv {

namespace {

Value CellValue(const sqlite::Statement& st, int col, const char* table, std::size_t row) {
    switch (st.Type(col)) {
        case sqlite::ColumnType::Null:
            return Value();
        case sqlite::ColumnType::Integer:
            return Value(static_cast<double>(st.Int(col)));
        case sqlite::ColumnType::Float:
            return Value(st.Double(col));
        case sqlite::ColumnType::Text:
            return Value(st.Text(col));
        case sqlite::ColumnType::Blob:
            break;
    }
    throw DataError("table " + std::string(table) + ", row " + std::to_string(row) + ", column " +
                    std::to_string(col) + ": binary data where a number or a text belongs");
}

}  // namespace

SqliteDb::SqliteDb(const std::filesystem::path& file) : file_(file), db_(Open(file)) {}

sqlite::Connection SqliteDb::Open(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) Fail(file, "no such file");
    if (std::filesystem::is_directory(file, ec)) Fail(file, "a folder, not a database file");
    // A FIFO or a device would be waited on or read without end: refused at once.
    if (!std::filesystem::is_regular_file(file, ec))
        Fail(file, "not a regular file (a FIFO, a device or a socket)");

    // Read-only, so a file that vanished meanwhile is not created.
    sqlite::Connection db = sqlite::Connection::Open(file, sqlite::Access::ReadOnly);

    // SQLite opens lazily; reading the schema tells a database from any other file now.
    try {
        db.Exec("SELECT count(*) FROM sqlite_master");
    } catch (const sqlite::SqliteError& e) {
        Fail(file, "cannot be read as an SQLite database (" + e.cause() + ")");
    }
    return db;
}

void SqliteDb::Fail(const std::filesystem::path& file, const std::string& what) {
    throw DataError("database " + file.string() + ": " + what);
}

namespace {
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}
}  // namespace

// The names are read once: a load asks for a dozen tables, and each statement costs more
// to prepare than the list does to hold. Names match ignoring ASCII case, as SQLite's do.
bool SqliteDb::HasTable(const char* table) {
    if (!tablesRead_) {
        sqlite::Statement st =
            db_.Prepare("SELECT name FROM sqlite_master WHERE type IN ('table', 'view')");
        while (st.Step()) tables_.push_back(Lower(st.Text(0)));
        tablesRead_ = true;
    }
    const std::string name = Lower(table);
    for (const std::string& t : tables_)
        if (t == name) return true;
    return false;
}

sqlite::Statement SqliteDb::Query(const char* table, const char* sql) {
    if (!HasTable(table)) Fail(file_, "table " + std::string(table) + " is missing");
    const std::string doing = "table " + std::string(table);
    return db_.Prepare(sql, doing);
}

QueryResult SqliteDb::Read(const char* table, const char* sql) {
    if (!HasTable(table)) Fail(file_, "table " + std::string(table) + " is missing");
    const std::string doing = "table " + std::string(table);
    sqlite::Statement st = db_.Prepare(sql, doing);

    QueryResult result;
    const int columns = st.ColumnCount();
    for (int c = 0; c < columns; ++c) result.columnNames.push_back(st.ColumnName(c));
    while (st.Step(doing)) {
        const std::size_t rowNumber = result.rows.size() + 1;
        std::vector<Value>& row = result.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(CellValue(st, c, table, rowNumber));
    }
    return result;
}

}  // namespace orv
