#pragma once
// The zone: its offset from UTC at each instant, read from the tz database through the date
// library (its zone files in /usr/share/zoneinfo, and their closing POSIX rule for the years
// after the last listed change), and the conversions between instants and readings of the
// zone's clock.
//
// The time model: a civil date is a Date, a reading of a clock a LocalDateTime, an instant
// a std::chrono::sys_seconds (UTC), a zone a UtcOffsetSource. Spans of time are intervals of
// instants; a wall-clock text is made from an instant and the zone.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"

namespace orv {

// A stretch of time over which a zone's offsets stay the same.
struct ZoneSegment {
    std::chrono::sys_seconds begin, end;  // [begin, end)
    std::chrono::seconds offset{0};       // the clock's offset from UTC, summer time included
    std::chrono::seconds standard{0};     // the offset without summer time
};

// A zone: how far its clock is ahead of UTC at an instant (summer time included), e.g.
// +7200 s in Madrid in summer, -18000 s in New York in winter, and its standard offset (the
// offset without summer time: +3600 s in Madrid all year since 1940). A zone whose files
// mark winter as the summer state (Europe/Dublin) reads like its neighbours: of a summer
// and a winter state the standard one is the one behind.
class UtcOffsetSource {
  public:
    virtual ~UtcOffsetSource() = default;
    virtual std::chrono::seconds OffsetAt(std::chrono::sys_seconds utc) const = 0;
    // The segment holding the instant; the default knows nothing beyond the instant itself.
    virtual ZoneSegment SegmentAt(std::chrono::sys_seconds utc) const;
    std::chrono::seconds StandardOffsetAt(std::chrono::sys_seconds utc) const {
        return SegmentAt(utc).standard;
    }
    // The tz database name ("Europe/Madrid"); empty for a zone without one.
    virtual std::string Name() const { return {}; }
};

// The system zone: TZ when set (":" in front, a path under a zoneinfo folder, and the posix/
// and right/ copies of the database all name the plain zone), else the zone /etc/localtime
// names. A TZ value the database does not hold (a POSIX rule string) is read through the
// C library, which also serves when the database cannot be read.
std::unique_ptr<UtcOffsetSource> MakeSystemUtcOffsetSource();

// The zone of a tz database name ("Australia/Lord_Howe"); nullptr when the database has no
// such zone.
std::unique_ptr<UtcOffsetSource> MakeTzZone(std::string_view name);

// One offset at every instant: for tests, and for zones without daylight saving.
class FixedUtcOffsetSource : public UtcOffsetSource {
  public:
    explicit FixedUtcOffsetSource(std::chrono::seconds offset) : offset_(offset) {}
    std::chrono::seconds OffsetAt(std::chrono::sys_seconds) const override { return offset_; }
    ZoneSegment SegmentAt(std::chrono::sys_seconds) const override;

  private:
    std::chrono::seconds offset_;
};

namespace detail {
// A zone file's listed changes, read as the date library reads them (the same stretches,
// offsets and summer flags), so that a command needs no list of the whole database. The
// date library lists every file of the zone folder before it gives any one zone.
struct ZoneFile {
    struct State {
        std::chrono::seconds offset;
        bool dst;
    };
    struct Info {
        std::chrono::sys_seconds begin, end;
        std::chrono::seconds offset;
        bool dst;
    };
    std::vector<std::chrono::sys_seconds> at;  // where each state begins
    std::vector<State> state;
    Info InfoAt(std::chrono::sys_seconds utc) const;
};
// The changes of a TZif file of version 2 or later without leap seconds; nullptr for any
// other bytes (the library then reads the zone).
std::shared_ptr<const ZoneFile> ParseZoneFile(const std::string& bytes);
}  // namespace detail

// The local clock's reading at an instant.
LocalDateTime UtcToClock(std::chrono::sys_seconds utc, const UtcOffsetSource& zone);

// Where a reading of the clock falls: once, twice (the hour repeated when summer time ends)
// or never (the hour skipped when it starts).
struct ClockInstant {
    enum class Kind { Unique, Repeated, Skipped } kind = Kind::Unique;
    std::chrono::sys_seconds first;   // the instant; the earlier one of a repeated reading
    std::chrono::sys_seconds second;  // the later one of a repeated reading, else = first
    // Of a skipped reading: the gap's first and last readings that never occur, and the
    // instant of the change.
    LocalDateTime gapStart, gapEnd;
    std::chrono::sys_seconds change;
};
ClockInstant ResolveClock(const LocalDateTime& clock, const UtcOffsetSource& zone);

// The instant at which the local clock reads `clock`. A reading that occurs twice (the hour
// repeated when daylight saving ends) gives the first occurrence; a reading that never occurs
// (the hour skipped when it starts) is taken with the offset in force before the change, so
// 02:30 on the morning clocks go from 02:00 to 03:00 is the instant the clock shows 03:30.
std::chrono::sys_seconds ClockToUtc(const LocalDateTime& clock, const UtcOffsetSource& zone);

// The instant at which the zone's standard time (its clock without summer time) reads
// `reading`. Where the standard offset itself changes (Madrid 1940) a reading the change
// skips is the instant of the change, so that later readings never give earlier instants;
// a reading it repeats is its first occurrence.
std::chrono::sys_seconds StandardToUtc(const LocalDateTime& reading, const UtcOffsetSource& zone);

// Conversions between the date-time struct and a count of seconds on an unzoned time line.
std::chrono::sys_seconds AsSeconds(const LocalDateTime& t);
LocalDateTime FromSeconds(std::chrono::sys_seconds s);

// "+01:00", "-03:30", "+05:53:28" (seconds only when the offset has them).
std::string OffsetText(std::chrono::seconds offset);

}  // namespace orv
