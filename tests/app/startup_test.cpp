// The program's windows over the shipped database, on the offscreen platform, with an
// injected moment: start-up, the about round trip and the menus.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidgetItem>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app_language.h"
#include "app_settings.h"
#include "app_shell.h"
#include "calendar_tab.h"
#include "chooser.h"
#include "core_engine.h"
#include "current_points_tab.h"
#include "display_mode_switch.h"
#include "fakes.h"
#include "frame_window.h"
#include "messages.h"
#include "orvanta_version.h"
#include "platform/display_modes.h"
#include "platform/help_service.h"
#include "platform/quit_signals.h"
#include "platform/web_links.h"
#include "print_service.h"
#include "scoped_system.h"
#include "selector_tab.h"
#include "settings_dialog.h"
#include "shipped_data.h"
#include "text_grid.h"
#include "user_settings.h"
#include "view_settings.h"
#include "views/month_view.h"
#include "views/point_selector.h"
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
    for (QAction* a : actions) titles << a->text().remove(QLatin1Char('&'));  // mnemonics aside
    return titles;
}

class StartupTest : public ::testing::Test {
  protected:
    // 9 February 2005, 11:30:15: the first day of the lunar year of the Rooster.
    const LocalDateTime moment = At(2005, 2, 9, 11, 30, 15);
    FakeClock clock{moment};
    orv::test::TempDir home;
    UserSettings user{QString::fromStdString((home.path() / "orvanta.conf").string())};
    // The user's 1920 x 1080 (index 0) and the 1024 x 768 the program switches to.
    FakeModes modes{{{1920, 1080, 24, 60}, {1024, 768, 24, 60}}, {0, 1}, 0};
    DisplayModeSwitch display{modes, user};
    RecordedHelp help;
    RecordedOpener urls;
    UnavailablePrintService print;
    RecordedMessages messages;
    AppSettings settings{"https://www.orvanta.example/", "https://www.velmoraherbs.example/"};
    std::filesystem::path database = orv::test::ShippedDatabase();

    std::unique_ptr<AppShell> MakeShell() {
        DataLoader load = [this] {
            auto engine = std::make_unique<CoreEngine>(database);
            ChooserLists lists = engine->Lists();
            return LoadedData{std::move(engine), std::move(lists)};
        };
        return std::make_unique<AppShell>(
            ShellParts{clock, display, help, urls, print, messages, settings, load,
                       orv::test::ProgramDir() / "orvanta-about.png", Twips(96), user});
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
    ASSERT_EQ(tabs->count(), 5);
    EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3),
                           tabs->tabText(4)}),
              (QStringList{"Weekly Open Points", "Current Open Points", "Open Point Selector",
                           "Chinese Calendar", "Planner"}));
    EXPECT_EQ(tabs->currentIndex(), 1);

    const CurrentPointsView expected = CurrentPoints(orv::test::ShippedData(), moment);
    CurrentPointsTab* current = w->Current();
    // 24 hours, as the solar time and the weekly periods count them.
    EXPECT_EQ(current->ClockText().toStdString(), "11:30:15");
    EXPECT_EQ(current->GregorianText().toStdString(), expected.gregorian);
    EXPECT_EQ(current->ChineseText().toStdString(), expected.chinese);
    ASSERT_EQ(current->List()->count(), static_cast<int>(expected.items.size()));
    for (int i = 0; i < current->List()->count(); ++i) {
        EXPECT_EQ(current->Items().at(i).toStdString(), expected.items[i]);
        // Broken into lines, never changed.
        EXPECT_EQ(current->List()->item(i)->text().replace('\n', ' ').toStdString(),
                  expected.items[i]);
    }
    EXPECT_TRUE(messages.errors.empty());
}

TEST_F(StartupTest, SelectSystemOffersTheRegisteredSystemsAndChecksTheShownOne) {
    const System sixth{7};
    const orv::test::ScopedSystem registered({.system = sixth, .id = "test-only",
                                              .defaultName = "Test Only",
                                              .rule = [](const RuleInput&, Opening&) {}});
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    QStringList captions;
    for (QAction* a : w->Menus().at(1)->actions()) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&Heavenly Stem Adopting Technique",
                                     "&Earthly Branch Adopting Technique",
                                     "&Mysterious Turtle Technique", "S&oaring Technique",
                                     "So&n Generating Technique", "&Test Only Technique"}));
    MenuItem(w, 1, 5)->trigger();
    EXPECT_EQ(w->Weekly()->SystemCaption(), "Test Only");
    EXPECT_EQ(shell->Nav().ChosenSystem(), sixth);
    EXPECT_TRUE(MenuItem(w, 1, 5)->isChecked());
    EXPECT_FALSE(MenuItem(w, 1, 0)->isChecked());
    MenuItem(w, 1, 3)->trigger();
    EXPECT_TRUE(MenuItem(w, 1, 3)->isChecked());
    EXPECT_FALSE(MenuItem(w, 1, 5)->isChecked());
    EXPECT_TRUE(messages.errors.empty());
}

// Earthly Branch has no week buttons: the caption and the grid take their band, and give it
// back to the buttons with a system that shows days.
TEST_F(StartupTest, EarthlyBranchGivesTheWeekButtonsBandToTheGrid) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    w->Tabs()->setCurrentIndex(0);
    const int top = w->Weekly()->Grid()->geometry().top();
    MenuItem(w, 1, 1)->trigger();  // Earthly Branch Adopting
    EXPECT_FALSE(w->Weekly()->WeekButtonsVisible());
    EXPECT_LT(w->Weekly()->Grid()->geometry().top(), top);
    MenuItem(w, 1, 0)->trigger();  // Heavenly Stem Adopting
    EXPECT_TRUE(w->Weekly()->WeekButtonsVisible());
    EXPECT_EQ(w->Weekly()->Grid()->geometry().top(), top);
}

// Son Generating's rows, five parts to a period, name their period under their times as the
// other systems' rows do, and each row is high enough to show its heading whole.
TEST_F(StartupTest, SonGeneratingRowsNameTheirPeriodsInFull) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    shell->Nav().OnSelectSystem(System::SonGenerating);
    Settle();
    TextGrid* week = w->Weekly()->Grid();
    ASSERT_EQ(week->rowCount(), 60);
    const char* const branches[] = {"Zi", "Chou", "Yin", "Mao", "Chen", "Si",
                                    "Wu", "Wei", "Shen", "You", "Xu", "Hai"};
    for (int r = 1; r <= 60; ++r) {
        SCOPED_TRACE(r);
        const CellLines heading = week->CellAt(r, 0);
        ASSERT_EQ(heading.size(), 2u);  // the part's times, its period under them
        EXPECT_EQ(heading[1], std::string("     ") + branches[(r - 1) / 5]);
        EXPECT_GE(week->rowHeight(r - 1), week->verticalHeader()->sectionSizeHint(r - 1));
    }
}

