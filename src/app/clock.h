#pragma once
// The clock behind the program's "now". Only SystemClock reads the machine's clock; tests
// inject a fixed or stepped moment.

#include <chrono>
#include <optional>

#include "calendar/date.h"

namespace orv::app {

struct ClockReading {
    LocalDateTime local;  // the wall-clock moment, to the second
    int millisecond = 0;  // 0..999 within that second
    // The instant read; a clock that gives only a reading (the tests' fixed clocks) leaves it
    // empty, and the reading is then taken on the system zone's clock.
    std::optional<std::chrono::sys_seconds> instant;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual ClockReading Now() const = 0;
};

// The machine's clock in the local zone (honours TZ).
class SystemClock : public Clock {
  public:
    ClockReading Now() const override;
};

// True when the clock refresh of the current-points view is due at this whole second: the
// first second of every 24-minute fifth of a two-hour period, shifted by the week's
// daylight offset (0 or -1 hours).
bool IsRefreshSecond(const LocalDateTime& t, int daylightOffset);

// True when a refresh second lies in (previous, now]: a tick that comes late still catches
// the second it skipped, and two ticks within one second refresh only once. Without a
// previous tick only now itself is looked at; a clock set back looks at now alone.
bool RefreshDueSince(const LocalDateTime* previous, const LocalDateTime& now, int daylightOffset);

}  // namespace orv::app
