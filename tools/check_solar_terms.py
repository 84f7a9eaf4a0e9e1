#!/usr/bin/python3
"""Checks the solar terms of data/SolarTerm.csv and the year and month pillars the program gives
every day against python3-ephem, an independent ephemeris.

For each term of the table, ephem finds the moment at which the Sun's apparent geocentric
longitude (of date) reaches the term's longitude; the two moments must lie within --tolerance
minutes. From ephem's jie terms this script reckons the year and month pillars of every day
FROM..TO (the day of a term on the clock that counts the days: UTC+7:45:40 before 1929, UTC+8
from then on) and compares them with `orvanta-cli lunar FROM TO --pillars`.

A day on which they disagree is allowed only when the jie term that decides it lies within
--tolerance minutes of midnight (by either reckoning), so that the two ephemerides may put it
on different days; such days must be exactly the lines of --known FILE (blank lines and lines
starting with '#' ignored):

    1917-09-08: program Ding-Si Ji-You, ephem Ding-Si Wu-Shen; Bailu 1917-09-08T00:01+07:45:40 (ephem 1917-09-07 23:59:40)

usage: check_solar_terms.py SOLARTERM.csv ORVANTA_CLI [--from 1901-01-01] [--to 2100-12-31]
                            [--tolerance MINUTES] [--known FILE]
"""

import argparse
import csv
import datetime
import math
import subprocess
import sys

try:
    import ephem
except ImportError:
    sys.exit("check_solar_terms: python3-ephem is missing (apt-get install python3-ephem)")

STEMS = ["Jia", "Yi", "Bing", "Ding", "Wu", "Ji", "Geng", "Xin", "Ren", "Gui"]
BRANCHES = ["Zi", "Chou", "Yin", "Mao", "Chen", "Si", "Wu", "Wei", "Shen", "You", "Xu", "Hai"]
PINYIN = {0: "Chunfen", 15: "Qingming", 30: "Guyu", 45: "Lixia", 60: "Xiaoman", 75: "Mangzhong",
          90: "Xiazhi", 105: "Xiaoshu", 120: "Dashu", 135: "Liqiu", 150: "Chushu", 165: "Bailu",
          180: "Qiufen", 195: "Hanlu", 210: "Shuangjiang", 225: "Lidong", 240: "Xiaoxue",
          255: "Daxue", 270: "Dongzhi", 285: "Xiaohan", 300: "Dahan", 315: "Lichun",
          330: "Yushui", 345: "Jingzhe"}

UTC8 = datetime.timedelta(hours=8)
BEIJING_MEAN = datetime.timedelta(hours=7, minutes=45, seconds=40)
UTC8_FROM = datetime.datetime(1928, 12, 31, 16, 0)  # 1929-01-01 00:00 UTC+8, as UTC


class CheckError(Exception):
    pass


def reckoning_clock(utc):
    """The instant (naive UTC datetime) on the clock that counts the days."""
    return utc + (BEIJING_MEAN if utc < UTC8_FROM else UTC8)


