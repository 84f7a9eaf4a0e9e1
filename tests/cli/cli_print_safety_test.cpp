// print: a PDF is written whole or not at all, the renderer is supervised and always taken
// from the program folder, and the program's own files are never printed over.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "test_support.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text, fs::perms perms = fs::perms(0644)) {
    std::ofstream(file, std::ios::binary) << text;
    fs::permissions(file, perms);
}

// Files in folder other than those named.
std::vector<std::string> Others(const fs::path& folder, std::initializer_list<std::string> known) {
    std::vector<std::string> others;
    for (const auto& e : fs::directory_iterator(folder)) {
        const auto name = e.path().filename().string();
        if (std::find(known.begin(), known.end(), name) == known.end()) others.push_back(name);
    }
    return others;
}

// The view codes of the records in the print store, in the order they were written, with
// the number of records ("5:7" for the seven grid rows of a calendar print).
std::string StoreContent(const fs::path& store) {
    sqlite3* db = nullptr;
    std::string content;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "SELECT Tech || ':' || count(*) FROM Printingtable GROUP BY Tech ORDER BY Tech",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += std::string(values[0]) + " ";
                return 0;
            },
            &content, nullptr);
    }
    sqlite3_close(db);
    return content;
}

// A copy of the program folder whose renderer is a shell script.
class FakeRenderer : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path prog = dir.path() / "prog";
    fs::path out = dir.path() / "out";
    fs::path pdf = out / "report.pdf";
    const std::string previous = "%PDF-1.4 the previous print\n";

    void SetUp() override {
        fs::create_directory(prog);
        fs::create_directory(out);
        for (const char* f : {"orvanta-cli", "chronoac.db", "Weeklypoint.rpt", "currentpoint.rpt"})
            fs::copy_file(ProgramDir() / f, prog / f);
        WriteFile(pdf, previous);
    }
    int Print(const std::string& script, std::string* err, fs::perms perms = fs::perms(0755)) {
        // The target is the renderer's last argument.
        WriteFile(prog / "orvanta-pdf", "#!/bin/sh\nfor last; do :; done\n" + script + "\n", perms);
        std::string stdoutText;
        return RunCommand((prog / "orvanta-cli").string() +
                              " print calendar 2005 1 --timeout 2 --pdf " + pdf.string(),
                          &stdoutText, err);
    }
};

