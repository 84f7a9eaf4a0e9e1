// Failures are never reported as success and nothing is taken from the wrong place: output
// that cannot be written, points that are not in the point list, the ends of the calendar
// table, and reference files that are not regular files.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "test_support.h"

namespace orv::test {
namespace {

TEST(CliOutput, OutputThatCannotBeWrittenIsAFailure) {
    // The rows cover several subcommands and the text, csv and json formats, so an unchecked write
    // in one of them shows up under its own trace.
    const char* commands[] = {
        "lunar 1900-02-01 1900-03-01",        "day 2005-02-09",
        "week 2005-12-25 --system 4",         "week 2005-12-25 --format csv",
        "month 2005 1 --format json",         "now --at '2006-03-11 23:30:00'",
        "find 'SI3 Houxi' --date 2005-12-25",
    };
    for (const char* c : commands) {
        SCOPED_TRACE(c);
        std::string out, err;
        // /dev/full can be opened, but every write to it fails with ENOSPC. Buffered output may
        // meet that error only when it is flushed, so a command that checks nothing at the end
        // would still exit 0. Only stdout is redirected, which leaves stderr free to carry the
        // message.
        EXPECT_EQ(RunCommand(Cli() + " " + c + " >/dev/full", &out, &err), 1);
        EXPECT_NE(err.find("orvanta-cli: cannot write the output"), std::string::npos)
            << err;
    }
}

TEST(CliOutput, AClosedPipeEndsQuietlyWithAFailureStatus) {
    // The reader goes away after one byte; the writer learns it from its next write and ends
    // as the standard tools do: no message, a failure status.
    for (const char* command :
         {"lunar 1900-01-01 2101-12-31", "lunar 1900-01-01 2101-12-31 --pillars"}) {
        SCOPED_TRACE(command);
        std::string out, err;
        // A pipeline's status is that of its last command, here head, so RunCommand's result says
        // nothing about the program. The inner group therefore echoes the program's own status to
        // stderr. The long date range matters: output that fitted into the pipe's buffer could be
        // written in full before head leaves, and the status would be 0.
        RunCommand("{ { " + Cli() + " " + command + "; echo \"status $?\" >&2; } | head -c 1; }",
                   &out, &err);
        // Exact equality also proves that no message was printed. A process killed by SIGPIPE
        // would show as 141 (128 + 13), so the program has to notice the failed write and exit by
        // itself.
        EXPECT_EQ(err, "status 1\n");
    }
}

TEST(CliFind, TakesAListedPointByNameCodeOrPinyinInAnyCase) {
    std::string expected, err;
    ASSERT_EQ(RunCommand(Cli() + " find 'LI4 Hegu' --date 2005-12-25", &expected, &err), 0) << err;
    // The full name gives the reference output for the loop below. Checking it for real content
    // keeps the comparisons from passing on texts that are equally empty.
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
    // The shell evaluates args, so quotes and $(printf ...) take effect there: the doubled
    // backslash reaches printf as \033 and becomes one ESC byte. '%0100d' with 7 gives 99 zeros
    // and a 7, of which the message keeps 80 zeros followed by a UTF-8 ellipsis (E2 80 A6).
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
        // Status 2 marks bad usage; a valid request that cannot be answered, such as a day outside
        // the calendar table, gives 1.
        EXPECT_EQ(RunCommand(Cli() + " find " + c.args, &out, &err), 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(err.find('\033'), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
}

TEST(CliRange, EveryMessageNamesTheSameComputableDays) {
    // Each case must contain this range as well as its own text, so messages from different
    // commands cannot disagree about the limits.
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
    // A view can start inside the table and still leave it. The week of 2102-01-15 runs from that
    // Sunday to 1/21, and 1/19 is its first day without data; 1900-01-01 is a Monday, so its week
    // begins on 12/31/1899.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find(range), std::string::npos) << err;
        // No partial result is allowed: the range starting on 2102-01-10 has nine days inside the
        // table, yet none of them may be printed before the failure.
        EXPECT_EQ(out, "");
    }
}

TEST(CliInput, EchoedInputIsEscapedAndCut) {
    std::string out, err;
    // Carriage return is expected in its short form \r, while ESC has none and appears as \x1B.
    // These malformed dates end with status 1, not 2.
    EXPECT_EQ(RunCommand(Cli() + " lunar \"$(printf '2005\\r\\033]0;x')\"", &out, &err), 1);
    EXPECT_NE(err.find("'2005\\r\\x1B]0;x' is not a date"), std::string::npos) << err;
    EXPECT_EQ(RunCommand(Cli() + " now --at \"$(printf '%0200d' 1)\"", &out, &err), 1);
    EXPECT_NE(err.find("'" + std::string(80, '0') + "\xE2\x80\xA6' is not a moment"), std::string::npos)
        << err;
}

// Every message that echoes an argument, the option parser's included: no control
// character reaches the terminal and a long argument is cut after 80 characters.
TEST(CliInput, EveryEchoOfAnArgumentIsEscapedAndCut) {
    // The bytes form two terminal sequences: ESC ]0; up to BEL sets the window title, and ESC [31m
    // switches to red.
    const std::string escape = "\"$(printf '\\033]0;x\\a\\033[31mRED')\"";
    const std::string shown = "\\x1B]0;x\\x07\\x1B[31mRED";
    // The text is 99999 zeros and a 7. It has to stay below the 128 KiB that Linux allows for a
    // single argument, or the program would not start at all.
    const std::string longText = "\"$(printf '%0100000d' 7)\"";
    const std::string cut = std::string(80, '0') + "\xE2\x80\xA6";
    const struct {
        std::string args;
        int status;
        std::string message;
    } cases[] = {
        {"point " + escape, 2, "POINT: '" + shown + "' names no point of the point list"},
        {"point " + longText, 2, "POINT: '" + cut + "' names no point"},
        {"week --names " + escape, 2, shown},
        {"week --names " + longText, 2, cut},
        {"week 2005-12-25 " + escape, 2, "The following argument was not expected: " + shown},
        {"week --longitude " + escape + " --latitude 1", 2, "longitude '" + shown + "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.substr(0, 60));
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err.substr(0, 400);
        EXPECT_EQ(err.find('\033'), std::string::npos);
        EXPECT_EQ(err.find('\a'), std::string::npos);
        // The size limit catches what the search for the cut text cannot: a second, uncut echo
        // elsewhere in the same message.
        EXPECT_LT(err.size(), 1000u);
    }
}

// What used to be taken silently for a default or read loosely is bad usage, named.
TEST(CliInput, ValuesThatMeantADefaultSilentlyAreRefused) {
    // strtod would accept 0x10, 1e1, a leading blank and inf, so the degrees need a stricter check
    // than a plain conversion. In the last row the first day counts: 366 days from 2101-06-01 end
    // on 2102-06-01, and the 214 days of June to December plus 18 in January make the 232 that
    // fit.
    const struct {
        std::string args;
        std::string message;
    } cases[] = {
        {"next ST36 --at ''", "--at: the value is empty; leave the option out for its default"},
        {"now --at ''", "--at: the value is empty"},
        {"find ST36 --date 2004-06-06 --format ics --output ''", "--output: the value is empty"},
        {"week 2004-06-06 --format ics --output ''", "--output: the value is empty"},
        {"print calendar 2005 1 --pdf ''", "--pdf: the value is empty"},
        {"find ST36 --date ''", "--date: the value is empty"},
        {"week 2004-06-06 --sex male",
         "--sex: is used only with --turtle-center by-sex; leave it out or add --turtle-center "
         "by-sex"},
        {"now --at '2005-02-11 12:00:00' --turtle-center kun --sex female",
         "--sex: is used only with --turtle-center by-sex"},
        {"week 2004-06-06 --time-basis mean-solar --longitude 0x10 --latitude 40",
         "longitude '0x10' is not a number of degrees"},
        {"week 2004-06-06 --time-basis mean-solar --longitude 1e1 --latitude 40",
         "longitude '1e1' is not a number of degrees"},
        {"week 2004-06-06 --time-basis mean-solar --longitude ' 10' --latitude 40",
         "longitude ' 10' is not a number of degrees"},
        {"week 2004-06-06 --time-basis mean-solar --longitude 10 --latitude inf",
         "latitude 'inf' is not a number of degrees"},
        {"find ST36 --date 2101-06-01 --days 366",
         "--days: 366 days from 2101-06-01 end on 2102-06-01, which lies outside the lunar "
         "table (1/1/1900 to 1/18/2102); at most 232 days fit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string out, err;
        EXPECT_EQ(RunCommand(Cli() + " " + c.args, &out, &err), 2);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_EQ(out, "");
    }
    // Decimal degrees as people write them still pass.
    std::string out, err;
    // The minus sign must be read as part of the value and not as the start of another option, and
    // a leading plus is accepted too.
    EXPECT_EQ(RunCommand(Cli() + " week 2004-06-06 --time-basis mean-solar --longitude -3.70 "
                                 "--latitude +40.4 --format csv",
                         &out, &err),
              0)
        << err;
}

// A FIFO would be waited on for ever; `timeout` turns such a wait into a failure.
TEST(CliReferenceFiles, ADatabaseThatIsNoRegularFileIsRefusedAtOnce) {
    TempDir dir;
    const auto fifo = dir.path() / "chronoac.db";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The two paths hang in different ways: opening a FIFO for reading blocks until a writer
    // appears, and /dev/zero opens at once but never reaches an end.
    for (const std::string& db : {fifo.string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(db);
        std::string out, err;
        // timeout exits with 124 when it has to stop the command, so expecting 1 tells a prompt
        // refusal from a hang.
        EXPECT_EQ(RunCommand("timeout 20 " + Cli() + " --db " + db + " day 2005-02-09", &out, &err),
                  1);
        EXPECT_NE(err.find(db + ": not a regular file"), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace orv::test
