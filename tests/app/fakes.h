/*
 * Implements the clock, message, display mode, view and engine interfaces in memory, so that tests
 * can drive the controller without a window or the real core. Data flows both ways through public
 * fields: a test sets what the controller will read, such as the box's neighbours key, month and
 * year, calls a controller handler, then looks at what was stored or counted. No fake calls back
 * into the controller, so a change to a field has no effect until a handler runs. The engine
 * derives its results from its arguments, which lets a test recognise the request in the answer.
 */
#pragma once
// Stand-ins for the clock, the main window and the core, recording what the navigation
// controller does to them.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date.h"
#include "clock.h"
#include "messages.h"
#include "navigation.h"
#include "navigation_view.h"
#include "platform/display_modes.h"
#include "view_engine.h"

namespace orv::app::test {

// Keeps the texts the program would show in message boxes.
class RecordedMessages : public Messages {
  public:
    void Error(const std::string& text) override { errors.push_back(text); }
    void Information(const std::string& text) override { notes.push_back(text); }
    std::vector<std::string> errors, notes;
};

// Time stands still until Set is called, so a test decides exactly what the next Now() reads.
class FakeClock : public Clock {
  public:
    explicit FakeClock(LocalDateTime now) : now_(now) {}
    ClockReading Now() const override { return {now_, 0}; }
    void Set(LocalDateTime now) { now_ = now; }

  private:
    LocalDateTime now_;
};

// Display modes by index; Switch accepts only the indices in `accepted` and makes the
// accepted one current.
class FakeModes : public DisplayModes {
  public:
    // With the default current of -1, Mode() finds no entry and Current() is empty until Switch
    // succeeds or SetCurrent names a valid index.
    FakeModes(std::vector<DisplayMode> modes, std::vector<int> accepted, int current = -1)
        : modes_(std::move(modes)), accepted_(std::move(accepted)), current_(current) {}
    std::optional<DisplayMode> Mode(int i) override {
        if (i < 0 || i >= static_cast<int>(modes_.size())) return std::nullopt;
        return modes_[i];
    }
    bool Switch(int i) override {
        // Recorded before the check, so tried also holds the refused indices, in the order of the
        // attempts.
        tried.push_back(i);
        if (std::find(accepted_.begin(), accepted_.end(), i) == accepted_.end()) return false;
        current_ = i;
        return true;
    }
    std::optional<DisplayMode> Current() override { return Mode(current_); }
    int CurrentIndex() const { return current_; }
    // Changes the mode directly: accepted_ is not consulted and nothing is added to tried.
    void SetCurrent(int i) { current_ = i; }
    std::vector<int> tried;

  private:
    std::vector<DisplayMode> modes_;
    std::vector<int> accepted_;
    int current_;
};

// The time defaults to 10:30:00, so At(2004, 6, 16) is half past ten in the morning of 16 June
// 2004.
inline LocalDateTime At(int y, int mo, int d, int h = 10, int mi = 30, int s = 0) {
    return LocalDateTime{MakeDate(y, mo, d), h, mi, s};
}

// Plain fields keep only the last value set, while the vectors gain an entry per call. A test can
// therefore compare a vector's size before and after an event to prove that something was, or was
// not, sent again.
struct FakeView : NavigationView {
    Tab tab = Tab::Current;
    std::string box;
    bool startDateVisible = true;
    bool boxValid = true;
    std::string status;
    bool calendarVisible = false;
    Date calendarDate{};
    DateSpan calendarRange{};
    bool daylightLabel = false;
    bool weekButtons = true;
    std::string systemCaption;
    std::vector<WeekTable> tables;
    std::string clock;
    std::vector<CurrentPointsView> currents;
    bool pointChooserVisible = false;
    std::string key = "LU5 Chize";
    std::vector<std::vector<std::string>> selectorLists;
    // The month and year choosers work in both directions: the setters overwrite these fields and
    // the getters return them, so a test may assign them as a user's choice. Resetting year stands
    // for a chooser that holds none.
    std::string month = "June";
    std::optional<int> year = 2004;
    std::vector<MonthView> months;
    std::vector<WeekMarks> weekMarks;
    std::vector<std::vector<std::string>> dayTerms;
    std::vector<std::vector<std::size_t>> selectorMarks;
    std::pair<bool, bool> monthSteps{true, true};
    std::vector<std::string> errors;

