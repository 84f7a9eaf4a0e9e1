/*
 * Builds, checks, reads and writes calendar dates, held as a day count that is split into year,
 * month and day when a field is needed. The two parsers walk the text with one shared position and
 * end in the same calendar check. Text that does not fit gives nullopt, while MakeDate throws for
 * numbers that name no day.
 */
#include "calendar/date.h"

#include <charconv>

#include "common/error.h"

namespace orv {

using namespace std::chrono;

namespace {
year_month_day Ymd(Date d) { return year_month_day{d}; }

// Reads an unsigned decimal of minDigits..maxDigits digits at text[pos], advancing pos.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits) {
    size_t start = pos;
    while (pos < text.size() && pos - start < static_cast<size_t>(maxDigits) && text[pos] >= '0' &&
           text[pos] <= '9')
        ++pos;
    if (pos - start < static_cast<size_t>(minDigits)) return std::nullopt;
    // One more digit means the number is too long: with a maximum of 2, "123" is refused, not read
    // as 12 with a 3 left over.
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return std::nullopt;
    int value = 0;
    // The result needs no check: only digits get here, and the callers allow four at most, which
    // fit an int.
    std::from_chars(text.data() + start, text.data() + pos, value);
    return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

std::optional<Date> Valid(int y, int m, int d) {
    year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd};
}
}  // namespace

Date MakeDate(int y, int m, int d) {
    // Tested before Valid because chrono's month and day hold only numbers up to 255; a larger one
    // has no defined value there and might pass as a real month or day.
    if (m < 1 || m > 12 || d < 1 || d > 31) {
        throw InputError("no such date: year " + std::to_string(y) + ", month " +
                         std::to_string(m) + ", day " + std::to_string(d));
    }
    auto date = Valid(y, m, d);
    if (!date) {
        throw InputError("no such date: year " + std::to_string(y) + ", month " +
                         std::to_string(m) + ", day " + std::to_string(d));
    }
    return *date;
}

int YearOf(Date d) { return static_cast<int>(Ymd(d).year()); }
int MonthOf(Date d) { return static_cast<int>(static_cast<unsigned>(Ymd(d).month())); }
int DayOf(Date d) { return static_cast<int>(static_cast<unsigned>(Ymd(d).day())); }

Date FirstOfMonth(Date d) {
    auto ymd = Ymd(d);
    return sys_days{ymd.year() / ymd.month() / 1};
}

int DaysInMonth(int y, int m) {
    // m must be 1 to 12, as nothing here checks it. Leap years are counted: 2024 and 2 give 29.
    auto last = year_month_day_last{year{y}, month_day_last{month{static_cast<unsigned>(m)}}};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

std::string DateText(Date d) {
    return std::to_string(MonthOf(d)) + "/" + std::to_string(DayOf(d)) + "/" +
           std::to_string(YearOf(d));
}

std::optional<Date> ParseDateText(std::string_view text) {
    size_t pos = 0;
    auto m = ReadNumber(text, pos, 1, 2);
    if (!m || !Expect(text, pos, '/')) return std::nullopt;
    auto d = ReadNumber(text, pos, 1, 2);
    if (!d || !Expect(text, pos, '/')) return std::nullopt;
    auto y = ReadNumber(text, pos, 4, 4);
    // A year below 1000 ("0050") is refused: DateText writes it without leading zeros, as a
    // text this reader does not take back.
    if (!y || *y < 1000 || pos != text.size()) return std::nullopt;
    return Valid(*y, *m, *d);
}

std::string IsoDateText(Date d) {
    // Written digit by digit: the lunar command writes one per day of two centuries.
    const auto ymd = Ymd(d);
    const int y = static_cast<int>(ymd.year());  // 0..9999 for the dates the program handles
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned day = static_cast<unsigned>(ymd.day());
    // The fixed pattern below has room for four year digits only.
    if (y < 0 || y > 9999) return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(day);
    std::string s = "0000-00-00";
    // For 2005 the digits are 2005 / 1000 = 2, 20 % 10 = 0, 200 % 10 = 0 and 2005 % 10 = 5.
    // Positions 4 and 7 keep their dashes.
    s[0] = static_cast<char>('0' + y / 1000);
    s[1] = static_cast<char>('0' + y / 100 % 10);
    s[2] = static_cast<char>('0' + y / 10 % 10);
    s[3] = static_cast<char>('0' + y % 10);
    s[5] = static_cast<char>('0' + m / 10);
    s[6] = static_cast<char>('0' + m % 10);
    s[8] = static_cast<char>('0' + day / 10);
    s[9] = static_cast<char>('0' + day % 10);
    return s;
}

std::optional<Date> ParseIsoDate(std::string_view text) {
    size_t pos = 0;
    // The widths are exact, so "2024-3-05" is refused. Years below 1000 are taken, unlike in
    // ParseDateText, because IsoDateText pads them.
    auto y = ReadNumber(text, pos, 4, 4);
    if (!y || !Expect(text, pos, '-')) return std::nullopt;
    auto m = ReadNumber(text, pos, 2, 2);
    if (!m || !Expect(text, pos, '-')) return std::nullopt;
    auto d = ReadNumber(text, pos, 2, 2);
    if (!d || pos != text.size()) return std::nullopt;
    return Valid(*y, *m, *d);
}

std::string ClockTimeText(int hour, int minute, int second) {
    // Hours 0 and 12 both show as 12, told apart by AM and PM: 0 gives 12 AM, 12 gives 12 PM, 13
    // gives 1 PM.
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", h12, minute, second, hour < 12 ? "AM" : "PM");
    return buf;
}

}  // namespace orv
