// The navigation controller against a fake window and a fake core: which week, system and
// view each event leaves, and what it recomputes.
#include <gtest/gtest.h>

#include <cstdio>

#include "fakes.h"

namespace orv::app::test {
namespace {

using std::chrono::days;

Date D(int y, int m, int d) {
    return MakeDate(y, m, d);
}

LocalDateTime SecondBefore(LocalDateTime t) {
    if (--t.second >= 0) return t;
    t.second = 59;
    if (--t.minute >= 0) return t;
    t.minute = 59;
    if (--t.hour >= 0) return t;
    t.hour = 23;
    t.date -= days{1};
    return t;
}

class NavigationTest : public ::testing::Test {
  protected:
    // Wednesday 16 June 2004; its week runs from Sunday 13 June.
    FakeClock clock{At(2004, 6, 16)};
    FakeView view;
    FakeEngine engine;
    Navigation nav{clock};

    void SetUp() override { Start(); }

    void Start() {
        nav.Attach(view, engine, Tab::Current);
        nav.Load();
        nav.Activate();
    }
    void ShowTab(Tab tab) {
        view.tab = tab;
        nav.OnTabSwitched(tab);
    }
    void Type(const std::string& text) {
        view.box = text;
        nav.OnBoxTextEdited(text);
    }
    // Types text character by character, as a user does.
    void TypeSlowly(const std::string& text) {
        for (std::size_t n = 1; n <= text.size(); ++n) Type(text.substr(0, n));
    }
    void ExpectWeek(Date start) {
        EXPECT_EQ(nav.StartDate(), start);
        EXPECT_EQ(nav.EndDate(), start + days{6});
    }
};

TEST_F(NavigationTest, ActivationShowsTheCurrentPointsOfTheCurrentWeek) {
    EXPECT_EQ(view.tab, Tab::Current);
    EXPECT_EQ(view.box, "6/13/2004");
    EXPECT_FALSE(view.startDateVisible);  // the view hides the box on this tab
    EXPECT_EQ(view.systemCaption, "Heavenly Stem Adopting Technique");
    EXPECT_EQ(view.calendarDate, D(2004, 6, 16));
    EXPECT_EQ(view.year, 2004);
    EXPECT_EQ(view.month, "June");
    ASSERT_FALSE(view.currents.empty());
    EXPECT_EQ(view.currents.back().time, "10:30:00 AM");
    EXPECT_EQ(nav.TechniqueIndex(), 0);
    ExpectWeek(D(2004, 6, 13));
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(NavigationTest, WeekButtonsMoveTheWeekAndRefillTheGrid) {
    struct Case {
        const char* name;
        LocalDateTime today;
        const char* typed;  // the box after typing and Enter
        WeekMove move;
        Date start;
    };
    const Case cases[] = {
        {"current week on a Sunday", At(2004, 6, 6), nullptr, WeekMove::Current, D(2004, 6, 6)},
        {"current week on a Saturday", At(2004, 6, 12), nullptr, WeekMove::Current, D(2004, 6, 6)},
        {"previous week from the week of 6 June", At(2004, 6, 16), "6/9/2004", WeekMove::Previous,
         D(2004, 5, 30)},
        {"next week from the week of 6 June", At(2004, 6, 16), "6/9/2004", WeekMove::Next,
         D(2004, 6, 13)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.Set(c.today);
        ShowTab(Tab::Weekly);
        if (c.typed != nullptr) {
            Type(c.typed);
            nav.OnBoxEnter();
        }
        nav.OnWeekButton(c.move);
        ExpectWeek(c.start);
        EXPECT_EQ(view.box, DateText(c.start));
        ASSERT_FALSE(view.tables.empty());
        EXPECT_EQ(view.tables.back().StartDate, c.start);
        ShowTab(Tab::Current);
    }
}

TEST_F(NavigationTest, DoubleClickInTheCalendarShowsThePickedDayAndItsWeek) {
    ShowTab(Tab::Weekly);
    nav.OnBoxClicked();
    EXPECT_TRUE(view.calendarVisible);
    nav.OnCalendarDoubleClicked(D(2004, 6, 9));
    ExpectWeek(D(2004, 6, 6));
    EXPECT_EQ(view.box, "6/9/2004");
    EXPECT_FALSE(view.calendarVisible);
    EXPECT_EQ(view.tables.back().StartDate, D(2004, 6, 6));
}

TEST_F(NavigationTest, EnterShowsTheTypedWeekInTheShownView) {
    ShowTab(Tab::Weekly);
    const Date shown = view.tables.back().StartDate;
    TypeSlowly("6/9/2004");
    // Texts on the way were not dates: refused, nothing recomputed for them. The date itself
    // refills with the week held so far.
    EXPECT_EQ(view.tables.back().StartDate, shown);
    nav.OnBoxEnter();
    ExpectWeek(D(2004, 6, 6));
    EXPECT_EQ(view.tables.back().StartDate, D(2004, 6, 6));  // the grid shows the box's week
    EXPECT_EQ(view.box, "6/6/2004");  // and the box its Sunday, where the grid starts
    EXPECT_EQ(nav.BoxDate(), D(2004, 6, 6));
    const std::size_t fills = view.tables.size();
    nav.OnBoxEnter();  // Enter again on the Sunday: the same week, filled once more
    EXPECT_EQ(view.tables.size(), fills + 1);
    EXPECT_EQ(view.box, "6/6/2004");
    nav.OnWeekButton(WeekMove::Next);
    ExpectWeek(D(2004, 6, 13));
    EXPECT_EQ(view.tables.back().StartDate, D(2004, 6, 13));

    // The selector searches from the typed day itself.
    ShowTab(Tab::Selector);
    view.box = "7/1/2004";
    nav.OnBoxTextEdited("7/1/2004");
    nav.OnBoxEnter();
    EXPECT_EQ(engine.findStarts.back(), D(2004, 7, 1));
    EXPECT_EQ(view.selectorLists.back().back(), view.key);
}

TEST_F(NavigationTest, DatesOutsideTheCalendarTableAreRefusedAndTheLastGoodWeekStays) {
    engine.startDates = DateSpan{D(1901, 2, 24), D(2100, 12, 25)};
    ShowTab(Tab::Weekly);
    Type("6/9/2004");
    nav.OnBoxEnter();
    const auto tables = view.tables.size();
    const auto findings = engine.findings;
    EXPECT_EQ(view.calendarRange.first, D(1901, 2, 24));
    EXPECT_EQ(view.calendarRange.last, D(2100, 12, 25));
    for (const char* typed : {"1/1/1850", "2/23/1901", "12/26/2100", "6/9/2200"}) {
        SCOPED_TRACE(typed);
        Type(typed);  // refused at once, with the range
        EXPECT_FALSE(view.boxValid);
        EXPECT_NE(view.status.find("2/24/1901 to 12/25/2100"), std::string::npos) << view.status;
        nav.OnBoxEnter();  // the box goes back to the shown week, the reason stays
        EXPECT_EQ(view.box, "6/6/2004");
        EXPECT_TRUE(view.boxValid);
        EXPECT_NE(view.status.find(typed), std::string::npos) << view.status;
        ExpectWeek(D(2004, 6, 6));
        EXPECT_EQ(view.tables.back().StartDate, D(2004, 6, 6));
    }
    EXPECT_TRUE(view.errors.empty());  // the status line says it: no message boxes
    EXPECT_EQ(engine.findings, findings);

    // The pop-up's day outside the table is refused the same way.
    nav.OnBoxClicked();
    nav.OnCalendarDoubleClicked(D(2101, 1, 3));
    EXPECT_TRUE(view.calendarVisible);
    EXPECT_FALSE(view.boxValid);
    ExpectWeek(D(2004, 6, 6));

    // The first and last weeks are shown; the week buttons stop there with one message.
    Type("12/25/2100");
    nav.OnBoxEnter();
    EXPECT_TRUE(view.boxValid);
    ExpectWeek(D(2100, 12, 19));
    EXPECT_EQ(view.tables.back().StartDate, D(2100, 12, 19));
    const auto shownTables = view.tables.size();
    EXPECT_GT(shownTables, tables);
    nav.OnWeekButton(WeekMove::Next);
    ExpectWeek(D(2100, 12, 19));
    EXPECT_EQ(view.box, "12/19/2100");  // the last week's Sunday, as Enter wrote it
    EXPECT_EQ(view.tables.size(), shownTables);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("12/26/2100"), std::string::npos) << view.errors[0];
}

TEST_F(NavigationTest, ASelectorWithoutADateNeverShowsAnotherPointsResults) {
    ShowTab(Tab::Selector);
    ASSERT_EQ(view.selectorLists.back().back(), "LU5 Chize");
    Type("6/9/22");  // not a date yet
    view.key = "PC6 Neiguan";
    nav.OnPointChosen();
    EXPECT_TRUE(view.selectorLists.back().empty());
    Type("6/9/2004");
    view.key = "LI5 Yangxi";
    nav.OnPointChosen();
    EXPECT_EQ(view.selectorLists.back().back(), "LI5 Yangxi");
}

// The selector's span: that many weeks searched, printed and exported; back to one week,
// the one-week search of old.
TEST_F(NavigationTest, TheSelectorsSpanReachesTheListThePrintAndTheExport) {
    ShowTab(Tab::Selector);
    view.key = "ST36 Zusanli";
    nav.OnSelectorSpan(4);
    ASSERT_FALSE(engine.findDays.empty());
    EXPECT_EQ(engine.findDays.back(), 28);
    EXPECT_EQ(engine.findStarts.back(), D(2004, 6, 13));
    EXPECT_EQ(view.selectorLists.back().back(), "28 days");
    EXPECT_EQ(nav.ShownContent().selectorDays, 28);
    const auto file = nav.ShownCalendar();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName, "ST36 Zusanli 2004-06-13.ics");
    EXPECT_EQ(file->text, "point calendar ST36 Zusanli 6/13/2004 28");

    nav.OnSelectorWeekButton(WeekMove::Next);  // the span stays with the moved week
    EXPECT_EQ(engine.findDays.back(), 28);
    EXPECT_EQ(engine.findStarts.back(), D(2004, 6, 20));

    const std::size_t overs = engine.findDays.size();
    nav.OnSelectorSpan(1);
    EXPECT_EQ(engine.findDays.size(), overs);  // SelectorLines, not the span search
    EXPECT_EQ(view.selectorLists.back().back(), "ST36 Zusanli");
    EXPECT_EQ(nav.ShownContent().selectorDays, 7);
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(NavigationTest, ASelectorSpanPastTheTableIsRefusedAndTheListStays) {
    engine.startDates.last = D(2004, 7, 4);
    Start();
    ShowTab(Tab::Selector);
    const auto shown = view.selectorLists.back();
    const int findings = engine.findings;
    nav.OnSelectorSpan(12);
    EXPECT_EQ(engine.findings, findings);
    EXPECT_EQ(view.selectorLists.back(), shown);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("run past the calendar table"), std::string::npos)
        << view.errors[0];
    nav.OnSelectorSpan(2);  // ends on 26 June: inside
    EXPECT_EQ(engine.findDays.back(), 14);
}

// Export follows the shown tab: the weekly tab's week, nothing from current points.
TEST_F(NavigationTest, ExportGivesTheShownWeekAndNothingForCurrentPoints) {
    EXPECT_FALSE(nav.ShownCalendar());  // current points
    ShowTab(Tab::Weekly);
    nav.OnWeekButton(WeekMove::Next);
    const auto file = nav.ShownCalendar();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->text, "week calendar 6/20/2004");
    EXPECT_EQ(file->fileName, "Heavenly Stem Adopting 2004-06-20.ics");
}

TEST_F(NavigationTest, EarthlyBranchFromAnotherTabHidesTheWeekControlsAndFillsOnce) {
    const int fills = engine.fills;
    nav.OnSelectSystem(System::EarthlyBranch);
    EXPECT_EQ(view.tab, Tab::Weekly);
    EXPECT_FALSE(view.weekButtons);
    EXPECT_FALSE(view.startDateVisible);
    EXPECT_EQ(view.systemCaption, "Earthly Branch Adopting");
    EXPECT_EQ(engine.fills, fills + 1);  // the tab switch's fill is the system's week
    EXPECT_EQ(view.tables.back().TechniqueIndex, 1);

    // Another system shows them again and fills once.
    nav.OnSelectSystem(System::MysteriousTurtle);
    EXPECT_TRUE(view.weekButtons);
    EXPECT_TRUE(view.startDateVisible);
    EXPECT_EQ(engine.fills, fills + 2);
    EXPECT_EQ(view.tables.back().TechniqueIndex, 2);
}

TEST_F(NavigationTest, ComingBackFromAnotherTabShowsTheFirstSystem) {
    nav.OnSelectSystem(System::Soaring);
    ShowTab(Tab::Current);
    ShowTab(Tab::Weekly);
    EXPECT_EQ(nav.TechniqueIndex(), 0);
    EXPECT_EQ(view.tables.back().TechniqueIndex, 0);
    EXPECT_EQ(view.systemCaption, "Heavenly Stem Adopting");
}

TEST_F(NavigationTest, StateNamesTheChosenSystemOrTheViewOfTheShownTab) {
    struct Step {
        const char* name;
        std::function<void()> act;
        System system;
        std::optional<View> view;
        int techniqueIndex;
    };
    const Step steps[] = {
        {"activation on current points", [] {}, System::HeavenlyStem, std::nullopt, 0},
        {"a system chosen", [&] { nav.OnSelectSystem(System::Soaring); }, System::Soaring,
         std::nullopt, 3},
        {"the calendar keeps the system but names its view",
         [&] { ShowTab(Tab::Calendar); }, System::Soaring, View::ChineseCalendar, 5},
        {"back on the weekly tab: the first system", [&] { ShowTab(Tab::Weekly); },
         System::HeavenlyStem, std::nullopt, 0},
        {"the selector searches and leaves the first system",
         [&] {
             nav.OnSelectSystem(System::SonGenerating);
             ShowTab(Tab::Selector);
         },
         System::HeavenlyStem, std::nullopt, 0},
        {"a selector without a date keeps its view code",
         [&] {
             Type("6/9/20");
             ShowTab(Tab::Weekly);
             ShowTab(Tab::Selector);
         },
         System::HeavenlyStem, View::PointSelector, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(nav.ChosenSystem(), step.system);
        EXPECT_EQ(nav.StateView(), step.view);
        EXPECT_EQ(nav.TechniqueIndex(), step.techniqueIndex);
    }
}

TEST_F(NavigationTest, TheBoxIsWrittenFromDatesAndReadOnlyWhereTheUserTyped) {
    ShowTab(Tab::Weekly);
    nav.OnCalendarDoubleClicked(D(2004, 6, 9));
    EXPECT_EQ(nav.BoxDate(), D(2004, 6, 9));
    EXPECT_EQ(view.box, "6/9/2004");
    nav.OnWeekButton(WeekMove::Next);
    EXPECT_EQ(nav.BoxDate(), D(2004, 6, 13));
    EXPECT_EQ(view.box, "6/13/2004");
    // What the widget shows afterwards is not read back: only typing is.
    view.box = "1/1/1990";
    nav.OnWeekButton(WeekMove::Previous);
    EXPECT_EQ(nav.BoxDate(), D(2004, 6, 6));
    Type("7/4/2004");
    EXPECT_EQ(nav.BoxDate(), D(2004, 7, 4));
    Type("7/4/20");
    EXPECT_EQ(nav.BoxDate(), std::nullopt);
    EXPECT_EQ(nav.BoxText(), "7/4/20");
}

TEST_F(NavigationTest, AViewThatHoldsTheStateAtActivationNamesTheCaption) {
    // The caption written at activation is the name of what the box's view left behind.
    nav.Detach();
    FakeView fresh;
    nav.Attach(fresh, engine, Tab::Calendar);
    nav.Load();
    nav.Activate();
    EXPECT_EQ(fresh.systemCaption, "Chinese Calendar Technique");
    EXPECT_EQ(nav.StateView(), View::ChineseCalendar);
}

TEST_F(NavigationTest, ASystemThatIsNotRegisteredChangesNothing) {
    ShowTab(Tab::Weekly);
    const int fills = engine.fills;
    nav.OnSelectSystem(System{42});
    EXPECT_EQ(engine.fills, fills);
    EXPECT_EQ(nav.ChosenSystem(), System::HeavenlyStem);
}

TEST_F(NavigationTest, TabSwitchRestoresTheWeekOfTheBoxAfterOtherViewsMovedIt) {
    ShowTab(Tab::Selector);
    Type("6/9/2004");  // the selector searches from the day itself
    EXPECT_EQ(engine.findStarts.back(), D(2004, 6, 9));
    EXPECT_EQ(nav.StartDate(), D(2004, 6, 9));
    ShowTab(Tab::Calendar);
    EXPECT_EQ(nav.StartDate(), D(2004, 6, 1));  // the shown month
    EXPECT_FALSE(view.startDateVisible);
    ShowTab(Tab::Weekly);
    ExpectWeek(D(2004, 6, 6));
    EXPECT_EQ(view.tables.back().StartDate, D(2004, 6, 6));
}

TEST_F(NavigationTest, SelectorWeekButtonSearchesTwiceWhenTheBoxChanges) {
    ShowTab(Tab::Selector);
    EXPECT_TRUE(view.pointChooserVisible);
    const int findings = engine.findings;
    nav.OnSelectorWeekButton(WeekMove::Next);
    EXPECT_EQ(engine.findings, findings + 2);
    EXPECT_EQ(engine.findStarts.back(), D(2004, 6, 20));
    view.key = "GB41 Zulinqi";
    nav.OnPointChosen();
    EXPECT_EQ(view.selectorLists.back().back(), "GB41 Zulinqi");
}

TEST_F(NavigationTest, CalendarChoosersReadTheMonthNameAndTheYear) {
    ShowTab(Tab::Calendar);
    EXPECT_EQ(engine.calendarMonths.back(), std::make_pair(2004, 6));
    view.month = "February";
    view.year = 2005;
    nav.OnMonthChosen();
    EXPECT_EQ(engine.calendarMonths.back(), std::make_pair(2005, 2));
    const int calendars = engine.calendars;
    view.month = "Smarch";
    nav.OnMonthChosen();
    EXPECT_EQ(engine.calendars, calendars);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("Smarch"), std::string::npos);
    view.month = "February";
    view.year.reset();  // a chooser without entries holds no year
    nav.OnMonthChosen();
    EXPECT_EQ(engine.calendars, calendars);
    ASSERT_EQ(view.errors.size(), 2u);
    EXPECT_NE(view.errors[1].find("year chooser"), std::string::npos);
}

TEST_F(NavigationTest, TextThatIsNoDateRecomputesNothingAndSaysWhy) {
    ShowTab(Tab::Weekly);
    const Date start = nav.StartDate();
    const auto tables = view.tables.size();
    Type("13/45/2004");
    EXPECT_FALSE(view.boxValid);
    EXPECT_NE(view.status.find("13/45/2004"), std::string::npos);
    nav.OnBoxEnter();
    ShowTab(Tab::Selector);  // the selector needs the box's date
    const int findings = engine.findings;
    EXPECT_EQ(view.tables.size(), tables);
    EXPECT_EQ(nav.StartDate(), start);
    EXPECT_TRUE(view.errors.empty());  // the status line says it, no message box
    Type("13/45/2004");                // the same text again changes nothing
    EXPECT_EQ(engine.findings, findings);
    Type("6/9/2004");
    EXPECT_TRUE(view.boxValid);
    EXPECT_EQ(engine.findStarts.back(), D(2004, 6, 9));
}

TEST_F(NavigationTest, ASecondFailureOfTheBoxHandlingIsReportedOnceAndTheViewStays) {
    ShowTab(Tab::Weekly);
    const auto tables = view.tables.size();
    engine.failFill = [](Date, Date, int) { throw RangeError("no lunar date for 1/1/2102"); };
    const int fills = engine.fills;
    nav.OnWeekButton(WeekMove::Next);
    EXPECT_EQ(engine.fills, fills + 2);  // the box handling tries twice
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("no lunar date for 1/1/2102"), std::string::npos);
    EXPECT_EQ(view.tables.size(), tables);
}