    void ShowTab(Tab t) override { tab = t; }
    void SetBoxText(const std::string& t) override { box = t; }
    void SetStartDateVisible(bool v) override { startDateVisible = v; }
    void SetBoxValidity(bool valid, const std::string& s) override {
        // The status is replaced on valid calls too, so a reason may remain beside a box that is
        // valid again.
        boxValid = valid;
        status = s;
    }
    void SetCalendarVisible(bool v) override { calendarVisible = v; }
    void SetCalendarDate(Date d) override { calendarDate = d; }
    void SetCalendarRange(Date first, Date last) override { calendarRange = {first, last}; }
    void SetDaylightLabelVisible(bool v) override { daylightLabel = v; }
    void SetWeekButtonsVisible(bool v) override { weekButtons = v; }
    void SetSystemCaption(const std::string& t) override { systemCaption = t; }
    void ShowWeekTable(const WeekTable& t) override { tables.push_back(t); }
    void MarkWeek(const WeekMarks& m) override { weekMarks.push_back(m); }
    void ShowDayTerms(const std::vector<std::string>& labels) override { dayTerms.push_back(labels); }
    void SetClockText(const std::string& t) override { clock = t; }
    void ShowCurrentPoints(const CurrentPointsView& v) override { currents.push_back(v); }
    void SetPointChooserVisible(bool v) override { pointChooserVisible = v; }
    std::string PointKey() const override { return key; }
    void ShowSelectorItems(const std::vector<std::string>& items) override {
        selectorLists.push_back(items);
    }
    void MarkSelectorItems(const std::vector<std::size_t>& items) override {
        selectorMarks.push_back(items);
    }
    std::string MonthChooserText() const override { return month; }
    std::optional<int> ChosenYear() const override { return year; }
    void SetMonthChooserText(const std::string& t) override { month = t; }
    void SetChosenYear(int y) override { year = y; }
    void ShowMonth(const MonthView& m) override { months.push_back(m); }
    // An entry of nullopt records a call that cleared the mark, which differs from no new entry at
    // all.
    std::vector<std::optional<MonthGridCell>> todayMarks;
    void MarkMonthDay(std::optional<MonthGridCell> cell) override { todayMarks.push_back(cell); }
    void SetMonthStepsEnabled(bool previous, bool next) override { monthSteps = {previous, next}; }
    void ShowError(const std::string& m) override { errors.push_back(m); }
};

// Builds plain results from its inputs, so that a test sees which week, system and moment
// each routine was asked for. failFill, when set, may throw for a fill.
struct FakeEngine : ViewEngine {
    // findings counts both kinds of selector search, and findStarts likewise; findDays grows only
    // for the searches over a span, so its indices need not line up with findStarts.
    int fills = 0, currentPoints = 0, findings = 0, calendars = 0;
    std::vector<Date> findStarts;
    std::vector<int> findDays;  // of SelectorLinesOver
    std::vector<std::pair<int, int>> calendarMonths;  // (year, month)
    int daylightOffset = 0;
    std::function<void(Date start, Date end, int technique)> failFill;
    DateSpan startDates{MakeDate(1901, 2, 24), MakeDate(2100, 12, 25)};
    MonthSpan monthSpan{{1900, 1}, {2100, 12}};
    // The spans the selector's one result line stands for, from the searched start date.
    std::function<std::vector<TimeSpan>(Date start)> findSpans;