TEST_F(StartupTest, TheViewsShowTheSolarTermsAndPillarsBesideTheirOwnTexts) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    // 11:30 on 9 February 2005: after Lichun (4 February), a Jia-Zi day's Wu period.
    const QStringList lines = w->Current()->CalendarText().split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "Pillars: year Yi-You, month Wu-Yin, day Jia-Zi, hour Geng-Wu");
    // Lichun fell at 01:43 on 4 February in Beijing: on the evening before on the test's
    // clock (UTC), as the user's clock reads it.
    EXPECT_EQ(lines[1], "Solar term: Start of Spring (Lichun) since 2/3/2005 17:43 UTC+00:00");
    EXPECT_TRUE(lines[2].startsWith("Next solar term: Rain Water (Yushui) on 2/18/2005 "))
        << lines[2].toStdString();

    // February 2005 begins on a Tuesday: Friday the 4th is row 1, column 6.
    w->Tabs()->setCurrentIndex(3);
    TextGrid* month = w->Calendar()->Grid();
    const MonthView expected = ChineseCalendar(orv::test::ShippedData(), 2005, 2);
    EXPECT_EQ(month->CellAt(1, 6), expected.cells[1][6]);  // the day's own text, as printed
    ASSERT_NE(month->item(0, 5), nullptr);
    EXPECT_TRUE(month->item(0, 5)->text().endsWith("\nStart of Spring (Lichun)"));
    EXPECT_FALSE(month->item(0, 4)->text().contains("("));

    // The week of the 4th names the term under Friday's heading.
    w->Tabs()->setCurrentIndex(0);
    QLineEdit* box = w->StartDateBox();
    box->selectAll();
    QTest::keyClicks(box, "2/4/2005");
    QTest::keyClick(box, Qt::Key_Return);
    TextGrid* week = w->Weekly()->Grid();
    ASSERT_NE(week->horizontalHeaderItem(5), nullptr);
    EXPECT_TRUE(week->horizontalHeaderItem(5)->text().endsWith("\nStart of Spring (Lichun)"));
    EXPECT_FALSE(week->horizontalHeaderItem(4)->text().contains("Spring"));
    EXPECT_EQ(JoinedLines(week->CellAt(0, 6)).find("Spring"), std::string::npos);  // the table's text
    EXPECT_TRUE(messages.errors.empty());
}

// The date pop-up opens under the box; arrow down goes into it, the arrows move the day and
// Enter chooses it, as in any date picker.
TEST_F(StartupTest, TheDatePopUpOpensUnderTheBoxAndTheKeyboardChoosesADay) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    w->Tabs()->setCurrentIndex(0);
    Settle();
    QLineEdit* box = w->StartDateBox();
    QTest::mouseClick(box, Qt::LeftButton);
    auto* calendar = w->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_GT(calendar->y(), box->geometry().bottom());
    EXPECT_EQ(calendar->x(), box->x());

    w->activateWindow();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_TRUE(calendar->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == calendar);
    const QDate before = calendar->selectedDate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(calendar->selectedDate(), before.addDays(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Settle();
    EXPECT_FALSE(calendar->isVisible());
    const QDate chosen = before.addDays(1);
    EXPECT_EQ(box->text(), QStringLiteral("%1/%2/%3").arg(chosen.month()).arg(chosen.day()).arg(chosen.year()));
}

// Help > About and Close (or Esc) bring the user back where they were: the tab, the system
// and the week.
TEST_F(StartupTest, AboutRoundTripReturnsToTheShownTabSystemAndWeek) {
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
    QTest::keyClick(shell->About(), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(shell->About(), nullptr);
    w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tabs()->currentIndex(), 0);
    EXPECT_EQ(w->StartDateBox()->text(), "6/6/2004");
    EXPECT_EQ(w->Weekly()->SystemCaption(), "Mysterious Turtle");

    // From another tab the same: back to Current Open Points, and to the week's system after.
    MenuItem(w, 1, 0)->trigger();  // Heavenly Stem Adopting Technique
    w->Tabs()->setCurrentIndex(2);
    MenuItem(w, 3, 1)->trigger();
    Settle();
    shell->CloseAbout();
    w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tabs()->currentIndex(), 2);
    w->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(w->Weekly()->SystemCaption(), "Heavenly Stem Adopting");
    const WeekTable table = FillWeekTable(orv::test::ShippedData(),
                                          MakeDate(2004, 6, 6), MakeDate(2004, 6, 12),
                                          System::HeavenlyStem);
    TextGrid* grid = w->Weekly()->Grid();
    EXPECT_EQ(grid->Rows(), 13);
    EXPECT_EQ(grid->CellAt(0, 1), table.cell(0, 1));  // "Sunday", "6/6/2004", ...
    EXPECT_EQ(grid->CellAt(1, 0), table.cell(1, 0));
    EXPECT_EQ(grid->CellAt(3, 4), table.cell(3, 4));
    // Heavenly Stem cells say what each of their lines is.
    QStringList lines;
    for (const std::string& line : table.cell(3, 4)) lines << QString::fromStdString(line);
    ASSERT_EQ(lines.size(), 3);
    const QString tip = grid->item(2, 3)->toolTip();
    EXPECT_TRUE(tip.startsWith("Own opening of the day: " + (lines[0].isEmpty() ? "none" : lines[0])))
        << tip.toStdString();
    EXPECT_TRUE(tip.contains("Mutual opening")) << tip.toStdString();
    EXPECT_TRUE(tip.contains("Same clan")) << tip.toStdString();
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

    // The keyboard steps through the tabs, and F1 opens the page of the tab in front.
    QApplication::setActiveWindow(w->window());
    w->Tabs()->setFocus();
    const struct {
        QKeySequence keys;
        int tab;
        const char* page;
    } steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 2, "selector.htm"},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 3, "calendar.htm"},
        // The planner has no page of its own: the contents.
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 4, "copyright1.htm"},
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 0, "weekly.htm"},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 4, "copyright1.htm"},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), 3, "calendar.htm"},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), 2, "selector.htm"},
    };
    ASSERT_EQ(w->Tabs()->currentIndex(), 1);  // Current Open Points first
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys.toString().toStdString());
        QTest::keySequence(w->Tabs(), step.keys);
        EXPECT_EQ(w->Tabs()->currentIndex(), step.tab);
        help.topics.clear();
        QTest::keyClick(w->Tabs(), Qt::Key_F1);
        EXPECT_EQ(help.topics, std::vector<std::string>{step.page});
    }
    help.topics.clear();
    MenuItem(w, 0, 0)->trigger();  // Print
    ASSERT_EQ(messages.notes.size(), 1u);
    EXPECT_NE(messages.notes[0].find("not available"), std::string::npos);

    QAction* herbs = MenuItem(w, 2, 0);
    EXPECT_EQ(herbs->text(), "&Velmora Herbs");
    herbs->trigger();
    EXPECT_EQ(urls.opened, std::vector<std::string>{settings.herbShop});
    EXPECT_TRUE(herbs->isEnabled());
    urls.result = false;  // the desktop could not open it
    herbs->trigger();
    EXPECT_FALSE(herbs->isEnabled());
    EXPECT_EQ(messages.errors.size(), 1u);
}

