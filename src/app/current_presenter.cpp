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
    clockText_ = result.view.time;
    nextRefresh_ = NextSpanRefresh(result.view, now);
    view.SetClockText(clockText_);
    view.ShowCurrentPoints(result.view);
    shown_ = std::move(result.view);
    return left;
}

void CurrentPresenter::ShowClock(const LocalDateTime& now) {
    // As the current points write it: 24 hours under Chinese.
    clockText_ = IsChinese(CurrentInterfaceLanguage())
                     ? zh::ClockText(now.hour, now.minute, now.second)
                     : ClockTimeText(now.hour, now.minute, now.second);
    host_.Window().SetClockText(clockText_);
}

bool CurrentPresenter::DueAt(const LocalDateTime& now, int daylightOffset) {
    const bool due = followSpans_ && nextRefresh_
                         ? !(now < *nextRefresh_)
                         : RefreshDueSince(lastTick_ ? &*lastTick_ : nullptr, now, daylightOffset);
    lastTick_ = now;
    return due;
}

void CurrentPresenter::AddTo(PrintRequest& request) const {
    request.current = shown_;
    request.clockText = clockText_;
}

}  // namespace orv::app
