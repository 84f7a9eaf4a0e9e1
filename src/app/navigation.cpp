#include "navigation.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "common/error.h"
#include "common/input_text.h"
#include "view_settings.h"
#include "views/point_selector.h"
#include "views/week_marks.h"

namespace orv::app {

using std::chrono::days;

int WeekdayNumber(Date d) {
    return static_cast<int>(std::chrono::weekday{d}.c_encoding()) + 1;
}

Date SundayOf(Date d) {
    return d - days{WeekdayNumber(d) - 1};
}

std::optional<YearMonth> StepMonth(YearMonth m, int delta, const MonthSpan& span) {
    // Months counted from year 0: m.year * 12 + (m.month - 1), then back.
    const long long n = m.year * 12LL + (m.month - 1) + delta;
    const YearMonth stepped{static_cast<int>(n / 12), static_cast<int>(n % 12) + 1};
    if (n < 0 || !span.Holds(stepped)) return std::nullopt;
    return stepped;
}

namespace {

std::string InvalidBoxStatus(const std::string& text) {
    return QuotedInput(text) + " is not a date: type month/day/year, e.g. 6/9/2004";
}

std::string OutOfTableStatus(const std::string& text, const DateSpan& span) {
    return QuotedInput(text) + " is outside the calendar table: pick a date from " +
           DateText(span.first) + " to " + DateText(span.last);
}

// The leading number of a chooser text (" 2026" or "2026"); 0 when there is none.
int LeadingYear(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int year = 0;
    std::size_t digits = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && digits < 5;
         ++i, ++digits) {
        year = year * 10 + (text[i] - '0');
    }
    return digits == 0 ? 0 : year;
}

}  // namespace

// --- set-up --------------------------------------------------------------------------

void Navigation::Attach(NavigationView& view, ViewEngine& engine, Tab shownTab) {
    view_ = &view;
    engine_ = &engine;
    systems_ = engine.SystemChoices();
    if (systems_.empty()) throw DataError("No point system is registered.");
    span_ = engine.StartDates();
    months_ = engine.CalendarMonths();
    view.SetCalendarRange(span_.first, span_.last);
    monthNames_ = engine.MonthNames();
    shownTab_ = shownTab;
    boxText_.clear();  // the new window's box is empty
    boxDate_.reset();
    lastTick_.reset();
    nextRefresh_.reset();
    shownWeek_.reset();
    shownCurrent_.reset();
    shownMonth_.reset();
    shownSelector_.clear();
    shownSelectorSpans_.clear();
    weekMarks_.reset();
    nextItems_.reset();
}

void Navigation::Detach() {
    view_ = nullptr;
    engine_ = nullptr;
}

Date Navigation::Today() const {
    return Now().date;
}

namespace {
const UtcOffsetSource& SystemZone() {
    static const std::unique_ptr<UtcOffsetSource> zone = MakeSystemUtcOffsetSource();
    return *zone;
}
}  // namespace

LocalDateTime Navigation::InViewZone(const ClockReading& reading) const {
    const auto zone = engine_ ? engine_->ViewZone() : nullptr;
    if (!zone) return reading.local;
    return UtcToClock(reading.instant ? *reading.instant : ClockToUtc(reading.local, SystemZone()),
                      *zone);
}

std::chrono::sys_seconds Navigation::InstantOf(const LocalDateTime& now) const {
    const auto zone = engine_ ? engine_->ViewZone() : nullptr;
    return ClockToUtc(now, zone ? *zone : SystemZone());
}

bool Navigation::Registered(System system) const {
    return std::any_of(systems_.begin(), systems_.end(),
                       [system](const SystemChoice& c) { return c.system == system; });
}

System Navigation::FirstSystem() const {
    return systems_.front().system;
}

std::string Navigation::SystemCaption(System system) const {
    for (const SystemChoice& c : systems_) {
        if (c.system == system) return c.name;
    }
    return {};
}

std::string Navigation::StateName() const {
    if (!stateView_) return SystemCaption(system_);
    return engine_ ? engine_->ViewName(*stateView_) : std::string();
}

int Navigation::TechniqueIndex() const {
    return stateView_ ? StoredNumber(*stateView_) : StoredNumber(system_);
}

void Navigation::Load() {
    if (!startSet_) {
        start_ = Today();
        startSet_ = true;
    }
    start_ = SundayOf(start_);
    end_ = start_ + days{6};
}