// Kept view settings reach every view at start: the points in characters, the variant and
// the basis named above the weekly grid, the current points and the selector; a kept value
// that is not a setting's word is told once and its default used.
TEST_F(StartupTest, KeptViewSettingsReachEveryViewAtStart) {
    ViewSettings kept;
    kept.zi = ZiConvention::Late;
    kept.names = PointNames::Both;
    kept.turtleCenter = TurtleCenter::YangKunYinGen;
    user.KeepViewSettings(kept);
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->SettingsAction()->isEnabled());
    EXPECT_TRUE(messages.notes.empty());
    const std::string basis = "Time basis: clock time; Zi convention: late";  // TZ=UTC: no place

    const QStringList note = w->Current()->Note().split('\n');
    ASSERT_EQ(note.size(), 3);
    EXPECT_EQ(note[0].toStdString(), basis);
    EXPECT_TRUE(note[1].startsWith("Day ")) << note[1].toStdString();
    EXPECT_EQ(note[2], "Mysterious Turtle palace five: yang-kun-yin-gen");
    const QString items = w->Current()->Items().join(' ');
    EXPECT_TRUE(std::any_of(items.begin(), items.end(),
                            [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; }))
        << "the points carry their characters: " << items.toStdString();

    MenuItem(w, 1, 2)->trigger();  // Mysterious Turtle Technique
    EXPECT_EQ(w->Weekly()->Note().toStdString(),
              "Mysterious Turtle palace five: yang-kun-yin-gen   " + basis);
    MenuItem(w, 1, 3)->trigger();  // Soaring: no variant of its own
    EXPECT_EQ(w->Weekly()->Note().toStdString(), basis);

    w->Tabs()->setCurrentIndex(2);
    Settle();
    EXPECT_EQ(w->Selector()->Note().toStdString(), basis);
    const std::string key = w->Selector()->PointKey();
    EXPECT_EQ(w->Selector()->Reference().toStdString().rfind(key.substr(0, key.find(' ')) + " ", 0),
              0u)
        << key << " / " << w->Selector()->Reference().toStdString();
    // The reference line is never cut at the label's edge: it is shown whole, on as many
    // lines as the label's width needs, also in a narrow window.
    int referenceLabels = 0;
    for (QLabel* label : w->Selector()->findChildren<QLabel*>()) {
        if (label->toolTip() != w->Selector()->Reference()) continue;
        ++referenceLabels;
        EXPECT_EQ(label->text(), label->toolTip());
        for (int width : {1200, 500}) {
            w->Selector()->resize(width, w->Selector()->height());
            Settle();
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << width;
            EXPECT_LE(label->geometry().right(), w->Selector()->width()) << width;
        }
    }
    EXPECT_EQ(referenceLabels, 1);

    // A hand-edited value is told once, at the next start, and its default is used.
    shell.reset();
    {
        QSettings raw(user.FileName(), QSettings::IniFormat);
        raw.setValue("View/Names", "klingon");
    }
    UserSettings reread(user.FileName());
    // No choice: the names follow the language (pinyin under English).
    EXPECT_FALSE(reread.KeptViewSettings().names.has_value());
    messages.notes.clear();
    auto again = MakeShell();
    again->Start(false);
    ASSERT_EQ(messages.notes.size(), 1u);
    EXPECT_NE(messages.notes[0].find("View/Names 'klingon'"), std::string::npos)
        << messages.notes[0];
}

// Settings confirmed in the dialog are put in force at once: the shown view is computed again
// with them and they are kept for the next start.
TEST_F(StartupTest, ConfirmedSettingsRecomputeTheShownViewAndAreKept) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    const QStringList before = w->Current()->Items();
    EXPECT_TRUE(w->Current()->Note().isEmpty());
    ViewSettings s;
    s.names = PointNames::Hanzi;
    s.turtleCenter = TurtleCenter::BySex;
    s.sex = PatientSex::Male;
    ASSERT_EQ(shell->ViewSettingsInForce().Apply(s), "");
    emit w->viewSettingsChanged();  // as OK in File > Settings does
    const QStringList after = w->Current()->Items();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_NE(after, before);
    EXPECT_EQ(w->Current()->Note(), "Mysterious Turtle palace five: by-sex (male)");
    EXPECT_EQ(UserSettings(user.FileName()).KeptViewSettings(), s);
}

// A kept language speaks on every tab, in the captions (the translations) and in the views'
// own words (the core's); another language confirmed in Settings remakes the window in it at
// once, on the tab it showed, and is kept.
TEST_F(StartupTest, TheKeptLanguageSpeaksOnEveryTabAndAChangeAppliesAtOnce) {
    ViewSettings kept;
    kept.language = Language::Traditional;
    user.KeepViewSettings(kept);
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tabs()->tabText(0).toStdString(), "每週開穴");
    EXPECT_EQ(w->Tabs()->tabText(3).toStdString(), "農曆");
    EXPECT_EQ(w->Menus().at(0)->title().toStdString(), "檔案(&F)");
    EXPECT_EQ(MenuItem(w, 1, 0)->text().toStdString(), "子午流注納甲法(&1)");
    const std::string items = w->Current()->Items().join('\n').toStdString();
    EXPECT_NE(items.find("子午流注納甲法："), std::string::npos) << items;
    EXPECT_EQ(items.find("Heavenly"), std::string::npos) << items;

    w->Tabs()->setCurrentIndex(0);
    Settle();
    EXPECT_EQ(w->Weekly()->SystemCaption().toStdString(), "子午流注納甲法");
    w->Tabs()->setCurrentIndex(3);
    Settle();
    EXPECT_EQ(w->Calendar()->SummaryText().left(3).toStdString(), "農曆：");

    // Back to English: the window is made again (queued), still on the calendar tab.
    ViewSettings english;
    english.language = Language::English;
    ASSERT_EQ(shell->ViewSettingsInForce().Apply(english), "");
    emit w->viewSettingsChanged();
    Settle();
    w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Tabs()->tabText(0), "Weekly Open Points");
    EXPECT_EQ(w->Tabs()->currentIndex(), 3);
    EXPECT_TRUE(w->Calendar()->SummaryText().startsWith("Chinese Lunar Calendar: "));
    EXPECT_EQ(UserSettings(user.FileName()).KeptViewSettings().language, Language::English);
    ApplyInterfaceLanguage(Language::English);  // the next test starts as the others do
}

