#include "calendar/utc_offset.h"

#include <date/tz.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#include "calendar/posix_rule.h"

namespace orv {

using namespace std::chrono;

namespace {

constexpr sys_seconds kNever = sys_seconds::max();
constexpr sys_seconds kEver = sys_seconds::min();
// The date library ends a zone's last listed entry at its end of time; anything past this
// is that entry, after which the zone file's closing rule takes over.
constexpr sys_seconds kListedEnd{sys_days{year{2200} / 1 / 1}};

// The C library's view of the system zone: for a TZ value the tz database does not name
// (a POSIX rule string), or a machine whose database cannot be read.
class CLibraryZone : public UtcOffsetSource {
  public:
    seconds OffsetAt(sys_seconds utc) const override {
        tzset();  // TZ may have changed since the last call
        const std::time_t t = static_cast<std::time_t>(utc.time_since_epoch().count());
        std::tm tm{};
        if (localtime_r(&t, &tm) == nullptr) return seconds{0};
        return seconds{tm.tm_gmtoff};
    }
    ZoneSegment SegmentAt(sys_seconds utc) const override {
        // The standard offset of the year: the lesser of those at noon on 1 January and 1 July.
        const seconds here = OffsetAt(utc);
        const year y = year_month_day{floor<days>(utc)}.year();
        const seconds standard =
            std::min({here, OffsetAt(sys_days{y / 1 / 1} + hours{12}),
                      OffsetAt(sys_days{y / 7 / 1} + hours{12})});
        return {utc, utc + seconds{1}, here, standard};
    }
};

// The closing POSIX rule of a zone file ("EST5EDT,M3.2.0,M11.1.0"): the text between the
// file's last two line ends. Only a regular file of a zone's size is read.
std::shared_ptr<const detail::PosixRule> ReadClosingRule(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path("/usr/share/zoneinfo") / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return nullptr;
    const auto size = fs::file_size(file, ec);
    if (ec || size < 44 || size > (1u << 20)) return nullptr;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return nullptr;
    if (bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2' || bytes.back() != '\n') return nullptr;
    const auto open = bytes.rfind('\n', bytes.size() - 2);
    if (open == std::string::npos) return nullptr;
    return detail::ParsePosixRule(bytes.substr(open + 1, bytes.size() - open - 2));
}

class TzZone : public UtcOffsetSource {
  public:
    TzZone(const date::time_zone* zone, std::shared_ptr<const detail::PosixRule> rule)
        : zone_(zone), rule_(std::move(rule)) {}

    seconds OffsetAt(sys_seconds utc) const override { return InfoAt(utc).offset; }

    ZoneSegment SegmentAt(sys_seconds utc) const override {
        const Info here = InfoAt(utc);
        seconds standard = here.offset;
        if (here.save) {
            standard = here.offset - *here.save;
        } else if (const auto other = OtherState(here)) {
            standard = std::min(here.offset, *other);
        }
        return {here.begin, here.end, here.offset, standard};
    }

    std::string Name() const override { return zone_->name(); }

  private:
    struct Info {
        sys_seconds begin, end;
        seconds offset;
        bool summer;
        std::optional<seconds> save;  // known from the closing rule; the files tell only the state
    };

    Info InfoAt(sys_seconds utc) const {
        const date::sys_info i = zone_->get_info(utc);
        Info r{i.begin, i.end, i.offset, i.save != minutes{0}, std::nullopt};
        if (rule_ && i.end >= kListedEnd) {
            const detail::PosixInfo p = rule_->InfoAt(utc.time_since_epoch().count());
            r.begin = std::max(i.begin, sys_seconds{seconds{p.begin}});
            r.end = sys_seconds{seconds{p.end}};
            r.offset = seconds{p.offset};
            r.summer = p.save != 0;
            r.save = seconds{p.save};
        }
        return r;
    }

    // The offset of the nearest stretch in the other state (summer for winter and back),
    // looking a few changes back, then ahead; changes of name alone or of the summer step
    // (British double summer time, 1941-45 without a winter) lie between.
    std::optional<seconds> OtherState(const Info& here) const {
        Info i = here;
        for (int k = 0; k < 8 && i.begin > kEver + days{1}; ++k) {
            i = InfoAt(i.begin - seconds{1});
            if (i.summer != here.summer) return i.offset;
        }
        i = here;
        for (int k = 0; k < 8 && i.end < kListedEnd; ++k) {
            i = InfoAt(i.end);
            if (i.summer != here.summer) return i.offset;
        }
        return std::nullopt;
    }

    const date::time_zone* zone_;
    std::shared_ptr<const detail::PosixRule> rule_;
};

// A TZ value or a link's target as a database name: without ":", without a path up to the
// zoneinfo folder, and the posix/ and right/ copies as the plain zone.
std::string PlainZoneName(std::string_view name) {
    if (name.starts_with(':')) name.remove_prefix(1);
    if (const auto at = name.rfind("/zoneinfo/"); at != std::string_view::npos)
        name.remove_prefix(at + 10);
    for (std::string_view copy : {"posix/", "right/"})
        if (name.starts_with(copy)) name.remove_prefix(copy.size());
    return std::string(name);
}

}  // namespace

ZoneSegment UtcOffsetSource::SegmentAt(sys_seconds utc) const {
    const seconds offset = OffsetAt(utc);
    return {utc, utc + seconds{1}, offset, offset};
}

ZoneSegment FixedUtcOffsetSource::SegmentAt(sys_seconds) const {
    return {kEver, kNever, offset_, offset_};
}

std::unique_ptr<UtcOffsetSource> MakeTzZone(std::string_view name) {
    const std::string plain = PlainZoneName(name);
    if (plain.empty()) return nullptr;
    // The closing rule of each zone is read once.
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const detail::PosixRule>, std::less<>> rules;
    try {
        const date::time_zone* zone = date::locate_zone(plain);
        std::shared_ptr<const detail::PosixRule> rule;
        {
            const std::lock_guard lock(mutex);
            auto it = rules.find(zone->name());
            if (it == rules.end()) it = rules.emplace(zone->name(), ReadClosingRule(zone->name())).first;
            rule = it->second;
        }
        return std::make_unique<TzZone>(zone, std::move(rule));
    } catch (const std::exception&) {
        return nullptr;  // not in the database, or the database cannot be read
    }
}

std::unique_ptr<UtcOffsetSource> MakeSystemUtcOffsetSource() {
    if (const char* tz = std::getenv("TZ")) {
        const std::string_view value(tz);
        if (value.empty() || value == ":") return std::make_unique<FixedUtcOffsetSource>(seconds{0});
        if (auto zone = MakeTzZone(value)) return zone;
        return std::make_unique<CLibraryZone>();
    }
    try {
        if (auto zone = MakeTzZone(date::current_zone()->name())) return zone;
    } catch (const std::exception&) {
        // No readable /etc/localtime: the C library decides (UTC).
    }
    return std::make_unique<CLibraryZone>();
}

sys_seconds AsSeconds(const LocalDateTime& t) {
    return sys_seconds{t.date} + hours{t.hour} + minutes{t.minute} + seconds{t.second};
}

LocalDateTime FromSeconds(sys_seconds s) {
    const sys_days day = floor<days>(s);
    const hh_mm_ss<seconds> tod{s - day};  // 0 .. 86399 s
    return LocalDateTime{day, static_cast<int>(tod.hours().count()),
                         static_cast<int>(tod.minutes().count()),
                         static_cast<int>(tod.seconds().count())};
}

LocalDateTime UtcToClock(sys_seconds utc, const UtcOffsetSource& zone) {
    return FromSeconds(utc + zone.OffsetAt(utc));
}

namespace {

// The instants at which a clock with the given offsets reads `reading`: the offsets a day
// before and a day after bracket any change near it (zones change at most once within two
// days); each gives a candidate that holds when the clock really has that offset then.
template <class OffsetOf>
ClockInstant Resolve(sys_seconds reading, OffsetOf offsetAt) {
    const seconds before = offsetAt(reading - days{1});
    const seconds after = offsetAt(reading + days{1});
    const sys_seconds first = reading - before;
    const sys_seconds second = reading - after;
    const bool firstHolds = offsetAt(first) == before;
    const bool secondHolds = offsetAt(second) == after;
    ClockInstant r;
    if (firstHolds && secondHolds && first != second) {
        r.kind = ClockInstant::Kind::Repeated;
        r.first = std::min(first, second);
        r.second = std::max(first, second);
    } else if (firstHolds || secondHolds) {
        r.first = r.second = firstHolds ? first : second;
    } else {
        // Skipped: taken with the offset before the change. The change itself bounds the gap.
        r.kind = ClockInstant::Kind::Skipped;
        r.first = r.second = first;
        sys_seconds lo = reading - days{1}, hi = reading + days{1};
        while (hi - lo > seconds{1}) {
            const sys_seconds mid = lo + (hi - lo) / 2;
            (offsetAt(mid) == before ? lo : hi) = mid;
        }
        r.change = hi;
        r.gapStart = FromSeconds(hi + before);
        r.gapEnd = FromSeconds(hi + after - seconds{1});
    }
    return r;
}

}  // namespace

ClockInstant ResolveClock(const LocalDateTime& clock, const UtcOffsetSource& zone) {
    return Resolve(AsSeconds(clock), [&zone](sys_seconds t) { return zone.OffsetAt(t); });
}

sys_seconds ClockToUtc(const LocalDateTime& clock, const UtcOffsetSource& zone) {
    return ResolveClock(clock, zone).first;
}

sys_seconds StandardToUtc(const LocalDateTime& reading, const UtcOffsetSource& zone) {
    const ClockInstant at =
        Resolve(AsSeconds(reading), [&zone](sys_seconds t) { return zone.StandardOffsetAt(t); });
    return at.kind == ClockInstant::Kind::Skipped ? at.change : at.first;
}

std::string OffsetText(seconds offset) {
    const long long s = offset.count() < 0 ? -offset.count() : offset.count();
    char text[16];
    if (s % 60 == 0)
        std::snprintf(text, sizeof text, "%c%02lld:%02lld", offset.count() < 0 ? '-' : '+', s / 3600,
                      s / 60 % 60);
    else
        std::snprintf(text, sizeof text, "%c%02lld:%02lld:%02lld", offset.count() < 0 ? '-' : '+',
                      s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace orv