TEST_F(NavigationTest, FillRecoveryMovesTheBoxToTheWeekEndingOnEndDate) {
    ShowTab(Tab::Weekly);
    const Date bad = D(2004, 6, 20);
    const Date recovery = D(2004, 6, 21);
    engine.failFill = [&](Date s, Date, int) {
        if (s == bad) throw FillError("no lunar date for 6/20/2004", recovery);
    };
    nav.OnWeekButton(WeekMove::Next);
    // The recovery writes the box first (its own handling refills from the old start and
    // fails the same way, recovering inside), then fills from the recovery day.
    EXPECT_EQ(view.box, "6/21/2004");
    EXPECT_EQ(nav.StartDate(), recovery);
    EXPECT_EQ(view.tables.back().StartDate, recovery);
    EXPECT_TRUE(view.errors.empty());
}

TEST_F(NavigationTest, AboutRoundTripKeepsTheDisplayedWeek) {
    ShowTab(Tab::Weekly);
    Type("6/9/2004");
    nav.OnBoxEnter();
    nav.OnSelectSystem(System::MysteriousTurtle);
    ShowTab(Tab::Weekly);

    nav.Detach();
    FakeView fresh;
    nav.Attach(fresh, engine, Tab::Current);
    nav.Load();
    nav.Activate();
    EXPECT_EQ(fresh.tab, Tab::Current);
    EXPECT_EQ(fresh.box, "6/6/2004");
    EXPECT_FALSE(fresh.currents.empty());
    fresh.tab = Tab::Weekly;
    nav.OnTabSwitched(Tab::Weekly);
    ASSERT_FALSE(fresh.tables.empty());
    EXPECT_EQ(fresh.tables.back().StartDate, D(2004, 6, 6));
    EXPECT_EQ(fresh.tables.back().TechniqueIndex, 0);
}

