#include "navigation.h"

#include <QCoreApplication>
#include <algorithm>
#include <exception>

#include "app_language.h"
#include "common/error.h"
#include "common/input_text.h"

namespace orv::app {

namespace {

std::string InvalidBoxStatus(const std::string& text) {
    return QCoreApplication::translate("orv::app::Navigation",
                                       "%1 is not a date: type month/day/year, e.g. 6/9/2004")
        .arg(QString::fromStdString(QuotedInput(text)))
        .toStdString();
}

std::string OutOfTableStatus(const std::string& text, const DateSpan& span) {
    return QCoreApplication::translate("orv::app::Navigation",
                                       "%1 is outside the calendar table: pick a date from %2 to %3")
        .arg(QString::fromStdString(QuotedInput(text)), QString::fromStdString(DateText(span.first)),
             QString::fromStdString(DateText(span.last)))
        .toStdString();
}

}  // namespace

// --- set-up --------------------------------------------------------------------------

void Navigation::Attach(NavigationView& view, ViewEngine& engine, Tab shownTab) {
    view_ = &view;
    engine_ = &engine;
    systems_ = engine.SystemChoices();
    if (systems_.empty()) throw DataError("No point system is registered.");
    span_ = engine.StartDates();
    calendar_.Attach();
    view.SetCalendarRange(span_.first, span_.last);
    shownTab_ = shownTab;
    boxText_.clear();  // the new window's box is empty
    boxDate_.reset();
    weekly_.Forget();
    current_.Forget();
    selector_.Forget();
}

void Navigation::Detach() {
    view_ = nullptr;
    engine_ = nullptr;
}

void Navigation::Load() {
    WeekState& week = weekly_.State();
    if (!startSet_) {
        week.start = Today();
        startSet_ = true;
    }
    week.SetWeekOf(week.start);
}

void Navigation::Activate() {
    activating_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{activating_};

    const LocalDateTime now = Now();
    WeekState& week = weekly_.State();
    week.system = FirstSystem();
    stateView_.reset();
    view_->SetCalendarDate(now.date);
    boxText_.clear();
    boxDate_.reset();
    WriteBox(week.start);
    calendar_.WriteChoosers(YearOf(now.date), MonthOf(now.date));
    // The view the box ran may have moved the week; the box's date takes it back.
    if (boxDate_) week.start = *boxDate_;
    // Chinese names the system without the English word after it.
    view_->SetSystemCaption(IsChinese(CurrentInterfaceLanguage()) ? StateName()
                                                                  : StateName() + " Technique");
    view_->SetStartDateVisible(true);
    if (shownTab_ == Tab::Current) RunCurrentPoints();
    if (shownTab_ == Tab::Selector) ShowSelectorLines();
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
                WriteBox(StartDate());
                view_->SetBoxValidity(true, why);
            }
            return;
        }
        // The typed week is shown at once in the view that has the box.
        weekly_.State().SetWeekOf(*date);
        if (shownTab_ == Tab::Weekly) {
            FillShownWeek();
            // The box says the Sunday the grid starts on, not the day typed in its week (the
            // selector searches from the typed day itself, and keeps it).
            const std::string sunday = DateText(StartDate());
            if (sunday != boxText_) {
                boxText_ = sunday;
                boxDate_ = StartDate();
                view_->SetBoxText(sunday);
            }
        }
        if (shownTab_ == Tab::Selector) ShowSelectorLines();
    });
}

void Navigation::OnCalendarDoubleClicked(Date date) {
    if (view_ != nullptr && !span_.Holds(date)) {
        view_->SetBoxValidity(false, OutOfTableStatus(DateText(date), span_));
        return;
    }
    Guarded([&] {
        weekly_.State().SetWeekOf(date);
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

void Navigation::ShowSystem(System system) {
    view_->SetSystemCaption(SystemCaption(system));
    view_->SetPointChooserVisible(false);
    weekly_.ShowControls(system);
}

void Navigation::TabSwitch() {
    const auto box = UsableBoxDate();
    WeekState& week = weekly_.State();
    if (box) week.SetWeekOf(*box);
    view_->SetCalendarVisible(false);
    switch (shownTab_) {
        case Tab::Weekly:
            view_->SetStartDateVisible(true);
            if (stateView_) {  // another view held the state: the first system again
                stateView_.reset();
                week.system = FirstSystem();
            }
            ShowSystem(week.system);
            if (box) FillShownWeek();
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
            FillShownWeek();
            break;
        default:
            DispatchViewTab(true);
            break;
    }
}

// The three tabs other than the weekly one: the View that names the state, their controls,
// their routine.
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
            if (runSelector) ShowSelectorLines();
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
        weekly_.State().system = system;
        stateView_.reset();
        const int shownBefore = weekly_.WeeksShown();
        SelectTab(Tab::Weekly);
        ShowSystem(system);
        // From another tab the switch has shown the system's week already.
        if (weekly_.WeeksShown() == shownBefore) FillShownWeek();
    });
}

void Navigation::ReturnTo(Tab tab, System system) {
    if (view_ == nullptr) return;
    if (tab == Tab::Weekly) {
        OnSelectSystem(system);  // the system's week from the kept start date
        return;
    }
    Guarded([&] {
        if (Registered(system)) weekly_.State().system = system;
        SelectTab(tab);
    });
}

// --- the tabs' own events ------------------------------------------------------------------

void Navigation::OnWeekButton(WeekMove move) {
    Guarded([&] { weekly_.Move(move); });
}

void Navigation::OnSelectorWeekButton(WeekMove move) {
    Guarded([&] {
        weekly_.Move(move);
        ShowSelectorLines();
    });
}

void Navigation::OnPointChosen() {
    Guarded([&] { ShowSelectorLines(); });
}

void Navigation::OnSelectorSpan(int weeks) {
    selector_.SetSpan(weeks);
    if (shownTab_ == Tab::Selector) Guarded([&] { ShowSelectorLines(); });
}

void Navigation::OnMonthChosen() {
    Guarded([&] { RunChineseCalendar(); });
}

void Navigation::OnMonthStep(MonthMove move) {
    Guarded([&] {
        if (calendar_.Step(move)) RunChineseCalendar();
    });
}

// --- the clock ---------------------------------------------------------------------------

void Navigation::OnTick(const LocalDateTime& now) {
    if (view_ == nullptr) return;
    current_.ShowClock(now);
    RefreshMarks(now);
    const bool due = current_.DueAt(now, DaylightOffset());
    if (due && shownTab_ == Tab::Current) Guarded([&] { RunCurrentPoints(); });
}

void Navigation::OnViewOptionsChanged() {
    Guarded([&] {
        switch (shownTab_) {
            case Tab::Weekly:
                if (UsableBoxDate()) FillShownWeek();
                break;
            case Tab::Current:
                RunCurrentPoints();
                break;
            case Tab::Selector:
                ShowSelectorLines();
                break;
            case Tab::Calendar:
                break;  // the month view names no point and no period
        }
    });
}

}  // namespace orv::app
