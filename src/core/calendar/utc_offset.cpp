#include "calendar/utc_offset.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

#include "calendar/posix_rule.h"
#include "calendar/tz_module.h"
#include "common/error.h"
#include "common/module_file.h"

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

// A zone file's bytes: only a regular file of a zone's size is read.
std::optional<std::string> ReadZoneBytes(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path file = fs::path("/usr/share/zoneinfo") / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec || size < 44 || size > (1u << 20)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

// The closing POSIX rule of a zone file ("EST5EDT,M3.2.0,M11.1.0"): the text between the
// file's last two line ends.
std::shared_ptr<const detail::PosixRule> ClosingRule(const std::string& bytes) {
    if (bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2' || bytes.back() != '\n') return nullptr;
    const auto open = bytes.rfind('\n', bytes.size() - 2);
    if (open == std::string::npos) return nullptr;
    return detail::ParsePosixRule(bytes.substr(open + 1, bytes.size() - open - 2));
}

std::shared_ptr<const detail::PosixRule> ReadClosingRule(const std::string& name) {
    const auto bytes = ReadZoneBytes(name);
    return bytes ? ClosingRule(*bytes) : nullptr;
}

// A name the database lists as a zone: a path of plain parts under the zone folder, leaving
// out the files the date library does not take for zones.
bool ListedZoneName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.starts_with("posix") || name.starts_with("right/") || name == "Factory")
        return false;
    std::size_t from = 0;
    while (from <= name.size()) {
        const std::size_t to = std::min(name.find('/', from), name.size());
        if (to == from || name[from] == '.') return false;  // "", ".", "..", hidden files
        from = to + 1;
    }
    return true;
}

}  // namespace

namespace detail {

namespace {
std::int64_t BigEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int k = 0; k < bytes; ++k) v = (v << 8) | static_cast<unsigned char>(b[at + k]);
    if (bytes == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<std::int64_t>(v);
}
}  // namespace

std::shared_ptr<const ZoneFile> ParseZoneFile(const std::string& bytes) {
    // The header: "TZif", a version, 15 unused bytes, six counts.
    const auto counts = [&bytes](std::size_t at, std::int64_t c[6]) {
        if (bytes.size() < at + 44 || bytes.compare(at, 4, "TZif") != 0) return false;
        for (int k = 0; k < 6; ++k) {
            c[k] = BigEndian(bytes, at + 20 + 4 * static_cast<std::size_t>(k), 4);
            if (c[k] < 0 || c[k] > (1 << 20)) return false;
        }
        return true;
    };
    std::int64_t c[6];  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
    if (!counts(0, c) || bytes[4] < '2') return nullptr;  // version 1 files: the library
    const std::size_t second = 44 + static_cast<std::size_t>(c[3] * 5 + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0]);
    if (!counts(second, c)) return nullptr;
    const std::int64_t leaps = c[2], times = c[3], types = c[4], chars = c[5];
    // Leap seconds (the right/ files) shift the transitions: left to the library.
    if (leaps != 0 || types == 0) return nullptr;
    const std::size_t timesAt = second + 44;
    const std::size_t indicesAt = timesAt + static_cast<std::size_t>(times) * 8;
    const std::size_t typesAt = indicesAt + static_cast<std::size_t>(times);
    const std::size_t charsAt = typesAt + static_cast<std::size_t>(types) * 6;
    if (bytes.size() < charsAt + static_cast<std::size_t>(chars)) return nullptr;
    const std::string abbrevs = bytes.substr(charsAt, static_cast<std::size_t>(chars));

    struct Type {
        seconds offset;
        bool dst;
        std::string abbrev;
    };
    std::vector<Type> kinds;
    for (std::int64_t t = 0; t < types; ++t) {
        const std::size_t at = typesAt + static_cast<std::size_t>(t) * 6;
        const auto abbrevAt = static_cast<unsigned char>(bytes[at + 5]);
        if (abbrevAt >= abbrevs.size()) return nullptr;
        kinds.push_back({seconds{BigEndian(bytes, at, 4)}, bytes[at + 4] != 0,
                         abbrevs.substr(abbrevAt, abbrevs.find('\0', abbrevAt) - abbrevAt)});
    }
    // As the date library keeps them: a first entry from the beginning of its time in the
    // first standard type, then each transition, then no entry that changes nothing.
    auto file = std::make_shared<ZoneFile>();
    std::vector<const Type*> kindOf;
    const sys_seconds minSeconds{sys_days{year::min() / January / 1}};
    if (times == 0 || sys_seconds{seconds{BigEndian(bytes, timesAt, 8)}} != minSeconds) {
        auto standard = std::find_if(kinds.begin(), kinds.end(), [](const Type& k) { return !k.dst; });
        if (standard == kinds.end()) standard = kinds.begin();
        file->at.push_back(minSeconds);
        kindOf.push_back(&*standard);
    }
    for (std::int64_t t = 0; t < times; ++t) {
        const auto index = static_cast<unsigned char>(bytes[indicesAt + static_cast<std::size_t>(t)]);
        if (index >= kinds.size()) return nullptr;
        file->at.push_back(sys_seconds{seconds{BigEndian(bytes, timesAt + static_cast<std::size_t>(t) * 8, 8)}});
        kindOf.push_back(&kinds[index]);
    }
    for (std::size_t i = kindOf.size() - 1; i > 0; --i) {
        if (kindOf[i]->offset == kindOf[i - 1]->offset && kindOf[i]->abbrev == kindOf[i - 1]->abbrev &&
            kindOf[i]->dst == kindOf[i - 1]->dst) {
            file->at.erase(file->at.begin() + static_cast<std::ptrdiff_t>(i));
            kindOf.erase(kindOf.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const Type* k : kindOf) file->state.push_back({k->offset, k->dst});
    return file;
}

ZoneFile::Info ZoneFile::InfoAt(sys_seconds utc) const {
    const auto it = std::upper_bound(at.begin(), at.end(), utc);
    const std::size_t i = it == at.begin() ? 0 : static_cast<std::size_t>(it - at.begin()) - 1;
    const sys_seconds end = i + 1 < at.size() ? at[i + 1] : sys_seconds{sys_days{year::max() / December / 31}};
    return {it == at.begin() ? sys_seconds{sys_days{year::min() / January / 1}} : at[i], end,
            state[i].offset, state[i].dst};
}

}  // namespace detail

