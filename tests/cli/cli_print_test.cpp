// print: each of the four reports rendered to PDF through the print store and the shipped
// templates, read back with pdftotext; a read-only program folder; the failures.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "test_support.h"

namespace orv::test {
namespace {

// The text of a PDF (or of one page), every run of white space made one blank, since
// pdftotext breaks lines where the layout wraps them. Grids read best column by column, the
// padded lists of the selector with their layout kept.
std::string PdfText(const std::filesystem::path& pdf, int page = 0, bool layout = false) {
    std::string options =
        page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
    if (layout) options += " -layout";
    std::string out;
    EXPECT_EQ(RunCommand("pdftotext" + options + " '" + pdf.string() + "' -", &out), 0);
    return std::regex_replace(out, std::regex("\\s+"), " ");
}

int PdfPages(const std::filesystem::path& pdf) {
    std::string out;
    EXPECT_EQ(RunCommand("pdfinfo '" + pdf.string() + "'", &out), 0);
    std::smatch m;
    return std::regex_search(out, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : 0;
}

class CliPrint : public ::testing::Test {
  protected:
    TempDir dir;
    std::filesystem::path pdf = dir.path() / "report.pdf";
    // The store goes to the program folder of the build tree; XDG_DATA_HOME only matters
    // when that folder is read-only.
    std::string Print(const std::string& args, std::string* err = nullptr,
                      const std::string& cli = Cli()) {
        std::string out;
        const int status = RunCommand("XDG_DATA_HOME='" + (dir.path() / "xdg").string() + "' " +
                                          cli + " print " + args + " --pdf '" + pdf.string() + "'",
                                      &out, err);
        EXPECT_EQ(status, 0) << args << (err ? *err : "");
        return PdfText(pdf);
    }
};

TEST_F(CliPrint, EachReportShowsItsTitleHeaderAndLines) {
    struct Case {
        std::string args;
        int pages;
        bool layout;
        std::vector<std::string> texts;
    } cases[] = {
        {"weekly 2005-12-25 --system 1",
         1,
         false,
         {"Open Point for Earthly Branch Adopting Technique",
          "Meridian Tonify Sedate Even or Missed", "23:00- 0:59 Zi"}},
        {"weekly 2005-12-25 --system 0",
         1,
         false,
         {"Open Point for Heavenly Stem Adopting Technique", "Sunday 12/25/2005 Gui-Wei 11/25",
          "Saturday 12/31/2005 Ji-Chou 12/1", "21:00- 22:59 Hai"}},
        {"calendar 2005 1",
         1,
         false,
         {"Chinese Calendar for January, 2005", "Day Sunday Monday", "1 11/21 Yi-You",
          "31 12/22 Yi-Mao"}},
        {"current --at '2006-03-11 23:30:00'",
         1,
         true,
         {"Current Open Points", "Gregorian Calendar: Saturday 3/11/2006 11:30:00 PM",
          "Chinese Calendar: Day of Ji-Hai, 2/12, Year of Dog (Bing-Xu). There is an extra 7th "
          "month",
          "Earthly Branch Adopting: Tonify:", "Son Generating:"}},
        {"selector 'SI3 Houxi' --date 2005-12-25",
         2,
         true,
         {"The Open Time Periods for SI3 Houxi from 12/25/2005 to 12/31/2005",
          "Heavenly Stem Adopting: Thursday 12/29/2005 11:00- 12:59",
          "Earthly Branch Adopting: Everyday 15:00- 16:59"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        Print(c.args);
        const std::string text = PdfText(pdf, 0, c.layout);
        for (const auto& t : c.texts)
            EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
        EXPECT_EQ(PdfPages(pdf), c.pages);
    }
}

TEST_F(CliPrint, SonGeneratingGridRunsOverPagesWithItsHeadingOnEach) {
    const std::string text = Print("weekly 2005-12-25 --system 4");
    EXPECT_NE(text.find("23:00 - 23:23"), std::string::npos) << text;
    EXPECT_NE(text.find("22:36 - 22:59"), std::string::npos) << text;
    const int pages = PdfPages(pdf);
    EXPECT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_NE(PdfText(pdf, p).find("Chinese Date Sunday 12/25/2005 Gui-Wei 11/25"),
                  std::string::npos);
    }
}

TEST_F(CliPrint, SelectorWithoutMatchesPrintsHeaderAndMessage) {
    const std::string text = Print("selector 'No Such Point' --date 2005-12-25");
    EXPECT_NE(text.find("The Open Time Periods for No Such Point from 12/25/2005 to 12/31/2005 "
                        "There is no specific time period with the asigned days open to the "
                        "acupoint No Such Point."),
              std::string::npos)
        << text;
}

// A copy of the program folder made read-only. Tests run as root, whom permissions do not
// stop, so the program must itself leave a folder alone that has no write bit.
TEST_F(CliPrint, ReadOnlyProgramFolderPrintsIntoTheUsersDataFolder) {
    const auto prog = dir.path() / "prog";
    std::filesystem::create_directory(prog);
    for (const char* f :
         {"orvanta-cli", "orvanta-pdf", "chronoac.db", "Weeklypoint.rpt", "currentpoint.rpt"}) {
        std::filesystem::copy_file(ProgramDir() / f, prog / f);
    }
    ::chmod(prog.c_str(), 0555);
    const std::string text = Print("calendar 2005 2", nullptr, (prog / "orvanta-cli").string());
    ::chmod(prog.c_str(), 0755);
    EXPECT_NE(text.find("Chinese Calendar for February, 2005"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(prog / "print.db"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "xdg" / "orvanta" / "print.db"));
}

TEST_F(CliPrint, FailuresSayWhatIsWrong) {
    const auto prog = dir.path() / "bare";
    std::filesystem::create_directory(prog);
    for (const char* f : {"orvanta-cli", "chronoac.db"}) {
        std::filesystem::copy_file(ProgramDir() / f, prog / f);
    }
    struct Case {
        std::string command;
        int status;
        std::string message;
    } cases[] = {
        {Cli() + " print weekly 2005-12-25", 2, "--pdf"},
        {Cli() + " print weekly 2005-12-25 --system 5 --pdf x.pdf", 2, "--system"},
        {Cli() + " print calendar 2005 13 --pdf x.pdf", 2, "MONTH"},
        {Cli() + " print current --at 2005-02-11 --pdf x.pdf", 1, "is not a moment"},
        {Cli() + " print calendar 2005 1 --pdf /nonexistent/dir/x.pdf", 1,
         "PDF file /nonexistent/dir/x.pdf: cannot be written"},
        {(prog / "orvanta-cli").string() + " print calendar 2005 1 --pdf " + pdf.string(), 1,
         (prog / "Weeklypoint.rpt").string() + ": cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        std::string out, err;
        EXPECT_EQ(RunCommand(c.command, &out, &err), c.status);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The names setting reaches the printed reports: the characters are text of the PDF (drawn
// with the CJK font the package depends on), and a palace-five variant is named in the title.
TEST_F(CliPrint, ReportsCarryTheCharactersAndTheVariant) {
    const std::string weekly = Print("weekly 2005-02-06 --system 2 --names both");
    for (const char* text : {"KI6 Zhaohai 照海", "LU7 Lieque 列缺", "PC6 Neiguan 内关"})
        EXPECT_THAT(weekly, ::testing::HasSubstr(text));
    EXPECT_THAT(weekly, ::testing::Not(::testing::HasSubstr("palace five")));
    EXPECT_THAT(Print("current --at \"2005-02-08 10:30:00\" --names hanzi"),
                ::testing::HasSubstr("照海"));
    EXPECT_THAT(Print("weekly 2005-02-06 --system 2 --turtle-center yang-kun-yin-gen"),
                ::testing::HasSubstr("Technique - Mysterious Turtle palace"));  // "fi" comes out as a ligature
    EXPECT_THAT(Print("weekly 2005-02-06 --time-basis mean-solar --place Europe/Madrid"),
                ::testing::HasSubstr("Technique - Time basis: mean solar time at "));
}

// The points of a week's cells, as the grid writes them ("SP1 Yinbai 隐白"): lines split at
// "\r", items at "; " and ", ", a role's "Label: " left off.
std::set<std::string> WeekPoints(const std::string& json) {
    std::set<std::string> points;
    const auto cells = nlohmann::json::parse(json).at("cells");
    for (std::size_t r = 1; r < cells.size(); ++r) {
        for (std::size_t c = 1; c < cells[r].size(); ++c) {
            const std::string text = std::regex_replace(cells[r][c].get<std::string>(),
                                                        std::regex("\r|; |, "), "\n");
            std::istringstream lines(text);
            for (std::string item; std::getline(lines, item);) {
                if (const auto colon = item.rfind(": "); colon != std::string::npos)
                    item = item.substr(colon + 2);
                if (!item.empty()) points.insert(item);
            }
        }
    }
    return points;
}

TEST_F(CliPrint, APointNeverBreaksInsideItsNameAndNoCellIsCut) {
    for (int system = 0; system <= 4; ++system) {
        SCOPED_TRACE(system);
        const std::string args =
            "weekly 2005-12-25 --system " + std::to_string(system) + " --names both";
        Print(args);
        std::string json;
        ASSERT_EQ(RunCommand(Cli() + " week 2005-12-25 --system " + std::to_string(system) +
                                 " --names both --format json",
                             &json),
                  0);
        const std::set<std::string> points = WeekPoints(json);
        ASSERT_GT(points.size(), 5u);
        // Line by line, blanks (the non-breaking ones too) made one: a point split over two
        // lines is on neither whole.
        std::string raw;
        ASSERT_EQ(RunCommand("pdftotext '" + pdf.string() + "' -", &raw), 0);
        raw = std::regex_replace(raw, std::regex("\xC2\xA0| +"), " ");
        std::set<std::string> lines;
        std::istringstream in(raw);
        for (std::string line; std::getline(in, line);) lines.insert(line);
        for (const std::string& point : points) {
            const bool whole = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(point) != std::string::npos;
            });
            EXPECT_TRUE(whole) << point;
        }
    }
}

TEST_F(CliPrint, ReportsCarryThePillarsAndTheSolarTerms) {
    // 2005-12-21 holds the winter solstice (Dongzhi).
    EXPECT_THAT(Print("weekly 2005-12-18 --system 0"),
                ::testing::HasSubstr("Thursday 12/22/2005 Geng-Chen 11/22 Winter Solstice (Dongzhi)"));
    const std::string calendar = Print("calendar 2005 12");
    EXPECT_THAT(calendar, ::testing::HasSubstr("Solar term 12/7/2005: Major Snow (Daxue) at"));
    EXPECT_THAT(calendar, ::testing::HasSubstr("Solar term 12/22/2005: Winter Solstice (Dongzhi)"));
    const std::string current = Print("current --at '2006-03-11 23:30:00'");
    EXPECT_THAT(current, ::testing::HasSubstr("Pillars: year Bing-Xu, month Xin-Mao, day"));
    EXPECT_THAT(current, ::testing::HasSubstr("Solar term: Awakening of Insects (Jingzhe) since"));
    EXPECT_THAT(current, ::testing::HasSubstr("Next solar term: Spring Equinox (Chunfen) on"));
}

}  // namespace
}  // namespace orv::test
