/*
 * Keeps the shown Chinese calendar month in step with the month and year choosers. Attach comes
 * first, because it takes the month names and the range of months from the engine. Run then reads
 * the choosers, has the engine build that month, shows it and remembers it. Step only rewrites the
 * choosers, so the month on screen changes with the next Run. RefreshMarks and AddTo work from
 * what Run remembered.
 */
#include "calendar_presenter.h"

#include "common/error.h"

namespace orv::app {

std::optional<YearMonth> StepMonth(YearMonth m, int delta, const MonthSpan& span) {
    // Months counted from year 0: m.year * 12 + (m.month - 1), then back.
    const long long n = m.year * 12LL + (m.month - 1) + delta;
    // January 2024 less one month gives n = 24287, so year 2023 and remainder 11, which is
    // December.
    const YearMonth stepped{static_cast<int>(n / 12), static_cast<int>(n % 12) + 1};
    // Division rounds towards zero, so a negative n could yield a month below 1; it is refused
    // whatever the span holds.
    if (n < 0 || !span.Holds(stepped)) return std::nullopt;
    return stepped;
}

void CalendarPresenter::Attach() {
    months_ = host_.Engine().CalendarMonths();
    monthNames_ = host_.Engine().MonthNames();
    // With no shown month, RefreshMarks does nothing until the next Run.
    shown_.reset();
}

void CalendarPresenter::WriteChoosers(int year, int month) {
    host_.Window().SetChosenYear(year);
    if (month >= 1 && month <= 12) host_.Window().SetMonthChooserText(monthNames_[month]);
}

YearMonth CalendarPresenter::Chosen() const {
    const NavigationView& view = host_.Window();
    const std::string monthText = view.MonthChooserText();
    int month = 0;
    for (int m = 1; m <= 12; ++m) {
        if (monthNames_[m] == monthText) month = m;
    }
    // Names are matched from index 1, which leaves 0 free to mean that none matched.
    if (month == 0)
        throw InputError("The month chooser holds \"" + monthText + "\", not a month name.");
    const std::optional<int> year = view.ChosenYear();
    if (!year || *year <= 0) {
        throw InputError("The year chooser holds \"" + (year ? std::to_string(*year) : "") +
                         "\", not a year.");
    }
    return {*year, month};
}

Date CalendarPresenter::Run() {
    NavigationView& view = host_.Window();
    view.SetDaylightLabelVisible(false);
    view.SetStartDateVisible(false);
    const YearMonth chosen = Chosen();
    MonthView month = host_.Engine().ChineseCalendar(chosen.year, chosen.month);
    const Date start = month.StartDate;
    view.ShowMonth(month);
    view.SetMonthStepsEnabled(StepMonth(chosen, -1, months_).has_value(),
                              StepMonth(chosen, 1, months_).has_value());
    shown_ = std::move(month);
    shownMonth_ = chosen;
    todayCell_ = MonthDayCell(shown_->StartDate, host_.Today());
    view.MarkMonthDay(todayCell_);
    return start;
}

bool CalendarPresenter::Step(MonthMove move) {
    const Date today = host_.Today();
    YearMonth target{YearOf(today), MonthOf(today)};
    // Today never reads the choosers, so it also works when they name no month.
    if (move != MonthMove::Today) {
        const auto stepped = StepMonth(Chosen(), move == MonthMove::Next ? 1 : -1, months_);
        if (!stepped) return false;
        target = *stepped;
    }
    WriteChoosers(target.year, target.month);
    return true;
}

void CalendarPresenter::RefreshMarks(const LocalDateTime& now) {
    if (!shown_) return;
    const auto today = MonthDayCell(shown_->StartDate, now.date);
    // The window is told only when the cell differs, as after midnight, not at each call.
    if (today != todayCell_) {
        todayCell_ = today;
        host_.Window().MarkMonthDay(today);
    }
}

void CalendarPresenter::AddTo(PrintRequest& request) const {
    request.month = shown_;
    if (!shownMonth_) return;
    request.monthText = monthNames_[shownMonth_->month];
    request.yearText = std::to_string(shownMonth_->year);
}

}  // namespace orv::app
