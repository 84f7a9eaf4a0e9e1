/*
 * Declares the options for time basis, place and day boundary, and turns their parsed values into
 * one settings object. Add must run before parsing and Resolve after it. Values are checked one at
 * a time while parsing, and Resolve then settles what depends on several of them, above all which
 * place applies. The zone list is read only when a check or Resolve asks for it.
 */
#include "time_basis_options.h"

#include <cstdlib>

#include "common/error.h"
#include "common/input_text.h"
#include "word_option.h"

namespace orv::cli {

namespace {

// A validator over a whole-text check: the check returns the empty text when the value is
// good, else the message CLI11 shows after the option's name.
CLI::Validator Check(std::string description, std::function<std::string(const std::string&)> f) {
    return CLI::Validator([f = std::move(f)](std::string& value) { return f(value); },
                          std::move(description));
}

// A decimal number as people write degrees: an optional sign, digits, an optional fraction
// ("-3.7", "40", ".5"). strtod alone would also take "0x10", "1e2", "inf" and leading blanks.
std::optional<double> Number(const std::string& text) {
    // Starts past a leading sign. Only the shape is checked in the loop: "5." and ".5" pass, while
    // "1.2.3" stops at its second point and "+" or "." alone fails for want of a digit.
    std::size_t i = text.empty() || (text[0] != '+' && text[0] != '-') ? 0 : 1;
    std::size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9') {
            ++digits;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

// The message of a coordinate outside its range, or of a text that is not a number.
std::string CoordinateProblem(const std::string& text, bool isLongitude) {
    const auto v = Number(text);
    const char* what = isLongitude ? "longitude" : "latitude";
    if (!v) return std::string(what) + " " + QuotedInput(text) + " is not a number of degrees";
    // The place built here is thrown away; only the error matters. The other coordinate is set to
    // 0, which is in range for both, so a failure concerns the value under test.
    try {
        if (isLongitude)
            PlaceFromCoordinates(*v, 0.0);
        else
            PlaceFromCoordinates(0.0, *v);
    } catch (const Error& e) {
        return e.what();
    }
    return {};
}

std::string BasisProblem(const std::string& v) {
    return "time basis '" + v + "' is not one of clock, mean-solar, true-solar";
}

std::string ZiProblem(const std::string& v) {
    return "Zi convention '" + v + "' is not one of early, late";
}

}  // namespace

const std::vector<ZonePlace>& TimeBasisOptions::Places() const {
    // The list is cached after the first successful read. If the read throws, the cache stays
    // unset and the next call tries again.
    if (!places_) places_ = ReadZonePlaces(zoneInfoFolder);
    return *places_;
}

// CLI11 keeps references to the members and the place check captures this, so the object must stay
// alive and in place until parsing is over.
void TimeBasisOptions::Add(CLI::App* cmd) {
    AddWordOption(cmd, "--time-basis", basis,
                  WordsOf({TimeBasis::Clock, TimeBasis::MeanSolar, TimeBasis::TrueSolar},
                          TimeBasisName),
                  "what the two-hour periods follow: clock (the zone's clock, daylight saving "
                  "included), mean-solar (local mean solar time: UTC + longitude/15 hours) or "
                  "true-solar (mean solar time + the equation of time: the sundial's time)",
                  {.choices = "clock|mean-solar|true-solar", .refuse = BasisProblem});
    auto* lon = cmd->add_option("--longitude", longitude,
                                "the place's longitude in degrees, east positive (-180..180)")
                    ->check(Check("DEG", [](const std::string& v) { return CoordinateProblem(v, true); }));
    auto* lat = cmd->add_option("--latitude", latitude,
                                "the place's latitude in degrees, north positive (-90..90)")
                    ->check(Check("DEG", [](const std::string& v) { return CoordinateProblem(v, false); }));
    // The two need each other, so one coordinate alone is refused as a usage error and Resolve
    // sees both or neither.
    lon->needs(lat);
    lat->needs(lon);
    auto* where = cmd->add_option("--place", place,
                                  "the place as a zone of the time-zone database, e.g. "
                                  "Europe/Madrid (default: the local zone's place)")
                      ->check(Check("ZONE", [this](const std::string& v) -> std::string {
                          try {
                              PlaceOfZone(Places(), v);
                          } catch (const Error& e) {
                              return e.what();
                          }
                          return {};
                      }));
    where->excludes(lon);
    where->excludes(lat);
    AddWordOption(cmd, "--zi", zi,
                  WordsOf({ZiConvention::Early, ZiConvention::Late}, ZiConventionName),
                  "the day boundary: early (from 23:00 the next day's stem-branch and points, "
                  "for every system, as the weekly grid always had it) or late (from 23:00 to "
                  "midnight the day keeps its own stem-branch and points; only the hour takes "
                  "the next day's Zi stem-branch)",
                  {.choices = "early|late", .refuse = ZiProblem});
}

// The first source that applies wins: the named place, then the coordinates, then the local zone.
// Only a named place sets zoneName. The options exclude each other on the command line, so the
// order matters only for values set in other ways.
TimeBasisSettings TimeBasisOptions::Resolve() const {
    TimeBasisSettings s;
    s.basis = basis;
    s.zi = zi;
    try {
        if (!place.empty()) {
            s.place = PlaceOfZone(Places(), place);
            s.zoneName = place;
            return s;
        }
        if (longitude && latitude) {
            s.place = PlaceFromCoordinates(*longitude, *latitude);
            return s;
        }
        // When localZone is set it replaces the lookup through TZ, and its result may be empty,
        // meaning a zone without a name.
        const auto zone = localZone ? localZone() : LocalZoneName(std::getenv("TZ"));
        if (s.basis == TimeBasis::Clock) {
            // The clock basis needs no place: the plain views never read the zone list, and
            // one that cannot be had is left unset.
            if (s.zi == ZiConvention::Early) return s;
            // Reached for the clock basis with the late convention only. An Error from reading the
            // list or finding the place is dropped, since the settings are usable without one.
            try {
                s.place = DefaultPlace(Places(), zone);
            } catch (const Error&) {
            }
            return s;
        }
        s.place = DefaultPlace(Places(), zone);
        // A solar basis cannot go on without a longitude, so here a missing place is an error. The
        // message tells a zone absent from the list from one that has no name.
        if (!s.place) {
            const std::string why =
                zone ? "the local zone '" + *zone + "' is not in the time-zone database's list"
                     : std::string("the local zone has no name in the time-zone database");
            throw CLI::ValidationError("--place", "the " + std::string(TimeBasisName(s.basis)) +
                                                      " time basis needs a place, and " + why +
                                                      ": give --place ZONE or --longitude DEG "
                                                      "--latitude DEG");
        }
    } catch (const Error& e) {
        // Only bad input becomes a usage error, for which main returns 2. The ValidationError
        // thrown above is CLI11's own type, so it passes this handler unchanged.
        if (e.kind() != Error::Kind::Input) throw;  // a missing or broken zone list: exit 1
        throw CLI::ValidationError(e.what());
    }
    return s;
}

}  // namespace orv::cli