void Navigation::Activate() {
    activating_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{activating_};

    const LocalDateTime now = Now();
    system_ = FirstSystem();
    stateView_.reset();
    view_->SetCalendarDate(now.date);
    boxText_.clear();
    boxDate_.reset();
    WriteBox(start_);
    view_->SetYearChooserText(" " + std::to_string(YearOf(now.date)));
    view_->SetMonthChooserText(monthNames_[MonthOf(now.date)]);
    // The view the box ran may have moved the week; the box's date takes it back.
    if (boxDate_) start_ = *boxDate_;
    view_->SetSystemCaption(StateName() + " Technique");
    view_->SetStartDateVisible(true);
    if (shownTab_ == Tab::Current) RunCurrentPoints();
    if (shownTab_ == Tab::Selector) RunFindingPoints();
}

// --- failures ------------------------------------------------------------------------

template <class F>
void Navigation::Guarded(F&& step) {
    if (view_ == nullptr) return;
    if (depth_++ == 0) lastReported_.clear();
    try {
        step();
    } catch (const std::exception& e) {
        if (activating_) {
            --depth_;
            throw;
        }
        Report(e.what());
    }
    --depth_;
}

void Navigation::Report(const std::string& message) {
    if (message == lastReported_) return;  // one message per cause and event
    lastReported_ = message;
    view_->ShowError(message);
}

std::optional<Date> Navigation::UsableBoxDate() {
    const std::optional<Date> date = boxDate_;
    if (!date) {
        view_->SetBoxValidity(false, InvalidBoxStatus(boxText_));
    } else if (!span_.Holds(*date)) {
        // Refused before any view tries it: no view can show it, and none shall half-try.
        view_->SetBoxValidity(false, OutOfTableStatus(boxText_, span_));
        return std::nullopt;
    }
    return date;
}

// --- the start-date box ----------------------------------------------------------------

void Navigation::WriteBox(Date date) {
    const std::string text = DateText(date);
    if (text == boxText_) return;  // an unchanged text is no change
    boxText_ = text;
    boxDate_ = date;
    view_->SetBoxText(text);
    BoxChanged();
}

void Navigation::BoxChanged() {
    const auto date = UsableBoxDate();
    if (!date) return;
    view_->SetBoxValidity(true, "");
    // One retry, as the box handling always had; a second failure is reported.
    for (int attempt = 1;; ++attempt) {
        try {
            DispatchFromBox();
            return;
        } catch (const std::exception& e) {
            if (attempt < 2) continue;
            if (activating_) throw;
            Report("The view for the start date " + boxText_ + " could not be shown: " + e.what());
            return;
        }
    }
}

void Navigation::OnBoxTextEdited(const std::string& text) {
    if (text == boxText_) return;
    Guarded([&] {
        boxText_ = text;
        boxDate_ = ParseDateText(text);  // the one place the box's text is read
        BoxChanged();
    });
}

void Navigation::OnBoxClicked() {
    if (view_) view_->SetCalendarVisible(true);
}

void Navigation::OnBoxEnter() {
    Guarded([&] {
        view_->SetCalendarVisible(false);
        const auto date = UsableBoxDate();
        if (!date) {
            if (boxDate_ && !span_.Holds(*boxDate_)) {
                // The box goes back to the week that is shown; the reason stays in sight.
                const std::string why = OutOfTableStatus(boxText_, span_);
                WriteBox(start_);
                view_->SetBoxValidity(true, why);
            }
            return;
        }
        // The typed week is shown at once in the view that has the box.
        start_ = SundayOf(*date);
        end_ = start_ + days{6};
        if (shownTab_ == Tab::Weekly) RunFillingForm();
        if (shownTab_ == Tab::Selector) RunFindingPoints();
    });
}

void Navigation::OnCalendarDoubleClicked(Date date) {
    if (view_ != nullptr && !span_.Holds(date)) {
        view_->SetBoxValidity(false, OutOfTableStatus(DateText(date), span_));
        return;
    }
    Guarded([&] {
        start_ = SundayOf(date);
        end_ = start_ + days{6};
        WriteBox(date);  // the picked day itself, not its Sunday
        view_->SetCalendarVisible(false);
    });
}

// --- tabs and systems ------------------------------------------------------------------

void Navigation::SelectTab(Tab tab) {
    if (tab == shownTab_) return;
    shownTab_ = tab;
    view_->ShowTab(tab);
    TabSwitch();
}

void Navigation::OnTabSwitched(Tab tab) {
    if (tab == shownTab_) return;  // selected from code: already handled
    Guarded([&] {
        shownTab_ = tab;
        TabSwitch();
    });
}

void Navigation::ShowSystemControls(System system) {
    // A channel table is the same every week: nothing to move.
    const bool shown = InfoOf(system).grid != GridKind::ChannelTable;
    view_->SetWeekButtonsVisible(shown);
    view_->SetStartDateVisible(shown);
}

