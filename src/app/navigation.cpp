#include "navigation.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "common/error.h"
#include "common/input_text.h"
#include "view_settings.h"

namespace orv::app {

using std::chrono::days;

int WeekdayNumber(Date d) {
    return static_cast<int>(std::chrono::weekday{d}.c_encoding()) + 1;
}

Date SundayOf(Date d) {
    return d - days{WeekdayNumber(d) - 1};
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
    techniqueNames_ = engine.TechniqueNames();
    span_ = engine.StartDates();
    view.SetCalendarRange(span_.first, span_.last);
    monthNames_ = engine.MonthNames();
    shownTab_ = shownTab;
    boxText_.clear();  // the new window's box is empty
    lastTick_.reset();
    nextRefresh_.reset();
    shownWeek_.reset();
    shownCurrent_.reset();
    shownMonth_.reset();
    shownSelector_.clear();
}

void Navigation::Detach() {
    view_ = nullptr;
    engine_ = nullptr;
}

Date Navigation::Today() const {
    return clock_.Now().local.date;
}

std::string Navigation::TechniqueName(int index) const {
    return index >= 0 && index < static_cast<int>(techniqueNames_.size()) ? techniqueNames_[index]
                                                                          : std::string();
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

    const LocalDateTime now = clock_.Now().local;
    technique_ = 0;
    view_->SetCalendarDate(now.date);
    boxText_.clear();
    WriteBox(DateText(start_));
    view_->SetYearChooserText(" " + std::to_string(YearOf(now.date)));
    view_->SetMonthChooserText(monthNames_[MonthOf(now.date)]);
    // The box holds the text just written; should it not read back, the week stays as is.
    if (const auto boxDate = ParseDateText(boxText_)) start_ = *boxDate;
    view_->SetSystemCaption(TechniqueName(technique_) + " Technique");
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

std::optional<Date> Navigation::BoxDate() {
    auto date = ParseDateText(boxText_);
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

void Navigation::WriteBox(const std::string& text) {
    if (text == boxText_) return;  // an unchanged text is no change
    boxText_ = text;
    view_->SetBoxText(text);
    BoxChanged();
}

void Navigation::BoxChanged() {
    const auto date = BoxDate();
    if (!date) return;
    view_->SetBoxValidity(true, "");
    // One retry, as the box handling always had; a second failure is reported.
    for (int attempt = 1;; ++attempt) {
        try {
            engine_->TimeReading(*date, daylight_);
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
        BoxChanged();
    });
}

void Navigation::OnBoxClicked() {
    if (view_) view_->SetCalendarVisible(true);
}

void Navigation::OnBoxEnter() {
    Guarded([&] {
        view_->SetCalendarVisible(false);
        const auto date = BoxDate();
        if (!date) {
            const auto typed = ParseDateText(boxText_);
            if (typed && !span_.Holds(*typed)) {
                // The box goes back to the week that is shown; the reason stays in sight.
                const std::string why = OutOfTableStatus(boxText_, span_);
                WriteBox(DateText(start_));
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
        WriteBox(DateText(date));  // the picked day itself, not its Sunday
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

void Navigation::ShowSystemControls(int index) {
    const bool shown = index != kEarthlyBranch;  // its table has no week to move
    view_->SetWeekButtonsVisible(shown);
    view_->SetStartDateVisible(shown);
}

void Navigation::TabSwitch() {
    const auto box = BoxDate();
    if (box) {
        start_ = SundayOf(*box);
        end_ = start_ + days{6};
    }
    view_->SetCalendarVisible(false);
    switch (shownTab_) {
        case Tab::Weekly:
            view_->SetStartDateVisible(true);
            if (technique_ < 0 || technique_ > 4) technique_ = 0;
            view_->SetSystemCaption(TechniqueName(technique_));
            view_->SetPointChooserVisible(false);
            ShowSystemControls(technique_);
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
            view_->SetSystemCaption(TechniqueName(technique_));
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
            technique_ = kViewCurrentPoints;
            view_->SetPointChooserVisible(false);
            RunCurrentPoints();
            break;
        case Tab::Selector:
            technique_ = kViewPointSelector;
            view_->SetStartDateVisible(true);
            view_->SetPointChooserVisible(true);
            if (runSelector) RunFindingPoints();
            break;
        case Tab::Calendar:
            technique_ = kViewChineseCalendar;
            view_->SetPointChooserVisible(false);
            RunChineseCalendar();
            break;
    }
}

void Navigation::OnSelectSystem(int index) {
    if (index < 0 || index > 4) return;
    Guarded([&] {
        view_->SetStartDateVisible(true);
        technique_ = index;
        SelectTab(Tab::Weekly);  // from another tab this fills once already
        view_->SetSystemCaption(TechniqueName(index));
        view_->SetPointChooserVisible(false);
        ShowSystemControls(index);
        RunFillingForm();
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
    WriteBox(DateText(start_));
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
                if (BoxDate()) RunFillingForm();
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

// --- the view routines -------------------------------------------------------------------

void Navigation::RunFillingForm() {
    WeekTable table;
    try {
        table = engine_->FillingForm(daylight_, start_, end_, technique_);
    } catch (const FillError& e) {
        // The fill's one recovery: the seven days that end on EndDate. Writing the box runs
        // its change handling first, which may fill on its own.
        const Date recovery = e.recoveryStart();
        WriteBox(DateText(recovery));
        start_ = recovery;
        table = engine_->FillingForm(daylight_, start_, end_, technique_);
    }
    daylightOffset_ = table.DaylightOffset;
    view_->SetDaylightLabelVisible(table.daylightLabelVisible);
    view_->ShowWeekTable(table);
    shownWeek_ = std::move(table);
}

void Navigation::RunCurrentPoints() {
    view_->SetStartDateVisible(false);
    const ClockReading now = clock_.Now();
    CurrentPointsResult result = engine_->CurrentPoints(now.local);
    start_ = result.view.StartDate;
    end_ = result.view.EndDate;
    technique_ = 0;
    daylightOffset_ = result.DaylightOffset;
    view_->SetYearChooserText(std::to_string(result.view.year));
    if (result.view.month >= 1 && result.view.month <= 12) {
        view_->SetMonthChooserText(monthNames_[result.view.month]);
    }
    view_->SetDaylightLabelVisible(result.DaylightOffset != 0);
    clockText_ = result.view.time;
    nextRefresh_ = NextSpanRefresh(result.view, now.local);
    view_->SetClockText(clockText_);
    view_->ShowCurrentPoints(result.view);
    shownCurrent_ = std::move(result.view);
}

void Navigation::RunFindingPoints() {
    const std::string key = view_->PointKey();
    const auto date = BoxDate();
    if (!date) {
        // Without a date nothing is searched; another point's results do not stay under
        // this point's name.
        if (key != shownKey_) {
            shownSelector_.clear();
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
                                ? engine_->FindingPoints(daylight_, *date, key)
                                : engine_->FindingPointsOver(*date, selectorDays_, key);
    start_ = *date;
    end_ = start_ + days{6};
    technique_ = 0;
    daylightOffset_ = result.DaylightOffset;
    view_->SetDaylightLabelVisible(result.DaylightOffset != 0);
    view_->ShowSelectorItems(result.items);
    shownSelector_ = std::move(result.items);
    shownKey_ = key;
    shownSelectorStart_ = *date;
    shownSelectorDays_ = selectorDays_;
}

void Navigation::RunChineseCalendar() {
    view_->SetDaylightLabelVisible(false);
    view_->SetStartDateVisible(false);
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
    MonthView view = engine_->ChineseCalendar(year, month);
    start_ = view.StartDate;
    view_->ShowMonth(view);
    shownMonth_ = std::move(view);
    shownMonthText_ = monthText;
    shownYearText_ = yearText;
}

PrintRequest Navigation::ShownContent() const {
    PrintRequest r;
    switch (shownTab_) {
        case Tab::Weekly:
            r.viewCode = technique_;
            r.week = shownWeek_;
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
        const std::string name = techniqueNames_[static_cast<std::size_t>(technique_)] + " " +
                                 IsoDateText(shownWeek_->StartDate) + ".ics";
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
