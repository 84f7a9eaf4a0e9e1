/*
 * Runs WriteFileAtomically and WriteOutputFile against real files in a temporary folder and checks
 * both the result and what is left behind. A success is judged by the content, mode or kind of
 * file found afterwards, a refusal by the exact text of the Error and by the target staying as it
 * was. Leftover temporary files are found by listing the folder. The umask, the file size limit
 * and signal handling belong to the whole process, so a test that changes one puts it back.
 */
#include "export/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>

#include "common/error.h"
#include "test_support.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

// What the folder holds besides the names given: a left-over temporary file shows here.
std::vector<std::string> Entries(const fs::path& dir) {
    // Directory order is unspecified, so the names are sorted to compare with a fixed list. The
    // iterator skips "." and ".." but gives other names with a leading dot.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Compares the whole message, so the target must appear as it was given and the reason must match
// word for word. A call that returns normally fails the test too.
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
    // Under umask 022 a file made with mode 0666 ends as 0644, the bits spelled out below; a file
    // from mkstemp would show 0600. Empty content must still create the file.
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
    // Only the soft limit is lowered: with the hard limit unchanged, the process may raise the
    // soft one again without privileges.
    rlimit small = saved;
    small.rlim_cur = 4096;
    // The default action of SIGXFSZ ends the process, so the signal must be ignored before the
    // limit is lowered.
    auto* oldHandler = signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 10000 bytes cannot fit under the limit of 4096, so the write fails even if a first part goes
    // through.
    ExpectRefused(target, std::string(10000, 'x'), "File too large");
    // The limit goes back before the signal, so the small limit is never in force together with
    // the old, possibly fatal, action.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(ReadFile(target), "old content");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"week.ics"});
}

