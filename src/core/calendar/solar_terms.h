#pragma once
// The 24 solar terms and the four pillars (stem-branch of year, month, day and period).
//
// A term is the moment the Sun's apparent longitude reaches a multiple of 15 degrees. Its
// moment is kept to the minute on the clock that counts the Chinese calendar's days: Beijing
// local mean time (UTC+7:45:40) before 1929, UTC+8 from then on, so that the day of a term
// is the day the almanacs give it.
//
// The pillars: the year runs from Lichun (Start of Spring) to the next; the month from one of
// the twelve "jie" terms (Lichun, Jingzhe, ..., Xiaohan) to the next, its branch Yin for the
// month from Lichun, its stem following from the year's stem (a Jia or Ji year begins with a
// Bing-Yin month, Yi or Geng with Wu-Yin, and so on). The pillars of a date count the term's
// day as the first day of the new month; those of a moment change at the term's moment.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date.h"
#include "calendar/sexagenary.h"

namespace orv {

// Index i = 0..23 is the term at longitude 15 i degrees, 0 being Chunfen (spring equinox).
constexpr int kSolarTermCount = 24;
const char* SolarTermName(int index);    // "Start of Spring"
const char* SolarTermPinyin(int index);  // "Lichun"
// "Start of Spring (Lichun)"
std::string SolarTermLabel(int index);
// The jie terms (odd indices: 15, 45, ... degrees) begin the months of the pillars.
constexpr bool IsJie(int index) { return index % 2 == 1; }

struct SolarTerm {
    int index = 0;       // 0..23
    Date day{};          // the day that holds it
    int minute = 0;      // minute of that day, 0..1439, on the clock of offsetSeconds
    int offsetSeconds = 0;  // 28800 for UTC+8, 27940 for UTC+7:45:40
    // "2024-02-04T16:27+08:00"; before 1929 "1916-02-05T10:12+07:45:40"
    std::string moment;
    std::chrono::sys_seconds Instant() const;

    friend bool operator==(const SolarTerm&, const SolarTerm&) = default;
};

// The term's moment in RFC 3339: on UTC+8 from 1929 ("2024-02-04T16:27:00+08:00"); before,
// where the almanacs' clock is Beijing's mean time (an offset with seconds, which RFC 3339
// cannot write), in UTC ("1916-02-05T02:26:20Z").
std::string SolarTermMomentText(const SolarTerm& term);

// Reads "YYYY-MM-DDTHH:MM+HH:MM[:SS]" into a term of the given index; empty when the text
// is not such a moment.
std::optional<SolarTerm> ParseSolarTermMoment(int index, std::string_view text);

// The terms in time order, each 15 degrees after the one before. A command that shows a few
// days holds only the terms around them, with the table's first and last terms for its
// range; a lookup that would need a term beyond those loaded is a fault of the caller's
// span, reported as std::logic_error.
class SolarTermTable {
  public:
    SolarTermTable() = default;
    // Throws Error(Data) naming the row (counted from 1) when the terms are out of order or
    // do not follow one another.
    explicit SolarTermTable(std::vector<SolarTerm> terms);
    // A part of the table that runs from first to last (terms as above, not empty).
    SolarTermTable(std::vector<SolarTerm> terms, const SolarTerm& first, const SolarTerm& last);

    bool empty() const { return terms_.empty(); }
    // The terms loaded: the whole table unless it was loaded in part.
    const std::vector<SolarTerm>& terms() const { return terms_; }
    // The table's first and last terms (only for a table with terms).
    const SolarTerm& first() const { return first_; }
    const SolarTerm& last() const { return last_; }
    std::string RangeText() const;  // "1/6/1900 to 12/21/2101"

    // The term on day d, if any (never two: they are about 15 days apart).
    const SolarTerm* OnDay(Date d) const;
    // The terms on the days first..last.
    std::vector<const SolarTerm*> Between(Date first, Date last) const;
    // The last term at or before instant t, and the first after it; null outside the table.
    const SolarTerm* AtOrBefore(std::chrono::sys_seconds t) const;
    const SolarTerm* After(std::chrono::sys_seconds t) const;
    // The last jie term on or before day d / at or before instant t; throws Error(Range)
    // naming the day when the table does not reach back to it.
    const SolarTerm& JieOnOrBefore(Date d) const;
    const SolarTerm& JieAtOrBefore(std::chrono::sys_seconds t, Date dayForMessage) const;

    friend bool operator==(const SolarTermTable&, const SolarTermTable&) = default;

  private:
    void CheckFollow() const;
    // Throws std::logic_error when a lookup ran off a loaded part's end short of the table's.
    void RequireLoaded(bool offStart, bool offEnd) const;

    std::vector<SolarTerm> terms_;
    SolarTerm first_, last_;
    bool startsTable_ = true, endsTable_ = true;  // terms_ holds the table's first / last term
};

struct Pillar {
    Stem stem = Stem::FromRemainder(1);
    Branch branch = Branch::FromRemainder(1);
    friend bool operator==(Pillar, Pillar) = default;
};

struct Pillars {
    Pillar year, month, day;
    std::optional<Pillar> hour;  // only for a moment
};

// The year and month pillars that begin at a jie term.
Pillar YearPillarFrom(const SolarTerm& jie);
Pillar MonthPillarFrom(const SolarTerm& jie);

// The pillars of a day: year and month from the last jie term on or before it.
Pillars DatePillars(const SolarTermTable& terms, Date d);
// The pillars of a moment: year and month from the last jie term at or before the instant;
// day and period from the local day number and period as the rest of the program counts them.
Pillars MomentPillars(const SolarTermTable& terms, std::chrono::sys_seconds instant, Date localDay,
                      DayNo periodDay, int period);

}  // namespace orv
