#pragma once
// Day numbers and the sexagenary (stem-branch) values of days and two-hour periods.
// Stems are numbered 1..10 and branches 1..12; a computed remainder of 0 stands for the
// last number. The small types keep stems and branches from being mixed up.

#include <cstdint>

#include "calendar/date.h"

namespace orv {

using DayNo = std::int64_t;

class Stem {
public:
    // From any whole number: reduced mod 10, 0 read as 10.
    static constexpr Stem FromRemainder(std::int64_t x) {
        int r = static_cast<int>(((x % 10) + 10) % 10);
        return Stem(r == 0 ? 10 : r);
    }
    constexpr int number() const { return n_; }  // 1..10
    constexpr bool odd() const { return n_ % 2 == 1; }
    friend constexpr bool operator==(Stem, Stem) = default;

private:
    constexpr explicit Stem(int n) : n_(n) {}
    int n_;
};

class Branch {
public:
    // From any whole number: reduced mod 12, 0 read as 12.
    static constexpr Branch FromRemainder(std::int64_t x) {
        int r = static_cast<int>(((x % 12) + 12) % 12);
        return Branch(r == 0 ? 12 : r);
    }
    constexpr int number() const { return n_; }  // 1..12
    friend constexpr bool operator==(Branch, Branch) = default;

private:
    constexpr explicit Branch(int n) : n_(n) {}
    int n_;
};

// Days from 1 January of year 1 (proleptic Gregorian) to d, plus 6.
// 1 January 2000 -> 730125.
DayNo DayNumber(Date d);
Date DateOfDayNumber(DayNo n);

inline Stem DayStem(DayNo n) { return Stem::FromRemainder(n); }
inline Branch DayBranch(DayNo n) { return Branch::FromRemainder(n - 2); }
// 1 = Sunday .. 7 = Saturday.
inline int WeekdayNumber(DayNo n) {
    int r = static_cast<int>(((n - 4) % 7 + 7) % 7);
    return r == 0 ? 7 : r;
}
inline int WeekdayNumber(Date d) { return WeekdayNumber(DayNumber(d)); }

// Period p = 1..12 of day n; period 1 starts at 23:00 of the evening before (standard time).
inline Stem HourStem(DayNo n, int p) { return Stem::FromRemainder((n - 1) * 12 + p); }
inline Branch HourBranch(DayNo n, int p) { return Branch::FromRemainder((n - 1) * 12 + p); }
// Clock hour at which period p starts; daylightOffset is 0 or the daylight bias in hours (-1).
inline int StartHour(int p, int daylightOffset) {
    int h = 2 * (p - 2) + 1 - daylightOffset;
    return h < 0 ? 23 : h;
}

inline Stem PartnerStem(Stem s) { return Stem::FromRemainder(s.number() + 5); }
inline Branch PartnerBranch(Branch b) { return Branch::FromRemainder(15 - b.number()); }

// Stem and branch of the lunar year that begins in Gregorian year y (1984: Jia-Zi).
inline Stem YearStem(int y) { return Stem::FromRemainder(y - 1 + 8); }
inline Branch YearBranch(int y) { return Branch::FromRemainder(y - 1 + 10); }

// The Sunday on or before d.
inline Date SundayOnOrBefore(Date d) { return d - std::chrono::days{WeekdayNumber(d) - 1}; }

}  // namespace orv
