#include "clock.h"

#include <chrono>
#include <ctime>

namespace orv::app {

ClockReading SystemClock::Now() const {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return ClockReading{LocalDateTime{MakeDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                                      tm.tm_hour, tm.tm_min, tm.tm_sec},
                        static_cast<int>(ms < 0 ? ms + 1000 : ms),
                        sys_seconds{seconds{t}}};
}

namespace {

long long SecondsOf(const LocalDateTime& t) {
    return static_cast<long long>(t.date.time_since_epoch().count()) * 86400 + t.hour * 3600 +
           t.minute * 60 + t.second;
}

// Minute m of the day (0..1439) with the rule's hour shift: a qualifying minute when
// 60 * (hour + 1 + offset) + minute is a multiple of 24.
bool IsRefreshMinute(long long minuteOfDay, int daylightOffset) {
    const long long v = minuteOfDay + 60LL * (1 + daylightOffset);
    return ((v % 24) + 24) % 24 == 0;
}

}  // namespace

bool IsRefreshSecond(const LocalDateTime& t, int daylightOffset) {
    return t.second == 0 && IsRefreshMinute(t.hour * 60 + t.minute, daylightOffset);
}

bool RefreshDueSince(const LocalDateTime* previous, const LocalDateTime& now, int daylightOffset) {
    const long long end = SecondsOf(now);
    if (previous == nullptr || SecondsOf(*previous) > end)
        return IsRefreshSecond(now, daylightOffset);
    const long long begin = SecondsOf(*previous);  // excluded
    // Whole minutes in (begin, end]; refresh minutes recur every 24 minutes, so looking at
    // 25 of them is enough however long the gap.
    long long minute = (begin >= 0 ? begin / 60 : (begin - 59) / 60) + 1;  // floor + 1
    for (int looked = 0; minute * 60 <= end && looked < 25; ++minute, ++looked) {
        if (IsRefreshMinute(((minute % 1440) + 1440) % 1440, daylightOffset)) return true;
    }
    return false;
}

}  // namespace orv::app
