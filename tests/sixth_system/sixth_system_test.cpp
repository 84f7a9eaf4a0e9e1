// A program built with a sixth system made as docs/architecture.md says (noon_gate.cpp, its
// table NoonGate.csv and one registry entry): the system shows in every command and in the
// desktop's menu, weekly grid, current points and selector, with no other file changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app_settings.h"
#include "app_shell.h"
#include "chooser.h"
#include "core_engine.h"
#include "current_points_tab.h"
#include "display_mode_switch.h"
#include "fakes.h"
#include "main_window.h"
#include "messages.h"
#include "platform/help_service.h"
#include "platform/web_links.h"
#include "print_service.h"
#include "selector_tab.h"
#include "test_support.h"
#include "text_grid.h"
#include "user_settings.h"
#include "weekly_tab.h"

namespace orv::app::test {
namespace {

using orv::test::RunCommand;

// The folder comes from a macro that the build has to define. It holds the program with the sixth
// system, and is used here in place of the folder that the shared test helpers take from the
// environment.
const std::filesystem::path kProgramDir = SIXTH_PROGRAM_DIR;

// Without a status pointer the command has to succeed, and its error output is shown if it does
// not. A caller that expects a failure passes the pointer and checks the code itself. The
// arguments go through a shell, so values with spaces need quotes.
std::string Cli(const std::string& args, int* status = nullptr) {
    std::string out, err;
    const int rc = RunCommand((kProgramDir / "orvanta-cli").string() + " " + args, &out, &err);
    if (status) {
        *status = rc;
    } else {
        EXPECT_EQ(rc, 0) << args << "\n" << err;
    }
    return out;
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// 25 December 2005 is a Gui day (stem 10: TE5 Waiguan at noon), the 28th a Bing day (stem 3:
// HT7 Shenmen).
TEST(SixthSystem, EveryCommandShowsIt) {
    EXPECT_TRUE(Has(Cli("systems"), "7  noon-gate          Noon Gate\n"));
    const auto systems = nlohmann::json::parse(Cli("systems --format json"));
    // The list holds the five systems and the new one. Position and number differ: the sixth
    // entry, at index 5, has the stored number 7.
    ASSERT_EQ(systems.size(), 6u);
    EXPECT_EQ(systems[5].dump(), R"({"id":"noon-gate","index":7,"name":"Noon Gate"})");

    const std::string text = Cli("week 2005-12-25 --system 7");
    EXPECT_TRUE(Has(text, "Noon Gate")) << text;
    EXPECT_TRUE(Has(text, "TE5 Waiguan")) << text;
    EXPECT_TRUE(Has(Cli("week 2005-12-25 --system 7 --format csv"), "HT7 Shenmen"));
    const auto week = nlohmann::json::parse(Cli("week 2005-12-25 --system 7 --format json"));
    EXPECT_EQ(week["TechniqueIndex"], 7);
    // The rule opens one period a day, so a week has exactly seven openings. The first is on the
    // Gui day, at 11:00, when the Wu period begins.
    ASSERT_EQ(week["openings"].size(), 7u);
    EXPECT_EQ(week["openings"][0]["start"], "2005-12-25T11:00:00+00:00");
    EXPECT_EQ(week["openings"][0]["points"][0]["code"], "TE5");

    orv::test::TempDir dir;
    const auto ics = dir.path() / "noon.ics";
    Cli("week 2005-12-25 --system 7 --format ics --output " + ics.string());
    const std::string calendar = orv::test::ReadFile(ics);
    // The calendar file gives the same start as the JSON above, written in UTC form.
    EXPECT_TRUE(Has(calendar, "DTSTART:20051225T110000Z")) << calendar;
    EXPECT_TRUE(Has(calendar, "TE5 Waiguan")) << calendar;

    // 12:30 lies inside the Wu period, 11:00 to 12:59; a time outside it would leave this system
    // without a point.
    const std::string now = Cli("now --at '2005-12-28 12:30:00'");
    EXPECT_TRUE(Has(now, "Noon Gate:\n      HT7 Shenmen\n")) << now;
    const auto moment = nlohmann::json::parse(Cli("now --at '2005-12-28 12:30:00' --format json"));
    ASSERT_EQ(moment["systems"].size(), 6u);
    EXPECT_EQ(moment["systems"][5]["system"], "noon-gate");
    EXPECT_EQ(moment["systems"][5]["points"][0]["code"], "HT7");
    // The stem moves on by one each day, from Gui on the 25th through Jia and Yi to Bing on the
    // 28th, so the search finds Wednesday.
    const std::string found = Cli("find 'HT7 Shenmen' --date 2005-12-25");
    EXPECT_TRUE(Has(found, "Noon Gate:\n      Wednesday   12/28/2005   11:00- 12:59\n")) << found;
    const std::string next = Cli("next 'HT7 Shenmen' --at '2005-12-26 00:00:00'");
    // Here the end is the first moment after the period, 13:00, whereas the label in the search
    // above shows its last minute, 12:59.
    EXPECT_TRUE(Has(next, "\nNoon Gate: 2005-12-28 11:00 to 2005-12-28 13:00 (own)\n")) << next;

    const auto pdf = dir.path() / "noon.pdf";
    Cli("print weekly 2005-12-25 --system 7 --pdf " + pdf.string());
    std::string pdfText;
    // The text is read back with pdftotext, which must be installed; if the shell cannot find it,
    // the status is not 0 and the test stops here.
    ASSERT_EQ(RunCommand("pdftotext '" + pdf.string() + "' -", &pdfText), 0);
    EXPECT_TRUE(Has(pdfText, "Open Point for Noon Gate Technique")) << pdfText;
    EXPECT_TRUE(Has(pdfText, "TE5")) << pdfText;

    int status = 0;
    Cli("week 2005-12-25 --system 5", &status);  // the Chinese calendar's number, not a system
    EXPECT_EQ(status, 2);
}

TEST(SixthSystem, TheDesktopOffersItsWeekCurrentPointsAndSelector) {
    // The clock stands in the Wu period of the Bing day, so the current points and the current
    // week both contain HT7 Shenmen.
    FakeClock clock{At(2005, 12, 28, 12, 30, 0)};
    // The folder is declared before the settings that use a file in it, so it is destroyed after
    // them.
    orv::test::TempDir home;
    UserSettings user{QString::fromStdString((home.path() / "orvanta.conf").string())};
    FakeModes modes{{{1920, 1080, 24, 60}}, {0}, 0};
    DisplayModeSwitch display{modes, user};
    struct NoHelp : HelpService {
        std::string ShowTopic(const std::string&) override { return {}; }
    } help;
    struct NoUrls : UrlOpener {
        bool Open(const std::string&) override { return true; }
    } urls;
    UnavailablePrintService print;
    RecordedMessages messages;
    AppSettings settings{"https://www.orvanta.example/", "https://www.velmoraherbs.example/"};
    DataLoader load = [] {
        auto engine = std::make_unique<CoreEngine>(kProgramDir / "chronoac.db");
        // The lists have to be taken before the engine is moved into the result, since the pointer
        // is null afterwards.
        ChooserLists lists = engine->Lists();
        return LoadedData{std::move(engine), std::move(lists)};
    };
    // The clock, settings, services and messages are declared before the shell, so they are still
    // alive while it is destroyed.
    AppShell shell(ShellParts{clock, display, help, urls, print, messages, settings, load,
                              kProgramDir / "orvanta-about.png", Twips(96), user});
    shell.Start(false);
    MainWindow* w = shell.Main();
    ASSERT_NE(w, nullptr);

    // Current points: the sixth after the five, with the Bing day's point.
    const QStringList items = w->Current()->Items();
    const auto heading = items.indexOf("Noon Gate: ");
    // indexOf gives -1 for a missing heading, and the next line reads the entry after it, so the
    // test must stop here in that case.
    ASSERT_GE(heading, 0) << items.join('|').toStdString();
    EXPECT_EQ(items.at(heading + 1).trimmed(), "HT7 Shenmen");

    // Select System: the sixth entry shows its week.
    QAction* sixth = w->Menus().at(1)->actions().at(5);
    // An ampersand in a menu text marks the shortcut key and is not part of the name.
    EXPECT_EQ(sixth->text().remove('&'), "Noon Gate Technique");
    w->Tabs()->setCurrentIndex(0);
    sixth->trigger();
    EXPECT_EQ(w->Weekly()->SystemCaption(), "Noon Gate");
    TextGrid* grid = w->Weekly()->Grid();
    bool opened = false;
    // Row 0 is the header, so row 7 is the seventh period, Wu. The loop starts at column 1 to pass
    // over the period labels and accepts the point on any day.
    for (int col = 1; col < grid->columnCount(); ++col)
        opened = opened || Has(JoinedLines(grid->CellAt(7, col)), "HT7 Shenmen");
    EXPECT_TRUE(opened);

    // The selector lists its opening under its name.
    w->Tabs()->setCurrentIndex(2);
    Chooser* points = w->Selector()->PointChooser();
    // Selecting the old text first makes the typed text replace it instead of being added to it.
    points->lineEdit()->selectAll();
    QTest::keyClicks(points->lineEdit(), "HT7 Shenmen");
    QTest::keyClick(points->lineEdit(), Qt::Key_Return);
    QStringList lines;
    for (int i = 0; i < w->Selector()->List()->count(); ++i)
        lines << w->Selector()->List()->item(i)->text();
    const auto named = lines.indexOf("Noon Gate: ");
    ASSERT_GE(named, 0) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.at(named + 1).contains("12/28/2005")) << lines.join('|').toStdString();
    // The fake collects messages instead of showing them, so an error raised at any step above is
    // noticed here.
    EXPECT_TRUE(messages.errors.empty());
}

}  // namespace
}  // namespace orv::app::test
