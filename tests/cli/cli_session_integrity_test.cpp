// Nothing lost, nobody let in: a session that uses every view and prints each report leaves
// the reference database byte for byte as it was, and a read-only program folder exactly as
// it was (the print store then goes to the user's data folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "test_support.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Every file under a folder with its size, modification time and permissions.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const auto rel = fs::relative(e.path(), folder).string();
        std::string facts = std::to_string(e.last_write_time().time_since_epoch().count()) + " " +
                            std::to_string(static_cast<int>(e.status().permissions()));
        if (e.is_regular_file()) facts += " " + std::to_string(e.file_size());
        files[rel] = facts;
    }
    return files;
}

void ChmodTree(const fs::path& folder, bool writable) {
    const auto perms = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto how = writable ? fs::perm_options::add : fs::perm_options::remove;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        fs::permissions(e.path(), perms, how);
    fs::permissions(folder, perms, how);
}

// Runs every view and every report of orvanta-cli in `prog`; returns the commands that failed.
std::string RunSession(const fs::path& prog, const fs::path& work) {
    const std::string cli = "XDG_DATA_HOME='" + (work / "xdg").string() + "' '" +
                            (prog / "orvanta-cli").string() + "' ";
    const std::string pdf = " --pdf '" + (work / "report.pdf").string() + "'";
    const std::string commands[] = {
        "lunar 2005-01-01 2005-12-31",
        "day 2005-02-09",
        "week 2005-12-25 --system 0 --format json",
        "week 2005-12-25 --system 1 --format csv",
        "week 2005-12-25 --system 2",
        "week 2005-12-25 --system 3",
        "week 2005-12-25 --system 4",
        "month 2005 2",
        "now --at \"2005-02-12 23:30:00\"",
        "find TE1 --date 2005-02-06",
        "print weekly 2005-12-25 --system 4" + pdf,
        "print calendar 2005 2" + pdf,
        "print current --at \"2005-02-12 23:30:00\"" + pdf,
        "print selector TE1 --date 2005-02-06" + pdf,
    };
    std::string failures;
    for (const auto& c : commands) {
        std::string out, err;
        if (RunCommand(cli + c, &out, &err) != 0) failures += c + ": " + err;
    }
    return failures;
}

TEST(CliSession, LeavesTheReferenceDatabaseAndAReadOnlyProgramFolderUntouched) {
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only program folder" : "writable program folder");
        TempDir dir;
        const fs::path prog = dir.path() / "prog";
        fs::create_directory(prog);
        for (const auto& e : fs::directory_iterator(ProgramDir())) {
            // The print store of the build tree is not part of the program.
            if (e.is_regular_file() && e.path().filename() != "print.db")
                fs::copy_file(e.path(), prog / e.path().filename());
        }
        const std::string dbBytes = ReadFile(prog / "chronoac.db");
        ASSERT_FALSE(dbBytes.empty());
        if (readOnly) ChmodTree(prog, false);
        const auto before = Snapshot(prog);

        EXPECT_EQ(RunSession(prog, dir.path()), "");

        EXPECT_EQ(ReadFile(prog / "chronoac.db"), dbBytes);
        const bool storeInXdg = fs::exists(dir.path() / "xdg" / "orvanta" / "print.db");
        if (readOnly) {
            // Root may write anyway: the program itself must leave the folder alone.
            EXPECT_EQ(Snapshot(prog), before);
            EXPECT_TRUE(storeInXdg);
            ChmodTree(prog, true);
        } else {
            EXPECT_TRUE(fs::exists(prog / "print.db"));
            EXPECT_FALSE(storeInXdg);
        }
    }
}

}  // namespace
}  // namespace orv::test