def read_table(path):
    """(longitude, moment text, UTC datetime) of each row."""
    rows = []
    with open(path, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        if next(reader, None) != ["Longitude", "Moment"]:
            raise CheckError(f"{path}: header is not Longitude,Moment")
        for line, (lon, moment) in enumerate(reader, start=2):
            try:
                local = datetime.datetime.fromisoformat(moment)
            except ValueError:
                raise CheckError(f"{path} line {line}: '{moment}' is not a moment") from None
            if not lon.isdigit() or int(lon) % 15 or int(lon) >= 360 or local.tzinfo is None:
                raise CheckError(f"{path} line {line}: {lon},{moment} is out of range")
            utc = (local - local.utcoffset()).replace(tzinfo=None)
            rows.append((int(lon), moment, utc))
    return rows


def sun_longitude(when):
    """Apparent geocentric ecliptic longitude of the Sun, of date, in degrees."""
    sun = ephem.Sun()
    sun.compute(when, epoch=when)
    equatorial = ephem.Equatorial(sun.ra, sun.dec, epoch=when)
    return math.degrees(ephem.Ecliptic(equatorial, epoch=when).lon)


def ephem_moment(longitude, near_utc):
    """The instant (naive UTC) near near_utc at which the Sun reaches longitude, by secants."""
    def miss(d):
        return (sun_longitude(ephem.Date(d)) - longitude + 180) % 360 - 180

    a = ephem.Date(near_utc) - 0.02
    b = ephem.Date(near_utc) + 0.02
    fa, fb = miss(a), miss(b)
    for _ in range(40):
        if fb == fa:
            break
        a, b, fa = b, b - fb * (b - a) / (fb - fa), fb
        fb = miss(b)
        if abs(b - a) < 1e-7:
            break
    if abs(fb) > 1e-6:
        raise CheckError(f"ephem: longitude {longitude} near {near_utc} did not converge")
    return ephem.Date(b).datetime()


def pillars_from_jie(longitude, day):
    """Year and month pillar text that begin at the jie term of longitude on day."""
    k = ((longitude - 315) // 30) % 12  # months since Lichun
    solar_year = day.year - (1 if k == 11 else 0)
    year_stem = (solar_year - 4) % 10
    year = f"{STEMS[year_stem]}-{BRANCHES[(solar_year - 4) % 12]}"
    month_stem = (year_stem * 2 + 2 + k) % 10  # Jia year: Bing-Yin first
    month = f"{STEMS[month_stem]}-{BRANCHES[(k + 2) % 12]}"
    return year, month


def minutes_from_midnight(clock):
    seconds = clock.hour * 3600 + clock.minute * 60 + clock.second + clock.microsecond / 1e6
    return min(seconds, 86400 - seconds) / 60


def program_pillars(cli, first, last):
    out = subprocess.run([cli, "lunar", str(first), str(last), "--pillars"], check=True,
                         capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) != 3 or len(fields[2].split()) != 3:
            raise CheckError(f"{cli} lunar --pillars printed '{line}'")
        year, month, _ = fields[2].split()
        result[datetime.date.fromisoformat(fields[0])] = (year, month)
    return result


def check(args):
    rows = read_table(args.table)
    worst = 0.0
    jie = []  # (ephem day, longitude, our moment text, ephem clock)
    problems = []
    for lon, moment, utc in rows:
        theirs = ephem_moment(lon, utc)
        diff = abs((theirs - utc).total_seconds()) / 60
        worst = max(worst, diff)
        if diff > args.tolerance:
            problems.append(f"{PINYIN[lon]} {moment}: ephem gives {theirs} UTC, "
                            f"{diff:.1f} min away")
        if lon % 30 == 15:
            clock = reckoning_clock(theirs)
            jie.append((clock.date(), lon, moment, clock, reckoning_clock(utc)))

    first, last = args.first, args.to
    ours = program_pillars(args.cli, first, last)
    disagreements = []
    i = 0
    day = first
    while day <= last:
        while i + 1 < len(jie) and jie[i + 1][0] <= day:
            i += 1
        if jie[i][0] > day:
            raise CheckError(f"no jie term on or before {day} in {args.table}")
        theirs = pillars_from_jie(jie[i][1], jie[i][0])
        mine = ours.get(day)
        if mine != theirs:
            # The term deciding it is the one of this day or of the day after (theirs earlier).
            near = [j for j in jie[max(i - 1, 0):i + 2] if abs((j[0] - day).days) <= 1]
            close = [j for j in near
                     if min(minutes_from_midnight(j[3]), minutes_from_midnight(j[4]))
                     <= args.tolerance]
            line = (f"{day}: program {' '.join(mine) if mine else 'nothing'}, "
                    f"ephem {' '.join(theirs)}")
            if close:
                j = close[0]
                line += f"; {PINYIN[j[1]]} {j[2]} (ephem {j[3].replace(microsecond=0)})"
                disagreements.append(line)
            else:
                problems.append(line + " (no jie term near midnight decides it)")
        day += datetime.timedelta(days=1)
    return rows, worst, disagreements, problems


def read_known(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("table")
    parser.add_argument("cli")
    parser.add_argument("--from", dest="first", type=datetime.date.fromisoformat,
                        default=datetime.date(1901, 1, 1))
    parser.add_argument("--to", type=datetime.date.fromisoformat,
                        default=datetime.date(2100, 12, 31))
    parser.add_argument("--tolerance", type=float, default=3.0)
    parser.add_argument("--known")
    args = parser.parse_args()
    try:
        rows, worst, disagreements, problems = check(args)
    except (CheckError, OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"check_solar_terms: {e}")

    print(f"{len(rows)} terms; largest difference from ephem {worst:.2f} min; "
          f"days {args.first}..{args.to}: {len(disagreements)} disagreement(s) "
          f"decided by a jie term within {args.tolerance:g} min of midnight")
    for line in disagreements:
        print(line)
    for line in problems:
        print(f"PROBLEM: {line}")
    failed = bool(problems)
    if args.known is not None:
        known = read_known(args.known)
        for line in disagreements:
            if line not in known:
                print(f"NOT IN {args.known}: {line}")
                failed = True
        for line in known:
            if line not in disagreements:
                print(f"LISTED IN {args.known} BUT NOT FOUND: {line}")
                failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
