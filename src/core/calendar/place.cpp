/*
 * Reads the tab-separated zone lists into places, looks places up by name, and checks and formats
 * coordinates. Each row's position goes through ParseIso6709, which splits it into two signed
 * angles. Name lookups compare folded texts, so case and underscores do not matter. The local
 * zone's name is found separately, from TZ or a link, and DefaultPlace then looks it up in the
 * list. Nothing is cached here: the caller keeps the list and passes it to each lookup.
 */
#include "calendar/place.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <system_error>

#include "common/error.h"

namespace orv {

namespace fs = std::filesystem;

namespace {

// Changes ASCII letters only, independent of the locale; bytes of UTF-8 characters pass through
// unchanged.
char Fold(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (c == '_') return ' ';
    return c;
}

std::string Folded(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), Fold);
    return out;
}

// Digits at text[pos, pos + n) as a number; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t pos, std::size_t n) {
    // There is no bounds check here; the caller must have made sure that pos + n lies within the
    // text.
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

// One signed angle of ISO 6709 with degDigits digits of degrees, then minutes and optional
// seconds (fieldLen = degDigits + 2 or + 4).
std::optional<double> Angle(std::string_view field, std::size_t degDigits, int maxDegrees) {
    // This length check must stay first: it makes the access to field[0] and the fixed digit
    // positions below valid. With two degree digits, "+4042" has 5 characters and "+404251" has 7.
    if (field.size() != degDigits + 3 && field.size() != degDigits + 5) return std::nullopt;
    if (field[0] != '+' && field[0] != '-') return std::nullopt;
    const int deg = Digits(field, 1, degDigits);
    const int min = Digits(field, 1 + degDigits, 2);
    const int sec = field.size() == degDigits + 5 ? Digits(field, 3 + degDigits, 2) : 0;
    if (deg < 0 || min < 0 || sec < 0 || min > 59 || sec > 59) return std::nullopt;
    const double value = deg + min / 60.0 + sec / 3600.0;
    // Compared after minutes and seconds are added, so 90 degrees exactly passes as a latitude and
    // 90 degrees and one second does not.
    if (value > maxDegrees) return std::nullopt;
    // The sign is applied to the finished sum, so minutes and seconds count in the same direction
    // as the degrees: "-0030" gives -0.5.
    return field[0] == '-' ? -value : value;
}

// The pieces are views into the caller's line and end with it. Empty fields are kept, so positions
// stay fixed, and a line without a tab gives one field.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

// Appends the rows of one table file whose zone is not yet in `seen`; false when the file
// cannot be opened.
bool ReadZoneTable(const fs::path& file, std::vector<ZonePlace>& out,
                   std::set<std::string>& seen) {
    // Only a regular file of a list's size is opened: a pipe or a device there would block
    // or never end.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const auto size = fs::file_size(file, ec);
    // The limit is 4 MiB. A file over it counts as unreadable, just like a missing one, and the
    // other list may still serve.
    if (ec || size > (4u << 20)) return false;
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the '\r' of a CRLF line ending, which would otherwise become part of the
        // last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto fields = SplitTabs(line);
        // Only builds the error; the throw stays at each place of use. The captured line must
        // still be unchanged then, as the message quotes it.
        const auto bad = [&](const std::string& why) {
            return DataError(file.string() + " line " + std::to_string(number) + ": " + why +
                             " ('" + line + "')");
        };
        if (fields.size() < 3) throw bad("expected country codes, coordinates and zone name");
        const std::string_view coords = fields[1];
        const auto split = coords.find_first_of("+-", 1);
        std::optional<Place> p;
        if (split != std::string_view::npos) p = ParseIso6709(coords);
        if (!p) throw bad("'" + std::string(coords) + "' is not an ISO 6709 position");
        if (fields[2].empty()) throw bad("empty zone name");
        ZonePlace z;
        z.place = *p;
        // The parsed position has no name yet. The fields are copied into strings here because the
        // next getline overwrites the line they point into.
        z.place.name = std::string(fields[2]);
        z.countries = std::string(fields[0]);
        if (fields.size() > 3) z.comment = std::string(fields[3]);
        // The set is shared by both files, so the first entry of a zone wins and later ones are
        // dropped. It takes its own copy of the name before z is moved away.
        if (seen.insert(z.place.name).second) out.push_back(std::move(z));
    }
    return true;
}

std::string FormatAngle(double degrees, char positive, char negative) {
    // Rounding to whole seconds before splitting lets the carry reach minutes and degrees:
    // 40.99999 becomes 147600 seconds and prints as 41 degrees, not as 60 seconds. 146571 seconds
    // split into 40, 42 and 51.
    const long total = std::lround(std::fabs(degrees) * 3600.0);
    char buf[48];
    // A tiny negative angle that rounds to zero gets the positive letter, so no zero is written as
    // south or west.
    std::snprintf(buf, sizeof buf, "%ld°%02ld′%02ld″ %c", total / 3600, total / 60 % 60,
                  total % 60, degrees < 0 && total != 0 ? negative : positive);
    return buf;
}

}  // namespace

std::string NumberText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", value);
    return buf;
}

std::string ZonePlace::City() const {
    // Cuts at the last slash, so "America/Argentina/Buenos_Aires" gives "Buenos Aires"; a name
    // without a slash is used whole.
    const auto slash = place.name.rfind('/');
    std::string city = place.name.substr(slash == std::string::npos ? 0 : slash + 1);
    std::replace(city.begin(), city.end(), '_', ' ');
    return city;
}

