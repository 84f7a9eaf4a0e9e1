/*
 * Keeps the records of the last print in an SQLite table. SystemPrintStoreFolders reads the
 * environment, PrintStorePath picks the file from what it found, and the constructor opens a file
 * and refuses a table with unexpected columns. Write empties the table before it inserts, inside a
 * transaction that its callers commit or roll back, so a trial print can be read back without
 * being kept. Select reads the rows of one Tech in the order they were written.
 */
#include "printing/print_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <system_error>

#include "common/error.h"
#include "common/input_text.h"

namespace orv {

namespace {

// An existing table is left as it is, whatever its columns, so the constructor checks them
// afterwards.
constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS Printingtable (Cell0 TEXT, Cell1 TEXT, Cell2 TEXT, Cell3 TEXT, "
    "Cell4 TEXT, Cell5 TEXT, Cell6 TEXT, Cell7 TEXT, Title TEXT, Tech INTEGER, Notes TEXT)";
// A store written before Notes existed gains the column; its records read with no notes.
constexpr const char* kAddNotesSql = "ALTER TABLE Printingtable ADD COLUMN Notes TEXT";
constexpr const char* kColumnsSql = "SELECT name FROM pragma_table_info('Printingtable')";
constexpr const char* kDeleteSql = "DELETE FROM Printingtable";
constexpr const char* kInsertSql =
    "INSERT INTO Printingtable (Cell0, Cell1, Cell2, Cell3, Cell4, Cell5, Cell6, Cell7, Title, "
    "Tech, Notes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)";
// Write inserts in list order into an emptied table, so rowid order gives the records back in that
// order.
constexpr const char* kSelectSql =
    "SELECT Cell0, Cell1, Cell2, Cell3, Cell4, Cell5, Cell6, Cell7, Title, Tech, Notes "
    "FROM Printingtable WHERE Tech = ?1 ORDER BY rowid";

const char* const kColumns[] = {"Cell0", "Cell1", "Cell2", "Cell3", "Cell4",
                                "Cell5", "Cell6", "Cell7", "Title", "Tech", "Notes"};
constexpr std::size_t kColumnsBeforeNotes = std::size(kColumns) - 1;

}  // namespace

// Decides from the given values alone, without reading the environment or touching the disk. The
// program folder is used only when it is both the build tree and writable; after that an absolute
// XDG_DATA_HOME wins over HOME. With HOME at /home/user and no XDG_DATA_HOME, the store lands
// below /home/user/.local/share.
std::filesystem::path PrintStorePath(const PrintStoreFolders& f) {
    if (f.programFolderIsBuildTree && f.programFolderWritable) return f.programFolder / "print.db";
    std::filesystem::path data;
    if (!f.xdgDataHome.empty() && std::filesystem::path(f.xdgDataHome).is_absolute()) {
        data = f.xdgDataHome;
    } else if (!f.home.empty() && std::filesystem::path(f.home).is_absolute()) {
        data = std::filesystem::path(f.home) / ".local" / "share";
    } else {
        throw DataError("print store: no folder for print.db (the program folder " +
                        f.programFolder.string() +
                        " is not writable, and neither XDG_DATA_HOME nor HOME is set to an "
                        "absolute path)");
    }
    return data / "orvanta" / "print.db";
}

bool IsWritableFolder(const std::filesystem::path& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // access() alone would say yes for root even where no write bit is set, so a folder of mode
    // 0555 is turned down here first.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
    return ::access(folder.c_str(), W_OK) == 0;
}

PrintStoreFolders SystemPrintStoreFolders(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& executableFolder) {
    PrintStoreFolders f;
    f.programFolder = programFolder;
    std::error_code ec;
    // With the error code given, a missing folder yields false instead of an exception, and the
    // store then goes to the user's data folder.
    f.programFolderIsBuildTree = std::filesystem::equivalent(programFolder, executableFolder, ec);
    f.programFolderWritable = IsWritableFolder(programFolder);
    // An unset variable gives a null pointer; the field then stays empty, which PrintStorePath
    // treats as not set.
    if (const char* x = std::getenv("XDG_DATA_HOME")) f.xdgDataHome = x;
    if (const char* h = std::getenv("HOME")) f.home = h;
    // A relative folder would put the store wherever the program was started: the XDG
    // rules call such a value invalid, and it is never used.
    for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", &f.xdgDataHome},
                                      std::pair{"HOME", &f.home}}) {
        if (value->empty() || std::filesystem::path(*value).is_absolute()) continue;
        std::fprintf(stderr, "%s: %s is not an absolute path and is ignored: %s\n",
                     program_invocation_short_name, name, QuotedInput(*value).c_str());
        // Cleared, so that PrintStorePath moves on: a relative XDG_DATA_HOME falls back to HOME,
        // and with both cleared it throws unless the program folder serves.
        value->clear();
    }
    return f;
}

