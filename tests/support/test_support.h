#pragma once
// Small helpers shared by the test executables.

#include <filesystem>
#include <string>

namespace orv::test {

std::filesystem::path SourceDir();   // the repository
std::filesystem::path ProgramDir();  // BUILD/bin: executables and chronoac.db
std::filesystem::path ToolsDir();    // BUILD/tools: build_db, gen_lunar_table
std::filesystem::path ShippedDatabase();  // ProgramDir()/chronoac.db
std::string Cli();                        // ProgramDir()/orvanta-cli

// A fresh empty folder under the system's temporary folder, removed on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Creates an SQLite file at path and runs the SQL script in it (for fixture databases).
void MakeDatabase(const std::filesystem::path& path, const std::string& sqlScript);
// Copies the shipped database to path and then runs sqlScript on the copy, so a fixture is
// "the real data with one defect".
void CopyShippedDatabaseWith(const std::filesystem::path& path, const std::string& sqlScript);

// Sets TZ for the lifetime of the object (and calls tzset), restoring the old value after.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& tz);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::string old_;
    bool hadOld_;
};

// Runs a shell command, returns its exit status and fills out/err with what it printed.
int RunCommand(const std::string& command, std::string* out, std::string* err = nullptr);

std::string ReadFile(const std::filesystem::path& path);

}  // namespace orv::test