std::optional<Place> ParseIso6709(std::string_view text) {
    // Latitude has two digits of degrees, longitude three; both carry their sign.
    if (text.empty()) return std::nullopt;
    // The search starts at 1 to skip the latitude's own sign. "+404251-0740023" splits at 7 into
    // "+404251" and "-0740023". A further sign would land in the longitude field and fail there.
    const auto split = text.find_first_of("+-", 1);
    if (split == std::string_view::npos) return std::nullopt;
    const auto lat = Angle(text.substr(0, split), 2, 90);
    const auto lon = Angle(text.substr(split), 3, 180);
    if (!lat || !lon) return std::nullopt;
    Place p;
    p.latitude = *lat;
    p.longitude = *lon;
    return p;
}

std::vector<ZonePlace> ReadZonePlaces(const fs::path& folder) {
    std::vector<ZonePlace> out;
    std::set<std::string> seen;
    // This order decides which entry is kept for a zone in both files. Both are always tried, and
    // a malformed row in either one throws even if the other is sound.
    const bool modern = ReadZoneTable(folder / "zone1970.tab", out, seen);
    const bool old = ReadZoneTable(folder / "zone.tab", out, seen);
    if (!modern && !old)
        throw DataError("no list of time-zone places: neither zone1970.tab nor zone.tab can be read in " +
                        folder.string() + " (is the tzdata package installed?)");
    return out;
}

std::vector<ZonePlace> SearchZonePlaces(const std::vector<ZonePlace>& places, std::string_view text) {
    const std::string needle = Folded(text);
    std::vector<ZonePlace> out;
    for (const auto& z : places) {
        if (Folded(z.place.name).find(needle) != std::string::npos ||
            Folded(z.City()).find(needle) != std::string::npos)
            out.push_back(z);
    }
    return out;
}

std::optional<ZonePlace> FindZonePlace(const std::vector<ZonePlace>& places, std::string_view zone) {
    const std::string wanted = Folded(zone);
    // The whole name must match: "america/new york" finds America/New_York, while "new york" alone
    // does not.
    for (const auto& z : places)
        if (Folded(z.place.name) == wanted) return z;
    return std::nullopt;
}

std::optional<std::string> LocalZoneName(const char* tzValue, const fs::path& localtimeLink) {
    const auto afterZoneinfo = [](const std::string& path) -> std::optional<std::string> {
        // The last occurrence counts, and 9 is the length of "zoneinfo/". Relative link targets
        // work too, since whatever stands before it is ignored.
        const auto at = path.rfind("zoneinfo/");
        if (at == std::string::npos) return std::nullopt;
        std::string name = path.substr(at + 9);
        // posix/ and right/ are variants of the same zones.
        for (const char* prefix : {"posix/", "right/"})
            if (name.rfind(prefix, 0) == 0) name.erase(0, std::char_traits<char>::length(prefix));
        if (name.empty()) return std::nullopt;
        return name;
    };
    // Once TZ is set and not empty it decides alone: if it names no zone the result is nullopt,
    // and the link is not consulted.
    if (tzValue != nullptr && *tzValue != '\0') {
        std::string tz = tzValue;
        if (tz[0] == ':') tz.erase(0, 1);
        if (tz.empty()) return std::nullopt;
        if (tz[0] == '/') return afterZoneinfo(tz);
        // A zone name has letters, digits, '/', '_', '-', '+'; a POSIX rule has ',' or a digit
        // right after the abbreviation ("CET-1CEST", "EST5EDT,M3.2.0,M11.1.0").
        const bool rule = tz.find(',') != std::string::npos ||
                          (tz.find('/') == std::string::npos &&
                           tz.find_first_of("0123456789") != std::string::npos);
        // Digits mark a rule only in a text without a slash, so "Etc/GMT+5" remains a name, while
        // a bare "EST5EDT" counts as a rule.
        if (rule) return std::nullopt;
        return tz;
    }
    std::error_code ec;
    // Follows one link only and does not ask whether the target exists. A plain file or a missing
    // path sets ec.
    const fs::path target = fs::read_symlink(localtimeLink, ec);
    if (ec) return std::nullopt;
    return afterZoneinfo(target.string());
}

std::optional<Place> DefaultPlace(const std::vector<ZonePlace>& places,
                                  const std::optional<std::string>& localZone) {
    if (!localZone) return std::nullopt;
    const auto z = FindZonePlace(places, *localZone);
    if (!z) return std::nullopt;
    return z->place;
}

Place PlaceFromCoordinates(double longitude, double latitude, std::string name) {
    // The finite test is needed for NaN, which compares false with both bounds and would slip
    // through them.
    if (!std::isfinite(longitude) || longitude < -180.0 || longitude > 180.0)
        throw InputError("longitude " + NumberText(longitude) + " is outside -180..180 degrees");
    if (!std::isfinite(latitude) || latitude < -90.0 || latitude > 90.0)
        throw InputError("latitude " + NumberText(latitude) + " is outside -90..90 degrees");
    Place p;
    p.longitude = longitude;
    p.latitude = latitude;
    // Both coordinates must be set before this line, because an empty name is replaced by their
    // text.
    p.name = name.empty() ? CoordinatesText(p) : std::move(name);
    return p;
}

Place PlaceOfZone(const std::vector<ZonePlace>& places, std::string_view zone) {
    const auto z = FindZonePlace(places, zone);
    if (!z)
        throw InputError("unknown place '" + std::string(zone) +
                         "': not a zone of the time-zone database's list (for example "
                         "America/New_York)");
    return z->place;
}

std::string CoordinatesText(const Place& place) {
    return FormatAngle(place.latitude, 'N', 'S') + " " + FormatAngle(place.longitude, 'E', 'W');
}

}  // namespace orv