namespace {

// Runs from the constructor's initialiser list. The folder must be made first, as SQLite creates a
// file but not the folders above it; a folder that is already there is no error.
sqlite::Connection OpenStore(const std::filesystem::path& file, const std::string& where) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            throw DataError(where + ": cannot create the folder " + file.parent_path().string() +
                            ": " + ec.message());
        }
    }
    return sqlite::Connection::Open(file, sqlite::Access::Create, where, "cannot open");
}

}  // namespace

PrintStore::PrintStore(const std::filesystem::path& file)
    : file_(file), db_(OpenStore(file, "print store " + file.string())) {
    // The desktop program and the command line may print at the same moment.
    db_.SetBusyTimeout(std::chrono::milliseconds(2000));
    db_.Exec(kCreateSql, "cannot create Printingtable");

    sqlite::Statement cols = db_.Prepare(kColumnsSql);
    std::vector<std::string> names;
    while (cols.Step("cannot read the columns of Printingtable")) names.push_back(cols.Text(0));
    // Only the exact ten older columns, in order, are upgraded. ALTER TABLE appends the new column
    // at the end, so adding the name to the list matches the table without reading it again.
    if (names.size() == kColumnsBeforeNotes &&
        std::equal(names.begin(), names.end(), std::begin(kColumns))) {
        db_.Exec(kAddNotesSql, "cannot add the column Notes to Printingtable");
        names.push_back("Notes");
    }
    bool same = names.size() == std::size(kColumns);
    for (std::size_t i = 0; same && i < names.size(); ++i) same = names[i] == kColumns[i];
    if (!same) {
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        throw DataError(db_.where() + ": table Printingtable has the columns (" + list +
                        "), expected (Cell0, ..., Cell7, Title, Tech, Notes)");
    }
}

PrintStore::~PrintStore() = default;
PrintStore::PrintStore(PrintStore&&) noexcept = default;
PrintStore& PrintStore::operator=(PrintStore&&) noexcept = default;

// Opens no transaction itself: the caller must hold one, or a failed insert would leave the table
// emptied or half filled. An empty list just clears the table.
void PrintStore::Write(const std::vector<PrintRecord>& records) {
    db_.Exec(kDeleteSql, "cannot empty Printingtable");
    sqlite::Statement insert = db_.Prepare(kInsertSql);
    for (std::size_t i = 0; i < records.size(); ++i) {
        const PrintRecord& r = records[i];
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        insert.Reset();
        // Parameters count from 1, so cells[0] goes to ?1 and cells[7] to ?8; Select counts its
        // columns from 0.
        for (int c = 0; c < 8; ++c) insert.Bind(c + 1, r.cells[c]);
        insert.Bind(9, r.Title);
        insert.Bind(10, r.Tech);
        insert.Bind(11, r.Notes);
        insert.Run("cannot write record " + std::to_string(i + 1) + " of " +
                   std::to_string(records.size()));
    }
}

sqlite::Transaction PrintStore::Begin() {
    // IMMEDIATE takes the write lock at once, so a concurrent print waits instead of
    // failing halfway.
    return db_.Begin(sqlite::Transaction::Mode::Immediate, "cannot start the print");
}

void PrintStore::Replace(const std::vector<PrintRecord>& records) {
    sqlite::Transaction print = Begin();
    Write(records);
    print.Commit("cannot commit the print");
}

// Reads before the commit, so the rows are those of this print even if another process prints
// right after.
std::vector<PrintRecord> PrintStore::ReplaceAndSelect(const std::vector<PrintRecord>& records,
                                                      int tech) {
    sqlite::Transaction print = Begin();
    Write(records);
    std::vector<PrintRecord> selected = Select(tech);
    print.Commit("cannot commit the print");
    return selected;
}

// Select runs on the same connection and so sees the uncommitted rows; the rollback then brings
// back the previous print and frees the write lock.
std::vector<PrintRecord> PrintStore::TrySelect(const std::vector<PrintRecord>& records, int tech) {
    sqlite::Transaction trial = Begin();
    Write(records);
    std::vector<PrintRecord> selected = Select(tech);
    trial.Rollback();
    return selected;
}

// Records written with another Tech are left out. No match gives an empty list, not an error.
std::vector<PrintRecord> PrintStore::Select(int tech) const {
    sqlite::Statement select = db_.Prepare(kSelectSql);
    select.Bind(1, tech);
    std::vector<PrintRecord> out;
    const std::string doing = "cannot read the records of Tech " + std::to_string(tech);
    while (select.Step(doing)) {
        PrintRecord r;
        for (int c = 0; c < 8; ++c) r.cells[c] = select.OptionalText(c);
        r.Title = select.OptionalText(8);
        r.Tech = static_cast<int>(select.Int(9));
        r.Notes = select.OptionalText(10);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace orv
