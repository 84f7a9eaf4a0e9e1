// Failures are never reported as success and nothing is taken from the wrong place: output
// that cannot be written, points that are not in the point list, the ends of the calendar
// table, and reference files that are not regular files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "test_support.h"

namespace orv::test {
namespace {

std::string Cli() {
    return (ProgramDir() / "orvanta-cli").string();
}

TEST(CliOutput, OutputThatCannotBeWrittenIsAFailure) {
    const char* commands[] = {
        "lunar 1900-02-01 1900-03-01",        "day 2005-02-09",
        "week 2005-12-25 --system 4",         "week 2005-12-25 --format csv",
        "month 2005 1 --format json",         "now --at '2006-03-11 23:30:00'",
        "find 'SI3 Houxi' --date 2005-12-25",
    };
    for (const char* c : commands) {
        SCOPED_TRACE(c);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c + " >/dev/full", &out, &err), 1);
        EXPECT_NE(err.find("orvanta-cli: cannot write the output"), std::string::npos)
            << err;
    }
}

TEST(CliOutput, AClosedPipeIsAFailureNotASilentEnd) {
    // The reader goes away after one byte; the writer learns it from its next write.
    std::string out, err;
    RunCommand("{ { " + Cli() +
                   " lunar 1900-01-01 2101-12-31; echo \"status $?\" >&2; } | head -c 1; }",
               &out, &err);
    EXPECT_NE(err.find("orvanta-cli: cannot write the output"), std::string::npos) << err;
    EXPECT_NE(err.find("status 1"), std::string::npos) << err;
}

TEST(CliFind, TakesAListedPointByNameCodeOrPinyinInAnyCase) {
    std::string expected, err;
    ASSERT_EQ(RunCommand(Cli() + " find 'LI4 Hegu' --date 2005-12-25", &expected, &err), 0) << err;
    EXPECT_NE(expected.find("Heavenly Stem Adopting:"), std::string::npos) << expected;
    for (const char* key : {"li4 hegu", "LI4", "li4", "Hegu", "HEGU"}) {
        SCOPED_TRACE(key);
        std::string out;
        EXPECT_EQ(RunCommand(Cli() + " find '" + key + "' --date 2005-12-25", &out, &err), 0)
            << err;
        EXPECT_EQ(out, expected);
    }
}

TEST(CliFind, TextThatIsNoListedPointIsBadUsageNamingTheNearestPoints) {
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"'' --date 2004-06-09", "POINT: '' is not a point of the point list; nearest: "},
        {"'I4 Hegu'", "POINT: 'I4 Hegu' is not a point of the point list; nearest: LI4 Hegu"},
        {"';'", "POINT: ';' is not a point of the point list; nearest: "},
        {"'LI44' --date 2005-12-25", "nearest: LI4 Hegu"},
        // Control characters are shown escaped, a long text is cut.
        {"\"$(printf 'LI4\\033[31m')\"", "POINT: 'LI4\\x1B[31m' is not a point"},
        {"\"$(printf '%0100d' 7)\"", "'" + std::string(80, '0') + "\xE2\x80\xA6' is not a point"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " find " + c.args, &out, &err), 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find('\033'), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

TEST(CliRange, EveryMessageNamesTheSameComputableDays) {
    const std::string range = "1/1/1900 to 1/18/2102";
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"lunar 1899-12-01 1900-01-05",
         "no lunar date for 12/1/1899: it lies before the first day of the calendar table, "
         "1/1/1900"},
        {"lunar 2102-01-10 2102-02-01",
         "no lunar date for 1/19/2102: it lies after the last day of the calendar table, "
         "1/18/2102"},
        {"lunar 2102-01-25", "no lunar date for 1/25/2102: it lies after the last day"},
        {"day 2102-01-19", "no lunar date for 1/19/2102"},
        {"week 2102-01-15", "no lunar date for 1/19/2102"},
        {"week 1900-01-01", "no lunar date for 12/31/1899: it lies before the first day"},
        {"month 1899 12", "no row for 1/1/1899"},
        {"month 2102 1", "no Chinese calendar for 2102"},
        {"find TE1 --date 2102-01-15", "no lunar date for 1/19/2102"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find(range), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

TEST(CliInput, EchoedInputIsEscapedAndCut) {
    std::string out, err;
    EXPECT_EQ(RunCommand(Cli() + " lunar \"$(printf '2005\\r\\033]0;x')\"", &out, &err), 1);
    EXPECT_NE(err.find("'2005\\r\\x1B]0;x' is not a date"), std::string::npos) << err;
    EXPECT_EQ(RunCommand(Cli() + " now --at \"$(printf '%0200d' 1)\"", &out, &err), 1);
    EXPECT_NE(err.find("'" + std::string(80, '0') + "\xE2\x80\xA6' is not a moment"), std::string::npos)
        << err;
}

// A FIFO would be waited on for ever; `timeout` turns such a wait into a failure.
TEST(CliReferenceFiles, ADatabaseThatIsNoRegularFileIsRefusedAtOnce) {
    TempDir dir;
    const auto fifo = dir.path() / "chronoac.db";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& db : {fifo.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(db);
        std::string out, err;
        EXPECT_EQ(RunCommand("timeout 20 " + Cli() + " --db " + db + " day 2005-02-09", &out, &err),
                  1);
        EXPECT_NE(err.find(db + ": not a regular file"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace orv::test
