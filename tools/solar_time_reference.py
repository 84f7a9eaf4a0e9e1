#!/usr/bin/python3
"""Writes the reference table of solar two-hour period boundaries that the calendar tests
compare with: for each place and day below, the start of each of the twelve periods under
local mean solar time and under true (apparent) solar time, as a UTC instant and as the
zone's clock shows it.

The apparent solar time comes from python3-ephem (the Sun's topocentric hour angle + 12 h),
an implementation independent of ours; the zone's clock comes from Python's zoneinfo over
the system's tzdata. Period p of day D starts at 2(p-1)-1 hours solar time from D's midnight
(period 1 at 23:00 of the day before); each start is found by bisection to 0.01 s and
written to the whole second.

usage: solar_time_reference.py              print the table (CSV) to stdout
       solar_time_reference.py --check FILE compare FILE with a fresh table; every instant
                                            must agree to within 2 s (exit status 1 if not)
"""

import argparse
import csv
import datetime
import io
import math
import sys
from zoneinfo import ZoneInfo

try:
    import ephem
except ImportError:
    sys.exit("solar_time_reference: python3-ephem is missing (apt-get install python3-ephem)")

# Both hemispheres; east and west of their zone's meridian; zones with and without daylight
# saving, and a half-hour zone.
PLACES = [
    # name, zone, longitude (east +), latitude (north +)
    ("Madrid", "Europe/Madrid", -3.70, 40.42),
    ("New York", "America/New_York", -74.0064, 40.7142),
    ("Sydney", "Australia/Sydney", 151.2167, -33.8667),
    ("Santiago", "America/Santiago", -70.6667, -33.45),
    ("Shanghai", "Asia/Shanghai", 121.4667, 31.2333),
    ("Kolkata", "Asia/Kolkata", 88.3667, 22.5333),
]

# Large negative (11 Feb) and positive (3 Nov) equation of time, its smaller extremes
# (14 May, 26 Jul), the June solstice, and days on which clocks change (29 Mar in Europe,
# 5 Apr in Sydney and Santiago, 1 Nov in New York).
DAYS = ["2026-02-11", "2026-03-29", "2026-04-05", "2026-05-14", "2026-06-21", "2026-07-26",
        "2026-11-01", "2026-11-03"]

EPOCH = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
DAY = 86400.0


def ephem_date(t):
    """ephem's date for t seconds since 1970 UTC."""
    return ephem.Date(EPOCH + datetime.timedelta(seconds=t))


def apparent_minus_mean(t, longitude, latitude):
    """Apparent minus mean solar time at t, in seconds, from the Sun's hour angle."""
    obs = ephem.Observer()
    obs.lon = str(longitude)
    obs.lat = str(latitude)
    obs.elevation = 0
    obs.pressure = 0  # no refraction: only the hour angle is used
    obs.date = ephem_date(t)
    sun = ephem.Sun(obs)
    apparent = (float(sun.ha) / (2 * math.pi) * DAY + DAY / 2) % DAY
    mean = (t + longitude * 240.0) % DAY
    e = (apparent - mean) % DAY
    return e - DAY if e >= DAY / 2 else e


def solar_reading(t, longitude, latitude, basis):
    """Solar time at t as seconds on an unbroken scale (days since 1970 included)."""
    s = t + longitude * 240.0
    if basis == "true-solar":
        s += apparent_minus_mean(t, longitude, latitude)
    return s


def instant_of(solar, longitude, latitude, basis):
    """The UTC instant (seconds since 1970) at which the solar time reads `solar`."""
    lo = solar - longitude * 240.0 - 1800.0  # |E| < 17 min
    hi = lo + 3600.0
    while hi - lo > 0.01:
        mid = (lo + hi) / 2
        if solar_reading(mid, longitude, latitude, basis) < solar:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def rows():
    for name, zone, lon, lat in PLACES:
        tz = ZoneInfo(zone)
        for day_text in DAYS:
            day = datetime.date.fromisoformat(day_text)
            midnight = (datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc)
                        - EPOCH).total_seconds()
            for basis in ("mean-solar", "true-solar"):
                for period in range(1, 13):
                    solar = midnight + (2 * (period - 1) - 1) * 3600.0
                    t = round(instant_of(solar, lon, lat, basis))
                    utc = EPOCH + datetime.timedelta(seconds=t)
                    clock = utc.astimezone(tz)
                    yield [name, zone, str(lon), str(lat), basis, day_text, str(period),
                           utc.strftime("%Y-%m-%d %H:%M:%S"), clock.strftime("%Y-%m-%d %H:%M:%S")]


HEADER = ["place", "zone", "longitude", "latitude", "basis", "day", "period", "start_utc",
          "start_clock"]


def table_text():
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(HEADER)
    w.writerows(rows())
    return out.getvalue()


def seconds_of(text):
    return datetime.datetime.strptime(text, "%Y-%m-%d %H:%M:%S").replace(
        tzinfo=datetime.timezone.utc).timestamp()


def check(path):
    with open(path, newline="") as f:
        committed = list(csv.reader(f))
    fresh = list(csv.reader(io.StringIO(table_text())))
    if len(committed) != len(fresh) or committed[0] != fresh[0]:
        print(f"{path}: {len(committed)} lines, a fresh table has {len(fresh)} (or the header differs)")
        return 1
    bad = 0
    for i, (a, b) in enumerate(zip(committed[1:], fresh[1:]), start=2):
        same_keys = a[:7] == b[:7]
        far = same_keys and any(abs(seconds_of(a[k]) - seconds_of(b[k])) > 2 for k in (7, 8))
        if not same_keys or far:
            print(f"{path} line {i}: committed {','.join(a)}; fresh {','.join(b)}")
            bad += 1
    return 1 if bad else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", metavar="FILE")
    args = parser.parse_args()
    if args.check:
        return check(args.check)
    sys.stdout.write(table_text())
    return 0


if __name__ == "__main__":
    sys.exit(main())
