// The program's windows over the shipped database, on the offscreen platform, with an
// injected moment: start-up, the about round trip and the menus.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>

#include "app_settings.h"
#include "app_shell.h"
#include "calendar/fixed_zone_rules.h"
#include "chooser.h"
#include "core_engine.h"
#include "current_points_tab.h"
#include "fakes.h"
#include "frame_window.h"
#include "messages.h"
#include "platform/display_modes.h"
#include "platform/help_service.h"
#include "platform/web_links.h"
#include "print_service.h"
#include "shipped_data.h"
#include "weekly_tab.h"

namespace orv::app::test {
namespace {

struct RecordedHelp : HelpService {
    std::vector<std::string> topics;
    std::string ShowTopic(const std::string& topic) override {
        topics.push_back(topic);
        return {};
    }
};

struct RecordedOpener : UrlOpener {
    bool result = true;
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return result;
    }
};

QStringList Titles(const QList<QAction*>& actions) {
    QStringList titles;
    for (QAction* a : actions) titles << a->text();
    return titles;
}

class StartupTest : public ::testing::Test {
  protected:
    // 9 February 2005, 11:30:15: the first day of the lunar year of the Rooster.
    const LocalDateTime moment = At(2005, 2, 9, 11, 30, 15);
    FakeClock clock{moment};
    NoDisplayModes display;
    RecordedHelp help;
    RecordedOpener urls;
    UnavailablePrintService print;
    RecordedMessages messages;
    AppSettings settings{"https://www.orvanta.example/", "https://www.velmoraherbs.example/"};
    FixedZoneRulesSource zone{NoDaylightSavingZoneRules()};
    std::filesystem::path database = orv::test::ShippedDatabase();

    std::unique_ptr<AppShell> MakeShell() {
        DataLoader load = [this] {
            auto engine = std::make_unique<CoreEngine>(database, zone);
            ChooserLists lists = engine->Lists();
            return LoadedData{std::move(engine), std::move(lists)};
        };
        return std::make_unique<AppShell>(
            ShellParts{clock, display, help, urls, print, messages, settings, load,
                       orv::test::ProgramDir() / "orvanta-about.png", Twips(96)});
    }
    static void Settle() { QApplication::processEvents(); }
    static QAction* MenuItem(MainWindow* w, int menu, int item) {
        return w->Menus().at(menu)->actions().at(item);
    }
};

TEST_F(StartupTest, MainWindowComesUpOnCurrentOpenPointsWithThePointsOfTheMoment) {
    auto shell = MakeShell();
    shell->Start(true);
    ASSERT_NE(shell->About(), nullptr);
    EXPECT_EQ(Titles(shell->Frame()->menuBar()->actions()), QStringList{"Exit"});
    EXPECT_EQ(shell->Main(), nullptr);  // never shown together
    shell->CloseAbout();
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);