// The System look on a dark desktop: the windows take the desktop's colours, every label
// reads on its background, and the marks (the present period, today, the next opening) stay
// readable and are told by bold, a frame and words besides their tint. The look chosen in
// Settings remakes the window and is kept.
TEST_F(StartupTest, UnderADarkSystemLookEveryTextAndMarkStaysReadable) {
    struct Restore {
        QPalette desktop = DesktopPalette();
        ~Restore() {
            SetDesktopPalette(desktop);
            ApplyLook(Look::Classic);  // the next test starts as the others do
        }
    } restore;
    SetDesktopPalette(DarkDesktopPalette());
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0xC0, 0xFF, 0xFF));  // Classic
    ViewSettings s;
    s.look = Look::System;
    ASSERT_EQ(shell->ViewSettingsInForce().Apply(s), "");
    emit w->viewSettingsChanged();  // as OK in File > Settings does
    Settle();
    w = shell->Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->palette().color(QPalette::Window), DarkDesktopPalette().color(QPalette::Window));
    EXPECT_EQ(UserSettings(user.FileName()).KeptViewSettings().look, Look::System);

    const auto readable = [](const QColor& text, const QColor& background) {
        return ContrastRatio(text, background) >= 4.5;
    };
    const auto labelsRead = [&](QWidget* page) {
        for (QLabel* label : page->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(page) || label->text().isEmpty()) continue;
            const QPalette p = label->palette();
            EXPECT_TRUE(readable(p.color(QPalette::WindowText), p.color(QPalette::Window)))
                << label->text().toStdString() << ": "
                << p.color(QPalette::WindowText).name().toStdString() << " on "
                << p.color(QPalette::Window).name().toStdString();
        }
    };
    // A grid cell's mark: tinted apart from the plain cells, readable, bold, framed and named.
    const auto markRead = [&](const QTableWidgetItem* cell, const QString& word) {
        ASSERT_NE(cell, nullptr);
        const QColor base = cell->tableWidget()->palette().color(QPalette::Base);
        const QColor back = cell->background().color();
        EXPECT_GE(ContrastRatio(back, base), 1.3) << back.name().toStdString();
        EXPECT_TRUE(readable(cell->foreground().color(), back));
        EXPECT_TRUE(cell->font().bold());
        EXPECT_TRUE(cell->toolTip().startsWith(word)) << cell->toolTip().toStdString();
    };

    labelsRead(w);
    w->Tabs()->setCurrentIndex(0);
    Settle();
    labelsRead(w->Weekly());
    TextGrid* week = w->Weekly()->Grid();
    ASSERT_TRUE(week->MarkedColumn() && week->MarkedRow());
    markRead(week->item(*week->MarkedRow() - 1, *week->MarkedColumn() - 1), "Now");
    EXPECT_TRUE(week->horizontalHeaderItem(*week->MarkedColumn() - 1)->font().bold());
    EXPECT_TRUE(week->verticalHeaderItem(*week->MarkedRow() - 1)->font().bold());

    w->Tabs()->setCurrentIndex(3);
    Settle();
    labelsRead(w->Calendar());
    TextGrid* month = w->Calendar()->Grid();
    ASSERT_TRUE(month->MarkedCell());
    markRead(month->item(month->MarkedCell()->first - 1, month->MarkedCell()->second - 1),
             "Today");

    w->Tabs()->setCurrentIndex(2);
    Settle();
    Chooser* chooser = w->Selector()->PointChooser();
    chooser->lineEdit()->setText("PC6");
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Return);
    Settle();
    labelsRead(w->Selector());
    const auto next = w->Selector()->MarkedItems();
    ASSERT_FALSE(next.empty());
    const QListWidgetItem* item = w->Selector()->List()->item(static_cast<int>(next.front()));
    EXPECT_TRUE(readable(item->foreground().color(), item->background().color()));
    EXPECT_TRUE(item->font().bold());
    EXPECT_FALSE(item->toolTip().isEmpty());
}

// Every control the keyboard reaches has a name a screen reader says, on every tab (a grid
// cell by its day and period, with its points' reference lines as its description), and the
// keyboard goes through a tab's controls as the eye reads them: row by row, left to right.
TEST_F(StartupTest, EveryFocusableControlHasANameAndTheFocusFollowsTheLayout) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    w->Tabs()->setCurrentIndex(2);
    Chooser* chooser = w->Selector()->PointChooser();
    chooser->lineEdit()->setText("PC6");
    QTest::keyClick(chooser->lineEdit(), Qt::Key_Return);
    Settle();
    const auto describe = [](QAccessibleInterface* node) {
        QString what = QString::number(node->role(), 16);
        if (QObject* o = node->object()) what += QString(" ") + o->metaObject()->className() + " " + o->objectName();
        return what + " at " + QString::number(node->rect().x()) + "," + QString::number(node->rect().y());
    };
    for (int tab = 0; tab < w->Tabs()->count(); ++tab) {
        SCOPED_TRACE(w->Tabs()->tabText(tab).toStdString());
        w->Tabs()->setCurrentIndex(tab);
        Settle();
        QStringList nameless;
        int items = 0;  // grid cells and list lines
        std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* node,
                                                                    int depth) {
            if (node == nullptr || !node->isValid() || depth > 40) return;
            if (node->state().invisible) return;
            if (node->role() == QAccessible::Cell || node->role() == QAccessible::ListItem) ++items;
            if (node->state().focusable && node->text(QAccessible::Name).trimmed().isEmpty())
                nameless << describe(node);
            for (int i = 0; i < node->childCount(); ++i) walk(node->child(i), depth + 1);
        };
        walk(QAccessible::queryAccessibleInterface(w), 0);
        EXPECT_TRUE(nameless.isEmpty()) << nameless.join('\n').toStdString();

        // The page's controls in the order Tab reaches them from the tab bar.
        QWidget* page = w->Tabs()->currentWidget();
        QWidget* bar = w->Tabs()->tabBar();
        std::vector<QWidget*> chain;
        int steps = 0;
        for (QWidget* at = bar->nextInFocusChain(); at != bar && ++steps < 2000;
             at = at->nextInFocusChain()) {
            if (!page->isAncestorOf(at) || !at->isVisibleTo(page) || !at->isEnabled() ||
                (at->focusPolicy() & Qt::TabFocus) == 0 || at->focusProxy() != nullptr)
                continue;
            // The line edit inside a combo box or a spin box is the box's own.
            if (qobject_cast<QComboBox*>(at->parentWidget()) != nullptr ||
                qobject_cast<QAbstractSpinBox*>(at->parentWidget()) != nullptr)
                continue;
            if (std::find(chain.begin(), chain.end(), at) == chain.end()) chain.push_back(at);
        }
        ASSERT_FALSE(chain.empty());
        const auto at = [page](QWidget* x) { return QRect(x->mapTo(page, QPoint()), x->size()); };
        for (std::size_t i = 1; i < chain.size(); ++i) {
            const QRect a = at(chain[i - 1]), b = at(chain[i]);
            // Reading order: down to a later row, on to the right in the same row, or up to
            // the top of a column further right; never back to the left or up in a column.
            const bool nextRow = b.top() >= a.top() && b.center().y() > a.center().y();
            const bool sameRowOnTheRight = b.top() < a.bottom() && b.left() >= a.center().x();
            const bool nextColumn = b.left() >= a.right();
            EXPECT_TRUE(nextRow || sameRowOnTheRight || nextColumn)
                << chain[i - 1]->metaObject()->className() << " at " << a.x() << "," << a.y()
                << " before " << chain[i]->metaObject()->className() << " at " << b.x() << ","
                << b.y();
        }
        if (tab <= 3) EXPECT_GT(items, 0);
    }

    // A cell of the week: named by its day and period, described by its points' references.
    w->Tabs()->setCurrentIndex(0);
    Settle();
    const QTableWidgetItem* cell = w->Weekly()->Grid()->item(0, 0);
    ASSERT_NE(cell, nullptr);
    const QString name = cell->data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(name.startsWith("Sunday")) << name.toStdString();
    EXPECT_TRUE(name.contains(cell->text().section('\n', 0, 0).replace(QChar(0x00A0), ' ').simplified()))
        << name.toStdString();
    const QString description = cell->data(Qt::AccessibleDescriptionRole).toString();
    EXPECT_FALSE(description.isEmpty());
    EXPECT_TRUE(cell->toolTip().endsWith(description)) << description.toStdString();
}

