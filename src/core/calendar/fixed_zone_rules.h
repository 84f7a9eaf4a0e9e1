#pragma once
// A zone whose rules are given rather than read from the system: for tests of the units
// that use the daylight-saving values, and wherever a run must not depend on the machine.

#include <optional>
#include <utility>

#include "calendar/time_zone.h"

namespace orv {

// Returns the rules it holds for every year, or fails every read while it holds none.
class FixedZoneRulesSource : public ZoneRulesSource {
  public:
    explicit FixedZoneRulesSource(std::optional<ZoneRules> rules = std::nullopt)
        : rules_(std::move(rules)) {}
    void Set(std::optional<ZoneRules> rules) { rules_ = std::move(rules); }
    std::optional<ZoneRules> Read(int year) override {
        ++reads_;
        lastYear_ = year;
        return rules_;
    }
    int reads() const { return reads_; }
    std::optional<int> lastYear() const { return lastYear_; }

  private:
    std::optional<ZoneRules> rules_;
    int reads_ = 0;
    std::optional<int> lastYear_;
};

// The United States rules since 2007, as recurring rules: second Sunday of March to first
// Sunday of November, 02:00, one hour.
inline ZoneRules UnitedStatesZoneRules() {
    ZoneRules r;
    r.daylightBias = -60;
    r.daylightDate = {0, 3, 0, 2, 2, 0, 0, 0};
    r.standardDate = {0, 11, 0, 1, 2, 0, 0, 0};
    return r;
}

// A zone without daylight saving: both rules all zeros, bias 0.
inline ZoneRules NoDaylightSavingZoneRules() {
    return ZoneRules{};
}

}  // namespace orv