    EXPECT_EQ(shell->Frame()->windowTitle(), "Orvanta - Chrono-Acupuncture Calendar");
    EXPECT_EQ(Titles(shell->Frame()->menuBar()->actions()),
              (QStringList{"File", "Select System", "Order Herbs", "Help"}));
    QTabWidget* tabs = w->Tabs();
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
              (QStringList{"Weekly Open Points", "Current Open Points", "Open Point Selector",
                           "Chinese Calendar"}));
    EXPECT_EQ(tabs->currentIndex(), 1);

    DaylightValues daylight;
    TimeReading(zone, moment.date, daylight);
    const CurrentPointsView expected = CurrentPoints(orv::test::ShippedData(), daylight, moment);
    CurrentPointsTab* current = w->Current();
    EXPECT_EQ(current->ClockText().toStdString(), "11:30:15 AM");
    EXPECT_EQ(current->GregorianText().toStdString(), expected.gregorian);
    EXPECT_EQ(current->ChineseText().toStdString(), expected.chinese);
    ASSERT_EQ(current->List()->count(), static_cast<int>(expected.items.size()));
    for (int i = 0; i < current->List()->count(); ++i) {
        EXPECT_EQ(current->List()->item(i)->text().toStdString(), expected.items[i]);
    }
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(StartupTest, AboutRoundTripReopensOnCurrentPointsWithTheWeekKept) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    w->Tabs()->setCurrentIndex(0);
    QLineEdit* box = w->StartDateBox();
    box->selectAll();
    QTest::keyClicks(box, "6/9/2004");
    QTest::keyClick(box, Qt::Key_Return);
    MenuItem(w, 1, 2)->trigger();  // Mysterious Turtle Technique
    EXPECT_EQ(w->Weekly()->SystemCaption(), "Mysterious Turtle");

    MenuItem(w, 3, 1)->trigger();  // Help > About
    Settle();
    EXPECT_EQ(shell->Main(), nullptr);
    ASSERT_NE(shell->About(), nullptr);
    shell->CloseAbout();
    w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tabs()->currentIndex(), 1);
    EXPECT_EQ(w->StartDateBox()->text(), "6/6/2004");

    w->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(w->Weekly()->SystemCaption(), "Heavenly Stem Adopting");
    const WeekTable table = FillingForm(orv::test::ShippedData(), DaylightValues{},
                                        MakeDate(2004, 6, 6), MakeDate(2004, 6, 12), 0);
    TextGrid* grid = w->Weekly()->Grid();
    EXPECT_EQ(grid->Rows(), 13);
    EXPECT_EQ(grid->CellAt(0, 1), table.cell(0, 1));  // "Sunday\r6/6/2004\r..."
    EXPECT_EQ(grid->CellAt(1, 0), table.cell(1, 0));
    EXPECT_EQ(grid->CellAt(3, 4), table.cell(3, 4));
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(StartupTest, MissingDatabaseIsReportedBeforeTheProgramEnds) {
    orv::test::TempDir dir;
    database = dir.path() / "chronoac.db";
    auto shell = MakeShell();
    int exitCode = -1;
    QObject::connect(shell.get(), &AppShell::finished, [&](int code) { exitCode = code; });
    shell->Start(true);
    shell->CloseAbout();
    EXPECT_TRUE(shell->Failed());
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find(database.string()), std::string::npos) << messages.errors[0];
}

TEST_F(StartupTest, MenusReachHelpPrintingAndTheHerbShop) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);

    MenuItem(w, 3, 0)->trigger();  // Help Topics
    EXPECT_EQ(help.topics, std::vector<std::string>{"copyright1.htm"});
    MenuItem(w, 0, 0)->trigger();  // Print
    ASSERT_EQ(messages.notes.size(), 1u);
    EXPECT_NE(messages.notes[0].find("not available"), std::string::npos);

    QAction* herbs = MenuItem(w, 2, 0);
    EXPECT_EQ(herbs->text(), "Velmora Herbs");
    herbs->trigger();
    EXPECT_EQ(urls.opened, std::vector<std::string>{settings.herbShop});
    EXPECT_TRUE(herbs->isEnabled());
    urls.result = false;  // the desktop could not open it
    herbs->trigger();
    EXPECT_FALSE(herbs->isEnabled());
    EXPECT_EQ(messages.errors.size(), 1u);
}

TEST_F(StartupTest, AnAddressThatIsNotAWebAddressIsRefusedAndNotOpened) {
    settings.herbShop = "file:///etc/passwd";
    auto shell = MakeShell();
    shell->Start(false);
    QAction* herbs = MenuItem(shell->Main(), 2, 0);
    herbs->trigger();
    EXPECT_TRUE(urls.opened.empty());
    EXPECT_TRUE(herbs->isEnabled());
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find("not an http or https address"), std::string::npos);
}

TEST(Chooser, ReportsAMouseReleaseWithTheNewTextButNoKeyboardChoice) {
    Chooser years(false);
    years.addItems({"2025", "2026", "2027"});
    int reports = 0;
    QString seen;
    QObject::connect(&years, &Chooser::mouseReleased, [&] {
        ++reports;
        seen = years.currentText();
    });
    years.SetText(" 2026");  // as activation writes the year
    EXPECT_EQ(years.currentText(), "2026");
    QTest::keyClick(&years, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(years.currentText(), "2027");
    EXPECT_EQ(reports, 0);
    QTest::mouseRelease(years.view()->viewport(), Qt::LeftButton);  // a pick in the list
    EXPECT_EQ(reports, 0);  // reported once the combo has taken the pick
    QApplication::processEvents();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(seen, "2027");
}

}  // namespace
}  // namespace orv::app::test
