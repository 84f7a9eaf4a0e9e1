#pragma once
// How a week is laid on time: the time basis of its periods, the place whose solar time a
// solar basis follows, and the Zi-hour convention. The default (clock, early) is the week
// as it has always been; a solar basis makes each period a span of solar time shown in the
// local clock's time, without the daylight shift.

#include <optional>

#include "calendar/place.h"
#include "calendar/solar_time.h"
#include "calendar/utc_offset.h"

namespace orv {

struct WeekBasis {
    TimeBasis basis = TimeBasis::Clock;
    ZiConvention zi = ZiConvention::Early;
    std::optional<Place> place;  // required under a solar basis
    // The local clock the spans are shown in; null means the system's zone (TZ).
    const UtcOffsetSource* zone = nullptr;

    bool Solar() const { return basis != TimeBasis::Clock; }
    bool IsDefault() const { return basis == TimeBasis::Clock && zi == ZiConvention::Early; }
};

}  // namespace orv
