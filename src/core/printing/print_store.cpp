#include "printing/print_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <system_error>

#include "common/error.h"

namespace orv {

namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS Printingtable (Cell0 TEXT, Cell1 TEXT, Cell2 TEXT, Cell3 TEXT, "
    "Cell4 TEXT, Cell5 TEXT, Cell6 TEXT, Cell7 TEXT, Title TEXT, Tech INTEGER)";
constexpr const char* kColumnsSql = "SELECT name FROM pragma_table_info('Printingtable')";
constexpr const char* kDeleteSql = "DELETE FROM Printingtable";
constexpr const char* kInsertSql =
    "INSERT INTO Printingtable (Cell0, Cell1, Cell2, Cell3, Cell4, Cell5, Cell6, Cell7, Title, "
    "Tech) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";
constexpr const char* kSelectSql =
    "SELECT Cell0, Cell1, Cell2, Cell3, Cell4, Cell5, Cell6, Cell7, Title, Tech "
    "FROM Printingtable WHERE Tech = ?1 ORDER BY rowid";

const char* const kColumns[] = {"Cell0", "Cell1", "Cell2", "Cell3", "Cell4",
                                "Cell5", "Cell6", "Cell7", "Title", "Tech"};

// A prepared statement, finalized on every path.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql, const std::string& where) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            const std::string why = sqlite3_errmsg(db);
            sqlite3_finalize(stmt_);
            throw DataError(where + ": " + why);
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

void BindText(sqlite3_stmt* s, int index, const std::optional<std::string>& text) {
    if (text) {
        sqlite3_bind_text(s, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(s, index);
    }
}

std::optional<std::string> ColumnText(sqlite3_stmt* s, int index) {
    if (sqlite3_column_type(s, index) == SQLITE_NULL) return std::nullopt;
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
    return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, index)));
}

}  // namespace

struct PrintStore::Db {
    sqlite3* handle = nullptr;
    std::string where;  // "print store <file>", the start of every message
    ~Db() { sqlite3_close_v2(handle); }

    [[noreturn]] void Fail(const std::string& doing) const {
        throw DataError(where + ": " + doing + ": " + sqlite3_errmsg(handle));
    }
    void Exec(const char* sql, const std::string& doing) const {
        if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(doing);
    }
};

std::filesystem::path PrintStorePath(const PrintStoreFolders& f) {
    if (f.programFolderIsBuildTree && f.programFolderWritable) return f.programFolder / "print.db";
    std::filesystem::path data;
    if (!f.xdgDataHome.empty() && std::filesystem::path(f.xdgDataHome).is_absolute()) {
        data = f.xdgDataHome;
    } else if (!f.home.empty()) {
        data = std::filesystem::path(f.home) / ".local" / "share";
    } else {
        throw DataError("print store: no folder for print.db (the program folder " +
                        f.programFolder.string() +
                        " is not writable, and neither XDG_DATA_HOME nor HOME is set)");
    }
    return data / "orvanta" / "print.db";
}

bool IsWritableFolder(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::access(folder.c_str(), W_OK) == 0;
}

PrintStoreFolders SystemPrintStoreFolders(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& executableFolder) {
    PrintStoreFolders f;
    f.programFolder = programFolder;
    std::error_code ec;
    f.programFolderIsBuildTree = std::filesystem::equivalent(programFolder, executableFolder, ec);
    f.programFolderWritable = IsWritableFolder(programFolder);
    if (const char* x = std::getenv("XDG_DATA_HOME")) f.xdgDataHome = x;
    if (const char* h = std::getenv("HOME")) f.home = h;
    return f;
}

PrintStore::PrintStore(const std::filesystem::path& file)
    : file_(file), db_(std::make_unique<Db>()) {
    db_->where = "print store " + file.string();
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            throw DataError(db_->where + ": cannot create the folder " +
                            file.parent_path().string() + ": " + ec.message());
        }
    }
    if (sqlite3_open_v2(file.c_str(), &db_->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        db_->Fail("cannot open");
    }
    // The desktop program and the command line may print at the same moment.
    sqlite3_busy_timeout(db_->handle, 2000);
    db_->Exec(kCreateSql, "cannot create Printingtable");

    Statement cols(db_->handle, kColumnsSql, db_->where);
    std::vector<std::string> names;
    int rc;
    while ((rc = sqlite3_step(cols.get())) == SQLITE_ROW) {
        names.push_back(ColumnText(cols.get(), 0).value_or(""));
    }
    if (rc != SQLITE_DONE) db_->Fail("cannot read the columns of Printingtable");
    bool same = names.size() == std::size(kColumns);
    for (std::size_t i = 0; same && i < names.size(); ++i) same = names[i] == kColumns[i];
    if (!same) {
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        throw DataError(db_->where + ": table Printingtable has the columns (" + list +
                        "), expected (Cell0, ..., Cell7, Title, Tech)");
    }
}

PrintStore::~PrintStore() = default;
PrintStore::PrintStore(PrintStore&&) noexcept = default;
PrintStore& PrintStore::operator=(PrintStore&&) noexcept = default;

void PrintStore::Write(const std::vector<PrintRecord>& records) {
    db_->Exec(kDeleteSql, "cannot empty Printingtable");
    Statement insert(db_->handle, kInsertSql, db_->where);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PrintRecord& r = records[i];
        sqlite3_stmt* s = insert.get();
        sqlite3_reset(s);
        for (int c = 0; c < 8; ++c) BindText(s, c + 1, r.cells[c]);
        BindText(s, 9, r.Title);
        sqlite3_bind_int(s, 10, r.Tech);
        if (sqlite3_step(s) != SQLITE_DONE) {
            db_->Fail("cannot write record " + std::to_string(i + 1) + " of " +
                      std::to_string(records.size()));
        }
    }
}

void PrintStore::InTransaction(const std::function<void()>& work) {
    // IMMEDIATE takes the write lock at once, so a concurrent print waits instead of
    // failing halfway.
    db_->Exec("BEGIN IMMEDIATE", "cannot start the print");
    try {
        work();
        db_->Exec("COMMIT", "cannot commit the print");
    } catch (...) {
        sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void PrintStore::Replace(const std::vector<PrintRecord>& records) {
    InTransaction([&] { Write(records); });
}

std::vector<PrintRecord> PrintStore::ReplaceAndSelect(const std::vector<PrintRecord>& records,
                                                      int tech) {
    std::vector<PrintRecord> selected;
    InTransaction([&] {
        Write(records);
        selected = Select(tech);
    });
    return selected;
}

std::vector<PrintRecord> PrintStore::Select(int tech) const {
    Statement select(db_->handle, kSelectSql, db_->where);
    sqlite3_bind_int(select.get(), 1, tech);
    std::vector<PrintRecord> out;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        PrintRecord r;
        for (int c = 0; c < 8; ++c) r.cells[c] = ColumnText(select.get(), c);
        r.Title = ColumnText(select.get(), 8);
        r.Tech = sqlite3_column_int(select.get(), 9);
        out.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE) db_->Fail("cannot read the records of Tech " + std::to_string(tech));
    return out;
}

}  // namespace orv
