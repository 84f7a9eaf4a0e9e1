// Where a calendar file may be written, and from where the calendar writer is loaded: the
// program's own files are never written, whatever name reaches them; a stream is written
// into, a regular file replaced keeping its mode; the writer module is taken only from the
// program folder and a damaged one is named, not crashed on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "export/ical_module.h"
#include "test_support.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// A copy of the program folder with the command line and the calendar writer.
class CopiedProgram : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so dir has to stay above prog and
    // out, whose paths are built from it.
    TempDir dir;
    fs::path prog = dir.path() / "prog";
    fs::path out = dir.path() / "out";

    // Each test gets its own copies, because the cases aim exports at these files and damage or
    // move the module. Both folders must exist before the copying starts.
    void SetUp() override {
        fs::create_directory(prog);
        fs::create_directory(out);
        for (const char* f : {"orvanta-cli", "chronoac.db", "orvanta-ical.so"})
            fs::copy_file(ProgramDir() / f, prog / f);
    }
    std::string Cli() const { return (prog / "orvanta-cli").string(); }
    // Runs one export in a shell group. The export's status is kept in s, since wait would
    // overwrite it; wait then lets a background reader started by `before` finish, and exit hands
    // s back. The timeout turns a hang, such as a FIFO nobody reads, into a failing status. Both
    // strings are pasted in as they are: options must begin with a space, and before must end with
    // its own separator, as "& " does. A target containing a single quote would break the quoting.
    int Export(const std::string& options, const std::string& target, std::string* err,
               const std::string& before = "") {
        std::string text;
        return RunCommand("{ " + before + "timeout 60 " + Cli() + options +
                              " find ST36 --date 2004-06-06 --format ics --output '" + target +
                              "'; s=$?; wait; exit $s; }",
                          &text, err);
    }
};

// The temporary stream is closed at the end of its statement, so the text is on disk before the
// mode changes. Setting 0444 first would make an ordinary user's open for writing fail.
void WriteFile(const fs::path& f, const std::string& text, fs::perms perms) {
    std::ofstream(f, std::ios::binary) << text;
    fs::permissions(f, perms);
}