    // The core's recovery over the fake fill: once, from the start the failure names.
    FillOutcome FillWithRecovery(Date s, Date e, System system) override {
        // Only FillError leads to a retry; any other exception from failFill passes straight to
        // the caller.
        try {
            return {Fill(s, e, system), std::nullopt, {}};
        } catch (const FillError& failure) {
            // A retry from the same start would ask for the same fill again, so the failure is
            // passed on instead.
            if (failure.recoveryStart() == s) throw;
            // The end stays as it was, so the recovered table is shorter: 20 to 26 June with
            // recovery on the 21st gives the six days from 21 to 26 June. A failure of this second
            // fill is not caught here.
            return {Fill(failure.recoveryStart(), e, system), failure.recoveryStart(),
                    failure.what()};
        }
    }
    WeekTable Fill(Date s, Date e, System system) {
        // Counted before failFill can throw, so a failed attempt counts as well and a recovered
        // fill adds two.
        ++fills;
        if (failFill) failFill(s, e, StoredNumber(system));
        WeekTable w;
        w.StartDate = s;
        w.EndDate = e;
        w.TechniqueIndex = StoredNumber(system);
        w.week.system = system;
        // Days with their twelve periods, so that the marks of the moment can be found.
        for (Date d = s; d <= e; d += std::chrono::days{1}) {
            WeekDay day;
            day.date = d;
            for (int p = 1; p <= 12; ++p) {
                Opening o;
                o.date = d;
                o.period = p;
                // The offset changes sign and is multiplied by 60: a daylightOffset of -1 passes
                // 60, and 0 passes 0.
                o.span = SpanOfPeriod(d, p, -60 * daylightOffset);
                day.openings.push_back(o);
            }
            w.week.days.push_back(std::move(day));
        }
        w.DaylightOffset = daylightOffset;
        w.daylightLabelVisible = daylightOffset != 0;
        return w;
    }
    CurrentPointsResult CurrentPoints(const LocalDateTime& now) override {
        ++currentPoints;
        CurrentPointsResult r;
        r.view.time = ClockTimeText(now.hour, now.minute, now.second);
        // The week is the one around the given date: Wednesday 16 June 2004 gives Sunday 13 June
        // to Saturday 19 June.
        r.view.StartDate = SundayOf(now.date);
        r.view.EndDate = r.view.StartDate + std::chrono::days{6};
        r.view.year = YearOf(now.date);
        r.view.month = MonthOf(now.date);
        r.view.items = {" "};
        r.DaylightOffset = daylightOffset;
        return r;
    }
    SelectorResult SelectorLines(Date s, const std::string& key) override {
        ++findings;
        findStarts.push_back(s);
        // Lines and spans run in parallel: index 0 is the blank line without spans, index 1 the
        // key's line, which findSpans fills below.
        SelectorResult r{{" ", key}, {{}, {}}, daylightOffset};
        if (findSpans) r.spans[1] = findSpans(s);
        return r;
    }
    SelectorResult SelectorLinesOver(Date s, int days, const std::string& key) override {
        ++findings;
        findStarts.push_back(s);
        findDays.push_back(days);
        // The third line shows which search ran: 28 days ends the list with "28 days", whereas
        // SelectorLines ends it with the key. No spans are given here.
        return {{" ", key, std::to_string(days) + " days"}, {}, daylightOffset};
    }
    std::string WeekCalendar(const WeekTable& week) override {
        return "week calendar " + DateText(week.StartDate);
    }
    std::string PointCalendar(Date s, int days, const std::string& key) override {
        return "point calendar " + key + " " + DateText(s) + " " + std::to_string(days);
    }
    MonthView ChineseCalendar(int year, int month) override {
        ++calendars;
        calendarMonths.emplace_back(year, month);
        MonthView v;
        v.StartDate = MakeDate(year, month, 1);
        return v;
    }
    DateSpan StartDates() const override { return startDates; }
    // The fake's one term: Lichun on 4 February of every year.
    std::vector<std::string> DayTerms(Date first, Date last) override {
        std::vector<std::string> labels;
        // Days without a term still get an empty label, so that positions match days: for the week
        // from Sunday 1 February 2004 the term stands at index 3.
        for (Date d = first; d <= last; d += std::chrono::days{1})
            labels.push_back(MonthOf(d) == 2 && DayOf(d) == 4 ? "Start of Spring (Lichun)" : "");
        return labels;
    }
    MonthSpan CalendarMonths() const override { return monthSpan; }
    std::vector<SystemChoice> SystemChoices() const override {
        std::vector<SystemChoice> choices;
        for (const SystemInfo& info : Systems()) choices.push_back({info.system, info.defaultName});
        return choices;
    }
    std::string ViewName(View v) const override {
        switch (v) {
            case View::ChineseCalendar: return "Chinese Calendar";
            case View::CurrentPoints: return "Current Open Points";
            // Leaves the switch for the empty name returned below.
            case View::PointSelector: break;
        }
        return {};
    }
    std::array<std::string, 13> MonthNames() const override {
        // The empty first entry lets a month number serve as the index: 6 gives "June".
        return {"",     "January", "February",  "March",   "April",    "May",     "June",
                "July", "August",  "September", "October", "November", "December"};
    }
};

}  // namespace orv::app::test