// One font family in the main window, the frame, the settings dialog and the help (the
// reports': TheReportsAreSetInTheWindowsFontFamily); the lists are set in it too, not in a
// fixed-pitch font.
TEST_F(StartupTest, OneFontFamilyInEveryWindow) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    HelpViewer viewer(orv::test::ProgramDir() / "help");
    ASSERT_EQ(viewer.ShowTopic("copyright1.htm"), "");
    SettingsDialog dialog(ViewSettings{}, {}, std::nullopt);
    for (QWidget* top : {static_cast<QWidget*>(shell->Frame()), viewer.Window(),
                         static_cast<QWidget*>(&dialog)}) {
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets << top;
        for (QWidget* widget : widgets) {
            const QFontInfo shown(widget->font());
            EXPECT_EQ(shown.family(), FontFamily()) << widget->metaObject()->className();
            EXPECT_FALSE(shown.fixedPitch()) << widget->metaObject()->className();
        }
    }
    viewer.Window()->close();
}

// The selector takes a point typed as the command line takes it - code, pinyin, characters or
// English - and says why when a text names no point of its list.
TEST_F(StartupTest, TheSelectorTakesAPointByAnyOfItsNames) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    w->Tabs()->setCurrentIndex(2);
    Settle();
    Chooser* chooser = w->Selector()->PointChooser();
    const auto type = [&](const QString& text) {
        chooser->lineEdit()->setText(text);  // as typed (keyClicks knows no characters)
        QTest::keyClick(chooser->lineEdit(), Qt::Key_Return);
        Settle();
    };
    for (const char* text : {"Neiguan", "内关", "內關", "inner pass", "pc6"}) {
        type("LU7");  // another point first
        ASSERT_EQ(w->Selector()->PointKey(), "LU7 Lieque") << text;
        type(QString::fromUtf8(text));
        EXPECT_EQ(w->Selector()->PointKey(), "PC6 Neiguan") << text;
        EXPECT_TRUE(w->Selector()->TypedProblem().isEmpty()) << text;
    }
    type("Neiguann");
    EXPECT_EQ(w->Selector()->PointKey(), "PC6 Neiguan");  // the shown point stays
    EXPECT_TRUE(w->Selector()->TypedProblem().contains("\"Neiguann\" names no point"))
        << w->Selector()->TypedProblem().toStdString();
}