void Navigation::TabSwitch() {
    const auto box = UsableBoxDate();
    if (box) {
        start_ = SundayOf(*box);
        end_ = start_ + days{6};
    }
    view_->SetCalendarVisible(false);
    switch (shownTab_) {
        case Tab::Weekly:
            view_->SetStartDateVisible(true);
            if (stateView_) {  // another view held the state: the first system again
                stateView_.reset();
                system_ = FirstSystem();
            }
            view_->SetSystemCaption(SystemCaption(system_));
            view_->SetPointChooserVisible(false);
            ShowSystemControls(system_);
            if (box) RunFillingForm();
            break;
        default:
            // The selector needs a date from the box; without one its last list stays.
            DispatchViewTab(box.has_value());
            break;
    }
}

void Navigation::DispatchFromBox() {
    switch (shownTab_) {
        case Tab::Weekly:
            view_->SetStartDateVisible(true);
            view_->SetPointChooserVisible(false);
            view_->SetSystemCaption(StateName());
            RunFillingForm();
            break;
        default:
            DispatchViewTab(true);
            break;
    }
}

// The three tabs other than the weekly one: their view code, their controls, their view.
void Navigation::DispatchViewTab(bool runSelector) {
    switch (shownTab_) {
        case Tab::Weekly:
            break;
        case Tab::Current:
            stateView_ = View::CurrentPoints;
            view_->SetPointChooserVisible(false);
            RunCurrentPoints();
            break;
        case Tab::Selector:
            stateView_ = View::PointSelector;
            view_->SetStartDateVisible(true);
            view_->SetPointChooserVisible(true);
            if (runSelector) RunFindingPoints();
            break;
        case Tab::Calendar:
            stateView_ = View::ChineseCalendar;
            view_->SetPointChooserVisible(false);
            RunChineseCalendar();
            break;
    }
}

void Navigation::OnSelectSystem(System system) {
    if (view_ == nullptr || !Registered(system)) return;
    Guarded([&] {
        view_->SetStartDateVisible(true);
        system_ = system;
        stateView_.reset();
        SelectTab(Tab::Weekly);  // from another tab this fills once already
        view_->SetSystemCaption(SystemCaption(system));
        view_->SetPointChooserVisible(false);
        ShowSystemControls(system);
        RunFillingForm();
    });
}

void Navigation::ReturnTo(Tab tab, System system) {
    if (view_ == nullptr) return;
    if (tab == Tab::Weekly) {
        OnSelectSystem(system);  // the system's week from the kept start date
        return;
    }
    Guarded([&] {
        if (Registered(system)) system_ = system;
        SelectTab(tab);
    });
}

// --- week buttons ------------------------------------------------------------------------

void Navigation::MoveWeek(WeekMove move) {
    const Date oldStart = start_, oldEnd = end_;
    switch (move) {
        case WeekMove::Previous:
            start_ -= days{7};
            end_ = start_ + days{6};
            break;
        case WeekMove::Current: {
            const Date today = Today();
            end_ = today - days{WeekdayNumber(today)} + days{7};  // this week's Saturday
            start_ = end_ - days{6};
            break;
        }
        case WeekMove::Next:
            start_ += days{7};
            end_ = start_ + days{6};
            break;
    }
    if (!span_.Holds(start_)) {
        const Date refused = start_;
        start_ = oldStart;
        end_ = oldEnd;
        throw RangeError("The week of " + DateText(refused) +
                         " is outside the calendar table: it covers the weeks from " +
                         DateText(span_.first) + " to " + DateText(span_.last) + ".");
    }
    WriteBox(start_);
}

void Navigation::OnWeekButton(WeekMove move) {
    Guarded([&] { MoveWeek(move); });
}

void Navigation::OnSelectorWeekButton(WeekMove move) {
    Guarded([&] {
        MoveWeek(move);
        RunFindingPoints();
    });
}

void Navigation::OnPointChosen() {
    Guarded([&] { RunFindingPoints(); });
}

void Navigation::OnSelectorSpan(int weeks) {
    selectorDays_ = 7 * std::clamp(weeks, 1, 52);
    if (shownTab_ == Tab::Selector) Guarded([&] { RunFindingPoints(); });
}

void Navigation::OnMonthChosen() {
    Guarded([&] { RunChineseCalendar(); });
}

// --- the clock ---------------------------------------------------------------------------

