/*
 * Gives tests their paths, throw-away folders, fixture databases, a temporary time zone and a way
 * to run programs. Paths come from environment variables with a fallback, and the shipped database
 * and the command-line program are found from the program folder. A fixture copy is made first and
 * then changed through the same function that creates a new database. The time zone helper changes
 * the environment of the whole process, so it affects all code that runs during its lifetime.
 */
#include "test_support.h"

#include <sqlite3.h>
#include <stdlib.h>
#include <time.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace orv::test {

namespace {
std::filesystem::path EnvPath(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    // An empty variable counts as unset.
    return v && *v ? std::filesystem::path(v) : std::filesystem::path(fallback);
}

void RunSql(sqlite3* db, const std::string& sql) {
    char* msg = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
        // The message is copied before it is freed, because SQLite owns its memory.
        std::string m = msg ? msg : "unknown error";
        sqlite3_free(msg);
        throw std::runtime_error("fixture SQL failed: " + m);
    }
}
}  // namespace

std::filesystem::path SourceDir() { return EnvPath("ORVANTA_SOURCE_DIR", "."); }
std::filesystem::path ProgramDir() { return EnvPath("ORVANTA_PROGRAM_DIR", "bin"); }
std::filesystem::path ToolsDir() { return EnvPath("ORVANTA_TOOLS_DIR", "tools"); }
std::filesystem::path ShippedDatabase() { return ProgramDir() / "chronoac.db"; }
std::string Cli() { return (ProgramDir() / "orvanta-cli").string(); }

TempDir::TempDir() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        auto p = std::filesystem::temp_directory_path() /
                 ("orvanta-test-" + std::to_string(rd()) + std::to_string(i));
        // False means that the name is already taken, so the loop tries another.
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // Errors go into ec and are ignored, since a destructor must not throw.
    std::error_code ec;
    // Tests may make the folder read-only; give write back before removing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void MakeDatabase(const std::filesystem::path& path, const std::string& sqlScript) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed.
        sqlite3_close(db);
        throw std::runtime_error("cannot create " + path.string());
    }
    try {
        RunSql(db, sqlScript);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void CopyShippedDatabaseWith(const std::filesystem::path& path, const std::string& sqlScript) {
    std::filesystem::copy_file(ShippedDatabase(), path,
                               std::filesystem::copy_options::overwrite_existing);
    // The copy can inherit read-only permissions, which would make the script fail.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    MakeDatabase(path, sqlScript);
}

ScopedTimeZone::ScopedTimeZone(const std::string& tz) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    // The old value is copied because setenv may invalidate the pointer; hadOld_ keeps unset apart
    // from empty.
    old_ = old ? old : "";
    setenv("TZ", tz.c_str(), 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    if (hadOld_)
        setenv("TZ", old_.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

int RunCommand(const std::string& command, std::string* out, std::string* err) {
    TempDir dir;
    auto errFile = dir.path() / "stderr";
    // The pipe carries only standard output, so errors go to a file, read before the folder is
    // removed.
    std::string full = command + " 2>" + errFile.string();
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string text;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) text.append(buf.data(), n);
    int status = pclose(pipe);
    if (out) *out = text;
    if (err) *err = ReadFile(errFile);
    // A command ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace orv::test