// File > Export to Calendar writes the shown week or the selector's openings, whole, where
// the user says; a folder that does not exist is told, and nothing is written.
TEST_F(StartupTest, ExportToCalendarWritesTheShownOpenings) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    QAction* exportCalendar = w->ExportCalendarAction();
    EXPECT_FALSE(exportCalendar->isEnabled());  // current points
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("orvanta-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string asked;
    std::filesystem::path target = folder / "week.ics";
    w->SetSaveFileChooser([&](const std::string& suggested) {
        asked = suggested;
        return target.string();
    });
    const auto read = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const auto events = [](const std::string& ics) {
        int n = 0;
        for (auto at = ics.find("BEGIN:VEVENT"); at != std::string::npos;
             at = ics.find("BEGIN:VEVENT", at + 1))
            ++n;
        return n;
    };

    w->Tabs()->setCurrentIndex(0);
    ASSERT_TRUE(exportCalendar->isEnabled());
    exportCalendar->trigger();
    EXPECT_TRUE(asked.starts_with("Heavenly Stem Adopting ")) << asked;
    EXPECT_TRUE(asked.ends_with(".ics")) << asked;
    const std::string week = read(target);
    EXPECT_TRUE(week.starts_with("BEGIN:VCALENDAR")) << week.substr(0, 80);
    EXPECT_GT(events(week), 0);

    w->Tabs()->setCurrentIndex(2);
    w->Selector()->SpanChooser()->setCurrentIndex(2);  // 4 weeks
    emit w->Selector()->SpanChooser()->activated(2);
    target = folder / "point.ics";
    exportCalendar->trigger();
    const std::string point = read(target);
    EXPECT_NE(point.find("SUMMARY:" + w->Selector()->PointKey() + " open ("), std::string::npos);
    EXPECT_GT(events(point), 4);  // every system opens a point more than once in four weeks

    target = "/nonexistent-folder/x.ics";
    exportCalendar->trigger();
    ASSERT_EQ(messages.errors.size(), 1u);
    EXPECT_NE(messages.errors[0].find("/nonexistent-folder/x.ics"), std::string::npos)
        << messages.errors[0];
    EXPECT_FALSE(std::filesystem::exists("/nonexistent-folder"));
    std::filesystem::remove_all(folder);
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

// A wheel turn over the closed box: one step up (delta > 0) or down.
void Wheel(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

TEST(Chooser, ReportsEveryCommittedChoiceWithTheNewTextAndNoWrittenOne) {
    struct Case {
        const char* name;
        bool editable;
        std::function<void(Chooser&)> act;
        QString chosen;  // "" when nothing is chosen
    };
    const Case cases[] = {
        {"arrow down over the closed box", false,
         [](Chooser& c) { QTest::keyClick(&c, Qt::Key_Down); }, "2027"},
        {"arrow up over the closed box", false,
         [](Chooser& c) { QTest::keyClick(&c, Qt::Key_Up); }, "2025"},
        {"wheel down", false, [](Chooser& c) { Wheel(&c, -120); }, "2027"},
        {"wheel up", false, [](Chooser& c) { Wheel(&c, 120); }, "2025"},
        {"a pick in the open list with the keyboard", false,
         [](Chooser& c) {
             c.showPopup();
             QWidget* list = c.view();
             QTest::keyClick(list, Qt::Key_Down);
             QTest::keyClick(list, Qt::Key_Return);
         },
         "2027"},
        {"typed with completion, then Enter", true,
         [](Chooser& c) {
             c.lineEdit()->selectAll();
             QTest::keyClicks(c.lineEdit(), "202");
             QTest::keyClick(c.lineEdit(), Qt::Key_Backspace);  // "202" completes; back to it
             QTest::keyClicks(c.lineEdit(), "5");
             QTest::keyClick(c.lineEdit(), Qt::Key_Return);
         },
         "2025"},
        {"the shown entry written by the program", false,
         [](Chooser& c) { c.SetText("2027"); }, ""},
        {"a typed text that names no entry", true,
         [](Chooser& c) {
             c.lineEdit()->selectAll();
             QTest::keyClicks(c.lineEdit(), "19");
             QTest::keyClick(c.lineEdit(), Qt::Key_Return);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chooser years(c.editable);
        years.addItems({"2025", "2026", "2027"});
        years.SetText(" 2026");  // as activation writes the year
        ASSERT_EQ(years.currentText(), "2026");
        int reports = 0;
        QString seen;
        QObject::connect(&years, &Chooser::chosen, [&] {
            ++reports;
            seen = years.ChosenText();
        });
        years.show();
        QApplication::processEvents();
        c.act(years);
        QApplication::processEvents();
        EXPECT_EQ(reports, c.chosen.isEmpty() ? 0 : 1);
        if (!c.chosen.isEmpty()) {
            EXPECT_EQ(seen, c.chosen);
        }
        // The box names what it holds: the chosen entry, or the one it had.
        EXPECT_EQ(years.currentText(), c.chosen.isEmpty() ? (c.editable ? "2026" : "2027")
                                                          : c.chosen);
    }
}

// --- the choosers in the main window ---------------------------------------------------

TEST_F(StartupTest, EachChooserShowsTheResultsOfTheEntryItNames) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    w->Tabs()->setCurrentIndex(2);
    QLineEdit* box = w->StartDateBox();
    box->selectAll();
    QTest::keyClicks(box, "6/9/2004");
    QTest::keyClick(box, Qt::Key_Return);
    const Date day = MakeDate(2004, 6, 9);

    Chooser* points = w->Selector()->PointChooser();
    auto selectorShows = [&](const QString& name) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(points->currentText(), name);
        const auto expected =
            SelectorLines(orv::test::ShippedData(), day, name.toStdString());
        QListWidget* list = w->Selector()->List();
        ASSERT_EQ(list->count(), static_cast<int>(expected.size()));
        for (int i = 0; i < list->count(); ++i) {
            EXPECT_EQ(list->item(i)->text().toStdString(), expected[i]);
        }
    };
    const QString first = points->itemText(0);
    selectorShows(first);
    QTest::keyClick(points, Qt::Key_Down);
    selectorShows(points->itemText(1));
    Wheel(points, -120);
    selectorShows(points->itemText(2));
    Wheel(points, 120);
    selectorShows(points->itemText(1));
    // Typed, completed and confirmed.
    const QString typed = points->itemText(5);
    points->lineEdit()->selectAll();
    QTest::keyClicks(points->lineEdit(), typed);
    QTest::keyClick(points->lineEdit(), Qt::Key_Return);
    selectorShows(typed);

    w->Tabs()->setCurrentIndex(3);
    CalendarTab* calendar = w->Calendar();
    auto calendarShows = [&](int year, int month) {
        SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month));
        const MonthView expected = ChineseCalendar(orv::test::ShippedData(), year, month);
        EXPECT_EQ(calendar->SummaryText().toStdString(), expected.summary);
        EXPECT_EQ(calendar->Grid()->CellAt(1, 1), expected.cells[1][1]);
        EXPECT_EQ(calendar->Grid()->CellAt(3, 4), expected.cells[3][4]);
    };
    calendarShows(2005, 2);  // the month of the moment
    Chooser* month = calendar->MonthChooser();
    Chooser* year = calendar->YearChooser();
    QTest::keyClick(month, Qt::Key_Down);
    calendarShows(2005, 3);
    Wheel(month, -120);
    calendarShows(2005, 4);
    QTest::keyClick(year, Qt::Key_Up);
    calendarShows(2004, 4);
    Wheel(year, -120);
    calendarShows(2005, 4);
    EXPECT_TRUE(messages.errors.empty());
}

// The grids grow with the window: at the designed size the week scrolls, maximised on a
// 1920 x 1080 screen every day and every period of it is in sight, the days sharing the
// width; the month fills its page.
TEST_F(StartupTest, TheGridsShowMoreAsTheWindowGrows) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    w->Tabs()->setCurrentIndex(0);
    Settle();
    TextGrid* week = w->Weekly()->Grid();
    ASSERT_EQ(week->columnCount(), 7);
    ASSERT_EQ(week->rowCount(), 12);
    const auto inSight = [week] {
        const QRect view = week->viewport()->rect();
        int whole = 0;
        for (int r = 0; r < week->rowCount(); ++r)
            for (int c = 0; c < week->columnCount(); ++c)
                whole += view.contains(week->visualItemRect(week->item(r, c))) ? 1 : 0;
        return whole;
    };
    const int small = inSight();
    EXPECT_LT(small, 7 * 12) << "the designed size shows part of the week";

    shell->Frame()->setGeometry(0, 0, 1920, 1080);
    Settle();
    Settle();
    EXPECT_EQ(inSight(), 7 * 12);
    const int viewWidth = week->viewport()->width();
    int used = 0;
    for (int c = 0; c < 7; ++c) {
        used += week->columnWidth(c);
        EXPECT_GE(week->columnWidth(c), viewWidth / 10) << "day " << c;
    }
    EXPECT_GE(used, viewWidth - 7) << "the days share the width";

    // The current points' header and list grow together, to twice their design at most.
    w->Tabs()->setCurrentIndex(1);
    Settle();
    QListWidget* list = w->Current()->List();
    EXPECT_EQ(list->width(), Twips(96)(6540) * 2);
    EXPECT_GT(list->height(), 600);
    EXPECT_EQ(list->parentWidget()->width(), list->width()) << "the header as wide as the list";

    w->Tabs()->setCurrentIndex(3);
    Settle();
    TextGrid* month = w->Calendar()->Grid();
    int height = 0;
    for (int r = 0; r < month->rowCount(); ++r) height += month->rowHeight(r);
    EXPECT_GE(height, month->viewport()->height() - month->rowCount()) << "the weeks share the page";
    EXPECT_GE(month->width(), w->Calendar()->width() * 9 / 10);
}