void Navigation::OnTick(const LocalDateTime& now) {
    if (view_ == nullptr) return;
    clockText_ = ClockTimeText(now.hour, now.minute, now.second);
    view_->SetClockText(clockText_);
    RefreshMarks(now);
    const bool due = followSpans_ && nextRefresh_
                         ? !(now < *nextRefresh_)
                         : RefreshDueSince(lastTick_ ? &*lastTick_ : nullptr, now, daylightOffset_);
    lastTick_ = now;
    if (due && shownTab_ == Tab::Current) Guarded([&] { RunCurrentPoints(); });
}

void Navigation::OnViewOptionsChanged() {
    Guarded([&] {
        switch (shownTab_) {
            case Tab::Weekly:
                if (UsableBoxDate()) RunFillingForm();
                break;
            case Tab::Current:
                RunCurrentPoints();
                break;
            case Tab::Selector:
                RunFindingPoints();
                break;
            case Tab::Calendar:
                break;  // the month view names no point and no period
        }
    });
}

void Navigation::RefreshMarks(const LocalDateTime& now) {
    // Sent only when they change: the clock ticks far more often than a period ends.
    if (shownWeek_) {
        const WeekMarks marks = MarksOfMoment(shownWeek_->week, now);
        if (marks != weekMarks_) {
            weekMarks_ = marks;
            view_->MarkWeek(marks);
        }
    }
    if (shownMonth_) {
        const auto today = MonthDayCell(shownMonth_->StartDate, now.date);
        if (today != todayCell_) {
            todayCell_ = today;
            view_->MarkMonthDay(today);
        }
    }
    if (!shownSelector_.empty() || nextItems_) {
        std::vector<std::size_t> next = NextOpeningItems(shownSelectorSpans_, InstantOf(now));
        if (next != nextItems_) {
            nextItems_ = next;
            view_->MarkSelectorItems(next);
        }
    }
}

// --- the view routines -------------------------------------------------------------------

void Navigation::RunFillingForm() {
    FillOutcome filled = engine_->FillWithRecovery(start_, end_, system_);
    if (filled.movedTo) {
        // The week moved to the seven days that end on EndDate: the box follows it, and its
        // change handling (the zone's values for the new date) shows that week.
        start_ = *filled.movedTo;
        const int shownBefore = weeksShown_;
        WriteBox(start_);
        if (weeksShown_ != shownBefore) return;
    }
    ShowWeek(std::move(filled.table));
}

void Navigation::ShowWeek(WeekTable table) {
    ++weeksShown_;
    daylightOffset_ = table.DaylightOffset;
    view_->SetDaylightLabelVisible(table.daylightLabelVisible);
    view_->ShowWeekTable(table);
    shownDayTerms_.clear();
    if (InfoOf(table.week.system).grid == GridKind::DayColumns && !table.week.days.empty()) {
        shownDayTerms_ =
            engine_->DayTerms(table.week.days.front().date, table.week.days.back().date);
        view_->ShowDayTerms(shownDayTerms_);
    }
    shownWeek_ = std::move(table);
    weekMarks_.reset();  // the new table has none yet
    RefreshMarks(Now());
}

void Navigation::RunCurrentPoints() {
    view_->SetStartDateVisible(false);
    const LocalDateTime now = Now();
    CurrentPointsResult result = engine_->CurrentPoints(now);
    start_ = result.view.StartDate;
    end_ = result.view.EndDate;
    system_ = FirstSystem();
    stateView_.reset();
    daylightOffset_ = result.DaylightOffset;
    view_->SetYearChooserText(std::to_string(result.view.year));
    if (result.view.month >= 1 && result.view.month <= 12) {
        view_->SetMonthChooserText(monthNames_[result.view.month]);
    }
    view_->SetDaylightLabelVisible(result.DaylightOffset != 0);
    clockText_ = result.view.time;
    nextRefresh_ = NextSpanRefresh(result.view, now);
    view_->SetClockText(clockText_);
    view_->ShowCurrentPoints(result.view);
    shownCurrent_ = std::move(result.view);
}

