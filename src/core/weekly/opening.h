#pragma once
// The typed week: what the weekly rules produce before anything is turned into text. A week
// is a list of days; each day holds its openings, one per two-hour period (or per 24-minute
// part of one), in time order. An opening knows its span of local time, the stem-branch of
// its day and its period, and the points it opens, each group of points with the role the
// rule gave it. Texts for the grid, the views and the command line are made from this by
// the formatter (week_format.h) alone.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <chrono>

#include <boost/container/small_vector.hpp>

#include "calendar/date.h"
#include "calendar/lunar_date.h"
#include "calendar/sexagenary.h"
#include "weekly/system.h"

namespace orv {

// What a point is to the opening that lists it.
enum class Role {
    Own,       // Heavenly Stem: the day's own opening
    Mutual,    // Heavenly Stem: the partner day's opening in the same period
    SameClan,  // Heavenly Stem: the first opening of the partner period among the other stems
    Tonify,    // Earthly Branch
    Sedate,    // Earthly Branch
    Even,      // Earthly Branch: even or missed time
    First,     // the first of a pair (Mysterious Turtle, Soaring, Son Generating)
    Second,    // the second of a pair
};

// "own", "mutual", "same-clan", "tonify", "sedate", "even", "first", "second".
std::string_view RoleId(Role role);

// An acupoint as the tables name it: "ST36 Zusanli" is code "ST36", name "Zusanli".
struct Point {
    std::string code;
    std::string name;  // pinyin; empty when the table gives a code alone
    friend bool operator==(const Point&, const Point&) = default;
};

// The lists of an opening keep their first two items in place: a table entry names one or
// two points and most rules give two groups, while a Son Generating week has 420 openings,
// whose fill was mostly spent allocating these lists one by one. Longer lists (the three
// groups of Heavenly Stem and Earthly Branch) move to the heap; room for a third group in
// every opening made the Son Generating week slower than those allocations cost. The lists
// read as vectors do (range-for, size(), [], push_back, emplace_back, ==, assign) and convert
// to a std::span of their items, which the formatter takes.
template <class T, std::size_t N>
class InlineList : public boost::container::small_vector<T, N> {
    using Base = boost::container::small_vector<T, N>;

  public:
    using Base::Base;
    using Base::operator=;
    // `groups = {a, b}` as with a vector (the base has no such assignment).
    InlineList& operator=(std::initializer_list<T> items) {
        this->assign(items.begin(), items.end());
        return *this;
    }
    operator std::span<const T>() const noexcept { return {this->data(), this->size()}; }
};

using PointList = InlineList<Point, 2>;

// The points of one entry of a rule's table, all with the same role.
struct PointGroup {
    Role role = Role::Own;
    PointList points;  // may be empty: the entry opens nothing
    friend bool operator==(const PointGroup&, const PointGroup&) = default;
};

using GroupList = InlineList<PointGroup, 2>;

// Reads a table entry, points joined by ", ": "LI3 Sanjian, SI4 Wangu". The code is the text
// up to the first blank, the name the rest. Lossless: PointListText (week_format.h) gives the
// entry back byte for byte, whatever it holds; an empty entry gives no points.
PointList ReadPointList(std::string_view entry);

struct StemBranch {
    Stem stem = Stem::FromRemainder(1);
    Branch branch = Branch::FromRemainder(1);
    friend bool operator==(const StemBranch&, const StemBranch&) = default;
};

// A half-open span of time: the instants [startAt, endAt) and the readings of the zone's
// clock at them, which the texts show.
struct TimeSpan {
    LocalDateTime start;
    LocalDateTime end;
    std::chrono::sys_seconds startAt{};
    std::chrono::sys_seconds endAt{};
    bool Contains(std::chrono::sys_seconds t) const { return startAt <= t && t < endAt; }
    // Whether the readings hold t (a reading of the same clock).
    bool Contains(const LocalDateTime& t) const { return start <= t && t < end; }
    friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

LocalDateTime AddMinutes(const LocalDateTime& t, int minutes);

// The readings of a period in the time it follows: period p (1..12) of `day` starts at
// 23:00 of the evening before plus two hours per period, moved by `shiftMinutes` (the
// summer time of the zone: 60 makes it start an hour later on the wall clock). Instants are
// left unset.
TimeSpan SpanOfPeriod(Date day, int period, int shiftMinutes = 0);
// Part k (1..parts) of a period divided into `parts` equal pieces (120 / parts minutes);
// readings only.
TimeSpan SpanOfPart(const TimeSpan& period, int part, int parts);

struct Opening {
    // Stated so that a new opening is not zero-filled whole before its members are set: a
    // Son Generating week makes 420 of them.
    Opening() noexcept {}

    Date date{};     // the day of the column, even where the span starts the evening before
    int period = 1;  // 1..12 (Zi .. Hai)
    int part = 0;    // 0: the whole period; 1..5: its 24-minute parts (Son Generating)
    TimeSpan span;
    StemBranch day;
    StemBranch hour;
    std::string channel;             // Earthly Branch: the channel of the period
    GroupList groups;                // in the order the cell shows them

    bool HasPoints() const;
    // The points with their roles, groups flattened in order.
    std::vector<std::pair<Point, Role>> Points() const;
    // The points of one role, in order.
    std::vector<Point> PointsOf(Role role) const;
};

struct WeekDay {
    Date date{};
    StemBranch stemBranch;
    std::optional<LunarDay> lunarDate;  // none for a grid without day columns
    std::vector<Opening> openings;  // every period (or part) of the day, in time order
};

struct Week {
    System system = System::HeavenlyStem;
    Date start{};
    Date end{};
    int daylightOffset = 0;             // 0, or -(summer time of the first day, whole hours)
    std::vector<std::string> headings;  // column headings of a channel table (Earthly Branch)
    std::vector<WeekDay> days;          // start .. end
    PointNaming naming;                 // how the formatter writes this week's points

    // The opening whose span holds the instant, or nullptr.
    const Opening* OpeningAt(std::chrono::sys_seconds t) const;
};

}  // namespace orv