TEST_F(CopiedProgram, TheProgramsOwnFilesAreNeverWrittenWhateverNameReachesThem) {
    const fs::path db = prog / "chronoac.db";
    // Read before any export runs. Because other.db is a copy of the same file, this one string
    // serves for both comparisons at the end.
    const std::string shipped = ReadFile(db);
    const fs::path other = dir.path() / "other.db";
    fs::copy_file(db, other);
    fs::create_symlink(db, out / "db-link.ics");
    // A hard link has no target path to resolve: it is a second name for the same file, lying
    // outside the program folder. Comparing paths would miss it; only the identity of the file
    // shows that it is the database.
    fs::create_hard_link(db, out / "db-hard.ics");
    const struct {
        const char* name;
        std::string options;
        fs::path target;
        std::string message;
    } cases[] = {
        {"the database", "", db, "it is the reference database, not written over"},
        {"through a link", "", out / "db-link.ics", "it is the reference database"},
        {"through a hard link", "", out / "db-hard.ics", "it is the reference database"},
        {"the --db file", " --db '" + other.string() + "'", other, "it is the reference database"},
        {"a new file in the program folder", "", prog / "new.ics",
         "it is in the program folder, where nothing is written"},
        {"the program itself", "", prog / "orvanta-cli", "it is in the program folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(Export(c.options, c.target.string(), &err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    // The contents are compared once after all the cases, so a write by any of them shows up here,
    // even if its status and message looked right.
    EXPECT_EQ(ReadFile(db), shipped);
    EXPECT_EQ(ReadFile(other), shipped);
    EXPECT_FALSE(fs::exists(prog / "new.ics"));
    // Replacing the link itself would leave the database intact and pass the comparisons above, so
    // the link must still be a link.
    EXPECT_TRUE(fs::is_symlink(out / "db-link.ics"));
}

TEST_F(CopiedProgram, EachKindOfTargetIsReplacedStreamedOrRefused) {
    WriteFile(out / "private.ics", "old", fs::perms(0600));
    WriteFile(out / "readonly.ics", "old", fs::perms(0444));
    fs::create_directory(out / "folder.ics");
    // Opening a FIFO for writing blocks until something opens it for reading, which is why its
    // case below starts cat through `before`.
    ASSERT_EQ(::mkfifo((out / "fifo.ics").c_str(), 0600), 0);
    const struct {
        const char* name;
        fs::path target;
        std::string before;  // started first in the same shell
        int status;
        std::string message;
        std::function<void()> check;
    } cases[] = {
        {"a private file stays private", out / "private.ics", "", 0, "",
         [&] {
             // The file was replaced with new content, so its mode had to be carried over; a file
             // newly created under a usual umask would be readable by others.
             EXPECT_EQ(fs::status(out / "private.ics").permissions(), fs::perms(0600));
             EXPECT_TRUE(ReadFile(out / "private.ics").starts_with("BEGIN:VCALENDAR"));
         }},
        {"a read-only file", out / "readonly.ics", "", 1, "it is read-only; not replaced",
         [&] { EXPECT_EQ(ReadFile(out / "readonly.ics"), "old"); }},
        {"a folder", out / "folder.ics", "", 1, "Is a directory",
         [&] { EXPECT_TRUE(fs::is_directory(out / "folder.ics")); }},
        {"/dev/null", "/dev/null", "", 0, "",
         [] { EXPECT_EQ(fs::status("/dev/null").type(), fs::file_type::character); }},
        {"a FIFO with its reader", out / "fifo.ics",
         "cat '" + (out / "fifo.ics").string() + "' > '" + (out / "got").string() + "' & ", 0, "",
         [&] {
             // A writer that put a regular file in place of the FIFO would fail this check. The
             // file got is complete by now, because Export waits for cat before it returns.
             EXPECT_EQ(fs::status(out / "fifo.ics").type(), fs::file_type::fifo);
             EXPECT_TRUE(ReadFile(out / "got").starts_with("BEGIN:VCALENDAR"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(Export("", c.target.string(), &err, c.before), c.status) << err;
        // An empty message marks a case expected to succeed, where only the status and the check
        // count.
        if (!c.message.empty()) {
            EXPECT_NE(err.find(c.message), std::string::npos) << err;
        }
        c.check();
    }
}

// The cases depend on their order. The first moves the good module into out, and the next two copy
// it back from there before damaging it, so they can't be reordered or run alone.
TEST_F(CopiedProgram, TheWriterModuleIsTakenOnlyFromTheProgramFolderAndCheckedFirst) {
    const fs::path module = prog / "orvanta-ical.so";
    // Taken before the first case moves the module away; the case that cuts one byte needs the
    // full size.
    const auto size = fs::file_size(module);
    const struct {
        const char* name;
        std::function<void()> damage;
        std::string message;
    } cases[] = {
        {"missing, with a good copy in the current folder on an empty search path entry",
         [&] { fs::rename(module, out / "orvanta-ical.so"); },
         "not found in " + prog.string() + " or " + dir.path().string() + "/lib/orvanta"},
        {"cut to 1000 bytes",
         [&] {
             // No module is left in prog after the first case, so this copy needs no remove before
             // it. The later cases do, since copy_file fails when the destination exists.
             fs::copy_file(out / "orvanta-ical.so", module);
             fs::resize_file(module, 1000);
         },
         module.string() + " is 1000 bytes long, not the size of a calendar writer"},
        {"cut short by one byte",
         [&] {
             fs::remove(module);
             fs::copy_file(out / "orvanta-ical.so", module);
             fs::resize_file(module, size - 1);
         },
         module.string() + " is " + std::to_string(size - 1) + " bytes long, cut short"},
        {"of another version",
         [&] {
             fs::remove(module);
             fs::copy_file(ProgramDir().parent_path() / "tests" / "other-version-ical.so", module);
         },
         module.string() + " is a calendar writer of version " +
             std::to_string(kICalendarModuleVersion + 998) + "; this program needs version " +
             std::to_string(kICalendarModuleVersion)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        std::string text, err;
        // The trailing colon in LD_LIBRARY_PATH leaves an empty entry, which the dynamic linker
        // reads as the current folder. The cd makes that out, where the good copy lies, so a load
        // by bare name would succeed and the expected failure would not appear.
        EXPECT_EQ(RunCommand("cd '" + out.string() + "' && LD_LIBRARY_PATH=/usr/lib: " + Cli() +
                                 " find ST36 --date 2004-06-06 --format ics --output x.ics",
                             &text, &err),
                  1);
        EXPECT_TRUE(
            err.starts_with("orvanta-cli: cannot load the calendar writer orvanta-ical.so: "))
            << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The first newline must be the last character. An empty err would also satisfy this, as
        // npos equals 0 - 1 in size_t, but the prefix check above rules that out.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_FALSE(fs::exists(out / "x.ics"));
    }
}

}  // namespace
}  // namespace orv::test
