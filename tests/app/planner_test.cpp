// The planner on the desktop: the watch's notices under a fake clock and a fake notifier, and
// the Planner tab over the shipped data (points by any of their names, the agenda, the next
// opening marked, the printed page).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFont>
#include <QTreeWidget>

#include "core_engine.h"
#include "fakes.h"
#include "plan_watch.h"
#include "planner_tab.h"
#include "test_support.h"
#include "user_settings.h"

namespace orv::app {
namespace {

using test::FakeClock;

class FakeNotifier : public Notifier {
  public:
    void Notify(const QString& title, const QString& body) override {
        notices->push_back(title + " | " + body);
    }
    std::shared_ptr<std::vector<QString>> notices = std::make_shared<std::vector<QString>>();
};

LocalDateTime At(int hour, int minute) { return {MakeDate(2004, 6, 6), hour, minute, 0}; }

TEST(PlanWatchTest, NoticeBeforeAndAsItOpensEachOnce) {
    const WatchedOpening opening{AsSeconds(At(13, 0)), AsSeconds(At(15, 0)), "LU7 Lieque (Soaring)"};
    struct Case {
        const char* name;
        bool enabled;
        int lead;
        std::vector<LocalDateTime> ticks;
        std::vector<QString> notices;
    };
    const Case cases[] = {
        {"before, then as it opens", true, 10,
         {At(12, 49), At(12, 50), At(12, 55), At(13, 0), At(13, 30), At(15, 0)},
         {"Opens in 10 min | LU7 Lieque (Soaring)", "Open now | LU7 Lieque (Soaring)"}},
        {"minutes left rounded up", true, 10, {At(12, 52), At(12, 59)},
         {"Opens in 8 min | LU7 Lieque (Soaring)"}},
        {"a late first tick: only the opening's notice", true, 10, {At(13, 5), At(13, 6)},
         {"Open now | LU7 Lieque (Soaring)"}},
        {"after it closed: nothing", true, 10, {At(15, 0), At(16, 0)}, {}},
        {"no lead: only as it opens", true, 0, {At(12, 55), At(13, 0)}, {"Open now | LU7 Lieque (Soaring)"}},
        {"off: nothing", false, 10, {At(12, 55), At(13, 0)}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock(c.ticks.front());
        FakeNotifier notifier;
        PlanWatch watch(clock, notifier);
        watch.SetEnabled(c.enabled);
        watch.SetLeadMinutes(c.lead);
        watch.Watch({opening});
        for (const LocalDateTime& t : c.ticks) {
            clock.Set(t);
            watch.Tick();
            watch.Watch({opening});  // a plan shown again does not repeat a notice
        }
        EXPECT_EQ(*notifier.notices, c.notices);
    }
}

class PlannerTabTest : public ::testing::Test {
  protected:
    PlannerTabTest() : engine_(orv::test::ShippedDatabase()), clock_({MakeDate(2004, 6, 8), 10, 0, 0}) {}
    CoreEngine engine_;
    FakeClock clock_;
};

TEST_F(PlannerTabTest, AgendaOfThreePointsWithTheNextOpeningMarked) {
    auto notifier = std::make_unique<FakeNotifier>();
    auto notices = notifier->notices;
    PlannerTab tab(engine_, clock_, nullptr, std::move(notifier));
    // By code, by characters, by English name; a point twice or no point is refused.
    EXPECT_TRUE(tab.AddPointText("LU7"));
    EXPECT_TRUE(tab.AddPointText(QString::fromUtf8("内关")));
    EXPECT_TRUE(tab.AddPointText("shining sea"));
    EXPECT_FALSE(tab.AddPointText("lieque"));
    EXPECT_FALSE(tab.AddPointText("no such point"));
    EXPECT_EQ(tab.Presenter().Request().points,
              (std::vector<std::string>{"LU7 Lieque", "PC6 Neiguan", "KI6 Zhaohai"}));
    tab.SetStart(MakeDate(2004, 6, 6));
    tab.SetSpanDays(14);
    tab.Show();

    const PointPlan& plan = tab.Presenter().Shown();
    ASSERT_FALSE(plan.groups.empty());
    QTreeWidget* agenda = tab.Agenda();
    EXPECT_EQ(agenda->topLevelItemCount(), 14);  // each day has openings of the three
    // The rows are the presenter's, under their days.
    int rows = 0;
    for (int i = 0; i < agenda->topLevelItemCount(); ++i) rows += 1 + agenda->topLevelItem(i)->childCount();
    EXPECT_EQ(rows, static_cast<int>(tab.Presenter().Rows().size()));

    // The marked rows are those of the group open at 10:00 on 8 June, or the next after it.
    const auto next = NextPlanGroup(plan.groups, AsSeconds(LocalDateTime{MakeDate(2004, 6, 8), 10, 0, 0}));
    ASSERT_TRUE(next);
    int marked = 0;
    for (int i = 0; i < agenda->topLevelItemCount(); ++i) {
        QTreeWidgetItem* day = agenda->topLevelItem(i);
        for (int j = 0; j < day->childCount(); ++j) {
            const bool isNext = day->child(j)->data(0, Qt::UserRole).toULongLong() == *next;
            EXPECT_EQ(day->child(j)->font(1).bold(), isNext);
            marked += isNext;
        }
    }
    EXPECT_GE(marked, 1);
    EXPECT_TRUE(notices->empty());  // the watch is off unless asked for

    // The printed page names the points and a day.
    orv::test::TempDir dir;
    const QString pdf = QString::fromStdString((dir.path() / "plan.pdf").string());
    tab.PrintTo(pdf);
    std::string text;
    ASSERT_EQ(orv::test::RunCommand("pdftotext '" + pdf.toStdString() + "' -", &text), 0);
    EXPECT_NE(text.find("LU7 Lieque, PC6 Neiguan, KI6 Zhaohai"), std::string::npos) << text;
    EXPECT_NE(text.find("together"), std::string::npos) << text;
}

TEST_F(PlannerTabTest, FiltersAndThePatientsSexReachThePlan) {
    PlannerTab tab(engine_, clock_, nullptr, std::make_unique<FakeNotifier>());
    tab.AddPointText("LU7");
    tab.SetStart(MakeDate(2004, 6, 6));
    tab.Show();
    const std::size_t all = tab.Presenter().Shown().Openings().size();
    tab.Presenter().Request().patientSex = PatientSex::Female;
    PlanRequest r = tab.Presenter().Request();
    r.patientSex = PatientSex::Female;
    const auto female = engine_.Plan(r).Openings();
    r.patientSex = PatientSex::Male;
    const auto male = engine_.Plan(r).Openings();
    // The palace five's pair differs by sex on some day of the week, for the Turtle alone.
    EXPECT_GT(all, 0u);
    bool differs = female.size() != male.size();
    for (std::size_t i = 0; !differs && i < female.size(); ++i)
        differs = female[i].opening.span != male[i].opening.span;
    EXPECT_TRUE(differs);
}

TEST_F(PlannerTabTest, TheWatchAndItsPointsAreKeptBetweenRuns) {
    orv::test::TempDir dir;
    const QString file = QString::fromStdString((dir.path() / "orvanta.conf").string());
    {
        UserSettings settings(file);
        PlannerTab tab(engine_, clock_, &settings, std::make_unique<FakeNotifier>());
        tab.AddPointText("LU7");
        tab.AddPointText("PC6");
        tab.Watch().SetEnabled(true);
        UserSettings::PlannerKept kept = settings.KeptPlanner();
        EXPECT_EQ(kept.points, (QStringList{"LU7 Lieque", "PC6 Neiguan"}));
        kept.watch = true;
        kept.leadMinutes = 25;
        settings.KeepPlanner(kept);
    }
    // The next run plans the kept points at once (from today) and watches them.
    UserSettings settings(file);
    auto notifier = std::make_unique<FakeNotifier>();
    auto notices = notifier->notices;
    PlannerTab tab(engine_, clock_, &settings, std::move(notifier));
    EXPECT_EQ(tab.Presenter().Request().points, (std::vector<std::string>{"LU7 Lieque", "PC6 Neiguan"}));
    EXPECT_TRUE(tab.Watch().Enabled());
    EXPECT_EQ(tab.Watch().LeadMinutes(), 25);
    EXPECT_FALSE(tab.Presenter().Shown().groups.empty());
    EXPECT_TRUE(settings.KeptPlanner().watch);  // not overwritten while the tab was built
    EXPECT_FALSE(notices->empty());  // an opening of the day is near or open at 10:00
}

}  // namespace
}  // namespace orv::app
