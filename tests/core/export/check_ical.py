#!/usr/bin/python3
"""Reads a calendar file with python3-icalendar and checks it against the expected events.

usage: check_ical.py FILE.ics EXPECTED.tsv [ZONE:YEAR-YEAR ...]
       check_ical.py --instants FILE.ics SPANS.tsv
EXPECTED holds one event a line: uid, summary, description ("\\n" for a line break), start
and end, zone (tz name), tab-separated. A start and end of wall-clock time
(YYYY-MM-DDTHH:MM:SS) are an event in that zone (TZID and its VTIMEZONE); with a UTC offset
(YYYY-MM-DDTHH:MM:SS+hh:mm) they are instants, which the event must carry in UTC, and the
offset must be the one the tz database (Python's zoneinfo) gives in that zone at that instant. Every VTIMEZONE
must give, at every moment from 1900 to 2100, the UTC offset that the tz database gives
(Python's zoneinfo), so the changes of offset fall on the same seconds; except in the spans
of years given after EXPECTED, known faults of the VTIMEZONE builder, where the offsets must
differ somewhere (so that a mended builder is noticed and the span dropped).
"""
import bisect
import datetime as dt
import sys
import zoneinfo

import dateutil.rrule
import icalendar

UTC = dt.timezone.utc
failures = []


def fail(msg):
    failures.append(msg)


def onsets(vtimezone):
    """(UTC moment, offset) of every observance onset, sorted."""
    out = []
    for obs in vtimezone.subcomponents:
        off_from = obs["TZOFFSETFROM"].td
        off_to = obs["TZOFFSETTO"].td
        start = obs["DTSTART"].dt  # wall clock, naive
        local = [start]
        if "RRULE" in obs:
            rule = obs["RRULE"]
            # UNTIL is a UTC moment; the rule runs on wall-clock onsets, which are
            # TZOFFSETFROM ahead of UTC.
            until = None
            if "UNTIL" in rule:
                until = rule["UNTIL"][0].astimezone(UTC).replace(tzinfo=None) + off_from
                rule = icalendar.vRecur({k: v for k, v in rule.items() if k != "UNTIL"})
            text = rule.to_ical().decode()
            if until is None:
                text += ";UNTIL=21010101T000000"
            else:
                text += ";UNTIL=" + until.strftime("%Y%m%dT%H%M%S")
            local = list(dateutil.rrule.rrulestr(text, dtstart=start))
        for rdate in obs.get("RDATE", []) if isinstance(obs.get("RDATE"), list) else \
                ([obs["RDATE"]] if "RDATE" in obs else []):
            local += [d.dt for d in rdate.dts]
        out += [((t - off_from).replace(tzinfo=UTC), off_to) for t in local]
    return sorted(out)


def check_zone(vtimezone, known):
    name = str(vtimezone["TZID"])
    spans = [(dt.datetime(a, 1, 1, tzinfo=UTC), dt.datetime(b + 1, 1, 1, tzinfo=UTC))
             for z, a, b in known if z == name]
    seen = [False] * len(spans)

    def tolerated(t):
        for i, (a, b) in enumerate(spans):
            if a <= t < b:
                seen[i] = True
                return True
        return False

    try:
        zone = zoneinfo.ZoneInfo(name)
    except Exception as e:  # noqa: BLE001
        fail(f"VTIMEZONE {name}: not a tz database zone ({e})")
        return
    ons = onsets(vtimezone)
    times = [t for t, _ in ons]

    def vt_offset(t):
        i = bisect.bisect_right(times, t) - 1
        if i < 0:  # before the first onset: the zone's first TZOFFSETFROM
            first = min(vtimezone.subcomponents, key=lambda o: o["DTSTART"].dt)
            return first["TZOFFSETFROM"].td
        return ons[i][1]

    def zi_offset(t):
        return t.astimezone(zone).utcoffset()

    def first_change(lo, hi, f):  # the first second in (lo, hi] whose offset differs from lo's
        base = f(lo)
        while (hi - lo).total_seconds() > 1:
            mid = lo + (hi - lo) / 2
            mid = mid.replace(microsecond=0)
            if f(mid) == base:
                lo = mid
            else:
                hi = mid
        return hi

    t = dt.datetime(1900, 1, 1, tzinfo=UTC)
    end = dt.datetime(2100, 1, 1, tzinfo=UTC)
    step = dt.timedelta(hours=12)
    errors = 0
    while t < end and errors < 5:
        a, b = vt_offset(t), zi_offset(t)
        if a != b and tolerated(t):
            pass
        elif a != b:
            fail(f"VTIMEZONE {name}: at {t:%Y-%m-%d %H:%M:%S}Z offset {a}, tz database {b}")
            errors += 1
        n = t + step
        if vt_offset(n) != a or zi_offset(n) != b:
            cv, cz = first_change(t, n, vt_offset), first_change(t, n, zi_offset)
            if cv != cz and not tolerated(min(cv, cz)):
                fail(f"VTIMEZONE {name}: offset changes at {cv}, tz database at {cz}")
                errors += 1
        t = n
    for (a, b), s in zip(spans, seen):
        if not s:
            fail(f"VTIMEZONE {name}: now agrees with the tz database in {a.year}..{b.year - 1}; "
                 "drop that known fault")


