/*
 * Turns the clock's readings into the engine's view zone and back, keeps the state that one
 * routine hands to the next, and gathers what the shown tab prints or exports. Leave writes a
 * routine's week into the weekly tab's state and drops stateView_, after which StateName and
 * TechniqueIndex answer from the chosen system. ShownContent and ShownCalendar both branch on
 * shownTab_. The functions here that use engine_ accept a null one.
 */
#include "navigation.h"

// The state the routines leave behind, the views' clock, and what the shown tab gives to
// File > Print and File > Export to Calendar.

#include <algorithm>

namespace orv::app {

namespace {

const UtcOffsetSource& SystemZone() {
    static const std::unique_ptr<UtcOffsetSource> zone = MakeSystemUtcOffsetSource();
    return *zone;
}

}  // namespace

// Without a view zone the reading's local time is returned unchanged. Otherwise the way goes
// through UTC, from the reading's own instant when it has one, since a local time alone is
// ambiguous in the hour when clocks go back. With the system at UTC+2 and the view at UTC+8, a
// local 14:00 becomes 12:00 UTC and then 20:00.
LocalDateTime Navigation::InViewZone(const ClockReading& reading) const {
    const auto zone = engine_ ? engine_->ViewZone() : nullptr;
    if (!zone) return reading.local;
    return UtcToClock(reading.instant ? *reading.instant : ClockToUtc(reading.local, SystemZone()),
                      *zone);
}

// The way back from InViewZone: now must already be in the view zone, or in the system's when
// there is none.
std::chrono::sys_seconds Navigation::InstantOf(const LocalDateTime& now) const {
    const auto zone = engine_ ? engine_->ViewZone() : nullptr;
    return ClockToUtc(now, zone ? *zone : SystemZone());
}

bool Navigation::Registered(System system) const {
    return std::any_of(systems_.begin(), systems_.end(),
                       [system](const SystemChoice& c) { return c.system == system; });
}

// Needs at least one registered system, as front() of an empty list is undefined.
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
    if (!stateView_) return SystemCaption(ChosenSystem());
    return engine_ ? engine_->ViewName(*stateView_) : std::string();
}

int Navigation::TechniqueIndex() const {
    return stateView_ ? StoredNumber(*stateView_) : StoredNumber(ChosenSystem());
}

void Navigation::RefreshMarks(const LocalDateTime& now) {
    // Sent only when they change: the clock ticks far more often than a period ends.
    weekly_.RefreshMarks(now);
    calendar_.RefreshMarks(now);
    selector_.RefreshMarks(now);
}

// --- the routines ------------------------------------------------------------------------

void Navigation::Leave(const LeftWeek& left) {
    WeekState& week = weekly_.State();
    week.start = left.start;
    week.end = left.end;
    // The routine gives only the week's bounds and daylight offset; the system chosen before it is
    // not kept.
    week.system = FirstSystem();
    stateView_.reset();
    week.daylightOffset = left.daylightOffset;
}

void Navigation::RunCurrentPoints() {
    Leave(current_.Run());
}

void Navigation::ShowSelectorLines() {
    // An empty result leaves the weekly state untouched.
    if (const auto left = selector_.Run()) Leave(*left);
}

void Navigation::RunChineseCalendar() {
    // Only the start changes here; the week's end, its system and stateView_ stay as they were,
    // unlike after Leave.
    weekly_.State().start = calendar_.Run();
}

void Navigation::WriteMonthChoosers(int year, int month) {
    calendar_.WriteChoosers(year, month);
}

PrintRequest Navigation::ShownContent() const {
    PrintRequest r;
    switch (shownTab_) {
        case Tab::Weekly:
            r.viewCode = TechniqueIndex();
            weekly_.AddTo(r);
            break;
        case Tab::Current:
            r.viewCode = kViewCurrentPoints;
            current_.AddTo(r);
            break;
        case Tab::Selector:
            r.viewCode = kViewPointSelector;
            selector_.AddTo(r);
            break;
        case Tab::Calendar:
            r.viewCode = kViewChineseCalendar;
            calendar_.AddTo(r);
            break;
    }
    return r;
}

std::optional<Navigation::CalendarFile> Navigation::ShownCalendar() const {
    if (engine_ == nullptr) return std::nullopt;
    if (shownTab_ == Tab::Weekly) return weekly_.Calendar();
    if (shownTab_ == Tab::Selector) return selector_.Calendar();
    return std::nullopt;
}

}  // namespace orv::app
