#!/usr/bin/python3
"""Compares every day covered by the lunar table data/CalendarComparasing.csv with the
python3-lunardate package, an independent implementation that follows older published tables.

Each run of consecutive days on which the two disagree is printed on one line, with the new moon
(from gen_lunar_table --new-moons, on the clock that counts the days) nearest to its first day,
which is what decides it:

    1933-07-22..1933-08-20 (30 days): table Double 5/30, lunardate 6/1; new moon 1933-07-23 00:03:03 UTC+8

With --known FILE the runs must be exactly the lines of FILE (blank lines and lines starting with
'#' ignored); any other run, or a listed run no longer found, is reported and the exit status is 1.

usage: check_lunar_table.py TABLE.csv GEN_LUNAR_TABLE [--known FILE]
"""

import argparse
import bisect
import csv
import datetime
import subprocess
import sys

try:
    import lunardate
except ImportError:
    sys.exit("check_lunar_table: python3-lunardate is missing (apt-get install python3-lunardate)")

ONE_DAY = datetime.timedelta(days=1)


class TableError(Exception):
    pass


def month_text(number, leap):
    return ("Double " if leap else "") + str(number)


def read_table(path):
    """Rows of the table as (first day of the Gregorian month, M, D, L)."""
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = next(reader, None)
        if header != ["DayofChristian", "ChineseDate"]:
            raise TableError(f"{path}: header is {header}, not DayofChristian,ChineseDate")
        rows = []
        for line, (day, text) in enumerate(reader, start=2):
            try:
                m, d, l = (int(x) for x in text.split("/"))
                first = datetime.date.fromisoformat(day)
            except ValueError:
                raise TableError(f"{path} line {line}: cannot read {day},{text}") from None
            if first.day != 1 or not (1 <= m <= 12 or 21 <= m <= 32) or l not in (29, 30) \
                    or not 1 <= d <= l:
                raise TableError(f"{path} line {line}: {day},{text} is out of range")
            if rows and first != next_month(rows[-1][0]):
                raise TableError(f"{path} line {line}: {day} does not follow {rows[-1][0]}")
            rows.append((first, m, d, l))
    if not rows:
        raise TableError(f"{path}: no rows")
    return rows


def next_month(day):
    return datetime.date(day.year + day.month // 12, day.month % 12 + 1, 1)


def table_months(rows):
    """The lunar months the table implies, as (start, number, leap), in order.

    A 29-day lunar month can lie wholly inside a 31-day Gregorian month and so has no row; it is
    recovered from its neighbours (it is a leap month exactly when the month after it carries
    the number following the month before it)."""
    months = []
    for first, m, d, length in rows:
        start = first - (d - 1) * ONE_DAY
        number, leap = (m - 20, True) if m > 20 else (m, False)
        if months and months[-1][0] == start:
            if months[-1][1:3] != (number, leap) or months[-1][3] != length:
                raise TableError(f"row {first}: month starting {start} differs from an earlier row")
            continue
        if months:
            p_start, p_number, p_leap, p_length = months[-1]
            expected = p_start + p_length * ONE_DAY
            if start != expected:
                gap = (start - expected).days
                if gap not in (29, 30):
                    raise TableError(f"row {first}: month starts {start}, expected {expected}")
                hidden_leap = not leap and number == p_number % 12 + 1
                hidden = p_number if hidden_leap else (number if leap else (number - 2) % 12 + 1)
                months.append((expected, hidden, hidden_leap, gap))
        months.append((start, number, leap, length))
    return months


def lunardate_months():
    """The months lunardate knows, as (start, number, leap), ending with the day after its last."""
    months = []
    for year in range(1900, 2100):
        for number in range(1, 13):
            for leap in (False, True):
                try:
                    start = lunardate.LunarDate(year, number, 1, leap).toSolarDate()
                except ValueError:
                    continue
                months.append((start, number, leap))
    last_start, last_number, last_leap = months[-1]
    try:
        lunardate.LunarDate(2099, last_number, 30, last_leap).toSolarDate()
        end = last_start + 30 * ONE_DAY
    except ValueError:
        end = last_start + 29 * ONE_DAY
    return months, end


def day_lookup(months):
    starts = [m[0] for m in months]

    def lookup(day):
        i = bisect.bisect_right(starts, day) - 1
        start, number, leap = months[i][:3]
        return f"{month_text(number, leap)}/{(day - start).days + 1}"

    return lookup


def new_moons(generator):
    """(clock reading, zone name) of each line "1916-02-03 23:51:02 UTC+7:45:40"."""
    out = subprocess.run([generator, "--new-moons"], check=True, capture_output=True, text=True)
    moons = []
    for line in out.stdout.split("\n"):
        if not line:
            continue
        clock, _, zone = line.rpartition(" ")
        try:
            moons.append((datetime.datetime.fromisoformat(clock), zone))
        except ValueError:
            raise TableError(f"{generator} --new-moons printed '{line}'") from None
    return moons


def disagreements(rows, generator):
    ours = table_months(rows)
    theirs, their_end = lunardate_months()
    first = max(ours[0][0], theirs[0][0])
    last = min(next_month(rows[-1][0]), their_end) - ONE_DAY
    ours_at, theirs_at = day_lookup(ours), day_lookup(theirs)

    runs = []  # [first day, last day, ours, theirs]
    day = first
    while day <= last:
        a, b = ours_at(day), theirs_at(day)
        if a != b:
            if runs and runs[-1][1] == day - ONE_DAY:
                runs[-1][1] = day
            else:
                runs.append([day, day, a, b])
        day += ONE_DAY

    moons = new_moons(generator)
    lines = []
    for begin, end, a, b in runs:
        noon = datetime.datetime.combine(begin, datetime.time(12))
        moon, zone = min(moons, key=lambda m: abs(m[0] - noon))
        count = (end - begin).days + 1
        lines.append(f"{begin}..{end} ({count} day{'s' if count > 1 else ''}): "
                     f"table {a}, lunardate {b}; new moon {moon} {zone}")
    return lines, first, last


def read_known(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("table")
    parser.add_argument("generator")
    parser.add_argument("--known", help="file listing the expected disagreements")
    args = parser.parse_args()
    try:
        found, first, last = disagreements(read_table(args.table), args.generator)
    except (TableError, OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"check_lunar_table: {e}")

    print(f"compared every day from {first} to {last}: {len(found)} disagreement(s)")
    for line in found:
        print(line)
    if args.known is None:
        return 0
    known = read_known(args.known)
    new = [line for line in found if line not in known]
    gone = [line for line in known if line not in found]
    for line in new:
        print(f"NOT IN {args.known}: {line}")
    for line in gone:
        print(f"LISTED IN {args.known} BUT NOT FOUND: {line}")
    return 1 if new or gone else 0


if __name__ == "__main__":
    sys.exit(main())