def wall(text):
    return dt.datetime.strptime(text, "%Y-%m-%dT%H:%M:%S")


def check_instants(ics, spans):
    """The events' DTSTART and DTEND, in time order, are in UTC and are the spans' instants
    (start, end with their offsets, and the zone, a line each); each offset is the one the
    tz database gives in that zone at that instant."""
    cal = icalendar.Calendar.from_ical(open(ics, "rb").read())
    if cal.walk("VTIMEZONE"):
        fail("a VTIMEZONE in a file of UTC events")
    got = []
    for ev in cal.walk("VEVENT"):
        pair = []
        for key in ("DTSTART", "DTEND"):
            prop = ev.get(key)
            if prop is None or "TZID" in prop.params or prop.dt.utcoffset() != dt.timedelta(0):
                fail(f"event {ev.get('UID')}: {key} is not in UTC")
                return
            pair.append(prop.dt)
        got.append(tuple(pair))
    want = []
    for line in open(spans, encoding="utf-8"):
        if not line.strip():
            continue
        start, end, zone = line.rstrip("\n").split("\t")
        pair = (dt.datetime.fromisoformat(start), dt.datetime.fromisoformat(end))
        for text, moment in zip((start, end), pair):
            zi = moment.astimezone(zoneinfo.ZoneInfo(zone)).utcoffset()
            if zi != moment.utcoffset():
                fail(f"{text}: the offset in {zone} is {zi} then")
        want.append(pair)
    if sorted(got) != sorted(want):
        fail(f"the events' instants {sorted(got)[:3]}... differ from {sorted(want)[:3]}... "
             f"({len(got)} and {len(want)})")


def main():
    if sys.argv[1] == "--instants":
        check_instants(sys.argv[2], sys.argv[3])
        for f in failures:
            print(f)
        return 1 if failures else 0
    cal = icalendar.Calendar.from_ical(open(sys.argv[1], "rb").read())
    if str(cal.get("VERSION")) != "2.0":
        fail(f"VERSION is {cal.get('VERSION')}")
    if not cal.get("PRODID"):
        fail("no PRODID")
    expected = [line.rstrip("\n").split("\t") for line in open(sys.argv[2], encoding="utf-8")
                if line.strip()]
    events = cal.walk("VEVENT")
    if len(events) != len(expected):
        fail(f"{len(events)} events, expected {len(expected)}")
    for ev, (uid, summary, desc, start, end, zone) in zip(events, expected):
        where = f"event {uid}"
        if str(ev.get("UID")) != uid:
            fail(f"{where}: UID {ev.get('UID')}")
        if str(ev.get("SUMMARY")) != summary:
            fail(f"{where}: SUMMARY {ev.get('SUMMARY')!r}, expected {summary!r}")
        if str(ev.get("DESCRIPTION", "")) != desc.replace("\\n", "\n"):
            fail(f"{where}: DESCRIPTION {ev.get('DESCRIPTION')!r}")
        stamp = ev.get("DTSTAMP")
        if stamp is None or stamp.dt.utcoffset() != dt.timedelta(0):
            fail(f"{where}: DTSTAMP missing or not UTC")
        for key, want in (("DTSTART", start), ("DTEND", end)):
            prop = ev.get(key)
            if prop is None:
                fail(f"{where}: no {key}")
                continue
            if len(want) > 19:  # an instant: in UTC, at the zone's offset there
                moment = dt.datetime.fromisoformat(want)
                if "TZID" in prop.params or not isinstance(prop.dt, dt.datetime) or \
                        prop.dt.utcoffset() != dt.timedelta(0):
                    fail(f"{where}: {key} {prop.to_ical()!r} is not in UTC")
                elif prop.dt != moment:
                    fail(f"{where}: {key} {prop.dt}, expected {moment.astimezone(UTC)}")
                zi = moment.astimezone(zoneinfo.ZoneInfo(zone)).utcoffset()
                if zi != moment.utcoffset():
                    fail(f"{where}: {key} {want}: the offset in {zone} is {zi} then")
                continue
            if prop.params.get("TZID") != zone:
                fail(f"{where}: {key} TZID {prop.params.get('TZID')}, expected {zone}")
            if prop.dt.replace(tzinfo=None) != wall(want):
                fail(f"{where}: {key} {prop.dt}, expected {want}")
    zones = cal.walk("VTIMEZONE")
    tzids = sorted(str(z["TZID"]) for z in zones)
    named = sorted({e[5] for e in expected if len(e[3]) <= 19})
    if tzids != named:
        fail(f"VTIMEZONEs {tzids}, expected one for each of {named}")
    known = []
    for arg in sys.argv[3:]:
        zone, years = arg.rsplit(":", 1)
        a, b = years.split("-")
        known.append((zone, int(a), int(b)))
    for z in zones:
        check_zone(z, known)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