// On a small screen (1024 x 768 at scale 1.5 is 683 x 512 logical pixels) the captions stay
// whole, their row scrolling, and the tabs' pages fit the window's width.
TEST_F(StartupTest, OnASmallScreenTheCaptionsStayWholeAndThePagesFitTheWidth) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    ASSERT_NE(w, nullptr);
    shell->Frame()->setMinimumSize(0, 0);
    shell->Frame()->setGeometry(0, 0, 683, 512);
    Settle();
    Settle();
    QTabBar* bar = w->Tabs()->tabBar();
    for (int i = 0; i < bar->count(); ++i) {
        const QString caption = QString(bar->tabText(i)).remove('&');
        EXPECT_GE(bar->tabRect(i).width(), bar->fontMetrics().horizontalAdvance(caption))
            << caption.toStdString();
    }
    const QWidget* room = w->parentWidget();  // the scroll area's viewport
    ASSERT_NE(room, nullptr);
    EXPECT_LE(w->width(), room->width()) << "the window scrolls sideways";
}

TEST_F(StartupTest, CurrentPointsBreakLongLinesOnlyAfterTheirSeparators) {
    auto shell = MakeShell();
    shell->Start(false);
    CurrentPointsTab* current = shell->Main()->Current();
    QListWidget* list = current->List();
    const QFontMetrics metrics(list->font());
    for (int width : {1200, 640, 420}) {
        SCOPED_TRACE(width);
        current->resize(width, current->height());
        QApplication::processEvents();
        ASSERT_EQ(list->count(), current->Items().size());
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->item(i)->text();
            EXPECT_EQ(QString(text).replace('\n', ' '), current->Items()[i]);
            const QStringList lines = text.split('\n');
            for (int k = 0; k < lines.size(); ++k) {
                if (k + 1 < lines.size()) {
                    EXPECT_TRUE(lines[k].endsWith(',') || lines[k].endsWith(';')) << lines[k].toStdString();
                }
                // A line wider than the list is one piece that has no separator to break at.
                if (metrics.horizontalAdvance(lines[k]) > list->viewport()->width()) {
                    EXPECT_FALSE(lines[k].trimmed().contains(", ") || lines[k].contains("; "))
                        << lines[k].toStdString();
                }
            }
        }
    }
}

TEST(WrapAtSeparators, BreaksAfterCommaOrSemicolonAndNowhereElse) {
    const QFont font = SansFont(9.75);
    const QFontMetrics m(font);
    const QString text = "Heavenly Stem: LI5 Yangxi; mutual PC6 Neiguan, SJ3 Zhongzhu; same clan LU5 Chize";
    EXPECT_EQ(WrapAtSeparators(text, m, 10000), text);
    const QString narrow = WrapAtSeparators(text, m, m.horizontalAdvance("Heavenly Stem: LI5 Yangxi;"));
    EXPECT_EQ(narrow, "Heavenly Stem: LI5 Yangxi;\nmutual PC6 Neiguan,\nSJ3 Zhongzhu;\nsame clan LU5 Chize");
    // Too narrow for any piece: one piece a line, none cut.
    EXPECT_EQ(WrapAtSeparators(text, m, 5).split('\n').size(), 4);
}

// --- other mends and the keyboard ---------------------------------------------------------

TEST_F(StartupTest, EscapeClosesTheCalendarPopUpAndTheHelpWindow) {
    auto shell = MakeShell();
    shell->Start(false);
    MainWindow* w = shell->Main();
    w->Tabs()->setCurrentIndex(0);
    QTest::mouseClick(w->StartDateBox(), Qt::LeftButton);
    ASSERT_TRUE(w->CalendarPopUp()->isVisible());
    w->activateWindow();
    w->StartDateBox()->setFocus();
    QTest::keyClick(w->StartDateBox(), Qt::Key_Escape);
    EXPECT_FALSE(w->CalendarPopUp()->isVisible());

    HelpViewer viewer(orv::test::ProgramDir() / "help");
    ASSERT_EQ(viewer.ShowTopic("copyright1.htm"), "");
    ASSERT_NE(viewer.Window(), nullptr);
    ASSERT_TRUE(viewer.Window()->isVisible());
    QTest::keyClick(viewer.Window(), Qt::Key_Escape);
    EXPECT_FALSE(viewer.Window()->isVisible());
}

TEST_F(StartupTest, TheAboutBoxShowsTheVersionAndTheMenusCheckTheShownSystem) {
    auto shell = MakeShell();
    shell->Start(true);
    ASSERT_NE(shell->About(), nullptr);
    EXPECT_EQ(shell->About()->VersionLabel()->text(), QString("Version ") + orv::kVersion);
    const QRect area = shell->Frame()->Area()->viewport()->rect();
    const QWidget* box = shell->About()->parentWidget();  // its sub-window
    EXPECT_TRUE(area.contains(box->geometry())) << "the about box leaves the workspace";
    shell->CloseAbout();
    MainWindow* w = shell->Main();
    MenuItem(w, 1, 3)->trigger();  // Soaring Technique
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MenuItem(w, 1, i)->isChecked(), i == 3) << i;
    w->Tabs()->setCurrentIndex(1);
    w->Tabs()->setCurrentIndex(0);  // back to the first system
    for (int i = 0; i < 5; ++i) EXPECT_EQ(MenuItem(w, 1, i)->isChecked(), i == 0) << i;
    EXPECT_EQ(MenuItem(w, 0, 0)->shortcut(), QKeySequence(QKeySequence::Print));
    EXPECT_EQ(Titles(w->Menus().at(0)->actions()),
              (QStringList{"Print", "Export to Calendar...", "Settings...", "", "Exit"}));
    EXPECT_EQ(MenuItem(w, 0, 4)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // F1 belongs to the tab in front (MenusReachHelpPrintingAndTheHerbShop), not to the index.
    EXPECT_TRUE(MenuItem(w, 3, 0)->shortcut().isEmpty());
}

TEST_F(StartupTest, TheFramesPlaceIsKeptBetweenRunsAndStaysInsideTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        auto shell = MakeShell();
        shell->Start(false);
        EXPECT_TRUE(screen.contains(shell->Frame()->geometry()));
        shell->Frame()->setGeometry(10, 20, 780, 520);
        shell->Quit();
    }
    {
        auto shell = MakeShell();
        shell->Start(false);
        EXPECT_EQ(shell->Frame()->geometry(), QRect(10, 20, 780, 520));
        // A place kept from a larger screen comes back inside this one.
        shell->Frame()->setGeometry(screen.right() - 100, 10, screen.width() + 300, 500);
        shell->Quit();
    }
    auto shell = MakeShell();
    shell->Start(false);
    EXPECT_TRUE(screen.contains(shell->Frame()->geometry())) << shell->Frame()->geometry().x();
}