// Every kind of target the user may name, and what becomes of it: a regular file is replaced
// keeping its mode, a stream is written into and stays what it was, anything else and the
// program's own files are refused and left as they were.
TEST(WriteOutputFile, EachKindOfTargetIsReplacedStreamedOrRefused) {
    TempDir dir;
    const fs::path prog = dir.path() / "prog";
    fs::create_directory(prog);
    const fs::path db = prog / "chronoac.db";
    const fs::path store = dir.path() / "store" / "print.db";
    fs::create_directory(store.parent_path());
    // The words beside each path return in the refusal message. The database is listed as a file
    // and also lies in the listed folder; the cases expect the file's message, so that rule must
    // win. The store lies outside that folder and is covered by its own entry alone.
    KeptFiles kept;
    kept.files = {{db, "the reference database"}, {store, "the print store"}};
    kept.folders = {{prog, "the program folder"}};
    // Removing first gives a fresh file and gets past a 0444 mode, which would stop an ordinary
    // user from opening the old one for writing. Setting the mode afterwards makes it independent
    // of the umask.
    const auto write = [](const fs::path& f, const std::string& text, fs::perms perms) {
        fs::remove(f);
        std::ofstream(f, std::ios::binary) << text;
        fs::permissions(f, perms);
    };

    enum Outcome { Replaced, Streamed, Refused };
    const struct Case {
        const char* name;
        // Called in the loop after the database and the store are written anew, so that links lead
        // to the files of that round.
        std::function<fs::path()> make;  // sets the target up, returns its name
        Outcome outcome;
        std::string reason;  // for a refusal
    } cases[] = {
        {"a new file", [&] { return dir.path() / "new.ics"; }, Replaced, ""},
        {"a private file stays private",
         [&] {
             write(dir.path() / "own.ics", "old", fs::perms(0600));
             return dir.path() / "own.ics";
         },
         Replaced, ""},
        {"a read-only file",
         [&] {
             write(dir.path() / "ro.ics", "old", fs::perms(0444));
             return dir.path() / "ro.ics";
         },
         Refused, "it is read-only; not replaced"},
        {"a link to a file replaces the file, the link stays",
         [&] {
             write(dir.path() / "real.ics", "old", fs::perms(0640));
             fs::remove(dir.path() / "link.ics");
             fs::create_symlink(dir.path() / "real.ics", dir.path() / "link.ics");
             return dir.path() / "link.ics";
         },
         Replaced, ""},
        {"/dev/null", [] { return fs::path("/dev/null"); }, Streamed, ""},
        {"a folder",
         [&] {
             fs::create_directories(dir.path() / "folder.ics");
             return dir.path() / "folder.ics";
         },
         Refused, "Is a directory"},
        {"the database", [&] { return db; }, Refused,
         "it is the reference database, not written over"},
        {"the database through a link",
         [&] {
             fs::remove(dir.path() / "db-link");
             fs::create_symlink(db, dir.path() / "db-link");
             return dir.path() / "db-link";
         },
         Refused, "it is the reference database, not written over"},
        {"the database through a hard link",
         [&] {
             // A hard link has no target path to resolve, and its name lies outside the program
             // folder: only the file's identity (device and inode) shows that it is the database.
             // An older link would still hold the inode of an earlier round.
             fs::remove(dir.path() / "db-hard");
             fs::create_hard_link(db, dir.path() / "db-hard");
             return dir.path() / "db-hard";
         },
         Refused, "it is the reference database, not written over"},
        {"the print store", [&] { return store; }, Refused,
         "it is the print store, not written over"},
        {"a new file in the program folder", [&] { return prog / "x.ics"; }, Refused,
         "it is in the program folder, where nothing is written"},
        {"a link into the program folder",
         [&] {
             // y.ics is never created, so the link dangles. The refusal must come from where the
             // link leads, not from where it lies.
             fs::remove(dir.path() / "prog-link");
             fs::create_symlink(prog / "y.ics", dir.path() / "prog-link");
             return dir.path() / "prog-link";
         },
         Refused, "it is in the program folder, where nothing is written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(db, "SQLite format 3", fs::perms(0644));
        write(store, "SQLite format 3", fs::perms(0644));
        const fs::path target = c.make();
        struct stat before {};
        // stat follows links: a link to a file counts as that file, and a dangling link as not
        // existing.
        const bool existed = ::stat(target.c_str(), &before) == 0;
        const std::string old = existed && S_ISREG(before.st_mode) ? ReadFile(target) : "";
        const bool wasLink = fs::is_symlink(target);
        const mode_t oldUmask = umask(022);
        try {
            WriteOutputFile(target, "BEGIN:VCALENDAR\r\n", kept);
            EXPECT_NE(c.outcome, Refused);
        } catch (const Error& e) {
            EXPECT_EQ(c.outcome, Refused);
            EXPECT_EQ(std::string(e.what()),
                      "cannot write \"" + target.string() + "\": " + c.reason);
        }
        umask(oldUmask);
        struct stat after {};
        const bool exists = ::stat(target.c_str(), &after) == 0;
        switch (c.outcome) {
            case Replaced:
                EXPECT_EQ(ReadFile(target), "BEGIN:VCALENDAR\r\n");
                // An existing file keeps its mode, so 0600 stays 0600 and 0640 behind the link
                // stays 0640. A new one gets 0666 less the umask 022, which is 0644.
                EXPECT_EQ(after.st_mode & 07777, existed ? before.st_mode & 07777 : 0644u);
                EXPECT_EQ(fs::is_symlink(target), wasLink);
                break;
            case Streamed:
                EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
                EXPECT_EQ(after.st_rdev, before.st_rdev);
                break;
            case Refused:
                EXPECT_EQ(exists, existed);
                if (exists) {
                    // Equal content is not enough: the same inode shows that the target was not
                    // swapped for a copy.
                    EXPECT_EQ(after.st_ino, before.st_ino);
                    if (S_ISREG(after.st_mode)) {
                        EXPECT_EQ(ReadFile(target), old);
                    }
                }
                break;
        }
        EXPECT_EQ(ReadFile(db), "SQLite format 3");
        EXPECT_EQ(ReadFile(store), "SQLite format 3");
    }
    // No temporary file is left anywhere.
    for (const fs::path& f : {dir.path(), prog})
        for (const auto& e : fs::directory_iterator(f))
            EXPECT_NE(e.path().filename().string().front(), '.') << e.path();
}

// A FIFO is written into for its reader; it is not replaced by a regular file.
TEST(WriteOutputFile, AFifoIsWrittenIntoForItsReader) {
    TempDir dir;
    const fs::path fifo = dir.path() / "calendar.ics";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing normally waits for a reader, and opening it for reading waits for
    // a writer, so each end needs its own thread. The string is looked at only after join.
    std::thread reader([&] { received = ReadFile(fifo); });
    WriteOutputFile(fifo, "BEGIN:VCALENDAR\r\n", KeptFiles{});
    reader.join();
    EXPECT_EQ(received, "BEGIN:VCALENDAR\r\n");
    EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"calendar.ics"});
}

}  // namespace
}  // namespace orv
