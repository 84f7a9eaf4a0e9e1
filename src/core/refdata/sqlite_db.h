#pragma once
// The reference database as the loader reads it: a read-only connection of the SQLite layer
// that never creates a file, and whole-table reads through fixed query texts.
//
// Failure contract: every function throws Error(Data) naming the database file or the table
// (and the row and column where a cell is at fault).

#include <filesystem>
#include <string>
#include <vector>

#include "refdata/value.h"
#include "sqlite/sqlite.h"

namespace orv {

// The cells of one query, read whole. SQL NULL becomes an empty Value, INTEGER and REAL a
// number, TEXT a text.
struct QueryResult {
    std::vector<std::string> columnNames;
    std::vector<std::vector<Value>> rows;
};

class SqliteDb {
  public:
    // Throws when the file does not exist, cannot be opened or is not an SQLite database.
    explicit SqliteDb(const std::filesystem::path& file);

    const std::filesystem::path& file() const { return file_; }

    // Runs sql, a fixed text that reads from table (named here for messages and for the check
    // that the table exists). Throws when the table is missing, the query fails or a cell
    // holds binary data.
    QueryResult Read(const char* table, const char* sql);

    // The statement of sql (a fixed text reading from table, its values bound by the caller),
    // for a query that reads a few rows by an indexed condition. Throws as Read does.
    sqlite::Statement Query(const char* table, const char* sql);

    // Whether the database has the table (or a view of that name), ignoring ASCII case.
    bool HasTable(const char* table);

  private:
    static sqlite::Connection Open(const std::filesystem::path& file);
    [[noreturn]] static void Fail(const std::filesystem::path& file, const std::string& what);

    std::filesystem::path file_;
    sqlite::Connection db_;
    std::vector<std::string> tables_;  // the names of the tables and views, lower case
    bool tablesRead_ = false;
};

}  // namespace orv
