#pragma once
// The print store: Printingtable in a small writable SQLite file of its own, print.db, since
// the reference database is opened read-only. It holds the records of the last print only.
//
// Failure contract: every failure throws Error(Data) naming the store file and the cause
// (the folder that cannot be created, a file that is not a database, a table with other
// columns, a write that failed). Replace is all or nothing: when it throws, the records of
// the previous print are still there, unchanged.

#include <filesystem>
#include <string>
#include <vector>

#include "printing/print_records.h"
#include "sqlite/sqlite.h"

namespace orv {

// What decides where print.db lives; filled from the system by SystemPrintStoreFolders,
// or by hand in tests.
struct PrintStoreFolders {
    std::filesystem::path programFolder;
    bool programFolderIsBuildTree = false;  // the executables run from the program folder
    bool programFolderWritable = false;
    std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
    std::string home;         // $HOME, empty when unset
};

// print.db in the program folder when that is the build tree's program folder and writable;
// otherwise $XDG_DATA_HOME/orvanta/print.db, or ~/.local/share/orvanta/print.db when
// XDG_DATA_HOME is unset or not absolute (as the XDG base-directory rules say). Throws
// Error(Data) when neither XDG_DATA_HOME nor HOME gives a folder.
std::filesystem::path PrintStorePath(const PrintStoreFolders& folders);

// The folders of the running program: the build tree is recognised by the program folder
// being the executable's own folder (an installed program's is <prefix>/share/orvanta).
PrintStoreFolders SystemPrintStoreFolders(const std::filesystem::path& programFolder,
                                          const std::filesystem::path& executableFolder);

// A folder the program may write into: the process has write access (access(2) with W_OK)
// and the folder is not marked read-only (no write bit at all), so that a folder made
// read-only is left alone even by a process that could write anyway, such as root.
bool IsWritableFolder(const std::filesystem::path& folder);

class PrintStore {
  public:
    // Opens the store at file, creating its folder, the file and Printingtable on first
    // use, and checks that Printingtable has the columns Cell0..Cell7, Title, Tech, Notes
    // (a store of old, without Notes, gains it).
    explicit PrintStore(const std::filesystem::path& file);
    ~PrintStore();
    PrintStore(PrintStore&&) noexcept;
    PrintStore& operator=(PrintStore&&) noexcept;

    // Replaces every record by these, in one transaction.
    void Replace(const std::vector<PrintRecord>& records);
    // Replace, then the records whose Tech equals tech, read in the same transaction, so that
    // a print of another process at the same moment cannot slip in between.
    std::vector<PrintRecord> ReplaceAndSelect(const std::vector<PrintRecord>& records, int tech);
    // The records whose Tech equals tech as ReplaceAndSelect would give them, written and read
    // in a transaction that is then rolled back: the store keeps what it held.
    std::vector<PrintRecord> TrySelect(const std::vector<PrintRecord>& records, int tech);
    // The records whose Tech equals tech, in the order they were written.
    std::vector<PrintRecord> Select(int tech) const;

    const std::filesystem::path& file() const { return file_; }

  private:
    void Write(const std::vector<PrintRecord>& records);
    sqlite::Transaction Begin();
    std::filesystem::path file_;
    sqlite::Connection db_;
};

}  // namespace orv
