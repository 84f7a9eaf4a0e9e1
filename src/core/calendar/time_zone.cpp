// Placeholder: the time-zone rules are being written.
#include "calendar/time_zone.h"
namespace orv {
namespace { class NoZone : public ZoneRulesSource { public: std::optional<ZoneRules> Read(int) override { return std::nullopt; } }; }
std::unique_ptr<ZoneRulesSource> MakeSystemZoneRulesSource() { return std::make_unique<NoZone>(); }
LocalDateTime RuleToDate(const TransitionRule&, int) { return {}; }
void TimeReading(ZoneRulesSource&, Date, DaylightValues&) {}
}  // namespace orv