void Navigation::RunFindingPoints() {
    const std::string key = view_->PointKey();
    const auto date = UsableBoxDate();
    if (!date) {
        // Without a date nothing is searched; another point's results do not stay under
        // this point's name.
        if (key != shownKey_) {
            shownSelector_.clear();
            shownSelectorSpans_.clear();
            nextItems_.reset();
            shownKey_ = key;
            view_->ShowSelectorItems(shownSelector_);
        }
        return;
    }
    // A span past the table's end is refused with the day it lacks, before any search.
    const Date lastDay = *date + days{selectorDays_ - 1};
    if (selectorDays_ > 7 && !span_.Holds(lastDay - days{6})) {
        throw RangeError("The " + std::to_string(selectorDays_ / 7) + " weeks from " +
                         DateText(*date) + " run past the calendar table, which ends with the week of " +
                         DateText(span_.last) + ".");
    }
    SelectorResult result = selectorDays_ == 7
                                ? engine_->SelectorLines(*date, key)
                                : engine_->SelectorLinesOver(*date, selectorDays_, key);
    start_ = *date;
    end_ = start_ + days{6};
    system_ = FirstSystem();
    stateView_.reset();
    daylightOffset_ = result.DaylightOffset;
    view_->SetDaylightLabelVisible(result.DaylightOffset != 0);
    view_->ShowSelectorItems(result.items);
    shownSelector_ = std::move(result.items);
    shownSelectorSpans_ = std::move(result.spans);
    nextItems_.reset();
    RefreshMarks(Now());
    shownKey_ = key;
    shownSelectorStart_ = *date;
    shownSelectorDays_ = selectorDays_;
}

YearMonth Navigation::ChosenMonth() const {
    const std::string monthText = view_->MonthChooserText();
    const std::string yearText = view_->YearChooserText();
    int month = 0;
    for (int m = 1; m <= 12; ++m) {
        if (monthNames_[m] == monthText) month = m;
    }
    if (month == 0)
        throw InputError("The month chooser holds \"" + monthText + "\", not a month name.");
    const int year = LeadingYear(yearText);
    if (year == 0) throw InputError("The year chooser holds \"" + yearText + "\", not a year.");
    return {year, month};
}

void Navigation::OnMonthStep(MonthMove move) {
    Guarded([&] {
        YearMonth target{YearOf(Today()), MonthOf(Today())};
        if (move != MonthMove::Today) {
            const auto stepped =
                StepMonth(ChosenMonth(), move == MonthMove::Next ? 1 : -1, months_);
            if (!stepped) return;  // the end of the table: its button is off already
            target = *stepped;
        }
        view_->SetYearChooserText(std::to_string(target.year));
        view_->SetMonthChooserText(monthNames_[target.month]);
        RunChineseCalendar();
    });
}

void Navigation::RunChineseCalendar() {
    view_->SetDaylightLabelVisible(false);
    view_->SetStartDateVisible(false);
    const std::string monthText = view_->MonthChooserText();
    const std::string yearText = view_->YearChooserText();
    const YearMonth shown = ChosenMonth();
    MonthView view = engine_->ChineseCalendar(shown.year, shown.month);
    start_ = view.StartDate;
    view_->ShowMonth(view);
    view_->SetMonthStepsEnabled(StepMonth(shown, -1, months_).has_value(),
                                StepMonth(shown, 1, months_).has_value());
    shownMonth_ = std::move(view);
    shownMonthText_ = monthText;
    shownYearText_ = yearText;
    todayCell_ = MonthDayCell(shownMonth_->StartDate, Today());
    view_->MarkMonthDay(todayCell_);
}

PrintRequest Navigation::ShownContent() const {
    PrintRequest r;
    switch (shownTab_) {
        case Tab::Weekly:
            r.viewCode = TechniqueIndex();
            r.week = shownWeek_;
            r.dayTerms = shownDayTerms_;
            break;
        case Tab::Current:
            r.viewCode = kViewCurrentPoints;
            r.current = shownCurrent_;
            r.clockText = clockText_;
            break;
        case Tab::Selector:
            r.viewCode = kViewPointSelector;
            r.selectorItems = shownSelector_;
            r.pointKey = shownKey_;
            r.selectorStart = shownSelectorStart_;
            r.selectorDays = shownSelectorDays_;
            break;
        case Tab::Calendar:
            r.viewCode = kViewChineseCalendar;
            r.month = shownMonth_;
            r.monthText = shownMonthText_;
            r.yearText = shownYearText_;
            break;
    }
    return r;
}

std::optional<Navigation::CalendarFile> Navigation::ShownCalendar() const {
    if (engine_ == nullptr) return std::nullopt;
    if (shownTab_ == Tab::Weekly && shownWeek_) {
        std::string system = SystemCaption(shownWeek_->week.system);
        if (system.empty()) system = "Week";
        const std::string name = system + " " + IsoDateText(shownWeek_->StartDate) + ".ics";
        return CalendarFile{name, engine_->WeekCalendar(*shownWeek_)};
    }
    if (shownTab_ == Tab::Selector && !shownKey_.empty() && !shownSelector_.empty()) {
        const std::string name = shownKey_ + " " + IsoDateText(shownSelectorStart_) + ".ics";
        return CalendarFile{name, engine_->PointCalendar(shownSelectorStart_, shownSelectorDays_,
                                                         shownKey_)};
    }
    return std::nullopt;
}

}  // namespace orv::app
