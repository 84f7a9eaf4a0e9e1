/*
 * Fills the current-points tab and tells when its points are due again. Run computes and shows the
 * points, then keeps the view, the clock text and the next refresh moment; DueAt only reports, so
 * the caller has to call Run again. AddTo prints from the kept copy without computing anything
 * anew.
 */
#include "current_presenter.h"

#include "app_language.h"
#include "clock.h"
#include "view_settings.h"
#include "words/chinese_words.h"

namespace orv::app {

void CurrentPresenter::Forget() {
    shown_.reset();
    lastTick_.reset();
    nextRefresh_.reset();
}

LeftWeek CurrentPresenter::Run() {
    NavigationView& view = host_.Window();
    view.SetStartDateVisible(false);
    const LocalDateTime now = host_.Now();
    CurrentPointsResult result = host_.Engine().CurrentPoints(now);
    const LeftWeek left{result.view.StartDate, result.view.EndDate, result.DaylightOffset};
    host_.WriteMonthChoosers(result.view.year, result.view.month);
    view.SetDaylightLabelVisible(result.DaylightOffset != 0);
    clockText_ = HeaderClockText(now);
    nextRefresh_ = NextSpanRefresh(result.view, now);
    view.ShowCurrentPoints(result.view);
    view.SetClockText(clockText_);
    // Moved last: the week to return, the choosers and the refresh moment are all read from
    // result.view before this.
    shown_ = std::move(result.view);
    return left;
}

// The header's clock counts 24 hours in every language, as the solar time beside it and the
// weekly grid's periods do.
std::string CurrentPresenter::HeaderClockText(const LocalDateTime& now) {
    return zh::ClockText(now.hour, now.minute, now.second);
}

void CurrentPresenter::ShowClock(const LocalDateTime& now) {
    clockText_ = HeaderClockText(now);
    host_.Window().SetClockText(clockText_);
}

bool CurrentPresenter::DueAt(const LocalDateTime& now, int daylightOffset) {
    // Following spans, this stays true until Run sets a later moment; with no moment known, the
    // clock's refresh minutes decide.
    const bool due = followSpans_ && nextRefresh_
                         ? !(now < *nextRefresh_)
                         : RefreshDueSince(lastTick_ ? &*lastTick_ : nullptr, now, daylightOffset);
    // Recorded in both modes, and only after the comparison, which needs the previous tick.
    lastTick_ = now;
    return due;
}

void CurrentPresenter::AddTo(PrintRequest& request) const {
    request.current = shown_;
    request.clockText = clockText_;
}

}  // namespace orv::app
