/*
 * Turns fixed-width moment texts into solar terms, holds them in a table whose order is checked
 * once on construction, and derives the four pillars from it. The lookups are binary searches, so
 * they depend on that check. A lookup that runs off the terms held first asks whether the table
 * itself ends there: if it does not, the result is a std::logic_error; if it does, the result is
 * null, a shorter list or a range error. The pillar functions take the year and month from the jie
 * term found, and the day and hour from day numbers alone.
 */
#include "calendar/solar_terms.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "common/error.h"

namespace orv {

namespace {

struct TermName {
    const char* english;
    const char* pinyin;
};

// The position is the term's index, so the order is fixed: kLichun and the odd-index test of IsJie
// both count on it.
constexpr TermName kTermNames[kSolarTermCount] = {
    {"Spring Equinox", "Chunfen"},     {"Clear and Bright", "Qingming"},
    {"Grain Rain", "Guyu"},            {"Start of Summer", "Lixia"},
    {"Grain Buds", "Xiaoman"},         {"Grain in Ear", "Mangzhong"},
    {"Summer Solstice", "Xiazhi"},     {"Minor Heat", "Xiaoshu"},
    {"Major Heat", "Dashu"},           {"Start of Autumn", "Liqiu"},
    {"End of Heat", "Chushu"},         {"White Dew", "Bailu"},
    {"Autumn Equinox", "Qiufen"},      {"Cold Dew", "Hanlu"},
    {"Frost's Descent", "Shuangjiang"}, {"Start of Winter", "Lidong"},
    {"Minor Snow", "Xiaoxue"},         {"Major Snow", "Daxue"},
    {"Winter Solstice", "Dongzhi"},    {"Minor Cold", "Xiaohan"},
    {"Major Cold", "Dahan"},           {"Start of Spring", "Lichun"},
    {"Rain Water", "Yushui"},          {"Awakening of Insects", "Jingzhe"},
};

constexpr int kLichun = 21;

// Reads exactly count decimal digits; a sign, a space or a range running past the end gives
// nullopt.
std::optional<int> Digits(std::string_view text, std::size_t from, std::size_t count) {
    if (from + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Months since Lichun of the jie term: 0 for Lichun (Yin month) .. 11 for Xiaohan (Chou).
int MonthsSinceLichun(int jieIndex) {
    // Jie indices are odd, so the difference is even and halves exactly. The added 12 lifts
    // negative remainders: Xiaohan (19) gives -1, then 11; Qingming (1) gives -10, then 2.
    return ((jieIndex - kLichun) / 2 % 12 + 12) % 12;
}

// The solar year (the Gregorian year of its Lichun) that a jie term falls in.
int SolarYearOf(const SolarTerm& jie) {
    // Xiaohan, the last jie of a solar year, falls in the January after its Lichun.
    return YearOf(jie.day) - (MonthsSinceLichun(jie.index) == 11 ? 1 : 0);
}

}  // namespace

// The index is used as a subscript without a check, so it must be in 0..23.
const char* SolarTermName(int index) {
    return kTermNames[index].english;
}
const char* SolarTermPinyin(int index) {
    return kTermNames[index].pinyin;
}
std::string SolarTermLabel(int index) {
    return std::string(SolarTermName(index)) + " (" + SolarTermPinyin(index) + ")";
}

std::chrono::sys_seconds SolarTerm::Instant() const {
    using namespace std::chrono;
    // The offset is east of UTC, hence subtracted: 16:27 at 28800 s is 08:27 UTC.
    return sys_seconds{day} + minutes{minute} - seconds{offsetSeconds};
}

std::string SolarTermMomentText(const SolarTerm& term) {
    char text[40];
    // Only an offset of whole minutes fits the +HH:MM form: 28800 does, while 27940 leaves 40 s
    // and takes the UTC branch below.
    if (term.offsetSeconds % 60 == 0) {
        const int off = term.offsetSeconds < 0 ? -term.offsetSeconds : term.offsetSeconds;
        std::snprintf(text, sizeof text, "T%02d:%02d:00%c%02d:%02d", term.minute / 60,
                      term.minute % 60, term.offsetSeconds < 0 ? '-' : '+', off / 3600,
                      off / 60 % 60);
        return IsoDateText(term.day) + text;
    }
    using namespace std::chrono;
    const sys_seconds at = term.Instant();
    // floor, not truncation, because instants before 1970 are negative and must go down to the
    // start of their day. The UTC day can also be the one before term.day.
    const sys_days day = floor<days>(at);
    const hh_mm_ss<seconds> t{at - day};
    std::snprintf(text, sizeof text, "T%02d:%02d:%02dZ", static_cast<int>(t.hours().count()),
                  static_cast<int>(t.minutes().count()), static_cast<int>(t.seconds().count()));
    return IsoDateText(Date{day}) + text;
}

std::optional<SolarTerm> ParseSolarTermMoment(int index, std::string_view text) {
    // 2024-02-04T16:27+08:00 (22 characters) or 1916-02-05T10:12+07:45:40 (25)
    if (index < 0 || index >= kSolarTermCount) return std::nullopt;
    // Fixing the length first keeps every subscript and substr below inside the text.
    if (text.size() != 22 && text.size() != 25) return std::nullopt;
    const auto day = ParseIsoDate(text.substr(0, 10));
    const auto hour = Digits(text, 11, 2), minute = Digits(text, 14, 2);
    const auto offH = Digits(text, 17, 2), offM = Digits(text, 20, 2);
    const auto offS = text.size() == 25 ? Digits(text, 23, 2) : std::optional<int>(0);
    if (!day || text[10] != 'T' || text[13] != ':' || text[16] != '+' || text[19] != ':' ||
        (text.size() == 25 && text[22] != ':') || !hour || !minute || !offH || !offM || !offS ||
        *hour > 23 || *minute > 59 || *offH > 14 || *offM > 59 || *offS > 59)
        return std::nullopt;
    SolarTerm t;
    t.index = index;
    t.day = *day;
    t.minute = *hour * 60 + *minute;
    t.offsetSeconds = *offH * 3600 + *offM * 60 + *offS;
    // The text is kept as read, since the constructor for a part compares it to recognise the
    // table's own ends.
    t.moment = std::string(text);
    return t;
}

// startsTable_ and endsTable_ keep their default of true here, so RequireLoaded never throws for a
// table built this way.
SolarTermTable::SolarTermTable(std::vector<SolarTerm> terms) : terms_(std::move(terms)) {
    CheckFollow();
    if (!terms_.empty()) {
        first_ = terms_.front();
        last_ = terms_.back();
    }
}

SolarTermTable::SolarTermTable(std::vector<SolarTerm> terms, const SolarTerm& first,
                               const SolarTerm& last)
    : terms_(std::move(terms)), first_(first), last_(last) {
    CheckFollow();
    if (terms_.empty() || terms_.front().Instant() < first_.Instant() ||
        terms_.back().Instant() > last_.Instant()) {
        throw DataError("table SolarTerm: the terms read around a day lie outside " + RangeText());
    }
    // A part that reaches an end of the table answers there just as the whole table would.
    startsTable_ = terms_.front().moment == first_.moment;
    endsTable_ = terms_.back().moment == last_.moment;
}

void SolarTermTable::RequireLoaded(bool offStart, bool offEnd) const {
    if ((offStart && !startsTable_) || (offEnd && !endsTable_))
        throw std::logic_error("solar terms beyond those loaded (the view asked for a day beyond its span)");
}

void SolarTermTable::CheckFollow() const {
    // Neighbours must step by one index, 23 wrapping to 0, and lie 13 to 17 days apart, which also
    // proves the days ascend. An empty or one-term list passes. The row reported is that of the
    // later term, counted from 1.
    for (std::size_t i = 1; i < terms_.size(); ++i) {
        const SolarTerm& a = terms_[i - 1];
        const SolarTerm& b = terms_[i];
        const auto gap = b.day - a.day;
        if (b.index != (a.index + 1) % kSolarTermCount || gap < std::chrono::days{13} ||
            gap > std::chrono::days{17}) {
            throw DataError("table SolarTerm, row " + std::to_string(i + 1) + ": " +
                            SolarTermPinyin(b.index) + " " + b.moment + " does not follow " +
                            SolarTermPinyin(a.index) + " " + a.moment);
        }
    }
}

std::string SolarTermTable::RangeText() const {
    if (terms_.empty()) return "no terms";
    return DateText(first_.day) + " to " + DateText(last_.day);
}

const SolarTerm* SolarTermTable::OnDay(Date d) const {
    auto it = std::lower_bound(terms_.begin(), terms_.end(), d,
                               [](const SolarTerm& t, Date day) { return t.day < day; });
    // A day before the first loaded term, or after the last, might have a term that was not
    // loaded, so a null answer there is allowed only at the table's own end.
    RequireLoaded(it == terms_.begin() && !terms_.empty() && d < terms_.front().day,
                  it == terms_.end());
    return it != terms_.end() && it->day == d ? &*it : nullptr;
}

std::vector<const SolarTerm*> SolarTermTable::Between(Date first, Date last) const {
    std::vector<const SolarTerm*> out;
    auto it = std::lower_bound(terms_.begin(), terms_.end(), first,
                               [](const SolarTerm& t, Date day) { return t.day < day; });
    RequireLoaded(it == terms_.begin() && !terms_.empty() && first < terms_.front().day, false);
    for (; it != terms_.end() && it->day <= last; ++it) out.push_back(&*it);
    // Reaching the end means no loaded term lies after `last`, so a part must hold one term beyond
    // the span to show that nothing is missing.
    RequireLoaded(false, it == terms_.end());
    return out;
}

const SolarTerm* SolarTermTable::AtOrBefore(std::chrono::sys_seconds t) const {
    // Finds the first term strictly after t, so the one before it is the answer and a term exactly
    // at t counts.
    auto it = std::upper_bound(terms_.begin(), terms_.end(), t,
                               [](std::chrono::sys_seconds x, const SolarTerm& term) {
                                   return x < term.Instant();
                               });
    RequireLoaded(it == terms_.begin(), false);
    return it == terms_.begin() ? nullptr : &*std::prev(it);
}

const SolarTerm* SolarTermTable::After(std::chrono::sys_seconds t) const {
    auto it = std::upper_bound(terms_.begin(), terms_.end(), t,
                               [](std::chrono::sys_seconds x, const SolarTerm& term) {
                                   return x < term.Instant();
                               });
    RequireLoaded(false, it == terms_.end());
    return it == terms_.end() ? nullptr : &*it;
}

namespace {

// The last jie at or before position `it` (exclusive end) of the table.
template <typename It>
const SolarTerm* LastJieBefore(It begin, It end) {
    // Indices alternate between odd and even, so this takes at most two steps. It gives null when
    // the range is empty or holds just one term that is not a jie.
    while (end != begin) {
        --end;
        if (IsJie(end->index)) return &*end;
    }
    return nullptr;
}

Error NoPillarsFor(Date d, const SolarTermTable& table) {
    return RangeError("no pillars for " + DateText(d) + ": the solar terms cover " +
                      table.RangeText());
}

}  // namespace

const SolarTerm& SolarTermTable::JieOnOrBefore(Date d) const {
    // Compares days, not instants, so a jie late in the evening already governs the whole of its
    // day.
    auto end = std::upper_bound(terms_.begin(), terms_.end(), d,
                                [](Date day, const SolarTerm& t) { return day < t.day; });
    const SolarTerm* jie = LastJieBefore(terms_.begin(), end);
    // Must come before the range error, so that a span loaded too short is not reported as the
    // table's limit.
    RequireLoaded(!jie, end == terms_.end());
    // Past the last term the month is unknown: the next jie could fall on any later day.
    if (!jie || end == terms_.end()) throw NoPillarsFor(d, *this);
    return *jie;
}

// Searches by instant, so the month changes at the term's own minute; dayForMessage serves only
// the error text.
const SolarTerm& SolarTermTable::JieAtOrBefore(std::chrono::sys_seconds t, Date dayForMessage) const {
    auto end = std::upper_bound(terms_.begin(), terms_.end(), t,
                                [](std::chrono::sys_seconds x, const SolarTerm& term) {
                                    return x < term.Instant();
                                });
    const SolarTerm* jie = LastJieBefore(terms_.begin(), end);
    RequireLoaded(!jie, end == terms_.end());
    if (!jie || end == terms_.end()) throw NoPillarsFor(dayForMessage, *this);
    return *jie;
}

Pillar YearPillarFrom(const SolarTerm& jie) {
    // 4 CE was a Jia-Zi year.
    const int y = SolarYearOf(jie);
    // For 1984, 1981 leaves 1 both mod 10 and mod 12: Jia-Zi. A Xiaohan in January 2024 counts as
    // 2023, giving stem 10 and branch 4.
    return {Stem::FromRemainder(y - 3), Branch::FromRemainder(y - 3)};
}

Pillar MonthPillarFrom(const SolarTerm& jie) {
    // With year stem 1, Lichun (k = 0) gives stem 3 and branch 3, and Xiaohan (k = 11) gives 14,
    // so stem 4, and branch 2. Doubling the year stem makes stems 1 and 6 start alike, as 13 also
    // reduces to 3.
    const int k = MonthsSinceLichun(jie.index);
    const Stem yearStem = YearPillarFrom(jie).stem;
    // The Yin month of a Jia year is Bing (3), of a Yi year Wu (5), ... every five years over.
    return {Stem::FromRemainder(yearStem.number() * 2 + 1 + k), Branch::FromRemainder(k + 3)};
}

Pillars DatePillars(const SolarTermTable& terms, Date d) {
    const SolarTerm& jie = terms.JieOnOrBefore(d);
    const DayNo n = DayNumber(d);
    return {YearPillarFrom(jie), MonthPillarFrom(jie), {DayStem(n), DayBranch(n)}, std::nullopt};
}

// localDay sets the day pillar, periodDay and period only the hour pillar. They are separate
// because period 1 begins at 23:00 of the evening before, when the two day numbers can differ by
// one.
Pillars MomentPillars(const SolarTermTable& terms, std::chrono::sys_seconds instant, Date localDay,
                      DayNo periodDay, int period) {
    const SolarTerm& jie = terms.JieAtOrBefore(instant, localDay);
    const DayNo n = DayNumber(localDay);
    return {YearPillarFrom(jie), MonthPillarFrom(jie), {DayStem(n), DayBranch(n)},
            Pillar{HourStem(periodDay, period), HourBranch(periodDay, period)}};
}

}  // namespace orv
