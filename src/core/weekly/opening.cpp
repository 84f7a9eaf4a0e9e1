/*
 * Turns table entries into lists of points, does the clock arithmetic behind the spans of periods
 * and parts, and answers queries on a finished week. Entries are parsed in one place,
 * AppendPointList, which adds to a list its caller owns; TableEntryCache only spares parsing the
 * same Value object again. Spans grow from a day's midnight, parts from their period's start, and
 * both carry clock readings only. OpeningAt compares instants, so startAt and endAt must have been
 * filled in before it can find anything.
 */
#include "weekly/opening.h"

#include <cstdint>

#include "weekly/systems.h"

namespace orv {

std::string_view RoleId(Role role) {
    switch (role) {
        case Role::Own: return "own";
        case Role::Mutual: return "mutual";
        case Role::SameClan: return "same-clan";
        case Role::Tonify: return "tonify";
        case Role::Sedate: return "sedate";
        case Role::Even: return "even";
        case Role::First: return "first";
        case Role::Second: return "second";
    }
    return "";
}

namespace {
// Appends the entry's points to `points` in one pass over its characters.
void AppendPointList(std::string_view entry, PointList& points) {
    if (entry.empty()) return;
    const char* at = entry.data();
    const char* const end = at + entry.size();
    for (;;) {
        // The item runs to the next ", "; the code ends at its first blank that has a name
        // after it, so that a trailing blank stays part of the code and the entry reads back
        // unchanged.
        const char* itemEnd = at;
        const char* blank = nullptr;
        // A comma ends an item only when a blank follows it: "A, B" is two items, while "A,B" or a
        // comma at the very end stays inside one.
        while (itemEnd != end && !(itemEnd[0] == ',' && itemEnd + 1 != end && itemEnd[1] == ' ')) {
            if (*itemEnd == ' ' && !blank) blank = itemEnd;
            ++itemEnd;
        }
        if (!blank || blank + 1 == itemEnd) {
            points.emplace_back(std::string(at, itemEnd), std::string());
        } else {
            points.emplace_back(std::string(at, blank), std::string(blank + 1, itemEnd));
        }
        // Tested before the step of two, so `at` never passes `end`. An entry ending in ", " still
        // gives a last point with empty code and name, which keeps the reading lossless.
        if (itemEnd == end) break;
        at = itemEnd + 2;
    }
}

// The view points into the entry's own text or into `copy`, so the caller's `copy` must live as
// long as the view is read.
std::string_view EntryText(const Value& entry, std::string& copy) {
    if (const std::string* text = entry.IfText()) return *text;
    copy = entry.AsText();
    return copy;
}
}  // namespace

PointList ReadPointList(std::string_view entry) {
    PointList points;
    AppendPointList(entry, points);
    return points;
}

PointList EntryPoints(const Value& entry) {
    PointList points;
    std::string copy;
    AppendPointList(EntryText(entry, copy), points);
    return points;
}

// Entries are known by address, not by content, so a Value must stay in place and unchanged while
// the cache is in use. Use or copy the result before the next call, which may overwrite spare_.
const PointList& TableEntryCache::Points(const Value& entry) {
    // Fibonacci hashing of the entry's address: the slots of one table's entries spread out.
    const auto key = reinterpret_cast<std::uintptr_t>(&entry);
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    while (keys_[slot] != nullptr && keys_[slot] != &entry) slot = (slot + 1) % kSlots;
    if (keys_[slot] == &entry) return lists_[index_[slot]];
    // Each remembered list takes one slot, so this limit keeps some slots null, and a null slot is
    // what ends the probe above for an unknown address.
    if (lists_.size() >= kSlots * 3 / 4) {  // a full table reads without remembering
        spare_ = EntryPoints(entry);
        return spare_;
    }
    if (lists_.empty()) lists_.reserve(64);
    keys_[slot] = &entry;
    index_[slot] = static_cast<std::uint16_t>(lists_.size());
    return lists_.emplace_back(EntryPoints(entry));
}

void AddEntryGroup(GroupList& groups, Role role, const Value& entry, TableEntryCache* reader) {
    if (reader) {
        groups.emplace_back(role, reader->Points(entry));
        return;
    }
    PointGroup& g = groups.emplace_back();
    g.role = role;
    std::string copy;
    AppendPointList(EntryText(entry, copy), g.points);
}

LocalDateTime AddMinutes(const LocalDateTime& t, int minutes) {
    long long total = (t.hour * 60LL + t.minute) + minutes;
    if (total >= 0 && total < 1440) {  // the same day: most spans of a week
        LocalDateTime r = t;
        r.hour = static_cast<int>(total / 60);
        r.minute = static_cast<int>(total % 60);
        return r;
    }
    // Rounds down for negative totals too: -60 gives a shift of -1 and leaves 1380, which is 23:00
    // of the day before; -1440 gives -1 and leaves 0.
    long long dayShift = total >= 0 ? total / 1440 : -((-total + 1439) / 1440);
    total -= dayShift * 1440;
    LocalDateTime r = t;
    r.date = t.date + std::chrono::days{dayShift};
    r.hour = static_cast<int>(total / 60);
    r.minute = static_cast<int>(total % 60);
    return r;
}

// Period 1 starts at minute -60, 23:00 of the evening before; period 7 at 120 * 6 - 60 = 660, so
// it runs from 11:00 to 13:00.
TimeSpan SpanOfPeriod(Date day, int period, int shiftMinutes) {
    const LocalDateTime midnight{day, 0, 0, 0};
    const LocalDateTime start = AddMinutes(midnight, 120 * (period - 1) - 60 + shiftMinutes);
    return {start, AddMinutes(start, 120)};
}

// `parts` must divide 120, or the integer length leaves the period's end uncovered. With 5 parts,
// part 2 of a period from 23:00 runs from 23:24 to 23:48.
TimeSpan SpanOfPart(const TimeSpan& period, int part, int parts) {
    const int length = 120 / parts;
    const LocalDateTime start = AddMinutes(period.start, length * (part - 1));
    return {start, AddMinutes(start, length)};
}

bool Opening::HasPoints() const {
    for (const auto& g : groups) {
        if (!g.points.empty()) return true;
    }
    return false;
}

std::vector<std::pair<Point, Role>> Opening::Points() const {
    std::vector<std::pair<Point, Role>> all;
    for (const auto& g : groups) {
        for (const auto& p : g.points) all.emplace_back(p, g.role);
    }
    return all;
}

std::vector<Point> Opening::PointsOf(Role role) const {
    std::vector<Point> out;
    for (const auto& g : groups) {
        if (g.role == role) out.insert(out.end(), g.points.begin(), g.points.end());
    }
    return out;
}

// Spans are half-open, so an instant on a boundary belongs to the later opening. The pointer leads
// into this week's own lists and ends with them.
const Opening* Week::OpeningAt(std::chrono::sys_seconds t) const {
    for (const auto& day : days) {
        for (const auto& o : day.openings) {
            if (o.span.Contains(t)) return &o;
        }
    }
    return nullptr;
}

}  // namespace orv
