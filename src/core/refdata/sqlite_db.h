#pragma once
// A thin read-only layer over the SQLite C API: one connection that is opened read-only and
// never creates a file, and whole-table reads through fixed query texts.
//
// Failure contract: every function throws Error(Data) naming the database file or the table
// (and the row and column where a cell is at fault).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "refdata/value.h"

struct sqlite3;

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

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    bool HasTable(const char* table);
    [[noreturn]] void Fail(const std::string& what) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, Closer> db_;
};

}  // namespace orv
