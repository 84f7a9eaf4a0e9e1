#pragma once
// How a week is laid on time: the time basis of its periods, the place whose solar time a
// solar basis follows, the zone, and the Zi-hour convention. The default (clock, early)
// is the week as it has always been; a solar basis makes each period a span of solar time
// shown in the zone's clock.

#include <memory>
#include <optional>

#include "calendar/place.h"
#include "calendar/solar_time.h"
#include "calendar/utc_offset.h"

namespace orv {

struct WeekBasis {
    TimeBasis basis = TimeBasis::Clock;
    ZiConvention zi = ZiConvention::Early;
    std::optional<Place> place;  // required under a solar basis
    // The zone whose clock the spans follow and are shown in; null means the system's (TZ).
    std::shared_ptr<const UtcOffsetSource> zone;

    bool Solar() const { return basis != TimeBasis::Clock; }
    bool IsDefault() const { return basis == TimeBasis::Clock && zi == ZiConvention::Early; }
};

}  // namespace orv