TEST_F(NavigationTest, ActivationFailureIsThrownForTheShellToReport) {
    nav.Detach();
    FakeView fresh;
    struct Failing : FakeEngine {
        CurrentPointsResult CurrentPoints(const LocalDateTime&) override {
            throw DataError("table Tec: 2 rows, 7 needed");
        }
    } failing;
    nav.Attach(fresh, failing, Tab::Current);
    nav.Load();
    EXPECT_THROW(nav.Activate(), Error);
    EXPECT_TRUE(fresh.errors.empty());
}

// --- the clock -------------------------------------------------------------------------

TEST_F(NavigationTest, DayColumnTablesGetTheirDaysSolarTerms) {
    ShowTab(Tab::Weekly);
    Type("2/4/2004");
    nav.OnBoxEnter();  // the week of Sunday 1 February 2004
    ASSERT_FALSE(view.dayTerms.empty());
    EXPECT_EQ(view.dayTerms.back(),
              (std::vector<std::string>{"", "", "", "Start of Spring (Lichun)", "", "", ""}));
    // The channel table has no day columns to name them under.
    const std::size_t sent = view.dayTerms.size();
    nav.OnSelectSystem(System::EarthlyBranch);
    EXPECT_EQ(view.dayTerms.size(), sent);
}

TEST(StepMonth, MovesAcrossYearsAndStopsAtTheEndsOfTheTable) {
    const MonthSpan span{{1900, 1}, {2100, 12}};
    struct Case {
        YearMonth from;
        int delta;
        std::optional<YearMonth> to;
    };
    const Case cases[] = {
        {{2004, 6}, 1, YearMonth{2004, 7}},    {{2004, 12}, 1, YearMonth{2005, 1}},
        {{2005, 1}, -1, YearMonth{2004, 12}},  {{2004, 6}, -18, YearMonth{2002, 12}},
        {{1900, 2}, -1, YearMonth{1900, 1}},   {{1900, 1}, -1, std::nullopt},
        {{2100, 12}, 1, std::nullopt},         {{2100, 11}, 1, YearMonth{2100, 12}},
        {{1, 1}, -1, std::nullopt},            {{0, 1}, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.year) + "-" + std::to_string(c.from.month) + " by " +
                     std::to_string(c.delta));
        EXPECT_EQ(StepMonth(c.from, c.delta, span), c.to);
    }
}