namespace {

// The date library's module, loaded on first need; null when it cannot be loaded (the zone
// is then one the program cannot read).
const TzModule* LibraryModule() {
    static const ProgramModule loaded =
        LoadProgramModule(kTzModuleFile, kTzModuleEntry, kTzModuleVersion, "zone reader");
    return static_cast<const TzModule*>(loaded.table);
}

class TzZone : public UtcOffsetSource {
  public:
    TzZone(const TzModule* module, const void* zone, std::string name,
           std::shared_ptr<const detail::PosixRule> rule)
        : module_(module), zone_(zone), name_(std::move(name)), rule_(std::move(rule)) {}
    TzZone(std::string name, std::shared_ptr<const detail::ZoneFile> file,
           std::shared_ptr<const detail::PosixRule> rule)
        : name_(std::move(name)), file_(std::move(file)), rule_(std::move(rule)) {}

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

    std::string Name() const override { return name_; }

  private:
    struct Info {
        sys_seconds begin, end;
        seconds offset;
        bool summer;
        std::optional<seconds> save;  // known from the closing rule; the files tell only the state
    };

    Info InfoAt(sys_seconds utc) const {
        Info r;
        if (zone_) {
            TzModuleZoneInfo i{};
            // The library threw here before it was a module; a guessed offset would show
            // wrong hours as right ones.
            if (!module_->info(zone_, utc.time_since_epoch().count(), &i))
                throw DataError("the time zone " + name_ + " cannot be read at " +
                                std::to_string(utc.time_since_epoch().count()) + " s after 1970");
            r = {sys_seconds{seconds{i.begin}}, sys_seconds{seconds{i.end}}, seconds{i.offset},
                 i.save != 0, std::nullopt};
        } else {
            const detail::ZoneFile::Info i = file_->InfoAt(utc);
            r = {i.begin, i.end, i.offset, i.dst, std::nullopt};
        }
        if (rule_ && r.end >= kListedEnd) {
            const detail::PosixInfo p = rule_->InfoAt(utc.time_since_epoch().count());
            r.begin = std::max(r.begin, sys_seconds{seconds{p.begin}});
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

    const TzModule* module_ = nullptr;
    const void* zone_ = nullptr;  // the library's zone, or file_, read here
    std::string name_;
    std::shared_ptr<const detail::ZoneFile> file_;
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
    if (ListedZoneName(plain)) {
        // The zone's own file, read once; the date library's reading is the fallback.
        static std::map<std::string, std::pair<std::shared_ptr<const detail::ZoneFile>,
                                               std::shared_ptr<const detail::PosixRule>>,
                        std::less<>>
            files;
        std::unique_lock lock(mutex);
        auto it = files.find(plain);
        if (it == files.end()) {
            const auto bytes = ReadZoneBytes(plain);
            std::shared_ptr<const detail::ZoneFile> file;
            std::shared_ptr<const detail::PosixRule> rule;
            if (bytes && (file = detail::ParseZoneFile(*bytes))) rule = ClosingRule(*bytes);
            it = files.emplace(plain, std::make_pair(file, rule)).first;
        }
        if (it->second.first) return std::make_unique<TzZone>(plain, it->second.first, it->second.second);
    }
    const TzModule* module = LibraryModule();
    char found[256];
    const void* zone = module ? module->locate(plain.c_str(), found, sizeof found) : nullptr;
    if (!zone) return nullptr;  // not in the database, or the database cannot be read
    const std::string zoneName = found;
    std::shared_ptr<const detail::PosixRule> rule;
    {
        const std::lock_guard lock(mutex);
        auto it = rules.find(zoneName);
        if (it == rules.end()) it = rules.emplace(zoneName, ReadClosingRule(zoneName)).first;
        rule = it->second;
    }
    return std::make_unique<TzZone>(module, zone, zoneName, std::move(rule));
}

std::unique_ptr<UtcOffsetSource> MakeSystemUtcOffsetSource() {
    if (const char* tz = std::getenv("TZ")) {
        const std::string_view value(tz);
        if (value.empty() || value == ":") return std::make_unique<FixedUtcOffsetSource>(seconds{0});
        if (auto zone = MakeTzZone(value)) return zone;
        return std::make_unique<CLibraryZone>();
    }
    try {
        // The zone /etc/localtime links to, named as the date library names it: the path
        // after the zone folder. Anything else (a copied file, a link elsewhere) is left to it.
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink("/etc/localtime", ec).string();
        const auto at = target.find("zoneinfo/");
        if (!ec && at != std::string::npos && ListedZoneName(target.substr(at + 9)))
            if (auto zone = MakeTzZone(target.substr(at + 9))) return zone;
        char name[256];
        if (const TzModule* module = LibraryModule(); module && module->currentZone(name, sizeof name))
            if (auto zone = MakeTzZone(name)) return zone;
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
