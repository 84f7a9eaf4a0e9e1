#!/usr/bin/python3
"""Reads a calendar file with python3-icalendar and checks its reminders.

usage: check_alarms.py FILE.ics EVENTS MINUTES
The file must hold EVENTS events; with MINUTES "none" no event has a VALARM, else each has
exactly one, ACTION:DISPLAY with a DESCRIPTION, its TRIGGER that many minutes before the start
(a relative trigger, "-PT10M").
"""
import datetime as dt
import sys

import icalendar

path, count, minutes = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(path, "rb") as f:
    cal = icalendar.Calendar.from_ical(f.read())
events = [c for c in cal.walk("VEVENT")]
failures = []
if len(events) != count:
    failures.append(f"{len(events)} events, expected {count}")
for ev in events:
    alarms = [c for c in ev.subcomponents if c.name == "VALARM"]
    uid = str(ev["UID"])
    if minutes == "none":
        if alarms:
            failures.append(f"{uid}: has a VALARM")
        continue
    if len(alarms) != 1:
        failures.append(f"{uid}: {len(alarms)} VALARMs")
        continue
    a = alarms[0]
    if str(a.get("ACTION")) != "DISPLAY":
        failures.append(f"{uid}: ACTION {a.get('ACTION')}")
    if not str(a.get("DESCRIPTION", "")):
        failures.append(f"{uid}: no DESCRIPTION")
    trigger = a["TRIGGER"]
    if trigger.params.get("RELATED", "START") != "START":
        failures.append(f"{uid}: trigger related to {trigger.params['RELATED']}")
    if trigger.dt != -dt.timedelta(minutes=int(minutes)):
        failures.append(f"{uid}: trigger {trigger.to_ical().decode()}")
for f in failures:
    print(f)
sys.exit(1 if failures else 0)
