#pragma once
// The local zone's offset from UTC at an instant, and the conversions between UTC instants
// and the local clock's date-times that the solar time bases need.

#include <chrono>
#include <memory>

#include "calendar/date.h"

namespace orv {

// Platform interface: how far the local clock is ahead of UTC at an instant (daylight saving
// included), e.g. +7200 s in Madrid in summer, -18000 s in New York in winter.
class UtcOffsetSource {
  public:
    virtual ~UtcOffsetSource() = default;
    virtual std::chrono::seconds OffsetAt(std::chrono::sys_seconds utc) const = 0;
};

// The system zone as the C library sees it (localtime_r's tm_gmtoff): TZ when set, else
// /etc/localtime; TZ is looked at again on every call. An instant the C library cannot
// convert gives offset 0.
std::unique_ptr<UtcOffsetSource> MakeSystemUtcOffsetSource();

// One offset at every instant: for tests, and for zones without daylight saving.
class FixedUtcOffsetSource : public UtcOffsetSource {
  public:
    explicit FixedUtcOffsetSource(std::chrono::seconds offset) : offset_(offset) {}
    std::chrono::seconds OffsetAt(std::chrono::sys_seconds) const override { return offset_; }

  private:
    std::chrono::seconds offset_;
};

// The local clock's reading at an instant.
LocalDateTime UtcToClock(std::chrono::sys_seconds utc, const UtcOffsetSource& zone);

// The instant at which the local clock reads `clock`. A reading that occurs twice (the hour
// repeated when daylight saving ends) gives the first occurrence; a reading that never occurs
// (the hour skipped when it starts) is taken with the offset in force before the change, so
// 02:30 on the morning clocks go from 02:00 to 03:00 is the instant the clock shows 03:30.
std::chrono::sys_seconds ClockToUtc(const LocalDateTime& clock, const UtcOffsetSource& zone);

// Conversions between the date-time struct and a count of seconds on an unzoned time line.
std::chrono::sys_seconds AsSeconds(const LocalDateTime& t);
LocalDateTime FromSeconds(std::chrono::sys_seconds s);

}  // namespace orv
