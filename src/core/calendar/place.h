#pragma once
// The practitioner's place on Earth, which the solar time bases need, and the list of places
// that the time-zone database gives for its zones.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Degrees, east and north positive.
struct Place {
    std::string name;        // a zone name ("America/New_York") or what the user called it
    double longitude = 0.0;  // -180..180
    double latitude = 0.0;   // -90..90
    friend bool operator==(const Place&, const Place&) = default;
};

// The folder of the time-zone database on Linux.
inline const std::filesystem::path kZoneInfoFolder{"/usr/share/zoneinfo"};

// The principal location of a zone, as zone1970.tab or zone.tab lists it.
struct ZonePlace {
    Place place;              // name = the zone name
    std::string countries;    // "US" or "AE,OM,RE,SC,TF"
    std::string comment;      // "Eastern (most areas)"; often empty
    std::string City() const; // last part of the zone name, '_' read as ' ': "New York"
};

// Reads zone1970.tab of the folder, then adds the zones that only zone.tab lists (links such
// as Europe/Oslo, which keep their own city there); either file alone is enough. Order: the
// entries of zone1970.tab as written, then those of zone.tab. Throws Error(Data) naming the
// file and line of a malformed row, or the folder when neither file can be read.
std::vector<ZonePlace> ReadZonePlaces(const std::filesystem::path& folder = kZoneInfoFolder);

// "+404251-0740023" (±DDMM±DDDMM or ±DDMMSS±DDDMMSS, latitude first): the coordinates, with
// longitude and latitude set and the name left empty; nullopt when the text is not of that
// form or a field is out of range (minutes or seconds past 59, latitude past 90, longitude
// past 180).
std::optional<Place> ParseIso6709(std::string_view text);

// The entries whose zone name or city contains text, ignoring case (ASCII); all entries for
// an empty text. Spaces and '_' match each other, so "new york" finds America/New_York.
std::vector<ZonePlace> SearchZonePlaces(const std::vector<ZonePlace>& places, std::string_view text);

// The entry of the zone named exactly so (ignoring case); nullopt when there is none.
std::optional<ZonePlace> FindZonePlace(const std::vector<ZonePlace>& places, std::string_view zone);

// The local zone's name: TZ when set and not empty (a leading ':' and a path into a zoneinfo
// folder are taken off: ":Europe/Madrid", "/usr/share/zoneinfo/Europe/Madrid"), else the
// part after "zoneinfo/" of the target of the link localtimeLink. nullopt when neither
// names a zone (TZ holding a rule such as "CET-1CEST", /etc/localtime a plain file).
// The caller passes TZ (getenv) so that the core reads no environment of its own.
std::optional<std::string> LocalZoneName(const char* tzValue,
                                         const std::filesystem::path& localtimeLink = "/etc/localtime");

// The place of the local zone, as listed; nullopt when the zone is not in the list (Etc/UTC,
// a rule in TZ): the caller then asks for coordinates.
std::optional<Place> DefaultPlace(const std::vector<ZonePlace>& places,
                                  const std::optional<std::string>& localZone);

// Checks typed coordinates; throws Error(Input) naming the value that lies outside
// -180..180 (longitude) or -90..90 (latitude), or that is not a finite number.
Place PlaceFromCoordinates(double longitude, double latitude, std::string name = {});

// The place of the named zone; throws Error(Input) naming the zone when it is not listed.
Place PlaceOfZone(const std::vector<ZonePlace>& places, std::string_view zone);

// A number of degrees as the messages write it: "-200.5", "40.42" (up to ten digits).
std::string NumberText(double value);

// "40°42′51″ N 74°00′23″ W": the coordinates to the second.
std::string CoordinatesText(const Place& place);

}  // namespace orv
