#include "export/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

// What the folder holds besides the names given: a left-over temporary file shows here.
std::vector<std::string> Entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

void ExpectRefused(const fs::path& target, std::string_view content, const char* reason) {
    try {
        WriteFileAtomically(target, content);
        ADD_FAILURE() << "wrote " << target;
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write \"" + target.string() + "\": " + reason);
    }
}

TEST(WriteFileAtomically, WritesAndReplaces) {
    TempDir dir;
    const fs::path target = dir.path() / "week.ics";
    WriteFileAtomically(target, "first\r\n");
    EXPECT_EQ(ReadFile(target), "first\r\n");
    WriteFileAtomically(target, "second");
    EXPECT_EQ(ReadFile(target), "second");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"week.ics"});
    // The usual permissions, not the private ones of a temporary file.
    const mode_t old = umask(022);
    WriteFileAtomically(dir.path() / "new.ics", "");
    umask(old);
    EXPECT_EQ(fs::status(dir.path() / "new.ics").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST(WriteFileAtomically, UnwritablePlacesLeaveNothing) {
    TempDir dir;
    // A folder that does not exist (a read-only folder proves nothing when tests run as root).
    ExpectRefused(dir.path() / "missing/week.ics", "x", "No such file or directory");
    // A folder where the file should go: the folder stays, no temporary file is left.
    fs::create_directory(dir.path() / "week.ics");
    ExpectRefused(dir.path() / "week.ics", "x", "Is a directory");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"week.ics"});
    EXPECT_TRUE(fs::is_directory(dir.path() / "week.ics"));
}

// A write that fails half-way (here the file size limit, as a full disk would) leaves the
// old file whole and no temporary file.
TEST(WriteFileAtomically, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path target = dir.path() / "week.ics";
    WriteFileAtomically(target, "old content");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    auto* oldHandler = signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ExpectRefused(target, std::string(10000, 'x'), "File too large");
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"week.ics"});
}

}  // namespace
}  // namespace orv
