#pragma once
// The time-basis options of the view commands: --time-basis, --longitude and --latitude or
// --place, --zi. A bad value is a usage error (CLI::ValidationError, exit status 2) that
// names the value; nothing is computed.

#include <CLI/CLI.hpp>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calendar/place.h"
#include "calendar/solar_time.h"

namespace orv::cli {

// What the options chose.
struct TimeBasisSettings {
    TimeBasis basis = TimeBasis::Clock;
    ZiConvention zi = ZiConvention::Early;
    // --place's entry, the typed coordinates (named by their text), or the local zone's
    // entry; unset only under the clock basis when the local zone is not listed.
    std::optional<Place> place;
    // --place's zone: the zone of every view; empty without --place (the system's zone).
    std::string zoneName;
};

struct TimeBasisOptions {
    TimeBasis basis = TimeBasis::Clock;
    std::optional<double> longitude;
    std::optional<double> latitude;
    std::string place;
    ZiConvention zi = ZiConvention::Early;

    // Where the zone list (zone1970.tab, zone.tab) is read; tests point it at fixtures.
    std::filesystem::path zoneInfoFolder = kZoneInfoFolder;
    // The local zone's name (default: LocalZoneName of TZ and /etc/localtime).
    std::function<std::optional<std::string>()> localZone;

    // Adds the five options to a subcommand. --longitude and --latitude go together and
    // exclude --place; every value is checked while the command line is parsed. The --place
    // check reads the zone list through this object, which must stay where it is until then.
    void Add(CLI::App* cmd);

    // The settings of the parsed values. Under a solar basis without --place or coordinates
    // the local zone's place is taken; when the zone is not listed this throws
    // CLI::ValidationError asking for a place.
    TimeBasisSettings Resolve() const;

  private:
    const std::vector<ZonePlace>& Places() const;
    mutable std::optional<std::vector<ZonePlace>> places_;
};

}  // namespace orv::cli