TEST_F(FakeRenderer, EveryFailureOfTheRendererIsReportedAndKeepsThePreviousPdf) {
    const struct {
        std::string name;
        std::string script;
        fs::perms perms;
        std::string message;
    } cases[] = {
        {"hangs", "exec sleep 60", fs::perms(0755), "did not finish within 2 s and was stopped"},
        {"killed", "kill -9 $$", fs::perms(0755), "was ended by signal 9"},
        {"exits 0 without a file", "cat >/dev/null; exit 0", fs::perms(0755),
         "exited without writing the PDF "},
        {"fails", "cat >/dev/null; echo 'orvanta-cli: broken' >&2; exit 1", fs::perms(0755),
         "failed with exit status 1"},
        {"writes half a file", "cat >/dev/null; printf '%%PDF-1.4 half' > \"$last\"; kill -9 $$",
         fs::perms(0755), "was ended by signal 9"},
        {"not executable", "exit 0", fs::perms(0644), "orvanta-pdf is not executable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_EQ(Print(c.script, &err, c.perms), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(ReadFile(pdf), previous);
        EXPECT_EQ(Others(out, {"report.pdf"}), std::vector<std::string>{});
    }
}

// The records of a print are kept only once its PDF is in place: every failure, from the
// target to the renderer, leaves the previous print's records in the store.
TEST_F(FakeRenderer, AFailedPrintLeavesThePreviousPrintsRecords) {
    std::string err;
    ASSERT_EQ(Print("cat >/dev/null; printf '%%PDF-1.4 new' > \"$last\"", &err), 0) << err;
    const fs::path store = prog / "print.db";
    const std::string calendar = StoreContent(store);
    ASSERT_EQ(calendar, "5:7 ");
    const struct {
        const char* name;
        std::string renderer;
        std::string pdf;
    } cases[] = {
        {"a folder that does not exist", "cat >/dev/null; printf '%%PDF-1.4' > \"$last\"",
         "/nonexistent/x.pdf"},
        {"the renderer fails", "cat >/dev/null; exit 1", pdf.string()},
        {"the renderer writes no PDF", "cat >/dev/null; echo text > \"$last\"", pdf.string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(prog / "orvanta-pdf", "#!/bin/sh\nfor last; do :; done\n" + c.renderer + "\n",
                  fs::perms(0755));
        std::string text;
        EXPECT_EQ(RunCommand((prog / "orvanta-cli").string() +
                                 " print weekly 2005-12-25 --system 2 --timeout 5 --pdf " + c.pdf,
                             &text, &err),
                  1);
        EXPECT_EQ(StoreContent(store), calendar);
    }
}

// The real renderer: whatever platform the session names it draws offscreen, and a path
// that starts with "-" is a path.
TEST(CliPrintRenderer, RunsOffscreenAndTakesAnyPath) {
    TempDir dir;
    fs::create_directory(dir.path() / "-dash");
    const struct {
        std::string environment;
        std::string pdf;  // in dir
    } cases[] = {
        {"QT_QPA_PLATFORM=xcb DISPLAY= WAYLAND_DISPLAY=", "report.pdf"},
        {"", "-dash/x.pdf"},
        {"", "-report.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment + " " + c.pdf);
        std::string text, err;
        EXPECT_EQ(RunCommand("cd '" + dir.path().string() + "' && env " + c.environment +
                                 " XDG_DATA_HOME='" + (dir.path() / "xdg").string() + "' " + Cli() +
                                 " print calendar 2005 1 --pdf=" + c.pdf,
                             &text, &err),
                  0)
            << err;
        EXPECT_TRUE(ReadFile(dir.path() / c.pdf).starts_with("%PDF-")) << c.pdf;
    }
}

TEST_F(FakeRenderer, ARendererThatWritesItsFileReplacesThePreviousPdf) {
    std::string err;
    EXPECT_EQ(Print("cat >/dev/null; printf '%%PDF-1.4 new' > \"$last\"", &err), 0) << err;
    EXPECT_EQ(ReadFile(pdf), "%PDF-1.4 new");
    EXPECT_EQ(fs::status(pdf).permissions(), fs::perms(0644));
    EXPECT_EQ(Others(out, {"report.pdf"}), std::vector<std::string>{});
}

TEST_F(FakeRenderer, TheProgramsOwnFilesAreNeverPrintedOver) {
    WriteFile(prog / "orvanta-pdf",
              "#!/bin/sh\nfor last; do :; done\ncat >/dev/null; printf '%%PDF-1.4' > \"$last\"\n",
              fs::perms(0755));
    const std::string cli = (prog / "orvanta-cli").string();
    std::string text, err;
    ASSERT_EQ(RunCommand(cli + " print calendar 2005 1 --pdf " + pdf.string(), &text, &err), 0)
        << err;
    ASSERT_TRUE(fs::exists(prog / "print.db"));  // a writable build-tree folder keeps the store
    const std::string db = ReadFile(prog / "chronoac.db");
    const std::string store = ReadFile(prog / "print.db");
    const struct {
        fs::path target;
        std::string message;
    } cases[] = {
        {prog / "chronoac.db", "is the reference database"},
        {prog / ".." / "prog" / "print.db", "is the print store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(
            RunCommand(cli + " print calendar 2005 2 --pdf " + c.target.string(), &text, &err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
    EXPECT_EQ(ReadFile(prog / "chronoac.db"), db);
    EXPECT_EQ(ReadFile(prog / "print.db"), store);
}

// A small file system that the real renderer fills: the print fails and the previous PDF
// is still there, whole. Mounting needs root (or a user namespace); without it the case
// cannot be set up here.
TEST(CliPrintFullDisk, APrintOntoAFullFileSystemKeepsThePreviousPdf) {
    TempDir dir;
    const fs::path mnt = dir.path() / "small";
    fs::create_directory(mnt);
    if (::mount("orvanta-test", mnt.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mnt};
    const fs::path pdf = mnt / "report.pdf";
    const std::string previous = "%PDF-1.4 the previous print\n";
    WriteFile(pdf, previous);
    // Fill what is left but a few kilobytes: the new PDF starts and does not fit.
    std::string text;
    RunCommand("dd if=/dev/zero of=" + (mnt / "filler").string() + " bs=1k 2>/dev/null", &text);
    fs::resize_file(mnt / "filler", fs::file_size(mnt / "filler") - 8 * 1024);

    std::string err;
    EXPECT_EQ(RunCommand("XDG_DATA_HOME=" + (dir.path() / "xdg").string() + " " + Cli() +
                             " print weekly 2005-12-25 --system 4 --pdf " + pdf.string(),
                         &text, &err),
              1);
    EXPECT_NE(err.find("write failed"), std::string::npos) << err;
    EXPECT_EQ(ReadFile(pdf), previous);
    EXPECT_EQ(Others(mnt, {"report.pdf", "filler"}), std::vector<std::string>{});
}

// Without /proc the program cannot read its own path. A copy of the program folder made the
// current folder, with a renderer that leaves a mark, must not be used in its place.
TEST(CliProgramFolder, WithoutItsOwnPathTheProgramStopsAndStartsNothingFromTheCurrentFolder) {
    TempDir dir;
    const fs::path here = dir.path();
    for (const char* f : {"chronoac.db", "Weeklypoint.rpt", "currentpoint.rpt"})
        fs::copy_file(ProgramDir() / f, here / f);
    const fs::path mark = here / "renderer-was-started";
    WriteFile(here / "orvanta-pdf", "#!/bin/sh\ntouch '" + mark.string() + "'\nexit 1\n",
              fs::perms(0755));
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer reads /proc to find the stack; without it every thrown exception is
    // reported as a stack error, so this case only runs in the normal build.
    GTEST_SKIP() << "needs /proc under AddressSanitizer";
#endif
    std::string text, err;
    if (RunCommand("unshare -m true", &text, &err) != 0)
        GTEST_SKIP() << "no mount namespace: " << err;
    const int status =
        RunCommand("unshare -m sh -c 'mount -t tmpfs none /proc && cd " + here.string() + " && " +
                       Cli() + " print calendar 2005 1 --pdf out.pdf'",
                   &text, &err);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("cannot find the program folder: /proc/self/exe cannot be read"),
              std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(mark));
    EXPECT_FALSE(fs::exists(here / "out.pdf"));
}

TEST(CliPrintTemplates, ATemplateThatIsNoRegularFileIsRefused) {
    TempDir dir;
    const fs::path prog = dir.path();
    for (const char* f : {"orvanta-cli", "orvanta-pdf", "chronoac.db", "currentpoint.rpt"})
        fs::copy_file(ProgramDir() / f, prog / f);
    ASSERT_EQ(::mkfifo((prog / "Weeklypoint.rpt").c_str(), 0600), 0);
    TempDir out;  // the program folder takes no PDF
    std::string text, err;
    EXPECT_EQ(RunCommand("timeout 20 " + (prog / "orvanta-cli").string() +
                             " print calendar 2005 1 --pdf " + (out.path() / "x.pdf").string(),
                         &text, &err),
              1);
    EXPECT_NE(err.find((prog / "Weeklypoint.rpt").string() + ": not a regular file"),
              std::string::npos)
        << err;
}

}  // namespace
}  // namespace orv::test
