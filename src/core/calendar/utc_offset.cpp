#include "calendar/utc_offset.h"

#include <ctime>

namespace orv {

using namespace std::chrono;

namespace {

class SystemUtcOffset : public UtcOffsetSource {
  public:
    seconds OffsetAt(sys_seconds utc) const override {
        tzset();  // TZ may have changed since the last call
        const std::time_t t = static_cast<std::time_t>(utc.time_since_epoch().count());
        std::tm tm{};
        if (localtime_r(&t, &tm) == nullptr) return seconds{0};
        return seconds{tm.tm_gmtoff};
    }
};

}  // namespace

std::unique_ptr<UtcOffsetSource> MakeSystemUtcOffsetSource() {
    return std::make_unique<SystemUtcOffset>();
}

sys_seconds AsSeconds(const LocalDateTime& t) {
    return sys_seconds{t.date} + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LocalDateTime FromSeconds(sys_seconds s) {
    const sys_days day = floor<days>(s);
    const hh_mm_ss<seconds> tod{s - day};  // 0 .. 86399 s
    return LocalDateTime{day, static_cast<int>(tod.hours().count()),
                         static_cast<int>(tod.minutes().count()),
                         static_cast<int>(tod.seconds().count())};
}

LocalDateTime UtcToClock(sys_seconds utc, const UtcOffsetSource& zone) {
    return FromSeconds(utc + zone.OffsetAt(utc));
}

sys_seconds ClockToUtc(const LocalDateTime& clock, const UtcOffsetSource& zone) {
    // The offsets a day before and a day after bracket any change near the reading (zones
    // change at most once within two days); each gives a candidate that is right when the
    // clock really has that offset then.
    const sys_seconds reading = AsSeconds(clock);
    const seconds before = zone.OffsetAt(reading - days{1});
    const seconds after = zone.OffsetAt(reading + days{1});
    const sys_seconds first = reading - before;
    const sys_seconds second = reading - after;
    const bool firstHolds = zone.OffsetAt(first) == before;
    const bool secondHolds = zone.OffsetAt(second) == after;
    if (firstHolds && secondHolds) return std::min(first, second);
    if (secondHolds) return second;
    return first;  // holds, or the reading falls in a skipped hour: the offset before it
}

}  // namespace orv