TEST_F(NavigationTest, MonthButtonsStepTheChoosersAndShowTheMonth) {
    ShowTab(Tab::Calendar);  // the choosers hold June 2004 from activation
    struct Case {
        const char* name;
        const char* month;  // the choosers before the button
        int year;
        MonthMove move;
        std::pair<int, int> shown;  // (year, month) asked of the core
        std::pair<bool, bool> steps;
    };
    const Case cases[] = {
        {"next", "June", 2004, MonthMove::Next, {2004, 7}, {true, true}},
        {"next across the year", "December", 2004, MonthMove::Next, {2005, 1}, {true, true}},
        {"previous across the year", "January", 2005, MonthMove::Previous, {2004, 12},
         {true, true}},
        {"to the table's first month", "February", 1900, MonthMove::Previous, {1900, 1},
         {false, true}},
        {"to its last", "November", 2100, MonthMove::Next, {2100, 12}, {true, false}},
        {"today", "March", 1950, MonthMove::Today, {2004, 6}, {true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.month = c.month;
        view.year = c.year;
        const int before = engine.calendars;
        nav.OnMonthStep(c.move);
        EXPECT_EQ(engine.calendars, before + 1);
        EXPECT_EQ(engine.calendarMonths.back(), c.shown);
        EXPECT_EQ(view.year, c.shown.first);
        EXPECT_EQ(view.month, engine.MonthNames()[c.shown.second]);
        EXPECT_EQ(view.monthSteps, c.steps);
        EXPECT_EQ(nav.StartDate(), D(c.shown.first, c.shown.second, 1));
    }
    // At an end the button does nothing, even if pressed.
    view.month = "January";
    view.year = 1900;
    const int before = engine.calendars;
    nav.OnMonthStep(MonthMove::Previous);
    EXPECT_EQ(engine.calendars, before);
    EXPECT_EQ(view.month, "January");
    EXPECT_TRUE(view.errors.empty());
    // Choosers that name no month are reported, not stepped from.
    view.month = "Smarch";
    nav.OnMonthStep(MonthMove::Next);
    EXPECT_EQ(engine.calendars, before);
    ASSERT_EQ(view.errors.size(), 1u);
    EXPECT_NE(view.errors[0].find("Smarch"), std::string::npos);
}

TEST_F(NavigationTest, TheGridsMarksFollowTheClockAndChangeOnlyWhenThePeriodDoes) {
    ShowTab(Tab::Weekly);  // the week of Wednesday 16 June 2004, 10:30
    ASSERT_FALSE(view.weekMarks.empty());
    EXPECT_EQ(view.weekMarks.back(), (WeekMarks{4, 6}));
    const std::size_t sent = view.weekMarks.size();
    nav.OnTick(At(2004, 6, 16, 10, 59, 59));
    EXPECT_EQ(view.weekMarks.size(), sent);  // the same period: nothing sent
    nav.OnTick(At(2004, 6, 16, 11, 0, 0));
    ASSERT_EQ(view.weekMarks.size(), sent + 1);
    EXPECT_EQ(view.weekMarks.back(), (WeekMarks{4, 7}));
    nav.OnTick(At(2004, 6, 19, 23, 0, 0));  // Saturday evening: tomorrow's Zi period
    EXPECT_EQ(view.weekMarks.back(), (WeekMarks{7, 1}));
    nav.OnTick(At(2004, 6, 20, 0, 0, 0));  // a new week has begun; the shown one stays
    EXPECT_EQ(view.weekMarks.back(), WeekMarks{});
    // A week shown anew is marked at once.
    clock.Set(At(2004, 6, 20, 0, 0, 0));
    nav.OnWeekButton(WeekMove::Current);
    EXPECT_EQ(view.weekMarks.back(), (WeekMarks{1, 1}));
}

TEST_F(NavigationTest, TheCalendarMarksTodayAndMovesTheMarkAtMidnight) {
    ShowTab(Tab::Calendar);  // June 2004 from activation; today is Wednesday the 16th
    // June 2004 begins on a Tuesday: the 16th stands in the third week, Wednesday's column.
    ASSERT_FALSE(view.todayMarks.empty());
    EXPECT_EQ(view.todayMarks.back(), (MonthGridCell{3, 4}));
    view.month = "June";
    view.year = 2004;
    nav.OnMonthStep(MonthMove::Next);
    EXPECT_EQ(view.todayMarks.back(), std::nullopt);  // July holds no today
    nav.OnMonthStep(MonthMove::Today);
    EXPECT_EQ(view.todayMarks.back(), (MonthGridCell{3, 4}));
    const std::size_t sent = view.todayMarks.size();
    nav.OnTick(At(2004, 6, 16, 23, 59, 59));
    EXPECT_EQ(view.todayMarks.size(), sent);  // the same day: nothing sent
    nav.OnTick(At(2004, 6, 17, 0, 0, 0));
    EXPECT_EQ(view.todayMarks.back(), (MonthGridCell{3, 5}));
}

TEST_F(NavigationTest, TheSelectorMarksTheNextOpeningAndMovesOnWithTheClock) {
    // The one result line stands for Tuesday's and Thursday's 11:00 to 12:59.
    engine.findSpans = [](Date start) {
        // The tests run in UTC: the instants are the readings.
        auto at = [](TimeSpan s) {
            s.startAt = AsSeconds(s.start);
            s.endAt = AsSeconds(s.end);
            return s;
        };
        return std::vector<TimeSpan>{at(SpanOfPeriod(start + days{2}, 7, 0)),
                                     at(SpanOfPeriod(start + days{4}, 7, 0))};
    };
    ShowTab(Tab::Selector);  // the week from Sunday 13 June; now Wednesday 10:30
    ASSERT_FALSE(view.selectorMarks.empty());
    EXPECT_EQ(view.selectorMarks.back(), std::vector<std::size_t>{1});
    const std::size_t sent = view.selectorMarks.size();
    nav.OnTick(At(2004, 6, 17, 12, 59, 59));  // Thursday's opening in progress
    EXPECT_EQ(view.selectorMarks.size(), sent);
    nav.OnTick(At(2004, 6, 17, 13, 0, 0));  // over: nothing of the week is left
    EXPECT_EQ(view.selectorMarks.back(), std::vector<std::size_t>{});
    // The previous week lies wholly behind now.
    nav.OnSelectorWeekButton(WeekMove::Previous);
    EXPECT_EQ(view.selectorMarks.back(), std::vector<std::size_t>{});
}

TEST_F(NavigationTest, TimerRefreshesTheCurrentPointsOncePerQualifyingSecond) {
    struct Case {
        LocalDateTime tick;
        int daylightOffset;
        bool refresh;
    };
    const Case cases[] = {
        {At(2004, 6, 16, 11, 0, 0), 0, true},   {At(2004, 6, 16, 11, 24, 0), 0, true},
        {At(2004, 6, 16, 12, 12, 0), 0, true},  {At(2004, 6, 16, 11, 0, 1), 0, false},
        {At(2004, 6, 16, 12, 0, 0), 0, false},  {At(2004, 6, 16, 12, 0, 0), -1, true},
        {At(2004, 6, 16, 11, 12, 0), -1, true}, {At(2004, 6, 16, 11, 0, 0), -1, false},
        {At(2004, 6, 16, 23, 0, 0), 0, true},   {At(2004, 6, 16, 0, 0, 0), -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tick.hour) + ":" + std::to_string(c.tick.minute) + ":" +
                     std::to_string(c.tick.second) + " offset " + std::to_string(c.daylightOffset));
        engine.daylightOffset = c.daylightOffset;
        ShowTab(Tab::Weekly);
        ShowTab(Tab::Current);  // computes the offset of the current week
        ASSERT_EQ(nav.DaylightOffset(), c.daylightOffset);
        nav.OnTick(SecondBefore(c.tick));
        clock.Set(c.tick);
        const int runs = engine.currentPoints;
        nav.OnTick(c.tick);
        nav.OnTick(c.tick);  // a second tick within the same second
        EXPECT_EQ(engine.currentPoints - runs, c.refresh ? 1 : 0);
        char clockText[16];  // 24 hours: "23:00:00", "0:00:00"
        std::snprintf(clockText, sizeof clockText, "%d:%02d:%02d", c.tick.hour, c.tick.minute,
                      c.tick.second);
        EXPECT_EQ(view.clock, clockText);
    }
}

TEST_F(NavigationTest, LateTickStillRefreshesOnce) {
    nav.OnTick(At(2004, 6, 16, 11, 23, 59));
    const int runs = engine.currentPoints;
    nav.OnTick(At(2004, 6, 16, 11, 24, 2));  // 11:24:00 passed unseen
    EXPECT_EQ(engine.currentPoints, runs + 1);
    nav.OnTick(At(2004, 6, 16, 11, 24, 3));
    EXPECT_EQ(engine.currentPoints, runs + 1);
}

TEST_F(NavigationTest, TimerOnlyWritesTheClockOnOtherTabs) {
    ShowTab(Tab::Weekly);
    const int runs = engine.currentPoints;
    const auto tables = view.tables.size();
    nav.OnTick(At(2004, 6, 16, 11, 0, 0));
    EXPECT_EQ(view.clock, "11:00:00");
    EXPECT_EQ(engine.currentPoints, runs);
    EXPECT_EQ(view.tables.size(), tables);
}

TEST(RefreshRule, LooksAtEveryMinuteOfAGapAndNothingBeforeIt) {
    const LocalDateTime prev = At(2004, 6, 16, 11, 0, 0);
    const LocalDateTime same = At(2004, 6, 16, 11, 0, 0);
    EXPECT_FALSE(RefreshDueSince(&prev, same, 0));  // already handled
    const LocalDateTime after = At(2004, 6, 16, 11, 23, 59);
    EXPECT_FALSE(RefreshDueSince(&prev, after, 0));
    const LocalDateTime overnight = At(2004, 6, 17, 9, 0, 30);  // a suspended machine
    EXPECT_TRUE(RefreshDueSince(&prev, overnight, 0));
    const LocalDateTime back = At(2004, 6, 16, 10, 0, 0);  // the clock was set back
    EXPECT_FALSE(RefreshDueSince(&prev, back, 0));
    EXPECT_TRUE(RefreshDueSince(nullptr, At(2004, 6, 16, 10, 36, 0), 0));
}

}  // namespace
}  // namespace orv::app::test