// A kept place too small to use (a damaged or hand-edited settings file) grows to the
// designed frame, the least the frame takes, and comes back on the screen.
TEST_F(StartupTest, AKeptPlaceTooSmallOrOffTheScreenIsMadeUsable) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QSize designed;
    {
        auto shell = MakeShell();
        designed = FrameWindow(Twips(96)).geometry().size();
        shell->Start(false);
        shell->Frame()->setGeometry(-500, -400, 60, 40);
        shell->Quit();
    }
    auto shell = MakeShell();
    shell->Start(false);
    const QRect placed = shell->Frame()->geometry();
    EXPECT_EQ(placed.size(), designed.boundedTo(screen.size()));
    EXPECT_EQ(shell->Frame()->minimumSize(), placed.size());
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
}

// SIGTERM or SIGINT while the start-up message about the kept settings is open ends the run:
// the message's own event loop takes the request to exit, and the program does not go on
// to wait in its main loop.
TEST_F(StartupTest, ASignalWhileTheStartUpMessageIsOpenEndsTheRun) {
    MessageBoxes boxes;
    DataLoader load = [this] {
        auto engine = std::make_unique<CoreEngine>(database);
        ChooserLists lists = engine->Lists();
        return LoadedData{std::move(engine), std::move(lists)};
    };
    for (const int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // A file of its own each time: the settings kept by a run stay in Qt's cache.
        const auto file = home.path() / ("unusual-" + std::to_string(sig) + ".conf");
        std::ofstream(file) << "[View]\nTimeBasis=sundial\n";
        UserSettings unusual(QString::fromStdString(file.string()));
        AppShell shell(ShellParts{clock, display, help, urls, print, boxes, settings, load,
                                  orv::test::ProgramDir() / "orvanta-about.png", Twips(96),
                                  unusual});
        QuitOnSignals quit([&shell](int) { shell.Quit(); });
        ASSERT_TRUE(quit.Installed());
        QString shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && shown.isEmpty()) {
                shown = box->text();
                std::raise(sig);
            }
        });
        watch.start(20);
        QTimer never;  // a run that would wait for ever fails here instead
        never.setSingleShot(true);
        QObject::connect(&never, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        never.start(20000);
        EXPECT_EQ(shell.Run(false), 0);
        EXPECT_TRUE(shown.contains("sundial")) << shown.toStdString();
        EXPECT_TRUE(shell.Finished());
        // The exit was taken in the message's loop, so the main loop never ran and Qt still
        // holds the request to exit: a short main loop clears it for what runs next here.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
}

// --- the display mode ---------------------------------------------------------------------

class DisplayModeTest : public StartupTest {
  protected:
    void ExpectSwitched() {
        EXPECT_EQ(modes.CurrentIndex(), 1);
        ASSERT_TRUE(user.NotedDisplayMode().has_value());
        EXPECT_EQ(user.NotedDisplayMode()->width, 1920);
    }
    void ExpectRestored() {
        EXPECT_EQ(modes.CurrentIndex(), 0);
        EXPECT_FALSE(user.NotedDisplayMode().has_value());
    }
};

TEST_F(DisplayModeTest, TheUsersModeComesBackOnEveryWayOut) {
    struct Case {
        const char* name;
        std::function<void(AppShell&)> leave;
    };
    const Case cases[] = {
        {"File > Exit", [](AppShell& s) { s.Main()->Menus().at(0)->actions().last()->trigger(); }},
        {"the frame's Exit beside the about box", [](AppShell& s) {
             s.OpenAbout();
             QApplication::processEvents();
             s.Frame()->menuBar()->actions().at(0)->trigger();
         }},
        {"the close button", [](AppShell& s) { s.Frame()->close(); }},
        {"SIGTERM", [](AppShell&) { std::raise(SIGTERM); }},
        {"SIGINT", [](AppShell&) { std::raise(SIGINT); }},
        {"SIGHUP", [](AppShell&) { std::raise(SIGHUP); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shell = MakeShell();
        int exitCode = -1;
        QObject::connect(shell.get(), &AppShell::finished, [&](int code) { exitCode = code; });
        QuitOnSignals quit([&](int) { shell->Quit(); });
        ASSERT_TRUE(quit.Installed());
        shell->Start(false);
        ExpectSwitched();
        c.leave(*shell);
        for (int i = 0; i < 20 && exitCode < 0; ++i) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_EQ(exitCode, 0);
        ExpectRestored();
    }
}

TEST_F(DisplayModeTest, AFatalErrorPutsTheModeBackBeforeItsMessage) {
    orv::test::TempDir dir;
    database = dir.path() / "chronoac.db";
    auto shell = MakeShell();
    shell->Start(false);
    EXPECT_TRUE(shell->Failed());
    ExpectRestored();
    EXPECT_EQ(messages.errors.size(), 1u);
}

TEST_F(DisplayModeTest, AStartAfterACrashPutsBackTheModeLeftSwitched) {
    // The crashed run noted 1920 x 1080 and left 1024 x 768 on.
    user.NoteDisplayMode(DisplayMode{1920, 1080, 24, 60});
    modes.SetCurrent(1);
    {
        UserSettings off{user.FileName()};
        off.SetSwitchDisplayMode(false);  // this start does not switch again
        FakeModes display1{{{1920, 1080, 24, 60}, {1024, 768, 24, 60}}, {0, 1}, 1};
        DisplayModeSwitch start(display1, off);
        start.Start(1024, 768);
        EXPECT_EQ(display1.CurrentIndex(), 0);
        EXPECT_FALSE(off.NotedDisplayMode().has_value());
        off.SetSwitchDisplayMode(true);
    }
    // With the switch on, the note is taken, the mode put back and switched again.
    user.NoteDisplayMode(DisplayMode{1920, 1080, 24, 60});
    DisplayModeSwitch again(modes, user);
    again.Start(1024, 768);
    EXPECT_EQ(modes.tried, (std::vector<int>{0, 1}));
    ExpectSwitched();
    again.Restore();
    ExpectRestored();
}

TEST_F(DisplayModeTest, TheSettingTurnsTheSwitchOff) {
    user.SetSwitchDisplayMode(false);
    auto shell = MakeShell();
    shell->Start(false);
    EXPECT_TRUE(modes.tried.empty());
    EXPECT_FALSE(user.NotedDisplayMode().has_value());
    shell->Quit();
    EXPECT_EQ(modes.CurrentIndex(), 0);
}

}  // namespace
}  // namespace orv::app::test
